#include "art.h"

#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {
namespace {

constexpr QRgb kSeeThrough = 0xFFFFFFFFu;
constexpr QRgb kOffWhite = 0xFFFEFEFEu;

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void prepare(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Turns a drawing with coverage in its alpha channel into the opaque form the
// GIF writer takes. Pixels below `cutoff` coverage become see-through; the
// rest are laid over `ground`, which is where their soft edges should fade to.
QImage flatten(const QImage &drawing, QRgb ground, double cutoff = 0.28)
{
    const QImage src = drawing.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(src.size(), QImage::Format_RGB32);
    const int limit = int(std::lround(cutoff * 255));
    for (int y = 0; y < src.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        auto *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const QRgb c = in[x];
            const int a = qAlpha(c);
            if (a < limit) {
                dst[x] = kSeeThrough;
                continue;
            }
            auto mix = [&](int premul, int back) {
                return std::clamp((premul * 255 + back * (255 - a) + 127) / 255, 0, 255);
            };
            QRgb v = qRgb(mix(qRed(c), qRed(ground)), mix(qGreen(c), qGreen(ground)),
                          mix(qBlue(c), qBlue(ground)));
            if (v == kSeeThrough) // visible light pixels must not vanish
                v = kOffWhite;
            dst[x] = v;
        }
    }
    return out;
}

// Box blur on a premultiplied image; three passes approximate a Gaussian.
void blur(QImage &image, int radius, int passes)
{
    const int w = image.width();
    const int h = image.height();
    std::vector<int> buf(std::size_t(w) * std::size_t(h) * 4);
    auto at = [&](int x, int y) { return &buf[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4]; };
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            int *px = at(x, y);
            px[0] = qRed(line[x]);
            px[1] = qGreen(line[x]);
            px[2] = qBlue(line[x]);
            px[3] = qAlpha(line[x]);
        }
    }
    std::vector<int> tmp(buf.size());
    const int span = 2 * radius + 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (int dir = 0; dir < 2; ++dir) {
            const int n = dir == 0 ? w : h;
            const int lines = dir == 0 ? h : w;
            for (int l = 0; l < lines; ++l) {
                for (int i = 0; i < n; ++i) {
                    int sum[4] = {0, 0, 0, 0};
                    for (int k = -radius; k <= radius; ++k) {
                        const int j = i + k;
                        if (j < 0 || j >= n)
                            continue; // outside counts as empty
                        const int *px = dir == 0 ? at(j, l) : at(l, j);
                        for (int c = 0; c < 4; ++c)
                            sum[c] += px[c];
                    }
                    const std::size_t o = dir == 0 ? (std::size_t(l) * std::size_t(w) + std::size_t(i)) * 4
                                                   : (std::size_t(i) * std::size_t(w) + std::size_t(l)) * 4;
                    for (int c = 0; c < 4; ++c)
                        tmp[o + std::size_t(c)] = (sum[c] + span / 2) / span;
                }
            }
            buf.swap(tmp);
        }
    }
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int *px = at(x, y);
            line[x] = qRgba(px[0], px[1], px[2], px[3]);
        }
    }
}

// Outline of a shaped line of text. QTextLayout does the shaping, so Arabic
// letters take their joined forms; the direction fixes the reading order.
QPainterPath textPath(const QFont &font, const QString &text, Qt::LayoutDirection direction)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();

    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            path.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i]));
    }
    return path;
}

