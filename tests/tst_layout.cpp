// Every caption is drawn whole inside its label in the fonts the program uses, and
// only captions too big for their label at the set size are drawn smaller. Every word
// is drawn whole, and every character comes from the face the program names.
#include "caption.h"
#include "controls.h"
#include "fonts.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "form5.h"
#include "program.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>
#include <QTextLayout>
#include <cmath>
#include <memory>

namespace {

// A blank stretch inside a word this share of the face's word space or wider reads as
// a space. KacstBook leaves stretches of 0.55 to 0.87 of its space in over a hundred
// words of the questions and profiles; whole words in the faces drawn now stay at 0.53
// or less, the widest being after alef in the buttons' 12 px default font.
constexpr qreal splitShare = 0.55;

// One word as the program draws it, and where.
struct DrawnWord {
    QString word;
    QFont font;
    QString where;
};

// Widest run of blank pixel columns between the first and the last inked column of a
// word drawn alone, right to left. Any trace of ink, dots and marks included, closes a
// run, so only a clear break counts.
int widestGap(const QString &word, const QFont &font)
{
    QTextLayout layout(word, font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    const QRectF box = line.naturalTextRect();
    const int margin = font.pixelSize();
    QImage image(int(std::ceil(box.width())) + 2 * margin,
                 int(std::ceil(box.height())) + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    layout.draw(&painter, QPointF(margin - box.left(), margin - box.top()));
    painter.end();

    int first = -1, last = -1, widest = 0, run = 0;
    for (int x = 0; x < image.width(); ++x) {
        bool inked = false;
        for (int y = 0; y < image.height() && !inked; ++y)
            inked = qAlpha(image.pixel(x, y)) > 0;
        if (!inked) {
            ++run;
            continue;
        }
        if (first >= 0)
            widest = std::max(widest, run);
        else
            first = x;
        last = x;
        run = 0;
    }
    return last > first ? widest : 0;
}

// The distinct words of the captions and button captions of a window, each in the font
// it is drawn in; with a face given, the labels of that family are drawn in it instead.
QList<DrawnWord> drawnWords(const QWidget &window, const QString &family = {},
                            const QString &face = {})
{
    static const QRegularExpression notLetters(QStringLiteral("[^\\p{L}\\p{M}]+"));
    QList<DrawnWord> words;
    QSet<QString> seen;
    const auto add = [&](const QString &text, const QFont &font, const QString &where) {
        for (const QString &word : text.split(notLetters, Qt::SkipEmptyParts))
            if (const QString key = word + QLatin1Char('|') + font.key(); !seen.contains(key)) {
                seen.insert(key);
                words.append({word, font, where});
            }
    };
    for (const Label *label : window.findChildren<Label *>()) {
        QFont font = label->drawnFont();
        if (!face.isEmpty()) {
            if (font.family() != fonts::substitute(family))
                continue;
            font.setFamily(face);
        }
        add(label->caption(), font, label->objectName());
    }
    if (face.isEmpty())
        for (const QPushButton *button : window.findChildren<QPushButton *>())
            add(button->text(), button->font(), button->objectName());
    return words;
}

} // namespace

class LayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void substituteFontsAreInstalled();
    void questionnaireCaptionsFit();
    void onlyOversizedCaptionsAreReduced();
    void reportPagesAreReducedOnlyWhenTooBig();
    void pictures_data();
    void pictures();
    void welcomeAndCreditsCaptionsFit();
    void wordsAreDrawnWhole_data();
    void wordsAreDrawnWhole();
    void everyCharacterIsInItsFace_data();
    void everyCharacterIsInItsFace();

private:
    static bool fits(const Label *label, const QFont &font);
    QWidget &window(const QString &name);
    std::unique_ptr<Program> m_program;
    std::unique_ptr<Form3> m_introduction;
};

void LayoutTest::initTestCase()
{
    m_program = std::make_unique<Program>();
    m_introduction = std::make_unique<Form3>();
}

QWidget &LayoutTest::window(const QString &name)
{
    if (name == QLatin1String("Form1"))
        return m_program->form1();
    if (name == QLatin1String("Form2"))
        return m_program->form2();
    if (name == QLatin1String("Form4"))
        return m_program->form4();
    if (name == QLatin1String("Form5"))
        return m_program->form5();
    return *m_introduction;
}

bool LayoutTest::fits(const Label *label, const QFont &font)
{
    return caption::height(label->caption(), font, label->width()) <= label->height();
}

void LayoutTest::substituteFontsAreInstalled()
{
    for (const Label *label : m_program->form1().findChildren<Label *>()) {
        const QFontInfo info(label->drawnFont());
        QCOMPARE(info.family(), label->drawnFont().family());
        QVERIFY(info.bold());
    }
}

void LayoutTest::questionnaireCaptionsFit()
{
    for (const Label *label : m_program->form1().findChildren<Label *>())
        QVERIFY2(fits(label, label->drawnFont()), qPrintable(label->objectName()));
}

void LayoutTest::onlyOversizedCaptionsAreReduced()
{
    // Captions too tall for their label at the set size, with the size they are drawn at.
    // The first dimension's heading fits on one line only at 15 px; the second's and the
    // long options of question 10 wrap; the questions of 21 and 22 are the longest.
    const QMap<QString, int> reduced = {
        {"Label1", 16},  {"Label5", 15},  {"Label9", 15},  {"Label13", 15}, {"Label17", 15},
        {"Label21", 15}, {"Label25", 15}, {"Label29", 17}, {"Label33", 17}, {"Label37", 17},
        {"Label39", 17}, {"Label40", 15}, {"Label41", 17}, {"Label45", 17}, {"Label49", 17},
        {"Label53", 17}, {"Label82", 21}, {"Label86", 19},
    };
    QMap<QString, int> actual;
    for (const Label *label : m_program->form1().findChildren<Label *>()) {
        const bool isReduced = label->drawnFont().pixelSize() != label->givenFont().pixelSize();
        QCOMPARE(isReduced, !fits(label, label->givenFont()));
        if (isReduced)
            actual.insert(label->objectName(), label->drawnFont().pixelSize());
    }
    QCOMPARE(actual, reduced);
}

void LayoutTest::reportPagesAreReducedOnlyWhenTooBig()
{
    // The first and the last page of profile 1367 are one line too tall at their set
    // size: their longest lines wrap. Both come down to 19 px.
    const QMap<QString, int> reduced = {{"Label5", 19}, {"Label7", 19}};
    QMap<QString, int> actual;
    for (const Label *label : m_program->form2().findChildren<Label *>()) {
        QVERIFY2(fits(label, label->drawnFont()), qPrintable(label->objectName()));
        const bool isReduced = label->drawnFont() != label->givenFont();
        QCOMPARE(isReduced, !fits(label, label->givenFont()));
        if (isReduced)
            actual.insert(label->objectName(), label->drawnFont().pixelSize());
    }
    QCOMPARE(actual, reduced);
}

void LayoutTest::welcomeAndCreditsCaptionsFit()
{
    QList<Label *> labels = m_program->form4().findChildren<Label *>();
    labels += m_program->form5().findChildren<Label *>();
    labels += m_introduction->findChildren<Label *>();
    QStringList reduced;
    for (const Label *label : labels) {
        QVERIFY2(fits(label, label->drawnFont()), qPrintable(label->objectName()));
        if (label->drawnFont() != label->givenFont())
            reduced << label->window()->objectName() + "." + label->objectName();
    }
    // Two e-mail addresses too wide for their labels, the closing text whose first
    // line wraps, and the long introduction text of the window nothing opens.
    QCOMPARE(reduced, QStringList({"Form5.Label5", "Form5.Label6", "Form5.Label8", "Form3.Label1"}));
}

void LayoutTest::wordsAreDrawnWhole_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("face"); // drawn instead of the questionnaire and report face
    QTest::addColumn<bool>("whole");
    QTest::newRow("questionnaire") << "Form1" << QString() << true;
    QTest::newRow("report") << "Form2" << QString() << true;
    QTest::newRow("welcome") << "Form4" << QString() << true;
    QTest::newRow("credits") << "Form5" << QString() << true;
    QTest::newRow("introduction") << "Form3" << QString() << true;
    // The measure must see the fault it guards against: this face leaves a gap after
    // letters that do not join to the left.
    QTest::newRow("questions in KacstBook") << "Form1" << "KacstBook" << false;
    QTest::newRow("profiles in KacstBook") << "Form2" << "KacstBook" << false;
}

