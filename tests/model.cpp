/*
 * Simulates the program's windows without creating them, as a list of named boxes for each window
 * with visible and enabled flags. clickAt and keyClick find the control that input would reach and
 * pass its name to handle, which runs the matching step, such as next, result or turnPage. Those
 * steps restate the rules of Form1 and Form2 in separate code, so a change of behaviour there
 * needs its counterpart here. Boxes come from the shared layout and ProfileTable, while type codes
 * and page counts are written out here.
 */
#include "model.h"

#include "layout.h"
#include "profiles.h"

#include <stdexcept>

namespace {

using twips::rect;

// Type code of each profile and its page count, in continue-button order.
constexpr int codes[] = {1357, 1457, 1367, 1467, 1358, 1458, 1368, 1468,
                         2357, 2457, 2367, 2467, 2358, 2458, 2368, 2468};
// Three profiles of 2 pages and thirteen of 3 make the 45 description labels.
constexpr int pages[] = {2, 2, 3, 3, 3, 3, 3, 2, 3, 3, 3, 3, 3, 3, 3, 3};

QString name(const char *kind, int n) { return QString::fromLatin1(kind) + QString::number(n); }

} // namespace

// Gives the profile number counted from 1, or 0 for a code that no profile has.
int Model::profileOf(int code)
{
    for (int k = 0; k < 16; ++k)
        if (codes[k] == code)
            return k + 1;
    return 0;
}

int Model::pageCount(int profile) { return pages[profile - 1]; }

// Adds up the pages of the profiles before this one: for profile 4 that is 1 + 2 + 2 + 3 = 8.
int Model::firstLabel(int profile)
{
    int label = 1;
    for (int k = 1; k < profile; ++k)
        label += pages[k - 1];
    return label;
}

Model::Model()
{
    // The order of adding is the stacking order, because clickAt searches from the end: labels
    // come after the pictures and so win a click where the two overlap.
    auto &f1 = controls[Window::Form1];
    for (const layout::form1::Picture &picture : layout::form1::pictures)
        f1.push_back({name("Image", picture.number), rect(picture.box)});
    for (int n = 1; n <= 112; ++n)
        f1.push_back({name("Label", n), rect(layout::form1::label(n))});
    f1.push_back({"Command1", rect(layout::form1::resultButton), false});

    auto &f2 = controls[Window::Form2];
    for (int n = 1; n <= 45; ++n) {
        // The label number is turned back into a page index: with a first label of 5, label 6 is
        // pages[1].
        const TypeProfile &profile = ProfileTable::instance().profileOfLabel(n);
        const twips::Box box = profile.pages[size_t(n - profile.firstLabel)].box;
        f2.push_back({name("Label", n), rect(box), false});
    }
    for (int n = 1; n <= 16; ++n)
        f2.push_back({name("Command", n), rect(layout::form2::continueButton), false});
    f2.push_back({"Command17", rect(layout::form2::restartButton)});
    f2.push_back({"Command18", rect(layout::form2::exitButton), false});

    auto &f4 = controls[Window::Form4];
    // Label2 goes in first, so Label1 takes the click wherever the two boxes overlap.
    f4.push_back({"Label2", rect(layout::form4::opening.box)});
    f4.push_back({"Label1", rect(layout::form4::welcome.box)});
    f4.push_back({"Image6", rect(layout::form4::startPicture)});

    auto &f5 = controls[Window::Form5];
    for (int n = 1; n <= 8; ++n)
        f5.push_back({name("Label", n), rect(layout::form5::labels[n - 1].box)});
    f5.push_back({"Command1", rect(layout::form5::okButton)});
}

// Throws for an unknown name, so a misspelt control stops the test instead of passing unnoticed.
Model::Control &Model::control(Window w, const QString &n)
{
    for (Control &c : controls[w])
        if (c.name == n)
            return c;
    throw std::logic_error("no such control");
}

const Model::Control &Model::control(Window w, const QString &n) const
{
    for (const Control &c : controls.at(w))
        if (c.name == n)
            return c;
    throw std::logic_error("no such control");
}

void Model::set(Window w, const QString &n, bool visible) { control(w, n).visible = visible; }

void Model::clickAt(QPoint point)
{
    if (window == Window::Ended)
        return;
    const auto &list = controls[window];
    // From the last added to the first, so the topmost visible control under the point is found.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (!it->visible || !it->rect.contains(point))
            continue;
        // A disabled control still uses up the click, and nothing beneath it is tried. The name is
        // passed by reference into the list, which holds because handle changes flags and never
        // adds or removes controls.
        if (it->enabled)
            handle(window, it->name);
        return;
    }
}

void Model::keyClick(const QString &button)
{
    if (window == Window::Ended)
        return;
    const Control &c = control(window, button);
    // Labels and pictures have no keyboard action here, so only names that start with Command get
    // through. A name that the current window lacks already throws in the lookup above.
    if (c.visible && c.enabled && button.startsWith(QLatin1String("Command")))
        handle(window, button);
}

