// The question bank as stored: the texts exactly as the questionnaire shows them,
// their odd spaces included, and every character representable in code page 1256.
#include "questionbank.h"

#include <QRegularExpression>
#include <QStringEncoder>
#include <QTest>

// Captions are addressed by question, 1 to 28, and by label number, 1 to 112, four labels to a
// question. caption() maps the second onto the first, so the tests can walk the bank in the
// window's label order.
class QuestionBankTest : public QObject
{
    Q_OBJECT

private slots:
    void shape();
    void headings();
    void quotedCaptions_data();
    void quotedCaptions();
    void spacesKeptAsStored();
    void codePage1256();
    void questionsNumberedWithinTheirDimension();

private:
    const QuestionBank &bank = QuestionBank::instance();
    QString caption(int n) const;
};

// n must lie in 1 to 112. Label 59, for example: 58 / 4 = 14 picks the fifteenth entry and 58 % 4
// = 2 its first option.
QString QuestionBankTest::caption(int n) const
{
    const QuestionEntry &entry = bank.entries[(n - 1) / 4];
    const QString parts[] = {entry.heading, entry.question, entry.options[0], entry.options[1]};
    return parts[(n - 1) % 4];
}

void QuestionBankTest::shape()
{
    QCOMPARE(int(bank.entries.size()), 28);
    for (int k = 1; k <= 28; ++k)
        QCOMPARE(bank.entries[k - 1].heading, bank.headings[QuestionBank::dimensionOf(k) - 1]);
    // Seven questions to a dimension: 7 closes the first, 8 opens the second and 22 the fourth.
    QCOMPARE(QuestionBank::dimensionOf(7), 1);
    QCOMPARE(QuestionBank::dimensionOf(8), 2);
    QCOMPARE(QuestionBank::dimensionOf(22), 4);
}

void QuestionBankTest::headings()
{
    QCOMPARE(bank.headings[0], QStringLiteral("الجانب الأول للشخصية :- من أين تستمد حيويتك وطاقتك"));
    QCOMPARE(bank.headings[1], QStringLiteral("الجانب الثاني للشخصية :- كيف تستقبل المعلومات"));
    QCOMPARE(bank.headings[2], QStringLiteral("الجانب الثالث للشخصية :- كيف تتخذ قرارك"));
    // Unlike the other three, this heading has no space after :- and the comparison is exact, so
    // tidying it in the bank fails here.
    QCOMPARE(bank.headings[3], QStringLiteral("الجانب الرابع للشخصية :-كيف تنظم حياتك"));
}

void QuestionBankTest::quotedCaptions_data()
{
    QTest::addColumn<int>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("question 1") << 2 << QStringLiteral("السؤال الأول :- أنا أكون أكثر نشاطا وحيوية عندما");
    QTest::newRow("question 1 first") << 3 << QStringLiteral("أكون مع الآخرين");
    QTest::newRow("question 2 first") << 7 << QStringLiteral("أتفاعل مع الأحداث الطارئة بسرعة ،أعمل ثم أفكر");
    QTest::newRow("question 4, no space after :-")
        << 14 << QStringLiteral("السؤال الرابع :-عندما أكون مع أصدقاء جدد فأنا");
    QTest::newRow("question 10 second")
        << 40 << QStringLiteral("المستقبل وكيفية ابتكار الأشياء وتطويرها والاختراعات أو أفضل الطرق للتعبير عن مشاعري وأحاسيسي");
    QTest::newRow("question 15 first")
        << 59 << QStringLiteral("قلبي أساسا ( ما أحب أو أكره ) وأحيانا مع استخدام القليل  من المنطق");
    QTest::newRow("question 24, its odd ordinal") << 94 << QStringLiteral("السؤال الثاالث :- أنا أفضل ");
    QTest::newRow("question 24 first, three spaces")
        << 95 << QStringLiteral("أن أعرف مسبقا بتفاصيل اللقاء   أين سنذهب ومن سيكون هناك ومدة اللقاء إلى آخره");
    QTest::newRow("question 26, two trailing spaces") << 102 << QStringLiteral("السؤال الخامس :- أنا كثيرا ما  ");
    QTest::newRow("question 28 second")
        << 112 << QStringLiteral("الاستمتاع بعمل أكثر من شيئ في الوقت نفسه");
}

void QuestionBankTest::quotedCaptions()
{
    QFETCH(int, label);
    QFETCH(QString, text);
    QCOMPARE(caption(label), text);
}

void QuestionBankTest::spacesKeptAsStored()
{
    // Trailing spaces per caption, by label number; every other caption ends in a letter.
    const QMap<int, int> trailing = {
        {10, 1}, {22, 1}, {54, 1}, {66, 1}, {70, 1}, {74, 1}, {90, 1}, {94, 1}, {98, 1},
        {106, 1}, {110, 1}, {102, 2}, {19, 1}, {23, 1}, {32, 1}, {108, 1}};
    // Runs of two or more spaces inside a caption.
    const QMap<int, QString> inner = {{24, "  "}, {28, "  "}, {59, "  "}, {95, "   "}};
    for (int n = 1; n <= 112; ++n) {
        const QString text = caption(n);
        // Strips nothing but spaces at the end, so the size difference counts them: two for label
        // 102, none for a label not in the map.
        const QString trimmedEnd = QString(text).remove(QRegularExpression(QStringLiteral(" +$")));
        // A single leading space would slip past both maps, so it is ruled out on its own.
        QVERIFY2(!text.startsWith(QLatin1Char(' ')), qPrintable(QString::number(n)));
        QVERIFY2(!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')),
                 qPrintable(QString::number(n)));
        QCOMPARE(text.size() - trimmedEnd.size(), trailing.value(n, 0));
        // Requiring a non-space on both sides keeps trailing spaces out: label 102 ends in two and
        // gives no match. Without a match, the null string equals the default of inner.value(n).
        const auto run = QRegularExpression(QStringLiteral("\\S( {2,})\\S")).match(text);
        QCOMPARE(run.hasMatch() ? run.captured(1) : QString(), inner.value(n));
    }
}

void QuestionBankTest::codePage1256()
{
    for (int n = 1; n <= 112; ++n) {
        // A fresh encoder per caption, since an error stays set in the encoder and would be blamed
        // on later captions.
        QStringEncoder encoder("windows-1256");
        QVERIFY(encoder.isValid());
        const QByteArray bytes = encoder.encode(caption(n));
        QVERIFY2(!encoder.hasError(), qPrintable(QString::number(n)));
        // A single-byte code page gives one byte per character, so another length means a
        // character was dropped or expanded.
        QCOMPARE(bytes.size(), caption(n).size());
    }
}

void QuestionBankTest::questionsNumberedWithinTheirDimension()
{
    const QStringList ordinals = {"الأول", "الثاني", "الثالث", "الرابع", "الخامس", "السادس", "السابع"};
    for (int k = 1; k <= 28; ++k) {
        const QString question = bank.entries[k - 1].question;
        // Numbering restarts after seven questions: question 24 gives 23 % 7 = 2, the third
        // ordinal, which the bank spells with a doubled letter.
        QString ordinal = ordinals[(k - 1) % 7];
        if (k == 24)
            ordinal = QStringLiteral("الثاالث");
        // The prefix stops at :- because the space after it varies: question 4 has none.
        QVERIFY2(question.startsWith(QStringLiteral("السؤال ") + ordinal + QStringLiteral(" :-")),
                 qPrintable(QString::number(k)));
    }
}

QTEST_MAIN(QuestionBankTest)
#include "tst_questionbank.moc"
