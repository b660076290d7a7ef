#include "fonts.h"

namespace fonts {

QString substitute(const QString &designFamily)
{
    if (designFamily == akhbar)
        return QStringLiteral("KacstBook");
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
