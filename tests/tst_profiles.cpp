// The sixteen type profiles as stored: the table of codes and pages, the heading
// lines of every first page, the measure of each of the 45 pages, the leading spaces
// of the trait lines, code page 1256, no trait line said twice, and no trait line
// that another profile says again in nearly the same words.
#include "caption.h"
#include "fonts.h"
#include "profiles.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <QStringEncoder>
#include <QTest>

namespace {

const ProfileTable &table() { return ProfileTable::instance(); }

// A page by label number.
const DescriptionPage &page(int label)
{
    const TypeProfile &profile = table().profileOfLabel(label);
    return profile.pages[size_t(label - profile.firstLabel)];
}

int leadingSpaces(const QString &line)
{
    int n = 0;
    while (n < line.size() && line[n] == QLatin1Char(' '))
        ++n;
    return n;
}

// The trait lines of a profile: every line but the three heading lines of page 1.
QStringList traitLines(const TypeProfile &profile)
{
    QStringList lines;
    for (size_t i = 0; i < profile.pages.size(); ++i)
        lines += caption::lines(profile.pages[i].caption).mid(i == 0 ? 3 : 0);
    return lines;
}


// A trait line and where it stands, for the messages of the near-duplicate check.
struct PlacedLine {
    int code;
    int label;
    int line; // on its page, heading lines counted
    QString text;
    QSet<QString> stems;
};

QString normalisedLetters(QString word)
{
    for (QChar &c : word) {
        if (c == QChar(0x0623) || c == QChar(0x0625) || c == QChar(0x0622))
            c = QChar(0x0627); // hamza forms of alif
        else if (c == QChar(0x0629))
            c = QChar(0x0647); // ta marbuta
        else if (c == QChar(0x0649))
            c = QChar(0x064A); // alif maqsura
    }
    return word;
}

// Light stemming: one clitic prefix off the front, one pronoun and one plural
// suffix off the end, never leaving fewer than three letters. Crude, but it makes
// "قراراته" and "قراره", "بالعقل" and "العقل" the same word, which is all the
// comparison needs.
QString stem(const QString &word)
{
    static const QStringList prefixes = {"وال", "بال", "فال", "كال", "لل", "ال", "و", "ف", "ب", "ل", "ك"};
    static const QStringList pronouns = {"هما", "هم", "ها", "ه"};
    static const QStringList plurals = {"ات", "ون", "ين"};
    QString w = normalisedLetters(word);
    for (const QString &p : prefixes) {
        if (w.startsWith(p) && w.size() - p.size() >= 3) {
            w.remove(0, p.size());
            break;
        }
    }
    for (const QStringList *suffixes : {&pronouns, &plurals}) {
        for (const QString &s : *suffixes) {
            if (w.endsWith(s) && w.size() - s.size() >= 3) {
                w.chop(s.size());
                break;
            }
        }
    }
    return w;
}

// The content words of a line, stemmed: particles, pronouns, adverbs of degree, the
// stock referents "الناس" and "الآخرين" and the advice formula "يحسن به أن" say
// nothing about a trait, and leaving them in would pair lines that share only their
// grammar.
QSet<QString> contentStems(const QString &line)
{
    static const QSet<QString> functionWords = [] {
        QSet<QString> set;
        const QString words = QStringLiteral(
            "في من على إلى عن ما لا أن إن أو ثم قد هو هي كل حتى مع بين عند إذا لم لن ليس "
            "كما أكثر أي دون بعد قبل حين به بها له لها منه عليه إليه لكن لكنه بل ذلك هذا "
            "هذه التي الذي مما ممن وهو كان يكون دائما أحيانا جدا الناس الآخرين الآخرون "
            "غيره غيرهم حوله يحسن ألا");
        for (const QString &w : words.split(QLatin1Char(' ')))
            set.insert(normalisedLetters(w));
        return set;
    }();
    static const QRegularExpression arabicWord(QStringLiteral("[\\x{0621}-\\x{064A}]+"));
    QSet<QString> stems;
    for (const QRegularExpressionMatch &m : arabicWord.globalMatch(line)) {
        const QString word = m.captured();
        if (functionWords.contains(normalisedLetters(word)))
            continue;
        stems.insert(stem(word));
    }
    return stems;
}

// How nearly two trait lines say the same thing: the cosine of their stem sets,
// |A and B| / sqrt(|A| |B|). Unlike Jaccard it does not excuse a short line copied
// inside a long one, and unlike containment it does not flag a two-word line for
// two words it shares with a long one. A single shared stem never counts.
double similarity(const QSet<QString> &a, const QSet<QString> &b)
{
    const qsizetype shared = QSet<QString>(a).intersect(b).size();
    if (shared < 2)
        return 0.0;
    return double(shared) / std::sqrt(double(a.size()) * double(b.size()));
}

// Two trait lines of different profiles at or above `closeScore` say the same thing;
// at or above `nearVerbatimScore` one is a reworded copy of the other.
constexpr double closeScore = 0.4;
constexpr double nearVerbatimScore = 0.6;

QList<PlacedLine> placedTraitLines()
{
    QList<PlacedLine> all;
    for (const TypeProfile &profile : table().profiles) {
        for (size_t i = 0; i < profile.pages.size(); ++i) {
            const QStringList lines = caption::lines(profile.pages[i].caption);
            for (qsizetype n = (i == 0 ? 3 : 0); n < lines.size(); ++n)
                all.append({profile.code, profile.firstLabel + int(i), int(n) + 1,
                            lines[n].trimmed(), contentStems(lines[n])});
        }
    }
    return all;
}

} // namespace

