// How a label lays out its caption: lines broken at CR LF, each centred and wrapped
// at the label's width, right to left, from the top edge down, spaces kept as stored.
// Painting and the fit checks share this code so a caption measured as fitting is
// drawn exactly as measured.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QPainter;
class QRectF;
class QColor;

namespace caption {

// The lines of a caption; a final CR LF ends the last line and adds none.
QStringList lines(const QString &text);

// Height in pixels of the caption laid out at the given width.
qreal height(const QString &text, const QFont &font, qreal width);

// The font itself when the caption fits the box, otherwise the same face at the
// largest pixel size at which it does.
QFont fitted(const QString &text, const QFont &font, qreal width, qreal boxHeight);

void paint(QPainter &painter, const QString &text, const QFont &font, const QRectF &box);

} // namespace caption
