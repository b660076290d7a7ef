// A private X server (Xvfb) with the program running on it, driven by real X input
// through the XTest extension, as a person's mouse and keyboard would drive it.
#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>

struct _XDisplay;

class XSession
{
public:
    XSession();
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    bool startServer();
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
    // The window's client area in root coordinates.
    QRect clientRect(unsigned long window) const;
    QImage grab(unsigned long window) const;

    // A press and release of the left button at a point of the window's client area.
    void click(unsigned long window, QPoint point, int holdMs = 30);
    void key(const char *keysymName);
    // What a window manager sends when the close box is clicked.
    void requestClose(unsigned long window);
    void settle(int ms = 150) const;

private:
    QProcess m_server;
    QProcess m_program;
    QString m_displayName;
    _XDisplay *m_display = nullptr;
};