class ProfilesTest : public QObject
{
    Q_OBJECT

private slots:
    void profileTable();
    void headingLines();
    void pageMeasure_data();
    void pageMeasure();
    void leadingSpacesOfTraitLines();
    void noTraitLineRepeated();
    void similarityOfTwoLines_data();
    void similarityOfTwoLines();
    void noNearDuplicateAcrossProfiles();
    void codePage1256();
};

void ProfilesTest::profileTable()
{
    const QList<int> codes = {1357, 1457, 1367, 1467, 1358, 1458, 1368, 1468,
                              2357, 2457, 2367, 2467, 2358, 2458, 2368, 2468};
    const QList<int> pageCounts = {2, 2, 3, 3, 3, 3, 3, 2, 3, 3, 3, 3, 3, 3, 3, 3};
    QCOMPARE(int(table().profiles.size()), 16);
    int label = 1;
    for (int k = 1; k <= 16; ++k) {
        const TypeProfile &profile = table().profiles[size_t(k - 1)];
        QCOMPARE(profile.number, k);
        QCOMPARE(int(profile.code), codes[k - 1]);
        QCOMPARE(profile.pageCount(), pageCounts[k - 1]);
        QCOMPARE(profile.firstLabel, label);
        label += profile.pageCount();
    }
    QCOMPARE(label, 46);
}