// Scales a path uniformly to fit `box` and centres it there.
QPainterPath fitInto(const QPainterPath &path, const QRectF &box)
{
    const QRectF r = path.boundingRect();
    const double s = std::min(box.width() / r.width(), box.height() / r.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(s, s);
    t.translate(-r.center().x(), -r.center().y());
    return t.map(path);
}

QFont outlineFont(const QString &family, bool bold)
{
    QFont f(family);
    f.setPixelSize(200); // large, so the outlines carry full detail before scaling
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setKerning(true);
    return f;
}

QColor blend(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

} // namespace

QImage background(int width, int height)
{
    QImage image = canvas(width, height);
    QPainter p(&image);
    prepare(p);

    // Pale blue-grey at the top left easing into pale cream at the bottom right.
    QLinearGradient base(0, 0, width, height);
    base.setColorAt(0.0, QColor(221, 231, 243));
    base.setColorAt(0.5, QColor(236, 239, 240));
    base.setColorAt(1.0, QColor(247, 240, 222));
    p.fillRect(image.rect(), base);

    // Soft light from the upper right gives the flat gradient some depth.
    QRadialGradient light(QPointF(width * 0.78, height * 0.10), width * 0.65);
    light.setColorAt(0.0, QColor(255, 251, 240, 110));
    light.setColorAt(1.0, QColor(255, 251, 240, 0));
    p.fillRect(image.rect(), light);

    // Two faint ribbons of fine lines, one along the foot and one across the
    // top: texture that stays well behind any text.
    // Lines fade out between x = fadeFrom and x = fadeTo, so that where they
    // converge they do not pile up into a dark point.
    auto ribbon = [&](int lines, const QColor &ink, double fadeFrom, double fadeTo, auto curve) {
        QPainterPath band;
        band.moveTo(curve(0.0, 0.0));
        for (int s = 1; s <= 64; ++s)
            band.lineTo(curve(s / 64.0, 0.0));
        for (int s = 64; s >= 0; --s)
            band.lineTo(curve(s / 64.0, 1.0));
        band.closeSubpath();
        QColor wash = ink;
        wash.setAlpha(9);
        p.setPen(Qt::NoPen);
        p.setBrush(wash);
        p.drawPath(band);

        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < lines; ++i) {
            const double t = i / double(lines - 1);
            QPainterPath line;
            line.moveTo(curve(0.0, t));
            for (int s = 1; s <= 64; ++s)
                line.lineTo(curve(s / 64.0, t));
            QColor c = ink;
            c.setAlpha(12 + int(10 * std::sin(t * M_PI)));
            QColor gone = c;
            gone.setAlpha(0);
            QLinearGradient fade(fadeFrom, 0, fadeTo, 0);
            fade.setColorAt(0.0, c);
            fade.setColorAt(1.0, gone);
            p.setPen(QPen(QBrush(fade), 1.1));
            p.drawPath(line);
        }
    };
    // u runs along the ribbon, v across it; the ribbon swells in the middle.
    ribbon(9, QColor(80, 110, 160), 2.0 * width, 3.0 * width, [&](double u, double v) {
        const double x = -20 + u * (width + 40);
        const double mid = height * (0.78 + 0.07 * std::sin(u * 2.0 * M_PI - 1.9));
        const double spread = height * (0.05 + 0.04 * std::sin(u * M_PI));
        return QPointF(x, mid + (v - 0.5) * spread);
    });
    // The upper one narrows to a point before the right edge, like a brush stroke.
    ribbon(6, QColor(170, 135, 80), width * 0.45, width * 0.84, [&](double u, double v) {
        const double x = -20 + u * (width * 0.86);
        const double mid = height * (0.13 + 0.06 * std::sin(u * 2.0 * M_PI + 0.6) - 0.08 * u);
        const double spread = height * 0.075 * std::pow(1.0 - u, 0.8);
        return QPointF(x, mid + (v - 0.5) * spread);
    });

    // Gentle vignette towards the corners.
    const double diag = std::hypot(width, height) / 2;
    QRadialGradient vignette(QPointF(width / 2.0, height / 2.0), diag);
    vignette.setColorAt(0.0, QColor(60, 75, 100, 0));
    vignette.setColorAt(0.6, QColor(60, 75, 100, 0));
    vignette.setColorAt(1.0, QColor(60, 75, 100, 30));
    p.fillRect(image.rect(), vignette);
    p.end();

    // The background is fully opaque, so flattening only swaps any pure
    // white for off-white.
    return flatten(image, qRgb(0, 0, 0), 0.0);
}

