// Fonts named by the window designs, mapped to installed faces. Sizes are given in
// points as designed and drawn at 96 pixels to the inch, like the design screen,
// so text keeps its size relative to the twip-based geometry on any display.
#pragma once

#include <QFont>
#include <QString>

namespace fonts {

// Design family names and the installed faces that stand in for them.
inline const QString akhbar = QStringLiteral("Akhbar MT");
inline const QString msSansSerif = QStringLiteral("MS Sans Serif");

QString substitute(const QString &designFamily);

// Pixel size of a point size on the design screen (96 dpi).
constexpr qreal pointsToPixels(qreal points) { return points * 96.0 / 72.0; }

QFont designFont(const QString &designFamily, qreal points, bool bold);

} // namespace fonts
