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

// The installed face drawn for a named family. Each face holds every character of the
// texts drawn in it, so none is left to the system's font fallback.
QString substitute(const QString &family);

// Pixel size of a point size at 96 dpi.
constexpr qreal pointsToPixels(qreal points) { return points * 96.0 / 72.0; }

QFont labelFont(const QString &family, qreal points, bool bold);

// The toolkit's default font, which buttons and tool tips use, with its family pinned
// to a face that holds Arabic: the desktop's own default (Noto Sans on many Debian
// desktops) may have none, and the captions would then come from whatever face the
// system's fallback picks. The size stays the desktop's.
QFont interfaceFont(QFont toolkitDefault);

} // namespace fonts
