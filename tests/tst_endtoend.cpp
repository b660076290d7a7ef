// The built program under a private X server, with no window manager and under
// openbox, clicked with real X input at the places a person would click, windows
// found by their titles, as seen on screen.
#include "layout.h"
#include "xsession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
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

// A window's picture once it has stopped changing; a slow program gets longer to
// change it.
QImage still(const XSession &session, unsigned long window)
{
    return session.grabStill(window, 5000 * slowdown(), 100 * std::min(slowdown(), 5));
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
int bluePixels(const QImage &image, const QRect &area)
{
    const QRect rect = area & image.rect();
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.blue() > 120 && c.red() < 60 && c.green() < 130;
        }
    return count;
}

// Pixels of a push button's edge and caption inside a rectangle of a screenshot; the
// background there is lighter.
int buttonPixels(const QImage &image, const QRect &area)
{
    const QRect rect = area & image.rect();
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += qGray(image.pixel(x, y)) < 200;
    return count;
}

// The frame bars of a question page, seen by the first option's bar.
bool barsShown(const QImage &image) { return bluePixels(image, firstOptionBar) > 1000; }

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
    void underAWindowManager_data();
    void underAWindowManager();
    void withoutDisplay();
    void runTimeErrorAtStartEndsAtOnce();
    void traceShowsNoWriteAndNoNetwork();

