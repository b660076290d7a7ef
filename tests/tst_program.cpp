// The whole program through its windows: the start on the welcome window, restarts
// from the report, the way out through the credits window, and the close box.
#include "caption.h"
#include "controls.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "form5.h"
#include "layout.h"
#include "profiles.h"
#include "program.h"
#include "programend.h"
#include "windowdriver.h"

#include <QApplication>
#include <QTest>
#include <memory>

// Drives one live Program per test with synthetic mouse and key input, then reads visibility,
// flags and page numbers back from its windows. The usual path is startTest() from the welcome
// window to the questionnaire, runTest() from there to the report, then Command17 back to the
// questionnaire's start view or Command18 on to the credits. The helpers must be called in that
// order, as both click controls of the window the step before has opened. An end of the program is
// read from the recorder in m_end, so a test can go on checking after it.
class ProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsOnTheWelcomeWindowAlone();
    void startPictureOpensTheQuestionnaire();
    void restart_data();
    void restart();
    void newTestAfterRestart_data();
    void newTestAfterRestart();
    void restartsLeaveTheSameStateEachTime();
    void keysInStartViewClickNothing();
    void doubleClickOnStartInStartView_data();
    void doubleClickOnStartInStartView();
    void exitLeadsToCreditsAndOkEnds_data();
    void exitLeadsToCreditsAndOkEnds();
    void creditsWindow();
    void closeBoxEndsTheProgram_data();
    void closeBoxEndsTheProgram();
    void introductionWindowIsNeverBuilt();

private:
    // Start click, a test with the given answers, and the result button.
    void runTest(const QString &pattern);
    void startTest();
    // A snapshot of what a restart has to reset, on both windows. The defaulted operator==
    // compares member by member, so a field added here joins the comparison by itself, but state()
    // fills the struct by position and must be changed with it.
    struct State {
        QStringList form1Shown, form2Shown;
        bool form1Visible, form2Visible;
        QList<qint16> flags;
        QList<bool> optionsEnabled;
        qint16 g, questionPage, profilePage;
        bool operator==(const State &) const = default;
    };
    State state() const;

    // Rebuilt for each test and each data row, so no answer, page or load count carries over from
    // one to the next.
    std::unique_ptr<Program> m_program;
    std::unique_ptr<driver::EndRecorder> m_end;
};

// The recorder is set up before the program starts, so that an end at any later moment is counted.
// If the welcome window is not exposed in time, QVERIFY fails init() and Qt Test skips the test
// function.
void ProgramTest::init()
{
    m_end = std::make_unique<driver::EndRecorder>();
    m_program = std::make_unique<Program>();
    m_program->start();
    QVERIFY(QTest::qWaitForWindowExposed(&m_program->form4()));
}

// Tears down in the reverse order of init(): the recorder outlives the program, so it is still
// there while the windows are being destroyed.
void ProgramTest::cleanup()
{
    m_program.reset();
    m_end.reset();
}

// A QVERIFY that fails in a helper returns from the helper only. The test is marked as failed, but
// its caller runs on, so later failures in the same test may just follow from this one.
void ProgramTest::startTest()
{
    driver::click(m_program->form4().image6());
    QVERIFY(QTest::qWaitForWindowExposed(&m_program->form1()));
}

// Needs the questionnaire open on its questions. After a restart, the Start picture, Image6, has
// to be clicked first, as Command17 leads only to the start view.
void ProgramTest::runTest(const QString &pattern)
{
    Form1 &form1 = m_program->form1();
    driver::answerAll(&form1, pattern);
    driver::click(form1.command(1));
    QVERIFY(QTest::qWaitForWindowExposed(&m_program->form2()));
}

