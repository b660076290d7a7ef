/*
 * Measures and draws captions through one layout routine, which places each line below the one
 * before and hands on the y it reached. The last y is the caption's height, which fitting compares
 * with the box and painting reaches again.
 */
#include "caption.h"

#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

namespace caption {

namespace {

QTextOption layoutOption()
{
    QTextOption option(Qt::AlignHCenter);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    return option;
}

// Lays out one caption line from top y; returns the y below it.
qreal layoutLine(QTextLayout &layout, const QFont &font, qreal width, qreal y)
{
    layout.setFont(font);
    layout.setTextOption(layoutOption());
    layout.setCacheEnabled(true);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

} // namespace

QStringList lines(const QString &text)
{
    QStringList result = text.split(QStringLiteral("\r\n"));
    // "a\r\nb\r\n" splits into a, b and an empty string, which is dropped; an empty text keeps its
    // single empty line.
    if (result.size() > 1 && result.last().isEmpty())
        result.removeLast();
    return result;
}

qreal height(const QString &text, const QFont &font, qreal width)
{
    qreal y = 0;
    for (const QString &line : lines(text)) {
        QTextLayout layout(line);
        y = layoutLine(layout, font, width, y);
    }
    return y;
}

QFont fitted(const QString &text, const QFont &font, qreal width, qreal boxHeight)
{
    QFont result = font;
    // A 19-pixel font is tried at 19, 18 and so on down to 7, and stays at 7 if even that is too
    // tall. A font at 6 or less comes back unmeasured.
    for (int size = font.pixelSize(); size > 6; --size) {
        result.setPixelSize(size);
        if (height(text, result, width) <= boxHeight)
            return result;
    }
    return result;
}

void paint(QPainter &painter, const QString &text, const QFont &font, const QRectF &box)
{
    qreal y = 0;
    for (const QString &line : lines(text)) {
        QTextLayout layout(line);
        y = layoutLine(layout, font, box.width(), y);
        layout.draw(&painter, box.topLeft());
        // The line that crosses the bottom edge is still drawn; those starting below it are
        // skipped.
        if (y >= box.height())
            break;
    }
}

} // namespace caption
