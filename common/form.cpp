#include "form.h"

#include "controls.h"
#include "programend.h"
#include "twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>

namespace {

// The last press on any control of any window.
struct Press {
    quint64 timestamp = 0;
    QPointF globalPosition;
    const QWidget *window = nullptr;
    bool inProgress = false;
};
Press lastPress;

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
    if (lastPress.inProgress && lastPress.window != this) {
        m_armed = true;
        m_shownDuringPress = lastPress.timestamp;
        m_openingPressPosition = lastPress.globalPosition;
    }
    if (!m_placed) {
        centreOnScreen();
        m_placed = true;
    }
    show();
    activateWindow();
    if (QWidget *stale = focusWidget(); stale && stale->isHidden())
        stale->clearFocus();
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

void Form::pressFinished() { lastPress.inProgress = false; }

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
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                             screen->availableGeometry())
             .topLeft());
}
