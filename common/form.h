// A window of the program: a fixed-size tool window, centred on the screen, with a
// close box only and no task-bar entry, the shared background picture and a caption
// kept exactly as given.
// A window is built once; its first Show runs Load to completion before the window
// becomes visible, later calls only show it again, and Hide keeps everything.
#pragma once

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class CommandButton;
class QMouseEvent;

class Form : public QWidget
{
    Q_OBJECT
public:
    // Client size in twips.
    Form(const QString &name, const QString &caption, int widthTwips, int heightTwips);

    void Show();
    void Hide();
    int loadCount() const { return m_loads; }

    // The buttons in the window's focus order; Show focuses the first visible one.
    void setFocusOrder(const QList<CommandButton *> &buttons);
    // Moves the focus to the first visible button in the focus order.
    void focusFirstButton();

    // Every control press passes here first. A press that is the second half of a
    // double click whose first click put something new under the pointer (another
    // window, or a control shown where the clicked one was) is swallowed, so what
    // appears there takes no click it was not meant to get.
    bool acceptsPress(const QMouseEvent *event);
    // Called once the click that a press began on the control has been handled.
    static void pressFinished(const QWidget *control);

    static QString backgroundPicture();

protected:
    virtual void Load() {}

    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void centreOnScreen();
    void placeInside(const QRect &area, QMargins frame);
    // Keeps the second press of the double click that is under way away from this window.
    void guardAgainstSecondPress();

    QPixmap m_background;
    QList<CommandButton *> m_focusOrder;
    int m_loads = 0;
    bool m_placed = false;
    // The press during which this window was last shown, if it came from elsewhere.
    quint64 m_shownDuringPress = 0;
    QPointF m_openingPressPosition;
    bool m_armed = false;
    // Placed before the window manager's frame was known; placed again once it is.
    bool m_placedWithoutFrame = false;
};