void Model::handle(Window w, const QString &n)
{
    if (w == Window::Form4 && n == "Image6") {
        // The loading steps run once; form1Exists keeps a later entry from wiping a test in
        // progress.
        if (!form1Exists) {
            form1Exists = true;
            // Load: page 1, frames, Next and every label hidden, then the Start handler.
            questionPage = 1;
            for (const char *image : {"Image1", "Image2", "Image3", "Image4", "Image5"})
                set(Window::Form1, image, false);
            for (int l = 1; l <= 112; ++l)
                set(Window::Form1, name("Label", l), false);
            form1Start();
        }
        window = Window::Form1;
        return;
    }
    if (w == Window::Form1) {
        if (n == "Image6")
            form1Start();
        else if (n == "Image4")
            next();
        else if (n == "Command1")
            result();
        else if (n.startsWith(QLatin1String("Label"))) {
            // Label7 gives l = 7: the remainder 2 marks an option, and the call becomes
            // selectAnswer(2, 1). Headings and questions have remainders 0 and 1 and do nothing.
            const int l = n.mid(5).toInt();
            if ((l - 1) % 4 >= 2)
                selectAnswer((l - 1) / 4 + 1, (l - 1) % 4 - 1);
        }
        return;
    }
    if (w == Window::Form2) {
        // Label clicks arrive here too. Their names have at most seven characters, so mid(7) is
        // empty, b is 0 and no branch matches.
        const int b = n.mid(7).toInt();
        if (b >= 1 && b <= 16)
            turnPage(b);
        else if (b == 17)
            restart();
        else if (b == 18) {
            form5Exists = true;
            window = Window::Form5;
        }
        return;
    }
    if (w == Window::Form5 && n == "Command1")
        window = Window::Ended;
}

void Model::form1Start()
{
    // Image4 is not in the list; it appears with the first answer.
    for (const char *image : {"Image1", "Image2", "Image3", "Image5"})
        set(Window::Form1, image, true);
    for (int l = 1; l <= 4; ++l)
        set(Window::Form1, name("Label", l), true);
    set(Window::Form1, "Image6", false);
    set(Window::Form1, "Image7", false);
    questionPage = 1;
    // x is indexed by the flag number itself, without the shift by one that Form1 needs.
    for (int i = 1; i <= 56; ++i)
        x[i] = 0;
}

void Model::selectAnswer(int k, int option)
{
    // For k = 2 and option 2, x[3] is 0 and x[4] is 1, Label8 is disabled and Label7 enabled.
    x[2 * k - 1] = option == 1 ? 1 : 0;
    x[2 * k] = option == 2 ? 1 : 0;
    control(Window::Form1, name("Label", 4 * k - 1)).enabled = option != 1;
    control(Window::Form1, name("Label", 4 * k)).enabled = option != 2;
    set(Window::Form1, "Image4", true);
}

void Model::next()
{
    const int k = ++questionPage;
    set(Window::Form1, "Image4", false);
    // Clicks cannot take k past 29, because Next is hidden there and returns only with an answer,
    // so the else branch stands for the same page that Form1 tests for exactly.
    if (k <= 28) {
        for (int l = 4 * k - 7; l <= 4 * k - 4; ++l)
            set(Window::Form1, name("Label", l), false);
        for (int l = 4 * k - 3; l <= 4 * k; ++l)
            set(Window::Form1, name("Label", l), true);
    } else {
        for (int l = 109; l <= 112; ++l)
            set(Window::Form1, name("Label", l), false);
        for (const char *image : {"Image1", "Image2", "Image3", "Image5"})
            set(Window::Form1, image, false);
        set(Window::Form1, "Command1", true);
    }
}

void Model::result()
{
    int code = 0;
    for (int d = 1; d <= 4; ++d) {
        int first = 0, second = 0;
        for (int k = 7 * d - 6; k <= 7 * d; ++k) {
            first += x[2 * k - 1];
            second += x[2 * k];
        }
        // Seven single answers cannot tie, so the else case is a majority for the second options.
        // If the first side wins dimensions 1 and 2 and the second side 3 and 4, the code grows as
        // 1, 13, 136, 1368.
        code = code * 10 + (first > second ? 2 * d - 1 : 2 * d);
    }
    g = code;
    const int profile = profileOf(code);
    // Only the first report sets the counter here; later ones rely on restart having put it back
    // to 1.
    if (!form2Exists) {
        form2Exists = true;
        profilePage = 1;
    }
    window = Window::Form2;
    set(Window::Form2, name("Label", firstLabel(profile)), true);
    set(Window::Form2, name("Command", profile), true);
    ++resultsShown[code];
}

void Model::turnPage(int profile)
{
    const int n = pageCount(profile);
    const int first = firstLabel(profile);
    // The new counter names the page to show, so the one to hide is one lower. Profile 3 has 3
    // pages from label 5: counter 2 hides Label5 and shows Label6, counter 4 hides Label7 and
    // brings Label5 back with the exit button, and the next click wraps to 2.
    if (++profilePage > n + 1)
        profilePage = 2;
    set(Window::Form2, name("Label", first + profilePage - 2), false);
    if (profilePage == n + 1) {
        set(Window::Form2, "Command18", true);
        set(Window::Form2, name("Label", first), true);
    } else {
        set(Window::Form2, name("Label", first + profilePage - 1), true);
    }
}

void Model::restart()
{
    for (int i = 1; i <= 56; ++i)
        x[i] = 0;
    g = 0;
    window = Window::Form1;
    set(Window::Form1, "Command1", false);
    set(Window::Form1, "Image6", true);
    set(Window::Form1, "Image7", true);
    // Only option labels are ever disabled, so headings and questions are passed over.
    for (int l = 1; l <= 112; ++l)
        if ((l - 1) % 4 >= 2)
            control(Window::Form1, name("Label", l)).enabled = true;
    // Command17 is the restart button, which is visible from the start and must still be there for
    // the next report.
    for (int b = 1; b <= 18; ++b)
        if (b != 17)
            set(Window::Form2, name("Command", b), false);
    for (int l = 1; l <= 45; ++l)
        set(Window::Form2, name("Label", l), false);
    profilePage = 1;
    ++restarts;
}
