#include "form.h"

#include "controls.h"
#include "programend.h"
#include "twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>

#include <xcb/xcb.h>

namespace {

// The last press on any control of any window.
struct Press {
    quint64 timestamp = 0;
    QPointF globalPosition;
    const QWidget *window = nullptr;
    bool inProgress = false;
};
Press lastPress;

// The frame the window manager puts round a window, learnt from the first window it
// decorates; it decorates all the program's windows alike.
QMargins knownFrame;
bool frameKnown = false;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
}

// Qt has no flag for leaving a window out of the task bar on X11, but merges states
// already set on a withdrawn window into its own when it maps it. The window manager
// may drop the state while the window is withdrawn, so it is set before every map.
void skipTaskbar(QWidget *window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const auto id = xcb_window_t(window->winId());
    // The program has one connection to the display from start to end.
    static const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    static const xcb_atom_t skip = atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr);
    bool present = false;
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
        present = std::find(atoms, atoms + count, skip) != atoms + count;
    }
    free(reply);
    if (!present)
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1,
                            &skip);
}

} // namespace

Form::Form(const QString &name, const QString &caption, int widthTwips, int heightTwips)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint)
    , m_background(backgroundPicture())
{
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(twips::size(widthTwips, heightTwips));
    setAttribute(Qt::WA_QuitOnClose, false);
}

QString Form::backgroundPicture() { return QStringLiteral(":/assets/background.gif"); }

void Form::Show()
{
    if (m_loads == 0) {
        ++m_loads;
        Load();
    }
    if (lastPress.inProgress && lastPress.window != this)
        guardAgainstSecondPress();
    if (!m_placed) {
        centreOnScreen();
        m_placed = true;
    }
    if (!testAttribute(Qt::WA_X11NetWmWindowTypeToolBar)) {
        // Window managers offer to minimise the utility window that Qt makes of a
        // tool window, and with no task-bar entry a minimised window could not be
        // brought back; a tool bar they offer no minimise. The type reaches the
        // window only once it exists.
        winId();
        setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);
    }
    if (isHidden())
        skipTaskbar(this);
    show();
    activateWindow();
    if (QWidget *stale = focusWidget(); stale && stale->isHidden())
        stale->clearFocus();
    focusFirstButton();
}

void Form::focusFirstButton()
{
    for (CommandButton *button : std::as_const(m_focusOrder)) {
        if (!button->isHidden() && button->isEnabled()) {
            button->setFocus(Qt::ActiveWindowFocusReason);
            break;
        }
    }
}

void Form::Hide() { hide(); }

void Form::setFocusOrder(const QList<CommandButton *> &buttons)
{
    m_focusOrder = buttons;
    for (qsizetype i = 1; i < buttons.size(); ++i)
        QWidget::setTabOrder(buttons[i - 1], buttons[i]);
}

bool Form::acceptsPress(const QMouseEvent *event)
{
    const QStyleHints *hints = QGuiApplication::styleHints();
    const quint64 interval = quint64(hints->mouseDoubleClickInterval());
    const QPointF moved = event->globalPosition() - m_openingPressPosition;
    const bool secondOfDoubleClick = m_armed && event->timestamp() >= m_shownDuringPress
        && event->timestamp() - m_shownDuringPress < interval
        && moved.manhattanLength() <= hints->mouseDoubleClickDistance();
    m_armed = false;
    lastPress = {event->timestamp(), event->globalPosition(), this, !secondOfDoubleClick};
    return !secondOfDoubleClick;
}

void Form::guardAgainstSecondPress()
{
    m_armed = true;
    m_shownDuringPress = lastPress.timestamp;
    m_openingPressPosition = lastPress.globalPosition;
}

void Form::pressFinished(const QWidget *control)
{
    if (!lastPress.inProgress)
        return;
    lastPress.inProgress = false;
    auto *form = qobject_cast<Form *>(control->window());
    if (!form || form != lastPress.window || !form->isVisible())
        return;
    // The click took its control away from under the pointer (the Start picture gives
    // way to the answers): a second press there would reach what it uncovered.
    if (form->childAt(form->mapFromGlobal(lastPress.globalPosition.toPoint())) != control)
        form->guardAgainstSecondPress();
}

void Form::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

void Form::closeEvent(QCloseEvent *event)
{
    // Every other window is hidden and out of reach once this one is closed, so
    // closing any window ends the program rather than leave it running unseen.
    event->accept();
    programend::end(0);
}

void Form::centreOnScreen()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    placeInside(screen->availableGeometry(), knownFrame);
    m_placedWithoutFrame = !frameKnown;
}

void Form::placeInside(const QRect &area, QMargins frame)
{
    // Centred where the frame fits; where it does not, its top or left edge keeps to
    // the area's, so that the title bar and its close box stay on screen. A top-level
    // widget's position is that of its frame.
    const QSize outer = size().grownBy(frame);
    move(area.left() + std::max(0, (area.width() - outer.width()) / 2),
         area.top() + std::max(0, (area.height() - outer.height()) / 2));
}

void Form::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The frame is known only once the window manager has put it round the window.
    if (!m_placedWithoutFrame || frameGeometry() == geometry())
        return;
    m_placedWithoutFrame = false;
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    knownFrame = QMargins(client.left() - frame.left(), client.top() - frame.top(),
                          frame.right() - client.right(), frame.bottom() - client.bottom());
    frameKnown = true;
    if (const QScreen *screen = this->screen())
        placeInside(screen->availableGeometry(), knownFrame);
}
