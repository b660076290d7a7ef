// The built program under a private X server, clicked with real X input at the
// places a person would click, windows found by their titles, as seen on screen.
#include "layout.h"
#include "xsession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <QTest>
#include <QThread>

namespace {

const QString form1Title = layout::title(layout::form1::title);
const QString form2Title = layout::title(layout::form2::title);
const QString form4Title = layout::title(layout::form4::title);
const QString form5Title = layout::title(layout::form5::title);

using twips::centre;

const QPoint welcomeStart = centre(layout::form4::startPicture);
const QPoint questionnaireStart = centre(layout::form1::picture(6));
const QPoint firstOption = centre(layout::form1::label(3));
const QPoint secondOption = centre(layout::form1::label(4));
const QPoint nextPicture = centre(layout::form1::picture(4));
const QRect nextRect = twips::rect(layout::form1::picture(4));
const QPoint resultButton = centre(layout::form1::resultButton);
const QPoint restartButton = centre(layout::form2::restartButton);
const QPoint continueButton = centre(layout::form2::continueButton);
const QPoint exitButton = centre(layout::form2::exitButton);
const QRect exitRect = twips::rect(layout::form2::exitButton);
const QPoint okButton = centre(layout::form5::okButton);
// The frame bars of the two options.
const QRect firstOptionBar = twips::rect(layout::form1::picture(1));
const QRect optionBars = firstOptionBar.united(twips::rect(layout::form1::picture(2)));

// Timeouts stretch when the program runs under a slow wrapper such as valgrind.
int slowdown()
{
    return std::max(1, qEnvironmentVariableIntValue("NUVRASEL_SLOWDOWN"));
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    const QDeadlineTimer deadline(timeoutMs * slowdown());
    while (!deadline.hasExpired()) {
        if (condition())
            return true;
        QThread::msleep(20);
    }
    return condition();
}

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
    void wholeProgram();
    void closeBoxEndsTheProgram();
    void doubleClickOnStartOpensTheQuestionnaireOnce();
    void withoutDisplay();
    void traceShowsNoWriteAndNoNetwork();

private:
    void saveShot(unsigned long window, const QString &name);
    // Answers the 28 questions, first option where the pattern says 1; returns Form2.
    unsigned long answerAll(unsigned long form1, const QString &pattern, const QString &shotPrefix);
    // Pages until the exit button shows; returns the clicks it took.
    int pageToExit(unsigned long form2, const QString &shotPrefix);
    std::unique_ptr<XSession> m_session;
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QTemporaryDir> m_runtime;
};

void EndToEndTest::init()
{
    if (QTest::currentTestFunction() == QLatin1String("traceShowsNoWriteAndNoNetwork"))
        return;
    m_session = std::make_unique<XSession>();
    QVERIFY2(m_session->startServer(), "could not start Xvfb");
    // A fresh, empty home and runtime directory, to see that the program writes nothing.
    m_home = std::make_unique<QTemporaryDir>();
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid() && m_runtime->isValid());
    QFile::setPermissions(m_runtime->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QStringList command = qEnvironmentVariable("NUVRASEL_WRAPPER").split(' ', Qt::SkipEmptyParts);
    command << QStringLiteral(NUVRASEL_PATH);
    QVERIFY(m_session->startProgram(command.takeFirst(), command,
                                    {{"HOME", m_home->path()},
                                     {"XDG_RUNTIME_DIR", m_runtime->path()},
                                     {"XDG_CONFIG_HOME", ""},
                                     {"XDG_CACHE_HOME", ""},
                                     {"XDG_DATA_HOME", ""}}));
}

void EndToEndTest::cleanup()
{
    if (!m_session)
        return;
    m_session.reset();
    const QDir::Filters all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    QVERIFY2(QDir(m_home->path()).entryList(all).isEmpty(), "the program wrote into its home");
    QVERIFY2(QDir(m_runtime->path()).entryList(all).isEmpty(),
             "the program wrote into its runtime directory");
}

void EndToEndTest::saveShot(unsigned long window, const QString &name)
{
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    m_session->grab(window).save(QStringLiteral(SCREENSHOT_DIR "/%1.png").arg(name));
}

