// The questionnaire window as a person meets it: the first view, answering, and the
// walk through the 28 questions to the result page.
#include "controls.h"
#include "form1.h"
#include "program.h"
#include "programend.h"
#include "windowdriver.h"

#include <QTest>
#include <memory>

// init() builds a new program for each test and data row, so no answers carry over. Question k
// owns labels 4k-3 to 4k and flags 2k-1 and 2k; the index arithmetic below rests on that.
class QuestionnaireTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstView();
    void inertControlsChangeNothing_data();
    void inertControlsChangeNothing();
    void answerPair_data();
    void answerPair();
    void answerLeavesEverythingElse();
    void nextAppearsOnlyAfterAnAnswer();
    void headingChangesAtDimensionBoundaries();
    void resultPageAfterQuestion28();
    void answeredLabelsKeepTheirStateWhileHidden();
    void closeBoxEndsTheProgram();

private:
    // Takes in hidden labels and all 56 flags, so a change to a question not on view also makes
    // two snapshots differ. The defaulted operator== picks up a field added here without more
    // code.
    struct Snapshot {
        QStringList shown;
        QList<bool> enabled;
        QList<qint16> flags;
        qint16 g;
        qint16 page;
        bool operator==(const Snapshot &) const = default;
    };
    Snapshot snapshot() const;
    void answerAndNext(int question, int option);

    std::unique_ptr<Program> m_program;
    // Borrowed from m_program, so it dangles after cleanup() until init() sets it again.
    Form1 *m_form = nullptr;
    std::unique_ptr<driver::EndRecorder> m_end;
};

void QuestionnaireTest::init()
{
    // Recorder first, program second, and the reverse in cleanup(), so that the recorder is there
    // for the program's whole life.
    m_end = std::make_unique<driver::EndRecorder>();
    m_program = std::make_unique<Program>();
    m_form = &m_program->form1();
    m_form->Show();
    // If the window is not exposed in time, Qt Test does not run the test function.
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void QuestionnaireTest::cleanup()
{
    m_program.reset();
    m_end.reset();
}

QuestionnaireTest::Snapshot QuestionnaireTest::snapshot() const
{
    Snapshot s{driver::shownControls(m_form), {}, {}, m_form->g, m_form->questionPage()};
    for (int n = 1; n <= 112; ++n)
        s.enabled.append(m_form->label(n)->isEnabled());
    for (int n = 1; n <= 56; ++n)
        s.flags.append(m_form->x(n));
    return s;
}

void QuestionnaireTest::answerAndNext(int question, int option)
{
    // Option is 1 or 2, so question 3 gives label 11 or 12. The question must be the one on view,
    // as the labels of the others are hidden.
    driver::click(m_form->label(4 * question - 2 + option));
    QVERIFY(!m_form->image(4)->isHidden());
    driver::click(m_form->image(4));
}

void QuestionnaireTest::firstView()
{
    // Lists compare in order, so the sequence of names counts too. Image4, the Next picture, is
    // absent until an answer is given.
    QCOMPARE(driver::shownControls(m_form),
             QStringList({"Image3", "Image5", "Image1", "Image2", "Label1", "Label2", "Label3",
                          "Label4"}));
    QCOMPARE(m_form->questionPage(), 1);
    QCOMPARE(m_form->g, 0);
    for (int n = 1; n <= 56; ++n)
        QCOMPARE(m_form->x(n), 0);
    // Labels of later questions count as well: though hidden, they must be enabled when their page
    // comes up.
    for (int n = 1; n <= 112; ++n)
        QVERIFY(m_form->label(n)->isEnabled());
    QVERIFY(m_form->command(1)->isHidden());
    QCOMPARE(m_form->command(1)->text(), QStringLiteral("النتيجة"));
    QCOMPARE(m_form->image(1)->cursor().shape(), Qt::SizeAllCursor);
    QCOMPARE(m_form->image(2)->cursor().shape(), Qt::ArrowCursor);
}

void QuestionnaireTest::inertControlsChangeNothing_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("heading") << "Label1";
    QTest::newRow("question") << "Label2";
    QTest::newRow("heading frame") << "Image3";
    QTest::newRow("question frame") << "Image5";
}

void QuestionnaireTest::inertControlsChangeNothing()
{
    QFETCH(QString, control);
    const Snapshot before = snapshot();
    driver::click(m_form->findChild<QWidget *>(control));
    // A bare spot of the background too.
    driver::clickAt(m_form, QPoint(10, 10));
    QCOMPARE(snapshot(), before);
}

void QuestionnaireTest::answerPair_data()
{
    QTest::addColumn<QList<int>>("clicks"); // 1 first option, 2 second option
    QTest::addColumn<int>("chosen");
    QTest::newRow("first") << QList<int>{1} << 1;
    QTest::newRow("second") << QList<int>{2} << 2;
    QTest::newRow("first then second") << QList<int>{1, 2} << 2;
    QTest::newRow("second then first") << QList<int>{2, 1} << 1;
    QTest::newRow("greyed first clicked again") << QList<int>{1, 1} << 1;
    QTest::newRow("greyed second clicked again") << QList<int>{2, 2, 2} << 2;
    QTest::newRow("back and forth") << QList<int>{1, 2, 1, 2, 1} << 1;
}