private:
    void saveImage(const QImage &image, const QString &name);
    // Saves the window's picture once it stands still.
    void saveShot(unsigned long window, const QString &name);
    void saveScreen(const QString &name);
    // Under the window manager: no task-bar entry, no minimise or maximise, and the
    // frame placed on the screen, centred where it fits.
    void checkDecorated(unsigned long window, QSize screen);
    // Moves the window up with the window manager, as a person would, until the line
    // at this height of its client area is on the screen.
    void reach(unsigned long window, int bottom, QSize screen);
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
    if (QTest::currentTestFunction() == QLatin1String("underAWindowManager")) {
        QFETCH(QSize, screen);
        QVERIFY2(m_session->startServer(screen), "could not start Xvfb");
        QVERIFY2(m_session->startWindowManager(), "could not start openbox");
    } else {
        QVERIFY2(m_session->startServer(), "could not start Xvfb");
    }
    // A fresh, empty home and runtime directory, to see that the program writes nothing.
    m_home = std::make_unique<QTemporaryDir>();
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid() && m_runtime->isValid());
    QFile::setPermissions(m_runtime->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (QTest::currentTestFunction() == QLatin1String("runTimeErrorAtStartEndsAtOnce"))
        return;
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

void EndToEndTest::saveImage(const QImage &image, const QString &name)
{
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    image.save(QStringLiteral(SCREENSHOT_DIR "/%1.png").arg(name));
}

void EndToEndTest::saveShot(unsigned long window, const QString &name)
{
    saveImage(still(*m_session, window), name);
}

void EndToEndTest::saveScreen(const QString &name) { saveImage(m_session->grabScreen(), name); }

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
    QImage shown = still(*m_session, form2);
    QImage page = shown.copy(pageRect);
    const QImage before = shown.copy(exitRect);
    saveImage(shown, shotPrefix + QStringLiteral("-page1"));
    for (int click = 1; click <= 4; ++click) {
        m_session->click(form2, continueButton);
        if (!waitFor([&] { return m_session->grab(form2).copy(pageRect) != page; }))
            return 0;
        shown = still(*m_session, form2);
        page = shown.copy(pageRect);
        saveImage(shown, QStringLiteral("%1-click%2").arg(shotPrefix).arg(click));
        if (shown.copy(exitRect) != before)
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
    saveShot(form4, QStringLiteral("form4"));

    m_session->click(form4, welcomeStart);
    const unsigned long form1 = m_session->waitForWindow(form1Title, 10000 * slow);
    QVERIFY2(form1, "the questionnaire did not open");
    QCOMPARE(m_session->clientRect(form1).size(), twips::size(layout::form1::size));
    QVERIFY(waitFor([&] { return !m_session->isMapped(form4); }));
    // Question 1 as it first opens, nothing answered.
    QVERIFY(waitFor([&] { return barsShown(m_session->grab(form1)); }));
    const QImage unanswered = still(*m_session, form1);
    QVERIFY(!unanswered.isNull());

    // First test: every first option, extravert, sensing, feeling, judging: two pages.
    unsigned long form2 = answerAll(form1, QStringLiteral("1111111" "1111111" "1111111" "1111111"),
                                    QStringLiteral("run1"));
    QVERIFY2(form2, "the report did not open after the first test");
    // A stray Space as soon as the report can take a key turns the first page: with
    // one click more the exit button shows, which takes two turns.
    QVERIFY(waitFor([&] { return m_session->hasFocus(form2); }));
    m_session->key("space");
    QCOMPARE(m_session->clientRect(form2).size(), twips::size(layout::form2::size));
    QVERIFY(waitFor([&] { return !m_session->isMapped(form1); }));
    m_session->click(form2, continueButton);
    QVERIFY2(waitFor([&] { return buttonPixels(m_session->grab(form2), exitRect) > 100; }),
             "Space right after the report opened did not turn the page");
    QVERIFY(m_session->isMapped(form2));
    QVERIFY(!m_session->isMapped(form1));
    saveShot(form2, QStringLiteral("report-1357-after-space"));

    m_session->click(form2, restartButton);
    QVERIFY(waitFor([&] { return m_session->isMapped(form1) && !m_session->isMapped(form2); }));
    saveShot(form1, QStringLiteral("form1-startview"));
    // A double click on the Start picture: the second press lands on the second
    // answer, which the first click has just shown, and must not choose it.
    m_session->doubleClick(form1, questionnaireStart, 100);
    QVERIFY(waitFor([&] { return barsShown(m_session->grab(form1)); }));
    const QImage afterDoubleClick = still(*m_session, form1);
    saveImage(afterDoubleClick, QStringLiteral("form1-after-double-click"));
    QVERIFY2(afterDoubleClick == unanswered, "the double click on Start answered question 1");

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
    QVERIFY(!still(*m_session, form4).isNull());
    // The second click lands where the questionnaire's second option now lies.
    const QPoint onStart = welcomeStart - QPoint(0, 45);
    m_session->doubleClick(form4, onStart, 40);
    const unsigned long form1 = m_session->waitForWindow(form1Title);
    QVERIFY(form1);
    // Both presses were sent before the window appeared; once question 1 stands still
    // on screen they have been handled.
    QVERIFY(waitFor([&] { return barsShown(m_session->grab(form1)); }));
    const QImage shown = still(*m_session, form1);
    saveImage(shown, QStringLiteral("after-double-click"));
    QCOMPARE(bluePixels(shown, nextRect), 0);
    QVERIFY(!m_session->isMapped(form4));
    // An ordinary click afterwards answers as usual.
    m_session->click(form1, secondOption);
    QVERIFY(waitFor([&] { return bluePixels(m_session->grab(form1), nextRect) > 50; }));
}

void EndToEndTest::checkDecorated(unsigned long window, QSize screen)
{
    const QString skip = QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR");
    QVERIFY2(waitFor([&] { return m_session->atomNames(window, "_NET_WM_STATE").contains(skip); }),
             qPrintable(m_session->atomNames(window, "_NET_WM_STATE").join(' ')));
    const QStringList actions = m_session->atomNames(window, "_NET_WM_ALLOWED_ACTIONS");
    QVERIFY2(actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")), qPrintable(actions.join(' ')));
    for (const char *action : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                               "_NET_WM_ACTION_MAXIMIZE_VERT"})
        QVERIFY2(!actions.contains(QLatin1String(action)), qPrintable(actions.join(' ')));

    // The title bar with its close box lies wholly on the screen; where the frame fits
    // it is centred, where it does not it keeps to the top and left edges.
    auto placed = [&] {
        const QRect frame = m_session->frameRect(window);
        const QMargins extents = m_session->frameExtents(window);
        if (extents.top() == 0 || frame.top() < 0 || frame.left() < 0
            || frame.top() + extents.top() > screen.height())
            return false;
        auto centred = [](int start, int length, int room) {
            return length > room ? start == 0 : std::abs(room - length - 2 * start) <= 1;
        };
        return centred(frame.left(), frame.width(), screen.width())
            && centred(frame.top(), frame.height(), screen.height());
    };
    const bool onScreen = waitFor(placed);
    const QRect frame = m_session->frameRect(window);
    QVERIFY2(onScreen,
             qPrintable(QStringLiteral("frame at %1,%2 size %3x%4 on a %5x%6 screen")
                            .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                            .arg(screen.width()).arg(screen.height())));
}

void EndToEndTest::reach(unsigned long window, int bottom, QSize screen)
{
    const QRect client = m_session->clientRect(window);
    const int shift = client.top() + bottom + 8 - screen.height();
    if (shift <= 0)
        return;
    const QPoint from = client.topLeft() + QPoint(client.width() / 2, 100);
    m_session->dragWithAlt(from, from - QPoint(0, shift));
    QVERIFY2(waitFor([&] { return m_session->clientRect(window).top() + bottom < screen.height(); }),
             "the window manager did not move the window");
}

void EndToEndTest::underAWindowManager_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("restart");
    QTest::newRow("640x400") << QSize(640, 400) << false;
    QTest::newRow("1024x768, with a restart") << QSize(1024, 768) << true;
}

