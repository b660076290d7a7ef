// The report window: its state as built and loaded, scoring and dispatch from the
// questionnaire's result button, and paging through a profile.
#include "controls.h"
#include "form1.h"
#include "form2.h"
#include "layout.h"
#include "profiles.h"
#include "program.h"
#include "programend.h"
#include "windowdriver.h"

#include <QApplication>
#include <QTest>
#include <memory>

// Command1 on Form1 scores the answers, hides Form1 and brings up Form2 on the matching profile,
// where paging takes over. openReport() walks that path with checks on the way; tests that need a
// fault, a stale value or a restart call the driver directly.
class ReportTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scoring_data();
    void scoring();
    void everyCodeShowsOnlyItsOwnProfile_data();
    void everyCodeShowsOnlyItsOwnProfile();
    void earlierTypeCodeHasNoInfluence();
    void faultyAnswersEndWithAnErrorNotAProfile_data();
    void faultyAnswersEndWithAnErrorNotAProfile();

    void stateAfterLoad();
    void focusOrderAndKeyboardClicks_data();
    void focusOrderAndKeyboardClicks();

    void pagingSequence_data();
    void pagingSequence();
    void pagingCyclesForEver_data();
    void pagingCyclesForEver();

private:
    void openReport(const QString &pattern);
    QStringList shownOnForm2() const { return driver::shownControls(m_form2); }

    std::unique_ptr<Program> m_program;
    Form1 *m_form1 = nullptr;
    Form2 *m_form2 = nullptr;
    std::unique_ptr<driver::EndRecorder> m_end;
};

void ReportTest::init()
{
    m_end = std::make_unique<driver::EndRecorder>();
    m_program = std::make_unique<Program>();
    // The previous test's window went with its program, so the pointer is cleared until a report
    // exists.
    m_form2 = nullptr;
    m_form1 = &m_program->form1();
    m_form1->Show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form1));
}

void ReportTest::cleanup()
{
    m_program.reset();
    m_end.reset();
}

// The pattern has one character per question, 28 in all: 1 for the first option, 0 for the second.
void ReportTest::openReport(const QString &pattern)
{
    driver::answerAll(m_form1, pattern);
    QCOMPARE(m_form1->questionPage(), 29);
    // Ask hasForm2() before form2(): stateAfterLoad() gets a window from form2() with no report
    // opened, so form2() alone would prove nothing.
    QVERIFY(!m_program->hasForm2());
    driver::click(m_form1->command(1));
    QVERIFY(m_program->hasForm2());
    m_form2 = &m_program->form2();
    QVERIFY(QTest::qWaitForWindowExposed(m_form2));
}

// Seven answers per dimension rule out a tie. The option chosen four times or more gives the
// digit: 1, 3, 5, 7 for first options and 2, 4, 6, 8 for second ones. In the row "4 to 3, first
// four" the counts of 1 are 4, 3, 4 and 3, hence 1458.
void ReportTest::scoring_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("button");
    QTest::newRow("all first") << QString(28, '1') << 1357 << "Label1" << "Command1";
    QTest::newRow("all second") << QString(28, '0') << 2468 << "Label43" << "Command16";
    QTest::newRow("first in 1 and 3")
        << "1111111" "0000000" "1111111" "0000000" << 1458 << "Label14" << "Command6";
    QTest::newRow("4 to 3, first four") << "1111000" "0000111" "1111000" "1110000" << 1458
                                        << "Label14" << "Command6";
    QTest::newRow("4 to 3, last four") << "0001111" "0001111" "0001111" "0001111" << 1357
                                       << "Label1" << "Command1";
    QTest::newRow("4 to 3, scattered") << "1010101" "0101011" "1001011" "1011001" << 1357
                                       << "Label1" << "Command1";
    QTest::newRow("3 to 4, scattered") << "0101010" "1010100" "0010110" "1000110" << 2468
                                       << "Label43" << "Command16";
}

void ReportTest::scoring()
{
    QFETCH(QString, pattern);
    QFETCH(int, code);
    QFETCH(QString, label);
    QFETCH(QString, button);
    openReport(pattern);
    QCOMPARE(int(m_form1->g), code);
    QVERIFY(m_form1->isHidden());
    QVERIFY(m_form2->isVisible());
    QCOMPARE(m_form2->profilePage(), 1);
    QCOMPARE(m_form2->loadCount(), 1);
    // Command18, the exit, is missing from the list because it waits until the profile has been
    // paged through once.
    QCOMPARE(shownOnForm2(), QStringList({label, button, "Command17"}));
}

void ReportTest::everyCodeShowsOnlyItsOwnProfile_data()
{
    QTest::addColumn<int>("number");
    // Rows come from the table itself, so a profile added there is tested without a change here.
    for (const TypeProfile &profile : ProfileTable::instance().profiles)
        QTest::addRow("%d", int(profile.code)) << profile.number;
}