// Call it only once both windows exist, as after runTest(): the program builds a window when its
// accessor is first used, so an earlier call would itself create what it is meant to observe.
ProgramTest::State ProgramTest::state() const
{
    Form1 &form1 = m_program->form1();
    Form2 &form2 = m_program->form2();
    // Positional initialisation in the order of the struct's fields. The two empty braces stand
    // for flags and optionsEnabled, which the loops below fill.
    State s{driver::shownControls(&form1), driver::shownControls(&form2), form1.isVisible(),
            form2.isVisible(), {}, {}, form1.g, form1.questionPage(), form2.profilePage()};
    for (int n = 1; n <= 56; ++n)
        s.flags << form1.x(n);
    // Question k has its two answers on labels 4k-1 and 4k, so k = 1 reads Label3 and Label4 and k
    // = 28 reads Label111 and Label112. That gives 56 entries, one for each flag.
    for (int k = 1; k <= 28; ++k)
        s.optionsEnabled << form1.label(4 * k - 1)->isEnabled() << form1.label(4 * k)->isEnabled();
    return s;
}

void ProgramTest::startsOnTheWelcomeWindowAlone()
{
    Form4 &form4 = m_program->form4();
    QVERIFY(form4.isVisible());
    QCOMPARE(form4.windowTitle(), layout::title(layout::form4::title));
    QCOMPARE(form4.size(), QSize(638, 470));
    // Asked through hasForm1() and not form1(), since form1() would build the window and spoil the
    // check.
    QVERIFY(!m_program->hasForm1());
    // The labels and the background take no click.
    driver::click(form4.label(1));
    driver::click(form4.label(2));
    driver::clickAt(&form4, QPoint(20, 450));
    QVERIFY(!m_program->hasForm1());
    QVERIFY(form4.isVisible());
    QCOMPARE(form4.label(1)->caption().size(), 207);
    QCOMPARE(caption::lines(form4.label(1)->caption()).size(), 9);
    QCOMPARE(form4.label(2)->caption(), QStringLiteral("بسم الله الرحمن الرحيم"));
}

void ProgramTest::startPictureOpensTheQuestionnaire()
{
    startTest();
    Form1 &form1 = m_program->form1();
    QCOMPARE(form1.loadCount(), 1);
    QVERIFY(form1.isVisible());
    QVERIFY(m_program->form4().isHidden());
    QCOMPARE(form1.questionPage(), 1);
    // The lists are compared in order, so a change in the order in which the driver reports the
    // controls fails here too, not just a missing or extra one.
    QCOMPARE(driver::shownControls(&form1),
             QStringList({"Image3", "Image5", "Image1", "Image2", "Label1", "Label2", "Label3",
                          "Label4"}));
    QVERIFY(!m_program->hasForm2());
}

// Code 1367 has three pages, so 0 and 1 clicks restart before the exit button appears and 3 clicks
// just as it does. Code 1468 has two, so 5 clicks go well past that point.
void ProgramTest::restart_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("pageClicks");
    QTest::newRow("first page") << 1367 << 0;
    QTest::newRow("middle page") << 1367 << 1;
    QTest::newRow("exit just shown") << 1367 << 3;
    QTest::newRow("cycling, two pages") << 1468 << 5;
}

void ProgramTest::restart()
{
    QFETCH(int, code);
    QFETCH(int, pageClicks);
    startTest();
    runTest(driver::patternFor(code, 4));
    Form1 &form1 = m_program->form1();
    Form2 &form2 = m_program->form2();
    const TypeProfile &profile = ProfileTable::instance().profileOfCode(code);
    // The page button bears the profile's number, not its code: 1367 is profile 3 and is turned
    // with Command3.
    for (int c = 0; c < pageClicks; ++c)
        driver::click(form2.command(profile.number));
    driver::click(form2.command(17));

    QVERIFY(form1.isVisible());
    QVERIFY(form2.isHidden());
    QVERIFY(m_program->form4().isHidden());
    QCOMPARE(driver::shownControls(&form1), QStringList({"Image7", "Image6"}));
    QCOMPARE(form1.questionPage(), 29);
    QCOMPARE(form1.g, 0);
    const State after = state();
    QCOMPARE(after.flags, QList<qint16>(56, 0));
    QCOMPARE(after.optionsEnabled, QList<bool>(56, true));
    // The report window is hidden here, yet Command17 is listed: the driver reports controls that
    // are not hidden themselves, whatever the state of their window. This is how the reset of a
    // hidden window can be checked.
    QCOMPARE(driver::shownControls(&form2), QStringList{"Command17"});
    QCOMPARE(form2.profilePage(), 1);
    // The banner takes no click; the Start picture begins the next test.
    driver::click(form1.image(7));
    QCOMPARE(form1.questionPage(), 29);
    driver::click(form1.image(6));
    QCOMPARE(form1.questionPage(), 1);
    QCOMPARE(driver::shownControls(&form1),
             QStringList({"Image3", "Image5", "Image1", "Image2", "Label1", "Label2", "Label3",
                          "Label4"}));
    // Both windows are reused, not loaded again, so the clean state above must come from an
    // explicit reset and not from a fresh window.
    QCOMPARE(form1.loadCount(), 1);
    QCOMPARE(form2.loadCount(), 1);
}

