// Drives the windows the way a person does: clicks go to a point of the top-level
// window and reach whatever control Qt's own hit-testing finds there.
#pragma once

#include <QPoint>
#include <QStringList>

class QWidget;

namespace driver {

// Clicks the window at a point of its client area.
void clickAt(QWidget *window, QPoint point);

// Clicks the middle of a control through its window.
void click(QWidget *control);

// Names of the window's child controls that are shown, in creation order.
QStringList shownControls(const QWidget *window);

} // namespace driver
