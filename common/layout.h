// Where the windows and their controls stand, in twips, and the window titles: the
// one table that the windows are built from and that the tests and tools outside
// the program read to find them on screen. The pages of the report window carry
// their boxes in assets/profiles.json, beside their texts.
#pragma once

#include "twips.h"

#include <QString>
#include <QtGlobal>

namespace layout {

// A title is a run of spaces, which pushes the name towards the middle of the
// title bar, and the name; both are kept exactly, a trailing space included.
struct Title {
    int spaces;
    const char *name;
};
inline QString title(const Title &title)
{
    return QString(title.spaces, QLatin1Char(' ')) + QLatin1String(title.name);
}

struct LabelBox {
    twips::Box box;
    qreal points;
};

// The questionnaire.
namespace form1 {

inline constexpr Title title{70, "Kelvadori "};
inline constexpr twips::Size size{9570, 7200};

struct Picture {
    int number; // ImageN
    twips::Box box;
    const char *file;
};
// In drawing order: the frame bars lie under every label.
inline constexpr Picture pictures[] = {
    {3, {4320, 240, 5100, 1065}, "bar_heading.gif"},
    {5, {960, 1800, 8295, 855}, "bar_question.gif"},
    {1, {840, 3600, 8295, 855}, "bar_option.gif"},
    {2, {840, 4800, 8295, 855}, "bar_option.gif"},
    {4, {720, 6000, 1065, 855}, "next.gif"},
    {7, {1800, 1920, 5955, 1695}, "banner.gif"},
    {6, {4080, 4320, 1575, 1575}, "start.gif"},
};
constexpr twips::Box picture(int number)
{
    for (const Picture &p : pictures)
        if (p.number == number)
            return p.box;
    return {};
}

// The four labels of every question by role: heading, question, first option,
// second option. Label1, the first heading, is wider than the later ones.
inline constexpr LabelBox roles[] = {
    {{4680, 360, 4518, 735}, 14.25},
    {{1080, 1920, 8055, 615}, 18},
    {{840, 3720, 8175, 615}, 14.25},
    {{840, 4920, 8175, 615}, 14.25},
};
inline constexpr twips::Box firstHeading{4440, 360, 4815, 735};
constexpr twips::Box label(int n) { return n == 1 ? firstHeading : roles[(n - 1) % 4].box; }

inline constexpr twips::Box resultButton{3840, 2880, 1815, 615};
// Command2 to Command4 and Text1, which nothing ever shows.
constexpr twips::Box spareButton(int n) { return {240, 240 + 480 * (n - 2), 1215, 375}; }
inline constexpr twips::Box textBox{240, 1800, 1215, 375};

} // namespace form1

// The report. Its pages' boxes are in the profile table.
namespace form2 {

inline constexpr Title title{63, "Kelvadori"};
inline constexpr twips::Size size{9585, 7170};
// All sixteen continue buttons stand on the same spot.
inline constexpr twips::Box continueButton{3600, 6360, 2415, 375};
inline constexpr twips::Box restartButton{960, 6360, 2175, 375};
inline constexpr twips::Box exitButton{6960, 6360, 2175, 375};

} // namespace form2

// The introduction, which nothing opens.
namespace form3 {

inline constexpr Title title{70, "Kelvadori "};
inline constexpr twips::Size size{9540, 7050};
inline constexpr LabelBox text{{600, 960, 8415, 5655}, 18};

} // namespace form3

// The welcome window.
namespace form4 {

inline constexpr Title title{62, "Kelvadori "};
inline constexpr twips::Size size{9570, 7050};
inline constexpr LabelBox opening{{1560, 240, 6375, 615}, 24}; // Label2
inline constexpr LabelBox welcome{{480, 1080, 8655, 4215}, 18}; // Label1
inline constexpr twips::Box startPicture{4080, 5280, 1575, 1575};

} // namespace form4

// The credits window.
namespace form5 {

inline constexpr Title title{67, "Kelvadori "};
inline constexpr twips::Size size{9585, 7170};
// Label1 to Label8: heading, the three names (right to left, stepping down), their
// three addresses below them, and the closing text.
inline constexpr LabelBox labels[] = {
    {{3240, 960, 2895, 615}, 24},  {{6360, 2280, 3015, 495}, 18}, {{3240, 3000, 3255, 495}, 18},
    {{480, 3840, 3015, 495}, 18},  {{6360, 2640, 3015, 495}, 18}, {{3000, 3360, 3735, 495}, 18},
    {{240, 4200, 3735, 495}, 18},  {{360, 4920, 8895, 1215}, 18},
};
inline constexpr twips::Box okButton{3960, 6600, 1935, 375};

} // namespace form5

} // namespace layout