void ProgramTest::newTestAfterRestart_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("another code") << 2458 << 1457;
    QTest::newRow("same code") << 2358 << 2358;
}

// Checks that no page, button or answer of the first test leaks into the second.
void ProgramTest::newTestAfterRestart()
{
    QFETCH(int, first);
    QFETCH(int, second);
    startTest();
    runTest(driver::patternFor(first));
    Form2 &form2 = m_program->form2();
    const TypeProfile &before = ProfileTable::instance().profileOfCode(first);
    // One click more than there are pages, so the restart happens with the exit button out and the
    // report past its first page. For 2458, with three pages, that is four clicks.
    for (int c = 0; c <= before.pageCount(); ++c)
        driver::click(form2.command(before.number));
    driver::click(form2.command(17));
    driver::click(m_program->form1().image(6));
    // The option chosen last time can be chosen again.
    runTest(driver::patternFor(second));
    const TypeProfile &after = ProfileTable::instance().profileOfCode(second);
    QCOMPARE(m_program->form1().g, qint16(second));
    // For 1457, profile 2, this expects Label3, Command2 and Command17: the first page, its page
    // button and the restart button, without the exit button.
    QCOMPARE(driver::shownControls(&form2),
             QStringList({QStringLiteral("Label%1").arg(after.firstLabel),
                          QStringLiteral("Command%1").arg(after.number), "Command17"}));
    // The exit button must stay hidden until the last of pageCount() clicks. That same click
    // brings back the first page, as the check on firstLabel after the loop shows.
    for (int c = 1; c <= after.pageCount(); ++c) {
        QVERIFY(form2.command(18)->isHidden());
        driver::click(form2.command(after.number));
    }
    QVERIFY(!form2.command(18)->isHidden());
    QVERIFY(!form2.label(after.firstLabel)->isHidden());
}

void ProgramTest::restartsLeaveTheSameStateEachTime()
{
    startTest();
    std::optional<State> first;
    // Code 2467 comes twice with another code between, so both a repeated and a changed result are
    // compared with the first snapshot.
    for (const int code : {2467, 1358, 2467, 1457}) {
        runTest(driver::patternFor(code, 4));
        const TypeProfile &profile = ProfileTable::instance().profileOfCode(code);
        // The remainder merely varies where the report is left: 2467 gives 2 clicks of three
        // pages, 1358 gives 3 of three and 1457 gives 2 of two, so the exit button is out in the
        // last two cases.
        for (int c = 0; c < code % 5; ++c)
            driver::click(m_program->form2().command(profile.number));
        driver::click(m_program->form2().command(17));
        // Taken in the start view, before Image6 opens question 1 again. Taken after that click,
        // it would no longer show what the restart alone leaves behind.
        const State now = state();
        if (!first)
            first = now;
        QVERIFY(now == *first);
        driver::click(m_program->form1().image(6));
    }
    QCOMPARE(m_program->form1().loadCount(), 1);
    QCOMPARE(m_program->form2().loadCount(), 1);
    QVERIFY(m_program->form4().isHidden());
}

