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

namespace art {

// Brand colours shared by the bars and buttons.
inline const QColor kBarBlue{1, 89, 198};
inline const QColor kQuestionBlue{4, 67, 144};

struct Fonts {
    QString arabic; // bold Arabic face for the button words
    QString script; // calligraphic Latin face for the title
};

QImage background(int width, int height);

// Mean colour of a picture; used as the ground the other pictures blend into.
QRgb averageColour(const QImage &image);

QImage bar(int width, int height, const QColor &body, QRgb ground);
QImage nextButton(const Fonts &fonts, QRgb ground);
QImage startButton(const Fonts &fonts, QRgb ground);
QImage banner(const Fonts &fonts, QRgb ground);

} // namespace art
