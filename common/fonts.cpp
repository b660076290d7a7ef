#include "fonts.h"

namespace fonts {

QString substitute(const QString &designFamily)
{
    // Nazli joins every letter of the texts without a gap a reader could take for a
    // space, has a drawn bold and full-sized letters, and holds the punctuation of the
    // texts (":-", "...", brackets) itself.
    if (designFamily == akhbar)
        return QStringLiteral("Nazli");
    if (designFamily == msSansSerif)
        return QStringLiteral("DejaVu Sans");
    return designFamily;
}

QFont designFont(const QString &designFamily, qreal points, bool bold)
{
    QFont font(substitute(designFamily));
    font.setPixelSize(qRound(pointsToPixels(points)));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace fonts