void ProgramTest::keysInStartViewClickNothing()
{
    startTest();
    // The result button is clicked with the mouse and so takes the focus, then is
    // hidden by the restart while its window is hidden.
    runTest(driver::patternFor(2367));
    driver::click(m_program->form2().command(17));
    Form1 &form1 = m_program->form1();
    // Keys reach a focused control only in an active window. Without this wait the test could pass
    // simply because the keys went nowhere.
    QVERIFY(QTest::qWaitForWindowActive(&form1));
    // Sent to the window handle and not to a widget, so Qt itself picks the receiver by focus, as
    // with a real keyboard. A result button that kept the focus would show up here.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab})
        QTest::keyClick(form1.windowHandle(), key);
    QCOMPARE(m_end->ends, 0);
    QCOMPARE(form1.questionPage(), 29);
    QVERIFY(form1.isVisible());
    QCOMPARE(driver::shownControls(&form1), QStringList({"Image7", "Image6"}));
}

void ProgramTest::doubleClickOnStartInStartView_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<bool>("answered");
    QTest::newRow("double click") << true << false;
    QTest::newRow("two separate clicks") << false << true;
}

void ProgramTest::doubleClickOnStartInStartView()
{
    QFETCH(bool, doubleClick);
    QFETCH(bool, answered);
    startTest();
    runTest(driver::patternFor(1468));
    driver::click(m_program->form2().command(17));
    Form1 &form1 = m_program->form1();
    QVERIFY(QTest::qWaitForWindowExposed(&form1));
    // The Start picture's middle lies on the second answer of question 1, which the
    // first click shows.
    const QPoint start = form1.image(6)->geometry().center();
    // Guards the premise of the test: if a layout change moved the picture off the answer, the
    // second click would hit nothing and the double-click row would pass without proving anything.
    QVERIFY(form1.label(4)->geometry().contains(start));
    if (doubleClick) {
        // The first press shows question 1, the second arrives as a double-click event and must
        // not count as an answer. So x(2) stays 0, while two separate clicks set it to 1 and
        // disable Label4.
        QTest::mouseDClick(form1.windowHandle(), Qt::LeftButton, {}, start);
    } else {
        driver::clickAt(&form1, start);
        driver::clickAt(&form1, start);
    }
    QCOMPARE(form1.questionPage(), 1);
    QVERIFY(!form1.label(4)->isHidden());
    QCOMPARE(form1.x(2), qint16(answered ? 1 : 0));
    QCOMPARE(form1.label(4)->isEnabled(), !answered);
    QCOMPARE(form1.image(4)->isHidden(), !answered);
    // The next click answers as usual.
    driver::click(form1.label(3));
    QCOMPARE(form1.x(1), qint16(1));
    QVERIFY(!form1.image(4)->isHidden());
}

void ProgramTest::exitLeadsToCreditsAndOkEnds_data()
{
    QTest::addColumn<int>("restarts");
    QTest::newRow("first test") << 0;
    QTest::newRow("after two restarts") << 2;
}

void ProgramTest::exitLeadsToCreditsAndOkEnds()
{
    QFETCH(int, restarts);
    startTest();
    // Each round ends on question 1 again, which is where runTest() has to begin.
    for (int r = 0; r < restarts; ++r) {
        runTest(driver::patternFor(1468));
        driver::click(m_program->form2().command(17));
        driver::click(m_program->form1().image(6));
    }
    runTest(driver::patternFor(1457));
    Form2 &form2 = m_program->form2();
    // Code 1457 is profile 2 with two pages, Label3 and Label4, so two clicks on Command2 bring
    // out the exit button and return to Label3.
    driver::click(form2.command(2));
    driver::click(form2.command(2));
    QVERIFY(!m_program->hasForm5());
    driver::click(form2.command(18));
    Form5 &form5 = m_program->form5();
    QVERIFY(QTest::qWaitForWindowExposed(&form5));
    QVERIFY(form2.isHidden());
    QVERIFY(m_program->form1().isHidden());
    // The report keeps its page, hidden.
    QVERIFY(!form2.label(3)->isHidden());
    QCOMPARE(m_end->ends, 0);
    driver::click(form5.command1());
    QCOMPARE(m_end->ends, 1);
    QCOMPARE(m_end->status, 0);
    QVERIFY(m_program->hasForm1() && m_program->hasForm2());
}