QRgb averageColour(const QImage &image)
{
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    double r = 0, g = 0, b = 0;
    for (int y = 0; y < src.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            r += qRed(line[x]);
            g += qGreen(line[x]);
            b += qBlue(line[x]);
        }
    }
    const double n = double(src.width()) * src.height();
    return qRgb(int(r / n + 0.5), int(g / n + 0.5), int(b / n + 0.5));
}

QImage bar(int width, int height, const QColor &body, QRgb ground)
{
    constexpr int kShadow = 3;
    QImage image = canvas(width, height);

    // Drop shadow: a near-black copy offset down and right, blurred by one
    // pixel so its outer edge fades into the ground.
    QImage shadow = canvas(width, height);
    {
        QPainter p(&shadow);
        prepare(p);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(8, 10, 16));
        p.drawRoundedRect(QRectF(kShadow, kShadow, width - kShadow, height - kShadow), 2, 2);
    }
    blur(shadow, 1, 1);

    QPainter p(&image);
    prepare(p);
    p.drawImage(0, 0, shadow);

    const QRectF face(0, 0, width - kShadow, height - kShadow);
    QPainterPath facePath;
    facePath.addRoundedRect(face, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(facePath);

    // A faint sheen on the top edge only; the rest stays flat for the text.
    p.setClipPath(facePath);
    const QColor sheen(255, 255, 255);
    p.fillRect(QRectF(0, 0, face.width(), 1), blend(body, sheen, 0.20));
    p.fillRect(QRectF(0, 1, face.width(), 1), blend(body, sheen, 0.08));
    p.end();
    return flatten(image, ground);
}

