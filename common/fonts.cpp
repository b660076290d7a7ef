#include "fonts.h"

#include <QStringList>

namespace fonts {

QString substitute(const QString &family)
{
    // Nazli joins every letter of the texts without a gap a reader could take for a
    // space, has a drawn bold and full-sized letters, and holds the punctuation of the
    // texts (":-", "...", brackets) itself.
    if (family == akhbar)
        return QStringLiteral("Nazli");
    if (family == msSansSerif)
        return QStringLiteral("DejaVu Sans");
    return family;
}

QFont labelFont(const QString &family, qreal points, bool bold)
{
    QFont font(substitute(family));
    font.setPixelSize(qRound(pointsToPixels(points)));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont interfaceFont(QFont toolkitDefault)
{
    toolkitDefault.setFamilies(QStringList{substitute(msSansSerif)});
    return toolkitDefault;
}

} // namespace fonts
