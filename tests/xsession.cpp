/*
 * Runs a virtual X server, optionally a window manager, and the program under test, then watches
 * and drives them over one Xlib connection. The server must start first, since it yields the
 * display name given to the other processes and the connection used by the queries and input
 * calls. Windows are found by title and then passed around as plain ids. Input goes through XTest
 * in root coordinates, with short sleeps between steps, and pictures are read from the root
 * window.
 */
#include "xsession.h"

#include <QDeadlineTimer>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

// Windows come and go while the test looks at them, above all under a window
// manager; a request about one that has just gone fails, and the caller sees that.
int ignoreError(Display *, XErrorEvent *) { return 0; }

} // namespace

// The handler applies to the whole process. Xlib's default one would end the test on the first
// failed request.
XSession::XSession() { XSetErrorHandler(ignoreError); }

XSession::~XSession()
{
    // Clients go before the server, and the display is closed while the server still runs, because
    // Xlib ends the process when its connection breaks. Processes that were never started are
    // passed over.
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished(3000);
    }
    if (m_windowManager.state() != QProcess::NotRunning) {
        m_windowManager.terminate();
        if (!m_windowManager.waitForFinished(3000))
            m_windowManager.kill();
    }
    if (m_display)
        XCloseDisplay(m_display);
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(3000))
            m_server.kill();
    }
}

bool XSession::startServer(QSize screen)
{
    // Xvfb writes the number of the display it took to the given descriptor. Its
    // complaints about the displays it tried first are shown only if it fails.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"),
                    QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_server.waitForStarted(5000))
        return false;
    auto failed = [this] {
        qWarning("Xvfb: %s", m_server.readAllStandardError().constData());
        return false;
    };
    const QDeadlineTimer deadline(10000);
    // A whole line is awaited, since the number could arrive in pieces and half of it would still
    // parse. Waiting in slices of 100 ms lets the loop notice an early exit of the server or the
    // 10 second limit.
    while (!m_server.canReadLine()) {
        if (deadline.hasExpired() || m_server.state() != QProcess::Running)
            return failed();
        m_server.waitForReadyRead(100);
    }
    bool ok = false;
    const int number = m_server.readLine().trimmed().toInt(&ok);
    if (!ok)
        return failed();
    // A line of "99" becomes the display name ":99", which the window manager and the program
    // later receive as DISPLAY.
    m_displayName = QStringLiteral(":%1").arg(number);
    m_display = XOpenDisplay(m_displayName.toLocal8Bit().constData());
    return m_display != nullptr;
}

bool XSession::startWindowManager()
{
    // Its own home, so that whatever it keeps there stays apart from the program's.
    m_windowManagerHome = std::make_unique<QTemporaryDir>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_displayName);
    environment.insert(QStringLiteral("HOME"), m_windowManagerHome->path());
    // These variables take precedence over the directories under HOME, so leaving them set would
    // lead back to the user's own files.
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        environment.remove(QLatin1String(name));
    m_windowManager.setProcessEnvironment(environment);
    m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!m_windowManager.waitForStarted(5000))
        return false;
    // A started process does not yet manage windows. Window managers following the EWMH standard
    // set this property on the root window, so its presence is polled for. While it is absent the
    // call still succeeds but count is 0, hence the test on both.
    const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && m_windowManager.state() == QProcess::Running) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = nullptr;
        const bool set = XGetWindowProperty(m_display, DefaultRootWindow(m_display), check, 0, 1,
                                            False, XA_WINDOW, &type, &format, &count, &after, &data)
                == Success
            && count == 1;
        // Xlib allocates the data, so it is released on each pass, before the result is acted on.
        if (data)
            XFree(data);
        if (set)
            return true;
        QThread::msleep(50);
    }
    return false;
}

bool XSession::startProgram(const QString &path, const QStringList &arguments,
                            const QList<QPair<QString, QString>> &extra)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : extra) {
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    // These three come after the caller's entries and so override them: the program always gets
    // this display, and neither a platform setting nor a Wayland session can draw it elsewhere.
    environment.insert(QStringLiteral("DISPLAY"), m_displayName);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_program.setProcessEnvironment(environment);
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    m_program.start(path, arguments);
    return m_program.waitForStarted(5000);
}