unsigned long EndToEndTest::answerAll(unsigned long form1, const QString &pattern,
                                      const QString &shotPrefix)
{
    auto nextShown = [&] { return bluePixels(m_session->grab(form1), nextRect) > 50; };
    for (int k = 1; k <= 28; ++k) {
        if (nextShown()) {
            qWarning("the Next picture shows before question %d is answered", k);
            return 0;
        }
        m_session->click(form1, pattern[k - 1] == QLatin1Char('1') ? firstOption : secondOption);
        if (!waitFor(nextShown)) {
            qWarning("no Next picture after answering question %d", k);
            return 0;
        }
        if (k == 1 || k == 10 || k == 22)
            saveShot(form1, QStringLiteral("%1-question%2").arg(shotPrefix).arg(k));
        m_session->click(form1, nextPicture);
        if (!waitFor([&] { return !nextShown(); })) {
            qWarning("the Next picture stayed after question %d", k);
            return 0;
        }
    }
    // The result page: the bars are gone.
    if (!waitFor([&] { return bluePixels(m_session->grab(form1), optionBars) == 0; }))
        return 0;
    saveShot(form1, shotPrefix + QStringLiteral("-result-page"));
    m_session->click(form1, resultButton);
    return m_session->waitForWindow(form2Title, 10000 * slowdown());
}

int EndToEndTest::pageToExit(unsigned long form2, const QString &shotPrefix)
{
    const QRect pageRect(8, 8, 620, 400);
    m_session->settle(200 * slowdown());
    QImage page = m_session->grab(form2).copy(pageRect);
    const QImage before = m_session->grab(form2).copy(exitRect);
    saveShot(form2, shotPrefix + QStringLiteral("-page1"));
    for (int click = 1; click <= 4; ++click) {
        m_session->click(form2, continueButton);
        if (!waitFor([&] { return m_session->grab(form2).copy(pageRect) != page; }))
            return 0;
        m_session->settle(100 * slowdown());
        page = m_session->grab(form2).copy(pageRect);
        saveShot(form2, QStringLiteral("%1-click%2").arg(shotPrefix).arg(click));
        if (m_session->grab(form2).copy(exitRect) != before)
            return click;
    }
    return 0;
}

void EndToEndTest::wholeProgram()
{
    const int slow = slowdown();
    const unsigned long form4 = m_session->waitForWindow(form4Title, 20000 * slow);
    QVERIFY2(form4, "the welcome window did not appear");
    QCOMPARE(m_session->clientRect(form4).size(), twips::size(layout::form4::size));
    QVERIFY(!m_session->findWindow(form1Title));
    m_session->settle(300 * slow);
    saveShot(form4, QStringLiteral("form4"));

    m_session->click(form4, welcomeStart);
    const unsigned long form1 = m_session->waitForWindow(form1Title, 10000 * slow);
    QVERIFY2(form1, "the questionnaire did not open");
    QCOMPARE(m_session->clientRect(form1).size(), twips::size(layout::form1::size));
    QVERIFY(waitFor([&] { return !m_session->isMapped(form4); }));
    m_session->settle(200 * slow);

    // First test: every first option, extravert, sensing, feeling, judging: two pages.
    unsigned long form2 = answerAll(form1, QStringLiteral("1111111" "1111111" "1111111" "1111111"),
                                    QStringLiteral("run1"));
    QVERIFY2(form2, "the report did not open after the first test");
    QCOMPARE(m_session->clientRect(form2).size(), twips::size(layout::form2::size));
    QVERIFY(waitFor([&] { return !m_session->isMapped(form1); }));
    QCOMPARE(pageToExit(form2, QStringLiteral("report-1357")), 2);

    m_session->click(form2, restartButton);
    QVERIFY(waitFor([&] { return m_session->isMapped(form1) && !m_session->isMapped(form2); }));
    m_session->settle(200 * slow);
    saveShot(form1, QStringLiteral("form1-startview"));
    m_session->click(form1, questionnaireStart);
    QVERIFY(waitFor([&] { return bluePixels(m_session->grab(form1), firstOptionBar) > 1000; }));

    // Second test: introvert, intuitive, thinking, perceiving by 4 to 3 majorities.
    form2 = answerAll(form1, QStringLiteral("0101010" "1010100" "0010110" "1000110"),
                      QStringLiteral("run2"));
    QVERIFY2(form2, "the report did not open after the second test");
    QCOMPARE(pageToExit(form2, QStringLiteral("report-2468")), 3);

    m_session->click(form2, exitButton);
    const unsigned long form5 = m_session->waitForWindow(form5Title, 10000 * slow);
    QVERIFY2(form5, "the credits window did not appear");
    QCOMPARE(m_session->clientRect(form5).size(), twips::size(layout::form5::size));
    QVERIFY(waitFor([&] { return !m_session->isMapped(form2); }));
    m_session->settle(300 * slow);
    saveShot(form5, QStringLiteral("form5"));

    m_session->click(form5, okButton);
    QVERIFY2(m_session->program().waitForFinished(10000 * slow), "OK did not end the program");
    QCOMPARE(m_session->program().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_session->program().exitCode(), 0);
}

