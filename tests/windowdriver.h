// Drives the windows the way a person does: clicks go to a point of the top-level
// window and reach whatever control Qt's own hit-testing finds there.
#pragma once

#include <QPoint>
#include <QStringList>

class QWidget;
class Form1;

namespace driver {

// Clicks the window at a point of its client area.
void clickAt(QWidget *window, QPoint point);

// Clicks the middle of a control through its window.
void click(QWidget *control);

// Names of the window's child controls that are shown, in creation order.
QStringList shownControls(const QWidget *window);

// Answers all 28 questions by clicks, first option where the pattern holds '1',
// clicking Next after each; the window ends on its result page.
void answerAll(Form1 *form, const QString &pattern);

// A pattern of 28 answers giving the type code: in each dimension the side of the
// code's digit wins by the given majority (7 or 4).
QString patternFor(int code, int majority = 7);

// Stands in for the end of the program while a test runs, recording each end and
// its exit status; the real end comes back when it goes.
class EndRecorder
{
public:
    EndRecorder();
    ~EndRecorder();
    EndRecorder(const EndRecorder &) = delete;
    EndRecorder &operator=(const EndRecorder &) = delete;

    int ends = 0;
    int status = -1;
};

} // namespace driver
