/*
 * Turns test steps into left clicks on a shown window. Controls are clicked by mapping their
 * centre to window coordinates, so one hidden under another does not get the click. Answer
 * patterns are built from a type code and then played back question by question.
 */
#include "windowdriver.h"

#include "controls.h"
#include "form1.h"
#include "programend.h"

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

void answerAll(Form1 *form, const QString &pattern)
{
    for (int k = 1; k <= 28; ++k) {
        // Question k owns labels 4k-1 and 4k: 3 or 4 for the first, 111 or 112 for the last.
        click(form->label(pattern[k - 1] == QLatin1Char('1') ? 4 * k - 1 : 4 * k));
        click(form->image(4));
    }
}

QString patternFor(int code, int majority)
{
    const QString digits = QString::number(code);
    QString pattern;
    for (int d = 0; d < 4; ++d) {
        // Odd digits win with '1', even ones with '0'. Digit 1 with majority 4 in the second
        // dimension (d = 1) gives 1100011.
        const bool oddSide = (digits[d].digitValue() % 2) == 1;
        for (int i = 0; i < 7; ++i) {
            // The winning side takes 'majority' of the seven, rotated per dimension so
            // different questions fall on each side.
            const bool winner = (i + 2 * d) % 7 < majority;
            pattern += QLatin1Char(winner == oddSide ? '1' : '0');
        }
    }
    return pattern;
}

EndRecorder::EndRecorder()
{
    programend::reset();
    programend::setAction([this](int exitStatus) {
        ++ends;
        status = exitStatus;
    });
}

EndRecorder::~EndRecorder() { programend::reset(); }

} // namespace driver