void QuestionnaireTest::answerPair()
{
    QFETCH(QList<int>, clicks);
    QFETCH(int, chosen);
    // On question 3, so the pair's flags are x5 and x6 and its labels 11 and 12.
    answerAndNext(1, 1);
    answerAndNext(2, 2);
    // The last click decides: 1, 2, 1, 2, 1 leaves flag 5 at 1 and flag 6 at 0.
    for (int option : clicks)
        driver::click(m_form->label(10 + option));
    QCOMPARE(m_form->x(5), chosen == 1 ? 1 : 0);
    QCOMPARE(m_form->x(6), chosen == 2 ? 1 : 0);
    // The chosen option is the greyed one, and its partner stays enabled so that the answer can be
    // changed. Clicking the greyed label again must not clear the answer.
    QCOMPARE(m_form->label(11)->isEnabled(), chosen != 1);
    QCOMPARE(m_form->label(12)->isEnabled(), chosen != 2);
    QVERIFY(!m_form->label(11)->isHidden());
    QVERIFY(!m_form->label(12)->isHidden());
    QVERIFY(!m_form->image(4)->isHidden());
    // Earlier answers stay as given.
    QCOMPARE(m_form->x(1), 1);
    QCOMPARE(m_form->x(4), 1);
}

void QuestionnaireTest::answerLeavesEverythingElse()
{
    const Snapshot before = snapshot();
    driver::click(m_form->label(4));
    Snapshot after = snapshot();
    QCOMPARE(after.g, before.g);
    QCOMPARE(after.page, before.page);
    QStringList expected = before.shown + QStringList{"Image4"};
    // Sorted on both sides, since the place of Image4 in the listing does not matter here.
    expected.sort();
    after.shown.sort();
    QCOMPARE(after.shown, expected);
    // Flags 1 and 2 are left out because they belong to the question just answered.
    for (int n = 3; n <= 56; ++n)
        QCOMPARE(after.flags[n - 1], 0);
    for (int n = 1; n <= 112; ++n)
        QCOMPARE(after.enabled[n - 1], n != 4);
}

void QuestionnaireTest::nextAppearsOnlyAfterAnAnswer()
{
    for (int k = 1; k <= 28; ++k) {
        QVERIFY2(m_form->image(4)->isHidden(), qPrintable(QStringLiteral("question %1").arg(k)));
        // Where the Next picture would be, nothing answers a click yet.
        driver::clickAt(m_form, m_form->image(4)->geometry().center());
        QCOMPARE(m_form->questionPage(), k);
        // Odd questions get the second option and then the first, even ones the reverse: labels 4
        // then 3 for question 1, 7 then 8 for question 2.
        driver::click(m_form->label(4 * k - 1 + k % 2));
        driver::click(m_form->label(4 * k - k % 2)); // change the answer once
        QVERIFY(!m_form->image(4)->isHidden());
        driver::click(m_form->image(4));
        // The check at the top of the next round also needs Next to hide again when the page
        // turns. Question 28 leads to page 29, the result.
        QCOMPARE(m_form->questionPage(), k + 1);
    }
}

void QuestionnaireTest::headingChangesAtDimensionBoundaries()
{
    QString previous = m_form->label(1)->caption();
    for (int k = 2; k <= 28; ++k) {
        answerAndNext(k - 1, 1);
        const QStringList shown = driver::shownControls(m_form);
        // The first four names are the pictures that stay during the walk; after them come the
        // four labels of question k and no others.
        QCOMPARE(shown.mid(4), QStringList({QStringLiteral("Label%1").arg(4 * k - 3),
                                            QStringLiteral("Label%1").arg(4 * k - 2),
                                            QStringLiteral("Label%1").arg(4 * k - 1),
                                            QStringLiteral("Label%1").arg(4 * k)}));
        const QString heading = m_form->label(4 * k - 3)->caption();
        const bool newDimension = k == 8 || k == 15 || k == 22;
        // Comparing the two truth values catches a heading that fails to change at 8, 15 or 22 as
        // well as one that changes elsewhere.
        QVERIFY2((heading != previous) == newDimension, qPrintable(QString::number(k)));
        previous = heading;
    }
}

void QuestionnaireTest::resultPageAfterQuestion28()
{
    for (int k = 1; k <= 28; ++k)
        answerAndNext(k, 2);
    QCOMPARE(m_form->questionPage(), 29);
    QCOMPARE(driver::shownControls(m_form), QStringList{"Command1"});
    // Nothing left on the page moves the walk on.
    driver::clickAt(m_form, m_form->image(4)->geometry().center());
    driver::clickAt(m_form, QPoint(300, 350));
    QCOMPARE(m_form->questionPage(), 29);
    // A second option sets the even flag of its pair, and the later page turns must have left the
    // earlier pairs alone.
    for (int k = 1; k <= 28; ++k) {
        QCOMPARE(m_form->x(2 * k - 1), 0);
        QCOMPARE(m_form->x(2 * k), 1);
    }
}

void QuestionnaireTest::answeredLabelsKeepTheirStateWhileHidden()
{
    answerAndNext(1, 1);
    answerAndNext(2, 2);
    // Label 3 was chosen and label 4 was not; in question 2 it is 8 and not 7. Hiding a page must
    // not reset which one is greyed.
    QVERIFY(m_form->label(3)->isHidden());
    QVERIFY(!m_form->label(3)->isEnabled());
    QVERIFY(m_form->label(4)->isEnabled());
    QVERIFY(m_form->label(7)->isEnabled());
    QVERIFY(!m_form->label(8)->isEnabled());
}

void QuestionnaireTest::closeBoxEndsTheProgram()
{
    // close() returns true when the window accepts the close event. Status 0 marks a normal end,
    // and ended() confirms that an end took place.
    QVERIFY(m_form->close());
    QCOMPARE(m_end->status, 0);
    QVERIFY(programend::ended());
}

QTEST_MAIN(QuestionnaireTest)
#include "tst_questionnaire.moc"
