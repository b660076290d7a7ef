// Every caption is drawn whole inside its label in the fonts the program uses, and
// only captions too big for their label at the set size are drawn smaller.
#include "caption.h"
#include "controls.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "form5.h"
#include "program.h"

#include <QFontInfo>
#include <QTest>
#include <memory>

class LayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void substituteFontsAreInstalled();
    void questionnaireCaptionsFit();
    void onlyOversizedCaptionsAreReduced();
    void reportPagesFitAtTheirSetSize();
    void pictures_data();
    void pictures();
    void welcomeAndCreditsCaptionsFit();

private:
    static bool fits(const Label *label, const QFont &font);
    std::unique_ptr<Program> m_program;
};

void LayoutTest::initTestCase() { m_program = std::make_unique<Program>(); }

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
    const QMap<QString, int> reduced = {
        {"Label5", 18}, {"Label9", 18}, {"Label13", 18}, {"Label17", 18},
        {"Label21", 18}, {"Label25", 18}, {"Label86", 22},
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

void LayoutTest::reportPagesFitAtTheirSetSize()
{
    for (const Label *label : m_program->form2().findChildren<Label *>()) {
        QVERIFY2(fits(label, label->givenFont()), qPrintable(label->objectName()));
        QCOMPARE(label->drawnFont(), label->givenFont());
    }
}

void LayoutTest::welcomeAndCreditsCaptionsFit()
{
    Form3 introduction;
    QList<Label *> labels = m_program->form4().findChildren<Label *>();
    labels += m_program->form5().findChildren<Label *>();
    labels += introduction.findChildren<Label *>();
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
