// The program's pictures, drawn with QPainter.
//
// Every function returns an opaque RGB32 image ready for the GIF writer:
// pure white marks the see-through area, and anti-aliased edges are already
// blended towards the colour of the ground the picture will sit on, so no
// light fringe shows once the white is dropped.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace art {

// Brand colours shared by the bars and buttons.
inline const QColor kBarBlue{1, 89, 198};
inline const QColor kQuestionBlue{4, 67, 144};

struct Fonts {
    QString arabic; // bold Arabic face for the button words
    QString script; // calligraphic Latin face for the title
};

// Debian font files tried in order; the committed pictures are drawn with the
// first of each, from fonts-noto-core and fonts-dancingscript.
inline const char *const kArabicFontFiles[] = {
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf", // fonts-noto-core
    "/usr/share/fonts/truetype/noto/NotoKufiArabic-Bold.ttf", // fonts-noto-core
};
inline const char *const kScriptFontFiles[] = {
    "/usr/share/fonts/opentype/dancingscript/DancingScript-Bold.otf", // fonts-dancingscript
    "/usr/share/fonts/opentype/urw-base35/Z003-MediumItalic.otf",     // fonts-urw-base35
};

// Family name of a font file once loaded, or empty if it does not load.
QString loadFont(const QString &file);

// One file of assets/ and how to draw it.
struct Picture {
    QString file;
    bool usesFonts;
    std::function<QImage()> draw;
};

// Every picture the program shows, the background first.
std::vector<Picture> pictures(const Fonts &fonts);

QImage background(int width, int height);

// Mean colour of a picture; used as the ground the other pictures blend into.
QRgb averageColour(const QImage &image);

QImage bar(int width, int height, const QColor &body, QRgb ground);
QImage nextButton(const Fonts &fonts, QRgb ground);
QImage startButton(const Fonts &fonts, QRgb ground);
QImage banner(const Fonts &fonts, QRgb ground);

} // namespace art