void ReportTest::everyCodeShowsOnlyItsOwnProfile()
{
    QFETCH(int, number);
    // Numbers start at 1, so the table must be stored in number order for this index to hold. The
    // same number names the profile's continue button.
    const TypeProfile &profile = ProfileTable::instance().profiles[size_t(number - 1)];
    openReport(driver::patternFor(profile.code, 4));
    QCOMPARE(m_form1->g, profile.code);
    QCOMPARE(shownOnForm2(),
             QStringList({QStringLiteral("Label%1").arg(profile.firstLabel),
                          QStringLiteral("Command%1").arg(number), "Command17"}));
    // The result button keeps its own state, out of reach on the hidden window.
    QVERIFY(!m_form1->command(1)->isHidden());
}

void ReportTest::earlierTypeCodeHasNoInfluence()
{
    driver::answerAll(m_form1, QString(28, '0'));
    // Set at odds with the answers and after them: the click has to score the flags afresh, or
    // 1357 would survive.
    m_form1->g = 1357;
    driver::click(m_form1->command(1));
    m_form2 = &m_program->form2();
    QCOMPARE(m_form1->g, 2468);
    QCOMPARE(shownOnForm2(), QStringList({"Label43", "Command16", "Command17"}));
}

void ReportTest::faultyAnswersEndWithAnErrorNotAProfile_data()
{
    // Each row spoils one flag of a questionnaire otherwise answered with first options. Flags 1
    // and 2 belong to question 1, flag 3 to question 2.
    QTest::addColumn<int>("flag");
    QTest::addColumn<qint16>("value");
    QTest::newRow("unanswered") << 1 << qint16(0);    // x1 = x2 = 0: a 3 to 3 tie
    QTest::newRow("both chosen") << 2 << qint16(1);   // x1 = x2 = 1
    QTest::newRow("not a flag") << 3 << qint16(-1);   // the toolkit's True
}

void ReportTest::faultyAnswersEndWithAnErrorNotAProfile()
{
    QFETCH(int, flag);
    QFETCH(qint16, value);
    driver::answerAll(m_form1, QString(28, '1'));
    // Written straight into the form, because clicks leave exactly one flag of a pair set and
    // cannot produce these states.
    m_form1->x(flag) = value;
    driver::click(m_form1->command(1));
    // Status 1 tells the error from a normal end. With no Form2 and Form1 still visible, scoring
    // must fail before any window changes.
    QCOMPARE(m_end->status, 1);
    QVERIFY(!m_program->hasForm2());
    QVERIFY(m_form1->isVisible());
}

void ReportTest::stateAfterLoad()
{
    m_form2 = &m_program->form2();
    // Building the window and loading it are separate steps, and at this point only the first has
    // happened.
    QCOMPARE(m_form2->loadCount(), 0);
    m_form2->Show();
    QCOMPARE(m_form2->profilePage(), 1);
    // No result has been scored, so there is no profile label and no continue button.
    QCOMPARE(shownOnForm2(), QStringList{"Command17"});
    QCOMPARE(m_form2->windowTitle(), layout::title(layout::form2::title));
    QCOMPARE(m_form2->size(), QSize(639, 478));
    QCOMPARE(m_form2->command(18)->text(), QStringLiteral("خروج "));
    QCOMPARE(m_form2->command(17)->text(), QStringLiteral("البدء من جديد"));
    // The 16 continue buttons lie on one another with the same caption, so nothing on screen would
    // reveal that the wrong one is shown.
    for (int n = 1; n <= 16; ++n) {
        QCOMPARE(m_form2->command(n)->geometry(), m_form2->command(1)->geometry());
        QCOMPARE(m_form2->command(n)->text(), QStringLiteral("تابع باقي الصفات"));
    }
}

void ReportTest::focusOrderAndKeyboardClicks_data()
{
    QTest::addColumn<int>("restarts");
    QTest::newRow("first report") << 0;
    QTest::newRow("after a restart") << 1;
}