namespace {

// Reads the UTF-8 title, up to 4096 units of four bytes, which is 16384 bytes. A window that lacks
// the property, or has just gone, yields an empty string.
QString windowTitle(Display *display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    QString title;
    if (XGetWindowProperty(display, window, netName, 0, 4096, False, utf8, &type, &format, &count,
                           &after, &data)
            == Success
        && data) {
        title = QString::fromUtf8(reinterpret_cast<const char *>(data), int(count));
        XFree(data);
    }
    return title;
}

// Searches depth first and stops at the first match. Looking only at the root's children would not
// do, because a window manager usually puts the program's window inside a frame of its own. A
// window that vanishes during the search counts as having no children.
Window search(Display *display, Window parent, const QString &title)
{
    Window root, parentOut;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &parentOut, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes)
            && attributes.map_state == IsViewable && windowTitle(display, children[i]) == title)
            found = children[i];
        else
            found = search(display, children[i], title);
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace

unsigned long XSession::findWindow(const QString &title) const
{
    return search(m_display, DefaultRootWindow(m_display), title);
}

unsigned long XSession::waitForWindow(const QString &title, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    // The deadline is tested before each search, so a timeout of 0 returns 0 without looking.
    while (!deadline.hasExpired()) {
        if (const unsigned long window = findWindow(title))
            return window;
        QThread::msleep(50);
    }
    return 0;
}

bool XSession::isMapped(unsigned long window) const
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(m_display, window, &attributes)
        && attributes.map_state == IsViewable;
}

bool XSession::hasFocus(unsigned long window) const
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    // Qt may give the focus to a window of its own inside the top-level one.
    while (focus != 0 && focus != PointerRoot && focus != window) {
        Window root, parent;
        Window *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, focus, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        focus = parent == root ? 0 : parent;
    }
    return focus == window;
}

QRect XSession::clientRect(unsigned long window) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return {};
    int x = 0, y = 0;
    Window child;
    // The position in the attributes is relative to the parent, which may be a frame, so the
    // window's own origin is translated to the root instead.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

QImage XSession::grab(unsigned long window) const
{
    const QRect client = clientRect(window);
    const QImage onScreen = grab(client);
    if (onScreen.isNull() || onScreen.size() == client.size())
        return onScreen;
    // Part of the window lies off the screen: that part stays black.
    const Screen *screen = DefaultScreenOfDisplay(m_display);
    const QRect shown = client & QRect(0, 0, WidthOfScreen(screen), HeightOfScreen(screen));
    QImage whole(client.size(), QImage::Format_RGB32);
    whole.fill(Qt::black);
    // Copies the visible part to its place within the window. With the client area starting at x =
    // -30, shown starts at 0, so screen column 0 lands in column 30 of the result.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            whole.setPixel(shown.left() - client.left() + x, shown.top() - client.top() + y,
                           onScreen.pixel(x, y));
    return whole;
}

QImage XSession::grabScreen() const
{
    const Screen *screen = DefaultScreenOfDisplay(m_display);
    return grab(QRect(0, 0, WidthOfScreen(screen), HeightOfScreen(screen)));
}

QImage XSession::grab(const QRect &rootArea) const
{
    // Only what lies on the screen can be read.
    const Screen *screen = DefaultScreenOfDisplay(m_display);
    const QRect rect = rootArea & QRect(0, 0, WidthOfScreen(screen), HeightOfScreen(screen));
    if (rect.isEmpty())
        return {};
    // Reading from the root gives what the screen shows there, including other windows lying on
    // top.
    XImage *image = XGetImage(m_display, DefaultRootWindow(m_display), rect.x(), rect.y(),
                              unsigned(rect.width()), unsigned(rect.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage result(rect.size(), QImage::Format_RGB32);
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < rect.width(); ++x)
            result.setPixel(x, y, QRgb(XGetPixel(image, x, y)) | 0xff000000u);
    XDestroyImage(image);
    return result;
}

QImage XSession::grabStill(unsigned long window, int timeoutMs, int intervalMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    QImage last = grab(window);
    while (!deadline.hasExpired()) {
        QThread::msleep(intervalMs);
        QImage now = grab(window);
        // Each grab is compared with the one just before it, not with the first, so a window may
        // change for a while and then settle. Two null grabs are equal too and give a null image.
        if (now == last)
            return now;
        last = std::move(now);
    }
    return {};
}

QStringList XSession::atomNames(unsigned long window, const char *property) const
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    QStringList names;
    if (XGetWindowProperty(m_display, window, XInternAtom(m_display, property, False), 0, 1024,
                           False, XA_ATOM, &type, &format, &count, &after, &data)
            == Success
        && data && format == 32) {
        // Xlib hands over 32-bit properties as an array of C longs, even where a long has 64 bits.
        // Atom is an unsigned long, so the cast fits; a 32-bit integer type would misread the
        // list.
        const auto *atoms = reinterpret_cast<const Atom *>(data);
        for (unsigned long i = 0; i < count; ++i) {
            char *name = XGetAtomName(m_display, atoms[i]);
            names << QString::fromLatin1(name);
            XFree(name);
        }
    }
    if (data)
        XFree(data);
    return names;
}