void ProfilesTest::headingLines()
{
    const QMap<int, QStringList> headings = {
        {1357, {QStringLiteral("أنت :-  خارجي .. حسي .. مشاعرى .. حكم"), QStringLiteral("لقبه :- مقدم العناية للآخرين"), QStringLiteral("صفاته ")}},
        {1457, {QStringLiteral("أنت :- خارجي .. حدسي ..مشاعري .. حكم"), QStringLiteral("لقبه :- أخصائي العلاقات العامة"), QStringLiteral("صفاته ")}},
        {1367, {QStringLiteral("أنت :- خارجي.. حسي .. مفكر.. حكم "), QStringLiteral("لقبه :-  الحارس"), QStringLiteral("صفاته")}},
        {1467, {QStringLiteral("أنت :- خارجي ..حدسي .. مفكر .. حكم "), QStringLiteral("لقبه :- القائد الملهم"), QStringLiteral("صفاته")}},
        {1358, {QStringLiteral(" أنت :- خارجي ..حسي ..مشاعري ..مدرك بحواسه"), QStringLiteral("لقبه :-   المنجز للعمل"), QStringLiteral("صفاته ")}},
        {1458, {QStringLiteral("أنت :-  خارجي .. حدسي .. مشاعري .. مدرك بحواسه"), QStringLiteral("لقبه :-  الملهم"), QStringLiteral("صفاته ")}},
        {1368, {QStringLiteral("خارجي .. حسي .. مفكر .. مدرك بحواسه"), QStringLiteral("لقبه :- الفاعل"), QStringLiteral("صفاته ")}},
        {1468, {QStringLiteral("أنت :- خارجي .. حدسي .. مفكر ..  مدرك بحواسه"), QStringLiteral("لقبه :- المبدع  "), QStringLiteral("صفاته ")}},
        {2357, {QStringLiteral("داخلي .. حسي .. مشاعري .. حكم "), QStringLiteral("  المربى  "), QStringLiteral("صفاته  ")}},
        {2457, {QStringLiteral("داخلي .. حدسي .. مشاعري ..حكم"), QStringLiteral("لقبه  الحامي "), QStringLiteral("صفاته ")}},
        {2367, {QStringLiteral("داخلي .. حسي .. مفكر .. حكم"), QStringLiteral("لقبه :- المؤدى للواجب"), QStringLiteral("صفاته ")}},
        {2467, {QStringLiteral("داخلي .. حدسي .. مفكر .. حكم "), QStringLiteral("لقبه :-  العالم  "), QStringLiteral("صفاته ")}},
        {2358, {QStringLiteral("داخلي.. حسي .. مشاعري ..  مدرك بحواسه"), QStringLiteral("لقبه :- الفنان  "), QStringLiteral("صفاته ")}},
        {2458, {QStringLiteral("داخلي..حدسي .. مشاعري .. مدرك بحواسه"), QStringLiteral("لقبه :-  المثالي  "), QStringLiteral("صفاته ")}},
        {2368, {QStringLiteral("داخلي .. حسي .. مفكر .. مدرك بحواسه"), QStringLiteral("لقبه :-  صاحب المهارات اليدوية"), QStringLiteral("صفاته   ")}},
        {2468, {QStringLiteral("داخلي .. حدسي .. مفكر .. مدرك بحواسه"), QStringLiteral("  لقبه :-  المفكر"), QStringLiteral("صفاته ")}},
    };
    const QStringList poles = {"", "خارجي", "داخلي", "حسي", "حدسي", "مشاعري", "مفكر", "حكم", "مدرك بحواسه"};
    for (const TypeProfile &profile : table().profiles) {
        const QStringList lines = caption::lines(profile.pages[0].caption);
        QCOMPARE(lines.mid(0, 3), headings.value(profile.code));
        // The pole line names the code's own four poles, in dimension order.
        QString poleLine = lines[0];
        poleLine.replace(QStringLiteral("مشاعرى"), QStringLiteral("مشاعري"));
        qsizetype from = 0;
        for (const QChar digit : QString::number(profile.code)) {
            const qsizetype at = poleLine.indexOf(poles[digit.digitValue()], from);
            QVERIFY2(at >= from, qPrintable(QString::number(profile.code)));
            from = at + 1;
        }
    }
}

void ProfilesTest::pageMeasure_data()
{
    QTest::addColumn<int>("label");
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("longest");
    QTest::addColumn<qreal>("points");
    QTest::newRow("Label1") << 1 << 608 << 10 << 104 << 15.75;
    QTest::newRow("Label2") << 2 << 527 << 9 << 143 << 15.75;
    QTest::newRow("Label3") << 3 << 429 << 7 << 144 << 15.75;
    QTest::newRow("Label4") << 4 << 553 << 7 << 101 << 15.75;
    QTest::newRow("Label5") << 5 << 550 << 11 << 94 << 15.75;
    QTest::newRow("Label6") << 6 << 617 << 11 << 75 << 15.75;
    QTest::newRow("Label7") << 7 << 750 << 11 << 108 << 15.0;
    QTest::newRow("Label8") << 8 << 483 << 11 << 68 << 15.75;
    QTest::newRow("Label9") << 9 << 467 << 8 << 93 << 15.75;
    QTest::newRow("Label10") << 10 << 338 << 6 << 91 << 15.0;
    QTest::newRow("Label11") << 11 << 414 << 10 << 66 << 15.0;
    QTest::newRow("Label12") << 12 << 517 << 9 << 89 << 15.0;
    QTest::newRow("Label13") << 13 << 363 << 7 << 66 << 15.0;
    QTest::newRow("Label14") << 14 << 629 << 9 << 139 << 15.0;
    QTest::newRow("Label15") << 15 << 538 << 8 << 106 << 15.0;
    QTest::newRow("Label16") << 16 << 418 << 7 << 84 << 15.0;
    QTest::newRow("Label17") << 17 << 430 << 9 << 82 << 15.0;
    QTest::newRow("Label18") << 18 << 479 << 8 << 90 << 15.0;
    QTest::newRow("Label19") << 19 << 407 << 7 << 95 << 15.0;
    QTest::newRow("Label20") << 20 << 600 << 12 << 64 << 15.0;
    QTest::newRow("Label21") << 21 << 455 << 6 << 144 << 15.0;
    QTest::newRow("Label22") << 22 << 625 << 12 << 74 << 15.0;
    QTest::newRow("Label23") << 23 << 625 << 9 << 117 << 15.0;
    QTest::newRow("Label24") << 24 << 525 << 7 << 117 << 15.0;
    QTest::newRow("Label25") << 25 << 431 << 9 << 99 << 15.0;
    QTest::newRow("Label26") << 26 << 393 << 8 << 65 << 15.0;
    QTest::newRow("Label27") << 27 << 316 << 7 << 61 << 15.75;
    QTest::newRow("Label28") << 28 << 542 << 10 << 88 << 15.75;
    QTest::newRow("Label29") << 29 << 485 << 8 << 104 << 15.75;
    QTest::newRow("Label30") << 30 << 352 << 7 << 78 << 15.75;
    QTest::newRow("Label31") << 31 << 522 << 10 << 84 << 15.75;
    QTest::newRow("Label32") << 32 << 559 << 10 << 93 << 15.75;
    QTest::newRow("Label33") << 33 << 421 << 8 << 94 << 15.75;
    QTest::newRow("Label34") << 34 << 579 << 11 << 89 << 15.0;
    QTest::newRow("Label35") << 35 << 509 << 9 << 78 << 15.0;
    QTest::newRow("Label36") << 36 << 423 << 8 << 72 << 15.75;
    QTest::newRow("Label37") << 37 << 472 << 8 << 177 << 15.75;
    QTest::newRow("Label38") << 38 << 617 << 8 << 160 << 15.75;
    QTest::newRow("Label39") << 39 << 336 << 6 << 73 << 15.75;
    QTest::newRow("Label40") << 40 << 421 << 10 << 64 << 15.0;
    QTest::newRow("Label41") << 41 << 667 << 10 << 91 << 15.0;
    QTest::newRow("Label42") << 42 << 417 << 8 << 64 << 15.75;
    QTest::newRow("Label43") << 43 << 533 << 11 << 94 << 15.0;
    QTest::newRow("Label44") << 44 << 624 << 11 << 94 << 15.0;
    QTest::newRow("Label45") << 45 << 409 << 7 << 79 << 15.0;
}

