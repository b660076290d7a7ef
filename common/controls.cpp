/*
 * Turns mouse and key input into the Click signals that the windows handle, and draws labels and
 * pictures. Each left press first asks the form whether it counts; a completed click then emits
 * Click inside runHandler, unless the program has ended, and afterwards tells the form that the
 * press is finished. Labels and pictures track the press themselves, while buttons leave that to
 * QPushButton and withhold from it the presses the form refuses.
 */
#include "controls.h"

#include "caption.h"
#include "form.h"
#include "programend.h"
#include "runtimeerror.h"
#include "systemcolor.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

ClickArea::ClickArea(Form *form)
    : QWidget(form)
    , m_form(form)
{
    setFocusPolicy(Qt::NoFocus);
}

void ClickArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = m_form->acceptsPress(event);
}

void ClickArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    // Cleared before the handler runs, which may hide or disable this control.
    m_pressed = false;
    if (rect().contains(event->position().toPoint()) && isEnabled() && !programend::ended())
        runHandler([this] { emit Click(); });
    // Comes after the handler, because the form checks whether this control still lies under the
    // pointer. A release outside the control gets here too, without a Click.
    Form::pressFinished(this);
}

void ClickArea::changeEvent(QEvent *event)
{
    // A control disabled between press and release loses the press, even if it is enabled again in
    // time.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        m_pressed = false;
    QWidget::changeEvent(event);
}

void ClickArea::hideEvent(QHideEvent *event)
{
    m_pressed = false;
    QWidget::hideEvent(event);
}

Label::Label(Form *form, const QString &name, const QRect &rect, const QString &caption,
             const QFont &font, std::optional<std::uint32_t> foreColor)
    : ClickArea(form)
    , m_caption(caption)
    , m_givenFont(font)
    , m_drawnFont(caption::fitted(caption, font, rect.width(), rect.height()))
    , m_foreColor(foreColor)
{
    setObjectName(name);
    setGeometry(rect);
}

QColor Label::textColor() const
{
    return m_foreColor ? systemColor(*m_foreColor) : palette().color(QPalette::WindowText);
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box = rect();
    if (isEnabled()) {
        painter.setPen(textColor());
        caption::paint(painter, m_caption, m_drawnFont, box);
        return;
    }
    // Greyed the classic way: a light copy one pixel down and right under a grey one.
    painter.setPen(palette().color(QPalette::Light));
    // The light copy goes first so that the grey one covers it where they overlap.
    caption::paint(painter, m_caption, m_drawnFont, box.translated(1, 1));
    painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText).darker(130));
    caption::paint(painter, m_caption, m_drawnFont, box);
}

Image::Image(Form *form, const QString &name, const QRect &rect, const QString &picture)
    : ClickArea(form)
    , m_picture(picture)
{
    setObjectName(name);
    setGeometry(rect);
}

void Image::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

CommandButton::CommandButton(Form *form, const QString &name, const QRect &rect,
                             const QString &caption, bool visible)
    : QPushButton(caption, form)
    , m_form(form)
{
    setObjectName(name);
    setGeometry(rect);
    setLayoutDirection(Qt::RightToLeft);
    // Enter clicks a focused button only with auto-default on, which Qt gives
    // buttons inside dialogs alone.
    setAutoDefault(true);
    // A button hidden here stays hidden when its window is shown.
    setVisible(visible);
    connect(this, &QPushButton::clicked, this, [this] {
        // A button hidden while its window was inactive can keep the window's focus;
        // a key press reaching it then must not click it.
        if (!programend::ended() && isVisible() && isEnabled())
            runHandler([this] { emit Click(); });
        // Key presses click too; with no mouse press in progress this call does nothing.
        Form::pressFinished(this);
    });
}

void CommandButton::mousePressEvent(QMouseEvent *event)
{
    // The form is asked about the left button alone, and its refusal is remembered so that the
    // matching release is kept from QPushButton as well.
    m_swallowed = event->button() == Qt::LeftButton && !m_form->acceptsPress(event);
    if (!m_swallowed)
        QPushButton::mousePressEvent(event);
}

void CommandButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_swallowed) {
        m_swallowed = false;
        return;
    }
    QPushButton::mouseReleaseEvent(event);
}

TextBox::TextBox(Form *form, const QString &name, const QRect &rect, bool visible)
    : QLineEdit(form)
{
    setObjectName(name);
    setGeometry(rect);
    setVisible(visible);
}
