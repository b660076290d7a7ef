// The rules the windows apply, without a window: the type code from the answer
// flags and one turn of a profile's pages.
#include "paging.h"
#include "runtimeerror.h"
#include "scoring.h"

#include <QTest>

// typeCode() turns 56 flags into a code or throws, and turn() takes a counter and a page count and
// returns the next state. Both work on plain values, so the tests can reach states that clicks
// cannot.
class RulesTest : public QObject
{
    Q_OBJECT

private slots:
    void typeCode_data();
    void typeCode();
    void pageTurn_data();
    void pageTurn();
    void pageTurnCountsInSixteenBits();
};

void RulesTest::typeCode_data()
{
    QTest::addColumn<QString>("answers");  // per question: 1 first option, 0 second
    QTest::addColumn<QList<int>>("faults"); // flag, value, flag, value ... set afterwards
    QTest::addColumn<int>("code");          // 0: no code, a fault
    QTest::addColumn<QString>("error");
    const QString first(28, '1');
    const QString second(28, '0');
    QTest::newRow("all first") << first << QList<int>{} << 1357 << "";
    QTest::newRow("all second") << second << QList<int>{} << 2468 << "";
    QTest::newRow("dimensions alternate")
        << "1111111" "0000000" "1111111" "0000000" << QList<int>{} << 1458 << "";
    QTest::newRow("dimensions alternate the other way")
        << "0000000" "1111111" "0000000" "1111111" << QList<int>{} << 2367 << "";
    QTest::newRow("third dimension alone second")
        << "1111111" "1111111" "0000000" "1111111" << QList<int>{} << 1367 << "";
    QTest::newRow("4 to 3, scattered")
        << "1010101" "0101011" "1001011" "1011001" << QList<int>{} << 1357 << "";
    QTest::newRow("3 to 4, scattered")
        << "0101010" "1010100" "0010110" "1000110" << QList<int>{} << 2468 << "";
    // The counts 4, 3, 4, 4 give 1, 4, 5, 7. Grouping one question off shows up: questions 16 to
    // 22 hold three first options, which would turn the 5 into a 6.
    QTest::newRow("4 to 3 at the dimension edges")
        << "1111000" "1110000" "1110001" "0111100" << QList<int>{} << 1457 << "";
    // Faults overlay valid answers, so one pair goes wrong and the message must name its question.
    // Flag 13 belongs to question (13 + 1) / 2 = 7.
    QTest::newRow("unanswered") << first << QList<int>{1, 0} << 0
                                << "question 1 has no single answer";
    QTest::newRow("both chosen") << first << QList<int>{2, 1} << 0
                                 << "question 1 has no single answer";
    QTest::newRow("the toolkit's True") << first << QList<int>{3, -1} << 0
                                        << "question 2 has no single answer";
    // The sum is 1, as in a good pair, so the flags have to be checked one by one.
    QTest::newRow("sum of one from -1 and 2") << first << QList<int>{13, -1, 14, 2} << 0
                                              << "question 7 has no single answer";
    QTest::newRow("last question unanswered") << second << QList<int>{56, 0} << 0
                                              << "question 28 has no single answer";
}

void RulesTest::typeCode()
{
    QFETCH(QString, answers);
    QFETCH(QList<int>, faults);
    QFETCH(int, code);
    QFETCH(QString, error);
    scoring::Flags flags{};
    for (int k = 1; k <= 28; ++k) {
        const bool firstOption = answers[k - 1] == QLatin1Char('1');
        // Flags 2k-1 and 2k sit at indexes 2k-2 and 2k-1; question 28 fills 54 and 55.
        flags[size_t(2 * k - 2)] = firstOption ? 1 : 0;
        flags[size_t(2 * k - 1)] = firstOption ? 0 : 1;
    }
    for (qsizetype i = 0; i + 1 < faults.size(); i += 2)
        flags[size_t(faults[i] - 1)] = qint16(faults[i + 1]);
    try {
        QCOMPARE(int(scoring::typeCode(flags)), code);
        // Fault rows carry code 0, so a returned 0 would pass the comparison above; this line
        // makes it fail, as a fault has to throw.
        QVERIFY2(code != 0, "a fault was scored into a code");
    } catch (const RuntimeError &e) {
        // A good row that throws fails here, because its code is not 0.
        QCOMPARE(code, 0);
        QCOMPARE(QString::fromUtf8(e.what()), error);
    }
}

void RulesTest::pageTurn_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("after");
    // hidden and shown are page numbers, with 0 for none. exitShown is true just for the turn that
    // leaves the last page.
    QTest::addColumn<int>("hidden");
    QTest::addColumn<bool>("exitShown");
    QTest::addColumn<int>("shown");
    QTest::newRow("2 pages, opened") << 1 << 2 << 2 << 1 << false << 2;
    QTest::newRow("2 pages, last page") << 2 << 2 << 3 << 2 << true << 1;
    // Past the last page the counter counts as 1 again and is then raised: 3 with two pages hides
    // page 1, shows page 2 and ends at 2.
    QTest::newRow("2 pages, wraps to 2, not 1") << 3 << 2 << 2 << 1 << false << 2;
    QTest::newRow("3 pages, opened") << 1 << 3 << 2 << 1 << false << 2;
    QTest::newRow("3 pages, second page") << 2 << 3 << 3 << 2 << false << 3;
    QTest::newRow("3 pages, last page") << 3 << 3 << 4 << 3 << true << 1;
    QTest::newRow("3 pages, wraps to 2") << 4 << 3 << 2 << 1 << false << 2;
    // The bound is n+1 of the profile turned, not of the one the counter came from.
    QTest::newRow("2 pages, counter left at 4") << 4 << 2 << 2 << 1 << false << 2;
    // Values paging never leaves: no test matches, nothing is hidden or shown.
    QTest::newRow("counter at 0") << 0 << 3 << 1 << 0 << false << 0;
    QTest::newRow("counter negative") << -7 << 2 << -6 << 0 << false << 0;
}

void RulesTest::pageTurn()
{
    QFETCH(int, before);
    QFETCH(int, pages);
    QFETCH(int, after);
    QFETCH(int, hidden);
    QFETCH(bool, exitShown);
    QFETCH(int, shown);
    const paging::Turn turn = paging::turn(qint16(before), pages);
    QCOMPARE(int(turn.profilePage), after);
    QCOMPARE(turn.hidden, hidden);
    QCOMPARE(turn.exitShown, exitShown);
    QCOMPARE(turn.shown, shown);
}

void RulesTest::pageTurnCountsInSixteenBits()
{
    // 32767 + 1 does not fit in qint16, and it must throw rather than wrap to 2 as a counter of 4
    // does. At the other end, -32768 has room to rise by one.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, paging::turn(32767, 3));
    QCOMPARE(int(paging::turn(-32768, 2).profilePage), -32767);
}

// Runs with a core application and no GUI, which suffices because no widget is created.
QTEST_GUILESS_MAIN(RulesTest)
#include "tst_rules.moc"
