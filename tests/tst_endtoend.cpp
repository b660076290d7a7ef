// The built program under a private X server, clicked with real X input at the
// places a person would click, windows found by their titles, as seen on screen.
#include "xsession.h"

#include <QDir>
#include <QTest>

namespace {

const QString form1Title = QString(70, QLatin1Char(' ')) + QStringLiteral("Kelvadori ");

// Centre of a control given in twips.
QPoint centre(int left, int top, int width, int height)
{
    return QPoint((left + width / 2) / 15, (top + height / 2) / 15);
}

const QPoint firstOption = centre(840, 3720, 8175, 615);
const QPoint secondOption = centre(840, 4920, 8175, 615);
const QPoint nextPicture = centre(720, 6000, 1065, 855);
const QRect nextRect(48, 400, 71, 57);

// Pixels of the bars' strong blue inside a rectangle of a screenshot.
int bluePixels(const QImage &image, const QRect &rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.blue() > 120 && c.red() < 60 && c.green() < 130;
        }
    return count;
}

} // namespace

class EndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void questionnaireWalk();

private:
    void saveShot(unsigned long window, const QString &name);
    std::unique_ptr<XSession> m_session;
};

void EndToEndTest::init()
{
    m_session = std::make_unique<XSession>();
    QVERIFY2(m_session->startServer(), "could not start Xvfb");
    QVERIFY(m_session->startProgram(QStringLiteral(NUVRASEL_PATH)));
}

void EndToEndTest::cleanup() { m_session.reset(); }

void EndToEndTest::saveShot(unsigned long window, const QString &name)
{
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    m_session->grab(window).save(QStringLiteral(SCREENSHOT_DIR "/%1.png").arg(name));
}

void EndToEndTest::questionnaireWalk()
{
    const unsigned long form1 = m_session->waitForWindow(form1Title);
    QVERIFY2(form1, "the questionnaire window did not appear");
    QCOMPARE(m_session->clientRect(form1).size(), QSize(638, 480));
    m_session->settle(300);
    saveShot(form1, QStringLiteral("form1-question1"));
    QCOMPARE(bluePixels(m_session->grab(form1), nextRect), 0);

    for (int k = 1; k <= 28; ++k) {
        m_session->click(form1, k % 3 ? firstOption : secondOption);
        m_session->settle(60);
        QVERIFY2(bluePixels(m_session->grab(form1), nextRect) > 50,
                 qPrintable(QStringLiteral("no Next picture after answering question %1").arg(k)));
        if (k == 10)
            saveShot(form1, QStringLiteral("form1-question10-answered"));
        m_session->click(form1, nextPicture);
        m_session->settle(60);
    }
    const QImage resultPage = m_session->grab(form1);
    saveShot(form1, QStringLiteral("form1-result-page"));
    QCOMPARE(bluePixels(resultPage, QRect(56, 240, 553, 140)), 0);
    QCOMPARE(bluePixels(resultPage, nextRect), 0);
}

QTEST_GUILESS_MAIN(EndToEndTest)
#include "tst_endtoend.moc"