void ProfilesTest::pageMeasure()
{
    QFETCH(int, label);
    QFETCH(int, characters);
    QFETCH(int, lines);
    QFETCH(int, longest);
    QFETCH(qreal, points);
    const DescriptionPage &p = page(label);
    QCOMPARE(p.caption.size(), characters);
    QVERIFY(p.caption.endsWith(QStringLiteral("\r\n")));
    const QStringList pageLines = caption::lines(p.caption);
    QCOMPARE(pageLines.size(), lines);
    qsizetype widest = 0;
    for (const QString &line : pageLines) {
        QVERIFY2(!line.trimmed().isEmpty(), "empty line");
        widest = std::max(widest, line.size());
    }
    QCOMPARE(int(widest), longest);
    QCOMPARE(p.points, points);
}

void ProfilesTest::leadingSpacesOfTraitLines()
{
    QMap<int, int> counts;       // leading spaces -> trait lines, all profiles but 1458
    QMap<int, int> inspirer;     // the same for 1458
    int traits = 0;
    for (const TypeProfile &profile : table().profiles) {
        const QStringList lines = traitLines(profile);
        traits += int(lines.size());
        for (const QString &line : lines)
            ++(profile.code == 1458 ? inspirer : counts)[leadingSpaces(line)];
        if (profile.code == 1458)
            QCOMPARE(leadingSpaces(lines.first()), 6);
    }
    QCOMPARE(traits, 347);
    QCOMPARE(counts, (QMap<int, int>{{0, 4}, {1, 14}, {2, 308}}));
    QCOMPARE(inspirer, (QMap<int, int>{{4, 20}, {6, 1}}));
}

void ProfilesTest::noTraitLineRepeated()
{
    QSet<QString> seen;
    for (const TypeProfile &profile : table().profiles) {
        for (const QString &line : traitLines(profile)) {
            const QString text = line.simplified();
            QVERIFY2(!seen.contains(text), qPrintable(QString::number(profile.code) + ": " + text));
            seen.insert(text);
        }
    }
}

