// The controls the windows are built from. Each keeps the behaviour the window code
// relies on: a Click is a press and a release on the same enabled, visible control,
// hidden controls are neither drawn nor clicked, and a disabled label is drawn greyed.
#pragma once

#include <QFont>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <optional>

class Form;

// A widget that turns a press and release of the left button into Click.
class ClickArea : public QWidget
{
    Q_OBJECT
public:
    explicit ClickArea(Form *form);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Form *m_form;
    bool m_pressed = false;
};

class Label : public ClickArea
{
    Q_OBJECT
public:
    // A transparent label drawing its centred caption; rect in pixels.
    Label(Form *form, const QString &name, const QRect &rect, const QString &caption,
          const QFont &font, std::optional<std::uint32_t> foreColor = std::nullopt);

    QString caption() const { return m_caption; }
    QFont givenFont() const { return m_givenFont; }
    // The font the window gives the label, and the one the caption is drawn in: the
    // same, but reduced where the caption would not fit the label at its set size.
    QFont drawnFont() const { return m_drawnFont; }
    QColor textColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    QFont m_givenFont;
    QFont m_drawnFont;
    std::optional<std::uint32_t> m_foreColor;
};

class Image : public ClickArea
{
    Q_OBJECT
public:
    // A picture drawn at its natural size from the control's top-left corner.
    Image(Form *form, const QString &name, const QRect &rect, const QString &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};

class CommandButton : public QPushButton
{
    Q_OBJECT
public:
    // A push button in the default button font; Space and Enter click it when focused.
    CommandButton(Form *form, const QString &name, const QRect &rect, const QString &caption,
                  bool visible = true);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Form *m_form;
    bool m_swallowed = false;
};

class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    TextBox(Form *form, const QString &name, const QRect &rect, bool visible = true);
};