void LayoutTest::wordsAreDrawnWhole()
{
    QFETCH(QString, window);
    QFETCH(QString, face);
    QFETCH(bool, whole);
    if (!face.isEmpty()) {
        QFont probe(face);
        QVERIFY2(QFontInfo(probe).family() == face, qPrintable(face + " is not installed"));
    }
    const QList<DrawnWord> words = drawnWords(this->window(window), fonts::akhbar, face);
    QVERIFY(words.size() > 2);
    QStringList split;
    for (const DrawnWord &drawn : words) {
        const int gap = widestGap(drawn.word, drawn.font);
        const qreal space = QFontMetricsF(drawn.font).horizontalAdvance(QLatin1Char(' '));
        QVERIFY(space > 0);
        if (gap >= splitShare * space)
            split << QStringLiteral("%1 (%2, %3 px): a gap of %4 px, the space is %5 px")
                         .arg(drawn.word, drawn.where)
                         .arg(drawn.font.pixelSize())
                         .arg(gap)
                         .arg(space, 0, 'f', 1);
    }
    if (whole)
        QVERIFY2(split.isEmpty(), qPrintable(split.join(QLatin1String("\n"))));
    else
        QVERIFY2(!split.isEmpty(), "no word drawn with a gap");
}

void LayoutTest::everyCharacterIsInItsFace_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("questionnaire") << "Form1";
    QTest::newRow("report") << "Form2";
    QTest::newRow("welcome") << "Form4";
    QTest::newRow("credits") << "Form5";
    QTest::newRow("introduction") << "Form3";
}