// Under openbox: no window has a task-bar entry or offers to minimise or maximise,
// each is placed on the screen, and the window manager's close box ends the program.
void EndToEndTest::underAWindowManager()
{
    QFETCH(QSize, screen);
    QFETCH(bool, restart);
    const QString tag = QStringLiteral("openbox-%1x%2").arg(screen.width()).arg(screen.height());
    const int slow = slowdown();
    const unsigned long form4 = m_session->waitForWindow(form4Title, 20000 * slow);
    QVERIFY2(form4, "the welcome window did not appear");
    checkDecorated(form4, screen);
    if (QTest::currentTestFailed())
        return;
    saveScreen(tag + QStringLiteral("-form4"));
    reach(form4, welcomeStart.y(), screen);
    m_session->click(form4, welcomeStart);
    const unsigned long form1 = m_session->waitForWindow(form1Title, 10000 * slow);
    QVERIFY2(form1, "the questionnaire did not open");
    checkDecorated(form1, screen);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(waitFor([&] { return barsShown(m_session->grab(form1)); }));
    saveScreen(tag + QStringLiteral("-form1"));

    // On a small screen the Next picture lies below its bottom edge: the window is
    // moved up by hand to reach it, as it is each time further on.
    reach(form1, nextRect.bottom(), screen);
    const unsigned long form2 = answerAll(form1, QString(28, QLatin1Char('1')), tag);
    QVERIFY2(form2, "the report did not open");
    checkDecorated(form2, screen);
    if (QTest::currentTestFailed())
        return;
    // The window manager gives the report the keyboard focus, on the continue button.
    QVERIFY(waitFor([&] { return m_session->hasFocus(form2); }));
    m_session->key("space");
    reach(form2, exitRect.bottom(), screen);
    m_session->click(form2, continueButton);
    QVERIFY(waitFor([&] { return buttonPixels(m_session->grab(form2), exitRect) > 100; }));
    QVERIFY(m_session->isMapped(form2));
    QVERIFY(!still(*m_session, form2).isNull());
    saveScreen(tag + QStringLiteral("-report"));
    if (restart) {
        // Shown again, the questionnaire is still kept out of the task bar.
        m_session->click(form2, restartButton);
        QVERIFY(waitFor([&] { return m_session->isMapped(form1) && !m_session->isMapped(form2); }));
        checkDecorated(form1, screen);
        if (QTest::currentTestFailed())
            return;
        m_session->click(form1, questionnaireStart);
        QVERIFY(waitFor([&] { return barsShown(m_session->grab(form1)); }));
        QCOMPARE(answerAll(form1, QString(28, QLatin1Char('0')), tag + QStringLiteral("-again")),
                 form2);
        checkDecorated(form2, screen);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(pageToExit(form2, tag + QStringLiteral("-again")) > 0);
    }
    m_session->click(form2, exitButton);
    const unsigned long form5 = m_session->waitForWindow(form5Title, 10000 * slow);
    QVERIFY2(form5, "the credits window did not appear");
    checkDecorated(form5, screen);
    if (QTest::currentTestFailed())
        return;
    saveScreen(tag + QStringLiteral("-form5"));

    // The close box is the title bar's last button, at its right end.
    const QRect frame = m_session->frameRect(form5);
    const QMargins extents = m_session->frameExtents(form5);
    m_session->clickOnScreen(QPoint(frame.right() - extents.right() - extents.top() / 2,
                                    frame.top() + extents.top() / 2));
    QVERIFY2(m_session->program().waitForFinished(10000 * slow),
             "the close box did not end the program");
    QCOMPARE(m_session->program().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_session->program().exitCode(), 0);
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

// A run-time error while the first window is built ends the program with its one
// line and status 1 at once, rather than leave it waiting with no window.
void EndToEndTest::runTimeErrorAtStartEndsAtOnce()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_session->displayName());
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("HOME"), m_home->path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime->path());
    // Under the leak checker its list of suppressions used would follow the line.
    if (environment.contains(QStringLiteral("LSAN_OPTIONS")))
        environment.insert(QStringLiteral("LSAN_OPTIONS"),
                           environment.value(QStringLiteral("LSAN_OPTIONS"))
                               + QStringLiteral(":print_suppressions=0"));
    program.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral(STARTUPFAULT_PATH));
    QVERIFY2(program.waitForFinished(5000 * slowdown()), "the program hangs after the error");
    QVERIFY2(clock.elapsed() < 3000 * slowdown(), qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()),
             QStringLiteral("nuvrasel: run-time error: the first window could not be built\n"));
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
