// A reference model of the whole program's state, built from the layout table and
// the profile data alone and independent of the window code: which window is on screen, the answer
// flags, the type code, both page counters, and the Visible and Enabled state of
// every control the code touches. Clicks land on the topmost shown control at a
// point, as on screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <map>
#include <vector>

class Model
{
public:
    enum class Window { Form4, Form1, Form2, Form5, Ended };

    struct Control {
        QString name;
        QRect rect;       // pixels
        bool visible = true;
        bool enabled = true;
    };

    Model();

    // A left click at a point of the window on screen.
    void clickAt(QPoint point);
    // Space or Enter on a focused button of the window on screen.
    void keyClick(const QString &button);

    Window window = Window::Form4;
    bool form1Exists = false;
    bool form2Exists = false;
    bool form5Exists = false;
    std::array<int, 57> x{}; // x[1] .. x[56]
    int g = 0;
    int questionPage = 0;
    int profilePage = 0;

    // Controls of each window in drawing order, the last drawn on top.
    std::map<Window, std::vector<Control>> controls;
    Control &control(Window window, const QString &name);
    const Control &control(Window window, const QString &name) const;

    // Profile number (1..16) for a type code, 0 if none; pages of a profile.
    static int profileOf(int code);
    static int pageCount(int profile);
    static int firstLabel(int profile);

    std::map<int, int> resultsShown; // type code -> times
    int restarts = 0;

private:
    void handle(Window window, const QString &name);
    void set(Window window, const QString &name, bool visible);
    void form1Start();
    void selectAnswer(int k, int option);
    void next();
    void result();
    void turnPage(int profile);
    void restart();
};