QImage nextButton(const Fonts &fonts, QRgb ground)
{
    constexpr int kW = 71, kH = 57;
    QImage image = canvas(kW, kH);
    QPainter p(&image);
    prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(kBarBlue);

    const QPainterPath word =
        fitInto(textPath(outlineFont(fonts.arabic, true), QStringLiteral(u"التالي"), Qt::RightToLeft),
                QRectF(2, 1, kW - 4, 39));
    p.drawPath(word);

    // A short arrow under the word, pointing the way Arabic reads.
    const double y = 49;
    p.setPen(QPen(kBarBlue, 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(47, y), QPointF(31, y));
    QPainterPath head;
    head.moveTo(23, y);
    head.lineTo(33, y - 6);
    head.lineTo(31.5, y);
    head.lineTo(33, y + 6);
    head.closeSubpath();
    p.setPen(QPen(kBarBlue, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kBarBlue);
    p.drawPath(head);
    p.end();
    return flatten(image, ground);
}

QImage startButton(const Fonts &fonts, QRgb ground)
{
    constexpr int kSize = 105;
    QImage image = canvas(kSize, kSize);
    const QRectF disc(1, 1, 100, 100);
    const QPointF centre = disc.center();

    // Soft shadow below and to the right, matching the bars' light.
    QImage shadow = canvas(kSize, kSize);
    {
        QPainter p(&shadow);
        prepare(p);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(8, 10, 16, 200));
        p.drawEllipse(disc.translated(2.2, 2.6));
    }
    blur(shadow, 1, 2);

    QPainter p(&image);
    prepare(p);
    p.drawImage(0, 0, shadow);

    // Body: lit from the upper left, deepening to the rim.
    QRadialGradient body(centre, disc.width() / 2, QPointF(centre.x() - 16, centre.y() - 20));
    body.setColorAt(0.0, QColor(64, 148, 236));
    body.setColorAt(0.45, QColor(18, 106, 214));
    body.setColorAt(0.80, QColor(1, 86, 194));
    body.setColorAt(1.0, QColor(2, 62, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(disc);

    // Glossy highlight across the top half.
    QPainterPath discPath;
    discPath.addEllipse(disc);
    p.save();
    p.setClipPath(discPath);
    QLinearGradient gloss(0, disc.top() + 3, 0, centre.y() - 2);
    gloss.setColorAt(0.0, QColor(255, 255, 255, 105));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    p.drawEllipse(QRectF(disc.left() + 17, disc.top() + 3, disc.width() - 34, 48));
    p.restore();

    // Thin light inner ring and a darker rim give the edge a bevel.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 46), 1.2));
    p.drawEllipse(disc.adjusted(2.6, 2.6, -2.6, -2.6));
    p.setPen(QPen(QColor(2, 46, 112), 1.6));
    p.drawEllipse(disc.adjusted(0.8, 0.8, -0.8, -0.8));

    // The word, with a faint dark offset behind it for contrast.
    const QPainterPath word =
        fitInto(textPath(outlineFont(fonts.arabic, true), QStringLiteral(u"ابدأ"), Qt::RightToLeft),
                QRectF(centre.x() - 31, centre.y() - 23, 62, 46));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 28, 78, 120));
    p.drawPath(word.translated(0.6, 1.4));
    p.setBrush(QColor(kOffWhite));
    p.drawPath(word);
    p.end();
    return flatten(image, ground);
}

QImage banner(const Fonts &fonts, QRgb ground)
{
    constexpr int kW = 397, kH = 113;
    QImage image = canvas(kW, kH);
    const QPainterPath word = fitInto(textPath(outlineFont(fonts.script, false), QStringLiteral("Nuvrasel"),
                                               Qt::LeftToRight),
                                      QRectF(7, 5, kW - 16, kH - 13));
    const QRectF box = word.boundingRect();
    const QColor outline(46, 26, 10);

    // Soft drop shadow of the whole lettering, outline included.
    QImage shadow = canvas(kW, kH);
    {
        QPainter p(&shadow);
        prepare(p);
        p.translate(2.4, 3.0);
        p.setPen(QPen(QColor(40, 24, 8, 150), 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(40, 24, 8, 150));
        p.drawPath(word);
    }
    blur(shadow, 1, 3);

    QPainter p(&image);
    prepare(p);
    p.drawImage(0, 0, shadow);

    // Outline first at double width, then the fill over it, so the letters
    // keep their full stroke and the outline sits outside them.
    p.setPen(QPen(outline, 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(outline);
    p.drawPath(word);

    // Cream at the top, warming through gold to a deeper amber at the foot,
    // with a pale band that reads as a polished edge.
    QLinearGradient gold(0, box.top(), 0, box.bottom());
    gold.setColorAt(0.00, QColor(255, 247, 218));
    gold.setColorAt(0.30, QColor(250, 228, 160));
    gold.setColorAt(0.52, QColor(226, 178, 70));
    gold.setColorAt(0.60, QColor(244, 210, 120));
    gold.setColorAt(0.80, QColor(200, 144, 40));
    gold.setColorAt(1.00, QColor(160, 104, 22));
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(word);
    p.end();
    return flatten(image, ground);
}

QString loadFont(const QString &file)
{
    const int id = QFontDatabase::addApplicationFont(file);
    if (id < 0)
        return {};
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

std::vector<Picture> pictures(const Fonts &fonts)
{
    const QImage ground = background(638, 482);
    // Everything else sits on the background, so edges fade to its mean colour.
    const QRgb mean = averageColour(ground);
    return {
        {"background.gif", false, [ground] { return ground; }},
        {"bar_heading.gif", false, [mean] { return bar(340, 71, kBarBlue, mean); }},
        {"bar_question.gif", false, [mean] { return bar(553, 57, kQuestionBlue, mean); }},
        {"bar_option.gif", false, [mean] { return bar(553, 57, kBarBlue, mean); }},
        {"next.gif", true, [fonts, mean] { return nextButton(fonts, mean); }},
        {"start.gif", true, [fonts, mean] { return startButton(fonts, mean); }},
        {"banner.gif", true, [fonts, mean] { return banner(fonts, mean); }},
    };
}

} // namespace art