void ReportTest::focusOrderAndKeyboardClicks()
{
    QFETCH(int, restarts);
    // A restart round shows profile 2468, whose button is Command16, and leaves through Command17.
    // The report opened next is 1357, so the focus has to move to Command1 and not stay on a
    // button used before.
    for (int r = 0; r < restarts; ++r) {
        driver::answerAll(m_form1, driver::patternFor(2468));
        driver::click(m_form1->command(1));
        driver::click(m_program->form2().command(17));
        driver::click(m_form1->image(6));
    }
    driver::answerAll(m_form1, QString(28, '1'));
    driver::click(m_form1->command(1));
    m_form2 = &m_program->form2();
    // Exposure is not enough here: keyboard focus needs the window to be active.
    QVERIFY(QTest::qWaitForWindowActive(m_form2));
    // The profile's continue button has the focus, not the restart: a key pressed
    // right after the report opens turns a page and keeps the result.
    QTRY_COMPARE(QApplication::focusWidget(), m_form2->command(1));
    // Keys go to the window and Qt passes them to the focus widget, so the focus is tested too; a
    // key sent to the button would bypass it.
    QTest::keyClick(m_form2->windowHandle(), Qt::Key_Space);
    QVERIFY(m_form2->isVisible());
    QCOMPARE(m_form2->profilePage(), 2);
    QTest::keyClick(m_form2->windowHandle(), Qt::Key_Return);
    QCOMPARE(m_form2->profilePage(), 3);
    // 1357 has two pages, so the second turn shows the exit. Tab skips hidden buttons, so the
    // order below depends on this.
    QVERIFY(!m_form2->command(18)->isHidden());
    // Tab keeps its order: continue, exit, restart, and round again.
    for (int n : {18, 17, 1, 18, 17}) {
        // The round starts from Command1 and has to end on Command17, because the Enter after the
        // loop goes to whichever button has the focus.
        QTest::keyClick(m_form2->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_form2->command(n));
    }
    // Enter on the restart button returns to the questionnaire.
    QTest::keyClick(m_form2->windowHandle(), Qt::Key_Enter);
    QVERIFY(m_form2->isHidden());
    QVERIFY(m_form1->isVisible());
}

// The counter runs one past the page count. With two pages it reads 3 when page 1 is back on view,
// and the next click takes it to 2, not 1. The exit appears on the first return to page 1 and then
// stays.
void ReportTest::pagingSequence_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<int>>("counter"); // after clicks 1, 2, ...
    QTest::addColumn<QList<int>>("page");
    QTest::addColumn<QList<bool>>("exit");
    QTest::newRow("two pages") << 1357 << QList<int>{2, 3, 2, 3, 2, 3, 2}
                               << QList<int>{2, 1, 2, 1, 2, 1, 2}
                               << QList<bool>{false, true, true, true, true, true, true};
    QTest::newRow("three pages") << 2468 << QList<int>{2, 3, 4, 2, 3, 4, 2}
                                 << QList<int>{2, 3, 1, 2, 3, 1, 2}
                                 << QList<bool>{false, false, true, true, true, true, true};
}

void ReportTest::pagingSequence()
{
    QFETCH(int, code);
    QFETCH(QList<int>, counter);
    QFETCH(QList<int>, page);
    QFETCH(QList<bool>, exit);
    openReport(driver::patternFor(code));
    const TypeProfile &profile = ProfileTable::instance().profileOfCode(qint16(code));
    const QString button = QStringLiteral("Command%1").arg(profile.number);
    // A row's three lists run in step, one entry per click, so they must be equally long.
    for (qsizetype c = 0; c < counter.size(); ++c) {
        driver::click(m_form2->command(profile.number));
        QCOMPARE(int(m_form2->profilePage()), counter[c]);
        QStringList expected{QStringLiteral("Label%1").arg(profile.label(page[c])), button};
        if (exit[c])
            expected << "Command18";
        expected << "Command17";
        QStringList shown = shownOnForm2();
        // Labels come first in creation order, then the buttons.
        QCOMPARE(shown.size(), expected.size());
        // With the sizes equal, finding each expected name makes the two sets the same whatever
        // their order.
        for (const QString &name : expected)
            QVERIFY2(shown.contains(name), qPrintable(name));
    }
}

void ReportTest::pagingCyclesForEver_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("two pages") << 1468;
    QTest::newRow("three pages") << 2457;
}

void ReportTest::pagingCyclesForEver()
{
    QFETCH(int, code);
    openReport(driver::patternFor(code, 4));
    const TypeProfile &profile = ProfileTable::instance().profileOfCode(qint16(code));
    const int number = profile.number;
    const int n = profile.pageCount();
    for (int c = 1; c <= 50; ++c) {
        driver::click(m_form2->command(number));
        // With three pages, clicks 1 to 4 give 2, 3, 4 and 2 again.
        QCOMPARE(int(m_form2->profilePage()), 2 + (c - 1) % n);
        int labels = 0;
        for (int l = 1; l <= ProfileTable::labelCount; ++l)
            labels += !m_form2->label(l)->isHidden();
        // Counting over all labels catches an old page left showing beside the new one.
        QCOMPARE(labels, 1);
        // With three pages, click 3 is back on page 1 and click 4 on page 2.
        QVERIFY(!m_form2->label(profile.label(c % n + 1))->isHidden());
        QCOMPARE(!m_form2->command(18)->isHidden(), c >= n);
    }
}

QTEST_MAIN(ReportTest)
#include "tst_report.moc"