void LayoutTest::everyCharacterIsInItsFace()
{
    // Labels are drawn in the faces the windows name; button captions and tool tips in
    // the toolkit's default font, whose family the program pins.
    QFETCH(QString, window);
    auto check = [](const QString &name, const QString &text, const QFont &font) {
        const QRawFont face = QRawFont::fromFont(font);
        QCOMPARE(face.familyName(), font.family());
        for (const QChar c : text) {
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                continue;
            QVERIFY2(face.supportsCharacter(c),
                     qPrintable(QStringLiteral("%1: U+%2 is not in %3")
                                    .arg(name)
                                    .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                                    .arg(font.family())));
        }
    };
    QWidget &form = this->window(window);
    for (const Label *label : form.findChildren<Label *>())
        check(label->objectName(), label->caption(), label->drawnFont());
    for (const QPushButton *button : form.findChildren<QPushButton *>()) {
        check(button->objectName(), button->text(), button->font());
        check(button->objectName() + QStringLiteral(" tool tip"), button->toolTip(), QToolTip::font());
    }
}

void LayoutTest::pictures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("seeThrough");
    QTest::addColumn<QColor>("mainColor"); // a colour the picture must hold, if any
    QTest::newRow("background") << "background.gif" << QSize(638, 482) << false << QColor();
    QTest::newRow("heading bar") << "bar_heading.gif" << QSize(340, 71) << true << QColor(1, 89, 198);
    QTest::newRow("question bar") << "bar_question.gif" << QSize(553, 57) << true << QColor(4, 67, 144);
    QTest::newRow("option bar") << "bar_option.gif" << QSize(553, 57) << true << QColor(1, 89, 198);
    QTest::newRow("next") << "next.gif" << QSize(71, 57) << true << QColor();
    QTest::newRow("start") << "start.gif" << QSize(105, 105) << true << QColor();
    QTest::newRow("banner") << "banner.gif" << QSize(397, 113) << true << QColor();
}

void LayoutTest::pictures()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(bool, seeThrough);
    QFETCH(QColor, mainColor);
    const QImage image(":/assets/" + file);
    QCOMPARE(image.size(), size);
    int transparent = 0, main = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            transparent += qAlpha(pixel) == 0;
            main += mainColor.isValid() && QColor::fromRgba(pixel) == mainColor;
            // Only the see-through ground may be white.
            QVERIFY(qAlpha(pixel) == 0 || (pixel & 0xffffff) != 0xffffff);
        }
    QCOMPARE(transparent > 0, seeThrough);
    if (mainColor.isValid())
        QVERIFY(main > image.width() * image.height() / 2);
}

QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