// The measure itself: if stemming or the word pattern broke, every line would come
// out empty and the check below would pass on any text.
void ProfilesTest::similarityOfTwoLines_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<double>("atLeast");
    QTest::addColumn<double>("below");
    QTest::newRow("copy with two words added")
        << QStringLiteral("  يصعب عليه أن يقول لا ... فيحمل نفسه فوق طاقتها")
        << QStringLiteral("  يصعب عليه أن يقول لا ... فيحمل نفسه فوق طاقتها حتى يتعب") << nearVerbatimScore << 1.01;
    QTest::newRow("clitics and endings differ")
        << QStringLiteral("يتخذ قراراته بالعقل والمنطق") << QStringLiteral("يتخذ قراره العقل ومنطق") << 1.0 << 1.01;
    QTest::newRow("same trait in other words")
        << QStringLiteral("يكره الخلافات ... ويسعى إلى الصلح بين المتخاصمين")
        << QStringLiteral("ينفر من الخصام ... ويعيد المرح إلى الجلسة إذا توترت") << 0.0 << closeScore;
    QTest::newRow("particles only in common")
        << QStringLiteral("لا يحب أن يتأخر في عمله") << QStringLiteral("لا يرضى أن يقصر في واجبه") << 0.0 << 0.01;
    QTest::newRow("two pieces of advice")
        << QStringLiteral("يحسن به أن يضع ميزانية لما ينفق") << QStringLiteral("يحسن به ألا يضع كل وقته في العمل") << 0.0 << 0.01;
    QTest::newRow("one word in common")
        << QStringLiteral("يحب الطبيعة والحيوانات") << QStringLiteral("يحب الكتابة والشعر") << 0.0 << 0.01;
}

void ProfilesTest::similarityOfTwoLines()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(double, atLeast);
    QFETCH(double, below);
    const double score = similarity(contentStems(a), contentStems(b));
    QVERIFY2(score >= atLeast && score < below, qPrintable(QString::number(score)));
    QCOMPARE(similarity(contentStems(b), contentStems(a)), score);
}

// Two profiles that share three poles may share a trait, but each should say it in
// its own words, so that two readers who compare their reports see two portraits.
// Calibrated on the first full text, where 103 of the 347 trait lines (30%) had a
// counterpart at 0.4 or more and nine pairs stood at 0.6 or more (one line was a
// copy of another plus two words); lines that merely share a topic word or two
// ("يتخذ قراره", "الخلاف") score below 0.4.
void ProfilesTest::noNearDuplicateAcrossProfiles()
{
    const QList<PlacedLine> lines = placedTraitLines();
    struct Pair { double score; qsizetype a, b; };
    QList<Pair> pairs;
    QSet<qsizetype> withCounterpart;
    for (qsizetype a = 0; a < lines.size(); ++a) {
        for (qsizetype b = a + 1; b < lines.size(); ++b) {
            if (lines[a].code == lines[b].code)
                continue;
            const double score = similarity(lines[a].stems, lines[b].stems);
            if (score < closeScore)
                continue;
            pairs.append({score, a, b});
            withCounterpart << a << b;
        }
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair &x, const Pair &y) { return x.score > y.score; });
    const double share = double(withCounterpart.size()) / double(lines.size());
    const bool verbatim = !pairs.isEmpty() && pairs.first().score >= nearVerbatimScore;
    if (share >= 0.1 || verbatim) {
        const auto where = [&](qsizetype i) {
            return QStringLiteral("%1 Label%2 line %3: %4")
                .arg(lines[i].code).arg(lines[i].label).arg(lines[i].line).arg(lines[i].text);
        };
        for (const Pair &p : pairs)
            qInfo().noquote() << QStringLiteral("%1%2\n    %3\n    %4")
                                     .arg(p.score, 0, 'f', 2)
                                     .arg(p.score >= nearVerbatimScore ? QStringLiteral(" near-verbatim") : QString())
                                     .arg(where(p.a), where(p.b));
    }
    const auto verbatimPairs = std::count_if(pairs.cbegin(), pairs.cend(),
                                             [&](const Pair &p) { return p.score >= nearVerbatimScore; });
    QVERIFY2(share < 0.1 && !verbatim,
             qPrintable(QStringLiteral("%1 of %2 trait lines have a close counterpart in another profile; "
                                       "%3 pairs are near-verbatim")
                            .arg(withCounterpart.size()).arg(lines.size()).arg(verbatimPairs)));
}

void ProfilesTest::codePage1256()
{
    for (int label = 1; label <= ProfileTable::labelCount; ++label) {
        QStringEncoder encoder("windows-1256");
        const QByteArray bytes = encoder.encode(page(label).caption);
        QVERIFY2(!encoder.hasError(), qPrintable(QStringLiteral("Label%1").arg(label)));
        QCOMPARE(bytes.size(), page(label).caption.size());
    }
}

QTEST_MAIN(ProfilesTest)
#include "tst_profiles.moc"
