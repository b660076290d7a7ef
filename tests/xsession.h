// A private X server (Xvfb) with the program running on it, driven by real X input
// through the XTest extension, as a person's mouse and keyboard would drive it.
#pragma once

#include <QImage>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <memory>

struct _XDisplay;

class XSession
{
public:
    XSession();
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    // Starts Xvfb on a display number it chooses itself, so parallel runs never meet.
    bool startServer(QSize screen = QSize(1024, 768));
    // Starts Debian's openbox on the server and waits until it manages windows.
    bool startWindowManager();
    // Extra environment entries; an empty value removes the variable.
    bool startProgram(const QString &path, const QStringList &arguments = {},
                      const QList<QPair<QString, QString>> &environment = {});
    QProcess &program() { return m_program; }
    QString displayName() const { return m_displayName; }

    // The program's visible top-level window with this exact title, or 0.
    unsigned long findWindow(const QString &title) const;
    // Waits up to the timeout for a window with this title to be mapped.
    unsigned long waitForWindow(const QString &title, int timeoutMs = 10000) const;
    bool isMapped(unsigned long window) const;
    // Whether the window (or a window inside it) has the keyboard focus.
    bool hasFocus(unsigned long window) const;
    // The window's client area in root coordinates.
    QRect clientRect(unsigned long window) const;
    // The window's client area, black where it lies off the screen.
    QImage grab(unsigned long window) const;
    // The part of an area of the screen that lies on it.
    QImage grab(const QRect &rootArea) const;
    QImage grabScreen() const;
    // The window's picture once two grabs intervalMs apart are the same, or a null
    // image if it keeps changing.
    QImage grabStill(unsigned long window, int timeoutMs, int intervalMs) const;

    // The names of the atoms in an ATOM-list property of the window.
    QStringList atomNames(unsigned long window, const char *property) const;
    // The window manager's frame round the window, in root coordinates.
    QMargins frameExtents(unsigned long window) const;
    QRect frameRect(unsigned long window) const;

    // A press and release of the left button at a point of the window's client area.
    void click(unsigned long window, QPoint point, int holdMs = 30);
    // Two clicks on one spot, the second press gapMs after the first release.
    void doubleClick(unsigned long window, QPoint point, int gapMs);
    // A click at a point of the screen, such as a window manager's close box.
    void clickOnScreen(QPoint point);
    // A drag between two points of the screen with Alt held, by which a window
    // manager moves the window under the pointer.
    void dragWithAlt(QPoint from, QPoint to);
    void key(const char *keysymName);
    // What a window manager sends when the close box is clicked.
    void requestClose(unsigned long window);
    void settle(int ms = 150) const;

private:
    QProcess m_server;
    QProcess m_windowManager;
    std::unique_ptr<QTemporaryDir> m_windowManagerHome;
    QProcess m_program;
    QString m_displayName;
    _XDisplay *m_display = nullptr;
};