void EndToEndTest::closeBoxEndsTheProgram()
{
    const unsigned long form4 = m_session->waitForWindow(form4Title, 20000 * slowdown());
    QVERIFY(form4);
    m_session->click(form4, welcomeStart);
    const unsigned long form1 = m_session->waitForWindow(form1Title, 10000 * slowdown());
    QVERIFY(form1);
    m_session->click(form1, firstOption);
    QVERIFY(waitFor([&] { return bluePixels(m_session->grab(form1), nextRect) > 50; }));
    m_session->requestClose(form1);
    QVERIFY2(m_session->program().waitForFinished(10000 * slowdown()),
             "the program outlived its window");
    QCOMPARE(m_session->program().exitCode(), 0);
}

void EndToEndTest::doubleClickOnStartOpensTheQuestionnaireOnce()
{
    const unsigned long form4 = m_session->waitForWindow(form4Title, 20000 * slowdown());
    QVERIFY(form4);
    m_session->settle(200);
    // The second click lands where the questionnaire's second option now lies.
    const QPoint onStart = welcomeStart - QPoint(0, 45);
    m_session->click(form4, onStart, 20);
    QThread::msleep(40);
    m_session->click(form4, onStart, 20);
    const unsigned long form1 = m_session->waitForWindow(form1Title);
    QVERIFY(form1);
    m_session->settle(400);
    saveShot(form1, QStringLiteral("after-double-click"));
    QCOMPARE(bluePixels(m_session->grab(form1), nextRect), 0);
    QVERIFY(!m_session->isMapped(form4));
    // An ordinary click afterwards answers as usual.
    m_session->click(form1, secondOption);
    QVERIFY(waitFor([&] { return bluePixels(m_session->grab(form1), nextRect) > 50; }));
}

void EndToEndTest::withoutDisplay()
{
    m_session->program().kill();
    m_session->program().waitForFinished();
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(NUVRASEL_PATH));
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 1);
    const QString message = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(message.count(QLatin1Char('\n')), 1);
    QVERIFY(message.contains(QStringLiteral("needs a graphical display")));
    // A display that cannot be reached gives the same one line.
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":9999"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(NUVRASEL_PATH));
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), message);
}

// Reads the system-call trace of an earlier run under strace (NUVRASEL_TRACE names
// the file): the only connection is to the X server, and no file is opened for
// writing or created, renamed or removed.
void EndToEndTest::traceShowsNoWriteAndNoNetwork()
{
    const QString path = qEnvironmentVariable("NUVRASEL_TRACE");
    if (path.isEmpty())
        QSKIP("runs after a traced run of the program");
    QFile trace(path);
    QVERIFY(trace.open(QIODevice::ReadOnly | QIODevice::Text));
    int connects = 0;
    const QRegularExpression writeOpen(QStringLiteral("O_WRONLY|O_RDWR|O_CREAT|O_TRUNC"));
    while (!trace.atEnd()) {
        const QString line = QString::fromLocal8Bit(trace.readLine()).trimmed();
        if (line.contains(QLatin1String(" connect("))) {
            ++connects;
            QVERIFY2(line.contains(QLatin1String("sun_path=@\"/tmp/.X11-unix/X"))
                         || line.contains(QLatin1String("sun_path=\"/tmp/.X11-unix/X")),
                     qPrintable(line));
        }
        if (line.contains(QLatin1String("openat(")) && line.contains(writeOpen)
            && !line.contains(QLatin1String("= -1 "))) {
            QVERIFY2(line.contains(QLatin1String("\"/dev/")), qPrintable(line));
        }
        for (const char *call : {"creat(", "mkdir(", "rename(", "renameat(", "unlink(", "unlinkat("})
            if (line.contains(QLatin1String(" ") + QLatin1String(call)))
                QVERIFY2(line.contains(QLatin1String("= -1 ")), qPrintable(line));
    }
    QVERIFY(connects >= 1);
}

QTEST_GUILESS_MAIN(EndToEndTest)
#include "tst_endtoend.moc"