void ProgramTest::creditsWindow()
{
    // Goes straight to the window, with no test taken: form5() builds it on first use.
    Form5 &form5 = m_program->form5();
    form5.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form5));
    QCOMPARE(form5.windowTitle(), layout::title(layout::form5::title));
    QCOMPARE(form5.size(), QSize(639, 478));
    const QString tip = form5.command1()->toolTip();
    QCOMPARE(tip.size(), 129);
    QVERIFY(tip.endsWith(QLatin1Char(' ')));
    QCOMPARE(form5.command1()->text(), QStringLiteral("موافق"));
    QCOMPARE(form5.label(1)->caption(), QStringLiteral("فكرة وإعداد"));
    const QStringList closing = caption::lines(form5.label(8)->caption());
    QCOMPARE(closing.size(), 2);
    QCOMPARE(closing[0].size(), 67);
    QCOMPARE(closing[1], form5.label(5)->caption());
    for (int n = 5; n <= 7; ++n)
        QVERIFY(form5.label(n)->caption().endsWith(QStringLiteral("@example.org")));
    // split() keeps empty parts, so a doubled or trailing space raises the count above three and
    // fails as well.
    for (int n = 2; n <= 4; ++n)
        QCOMPARE(form5.label(n)->caption().split(' ').size(), 3);
    // Labels and background take no click.
    for (int n = 1; n <= 8; ++n)
        driver::click(form5.label(n));
    driver::clickAt(&form5, QPoint(10, 470));
    QCOMPARE(m_end->ends, 0);
    // OK is the window's one focusable control; Enter on it ends the program.
    QVERIFY(QTest::qWaitForWindowActive(&form5));
    // Focus arrives through the event loop, possibly after the window has become active, so the
    // comparison is retried. The key below would miss the button if it were sent too early.
    QTRY_COMPARE(QApplication::focusWidget(), form5.command1());
    QTest::keyClick(form5.windowHandle(), Qt::Key_Return);
    QCOMPARE(m_end->ends, 1);
    QCOMPARE(m_end->status, 0);
}

void ProgramTest::closeBoxEndsTheProgram_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("welcome") << "Form4";
    QTest::newRow("questionnaire during a test") << "Form1";
    QTest::newRow("report") << "Form2";
    QTest::newRow("credits") << "Form5";
}

// The stages build on each other: each window further along is reached through all those before
// it, and target ends on the last one opened. Closing it must end the program exactly once, even
// with earlier windows still existing but hidden.
void ProgramTest::closeBoxEndsTheProgram()
{
    QFETCH(QString, window);
    QWidget *target = &m_program->form4();
    if (window != "Form4") {
        startTest();
        driver::click(m_program->form1().label(3));
        target = &m_program->form1();
    }
    if (window == "Form2" || window == "Form5") {
        driver::click(m_program->form1().image(4));
        runTest(driver::patternFor(1357).replace(0, 1, "1"));
        target = &m_program->form2();
    }
    if (window == "Form5") {
        // Code 1357 is profile 1 with two pages, so two clicks on Command1 bring out Command18,
        // the way to the credits.
        for (int c = 0; c < 2; ++c)
            driver::click(m_program->form2().command(1));
        driver::click(m_program->form2().command(18));
        target = &m_program->form5();
    }
    QVERIFY(target->isVisible());
    // close() returns false if the window refuses the close event, so this fails when a window
    // vetoes its own close box.
    QVERIFY(target->close());
    QCOMPARE(m_end->ends, 1);
    QCOMPARE(m_end->status, 0);
}

void ProgramTest::introductionWindowIsNeverBuilt()
{
    startTest();
    // topLevelWidgets() includes hidden windows, so one built but not shown would be found. The
    // search has to come before the local form3 below, which it would otherwise find.
    for (const QWidget *window : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<const Form3 *>(window));
    Form3 form3;
    const QString text = form3.label1()->caption();
    QCOMPARE(text.size(), 525);
    const QStringList lines = caption::lines(text);
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines[0], QStringLiteral("بسم الله الرحمن الرحيم"));
    QCOMPARE(form3.windowTitle(), layout::title(layout::form3::title));
    QCOMPARE(form3.size(), QSize(636, 470));
}

QTEST_MAIN(ProgramTest)
#include "tst_program.moc"