QMargins XSession::frameExtents(unsigned long window) const
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    QMargins extents;
    if (XGetWindowProperty(m_display, window, XInternAtom(m_display, "_NET_FRAME_EXTENTS", False),
                           0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data)
            == Success
        && data && format == 32 && count == 4) {
        const auto *values = reinterpret_cast<const long *>(data);
        // The property holds left, right, top, bottom, while QMargins takes left, top, right,
        // bottom. Values 1, 1, 20, 5 thus become QMargins(1, 20, 1, 5). Without the property the
        // margins stay 0.
        extents = QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
    }
    if (data)
        XFree(data);
    return extents;
}

QRect XSession::frameRect(unsigned long window) const
{
    // With those margins, a client area of 300x200 at (101, 120) gives a frame of 302x225 at (100,
    // 100).
    return clientRect(window).marginsAdded(frameExtents(window));
}

void XSession::doubleClick(unsigned long window, QPoint point, int gapMs)
{
    click(window, point, 20);
    QThread::msleep(gapMs);
    // The pointer is not moved again, so the second press falls exactly where the first did.
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XSync(m_display, False);
    QThread::msleep(20);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
}

void XSession::clickOnScreen(QPoint point)
{
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), point.x(), point.y(), CurrentTime);
    XSync(m_display, False);
    QThread::msleep(20);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XSync(m_display, False);
    QThread::msleep(30);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
}

void XSession::dragWithAlt(QPoint from, QPoint to)
{
    const KeyCode alt = XKeysymToKeycode(m_display, XStringToKeysym("Alt_L"));
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), from.x(), from.y(), CurrentTime);
    // Alt goes down before the button and comes up after it, so the press already carries the
    // modifier when the window manager sees it.
    XTestFakeKeyEvent(m_display, alt, True, CurrentTime);
    XSync(m_display, False);
    QThread::msleep(20);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XSync(m_display, False);
    const int steps = 10;
    for (int i = 1; i <= steps; ++i) {
        QThread::msleep(15);
        // Multiplying before dividing makes the last step land exactly on the target. From (100,
        // 100) to (200, 150) the first stop is (110, 105) and the tenth (200, 150).
        const QPoint at = from + (to - from) * i / steps;
        XTestFakeMotionEvent(m_display, DefaultScreen(m_display), at.x(), at.y(), CurrentTime);
        XSync(m_display, False);
    }
    QThread::msleep(20);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XTestFakeKeyEvent(m_display, alt, False, CurrentTime);
    XSync(m_display, False);
}

void XSession::click(unsigned long window, QPoint point, int holdMs)
{
    // The position is looked up at every click, so a window that has moved in the meantime is
    // still hit.
    const QRect rect = clientRect(window);
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), rect.x() + point.x(),
                         rect.y() + point.y(), CurrentTime);
    // XSync sends the buffered requests and waits until the server has handled them. Without it
    // the event could sit in Xlib's buffer through the sleep, and the pauses would mean nothing.
    XSync(m_display, False);
    QThread::msleep(20);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XSync(m_display, False);
    QThread::msleep(holdMs);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
}

void XSession::key(const char *keysymName)
{
    // Only this one key is pressed, with no Shift, and the server delivers it according to the
    // current focus.
    const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(keysymName));
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XSync(m_display, False);
    QThread::msleep(20);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    XSync(m_display, False);
}

void XSession::requestClose(unsigned long window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // With format 32 the message carries longs: the protocol atom first, then a time. This asks
    // the program to close the window and does not destroy it, so the program may still answer in
    // its own way.
    event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XSync(m_display, False);
}

void XSession::settle(int ms) const
{
    // First lets the server finish the requests already made, then leaves the program time to
    // react and repaint.
    XSync(m_display, False);
    QThread::msleep(ms);
}
