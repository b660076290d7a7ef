#include "windowdriver.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace driver {

void clickAt(QWidget *window, QPoint point)
{
    QWindow *handle = window->windowHandle();
    QVERIFY2(handle, "the window has not been shown");
    QTest::mouseClick(handle, Qt::LeftButton, {}, point);
}

void click(QWidget *control)
{
    QWidget *window = control->window();
    clickAt(window, control->mapTo(window, control->rect().center()));
}

QStringList shownControls(const QWidget *window)
{
    QStringList names;
    for (const QObject *child : window->children()) {
        const auto *widget = qobject_cast<const QWidget *>(child);
        if (widget && !widget->isWindow() && !widget->isHidden())
            names.append(widget->objectName());
    }
    return names;
}

} // namespace driver
