// The fonts the windows name, mapped to installed faces. Sizes are given in points as
// the windows set them and drawn at 96 pixels to the inch, the screen that has 15
// twips to a pixel, so text keeps its size relative to the geometry on any display.
#pragma once

#include <QFont>
#include <QString>

namespace fonts {

// Family names the windows ask for; substitute gives the installed face for one.
inline const QString akhbar = QStringLiteral("Akhbar MT");
inline const QString msSansSerif = QStringLiteral("MS Sans Serif");

QString substitute(const QString &designFamily);

// Pixel size of a point size at 96 dpi.
constexpr qreal pointsToPixels(qreal points) { return points * 96.0 / 72.0; }

QFont designFont(const QString &designFamily, qreal points, bool bold);

} // namespace fonts
