// Encodes awkward images with our GIF writer and decodes them with Qt's GIF
// reader: every pixel must come back as written. The cases push the LZW
// coder through code-width changes, full-table resets and the smallest
// code sizes, where off-by-one faults hide.

#include "gif.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <functional>
#include <random>

namespace {

int failures = 0;
int passes = 0;

gif::Indexed makeIndexed(int w, int h, int colours, const std::function<int(int, int)> &pick)
{
    gif::Indexed img;
    img.width = w;
    img.height = h;
    for (int i = 0; i < colours; ++i)
        img.palette.push_back(qRgb((i * 37) % 256, (i * 91 + 13) % 256, (i * 53 + 101) % 256));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.index.push_back(std::uint8_t(pick(x, y)));
    return img;
}

void check(const char *name, const gif::Indexed &img)
{
    QByteArray bytes = gif::encode(img);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    QImage back = reader.read();
    bool ok = !back.isNull() && back.width() == img.width && back.height() == img.height;
    if (ok) {
        back = back.convertToFormat(QImage::Format_ARGB32);
        std::size_t k = 0;
        for (int y = 0; y < img.height && ok; ++y) {
            for (int x = 0; x < img.width && ok; ++x, ++k) {
                const int idx = img.index[k];
                const QRgb got = back.pixel(x, y);
                ok = idx == img.transparent ? qAlpha(got) == 0
                                            : qAlpha(got) == 255 && (got & 0xFFFFFFu) == (img.palette[std::size_t(idx)] & 0xFFFFFFu);
                if (!ok)
                    std::fprintf(stderr, "%s: pixel (%d,%d) index %d came back %08x\n", name, x, y, idx, got);
            }
        }
    } else {
        std::fprintf(stderr, "%s: did not decode at the right size (%s)\n", name, qPrintable(reader.errorString()));
    }
    std::printf("%s %s\n", ok ? "PASS" : "FAIL", name);
    (ok ? passes : failures)++;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::mt19937 rng(12345);

    // Noise never repeats long strings, so the table fills and resets often.
    for (int colours : {2, 3, 4, 5, 16, 17, 128, 256}) {
        auto img = makeIndexed(301, 157, colours, [&](int, int) { return int(rng() % unsigned(colours)); });
        const QByteArray name = "noise-" + QByteArray::number(colours);
        check(name.constData(), img);
    }
    // Long runs build long strings and exercise the KwKwK case.
    check("single-colour", makeIndexed(640, 480, 2, [](int, int) { return 1; }));
    check("stripes", makeIndexed(333, 77, 8, [](int x, int y) { return (x / 7 + y / 3) % 8; }));
    // A gradient-like ramp, close to what the pictures contain.
    check("ramp-256", makeIndexed(638, 482, 256, [](int x, int y) { return (x + 2 * y) / 5 % 256; }));
    check("one-pixel", makeIndexed(1, 1, 2, [](int, int) { return 0; }));

    // Transparency: the marked index must come back see-through, others opaque.
    auto holes = makeIndexed(97, 61, 40, [&](int x, int y) { return (x * y + x) % 40; });
    holes.palette[0] = qRgb(255, 255, 255);
    holes.transparent = 0;
    check("transparent-index", holes);

    // Quantising keeps pure white for see-through and never maps other colours to it.
    QImage pale(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            pale.setPixel(x, y, (x + y) % 9 == 0 ? qRgb(255, 255, 255) : qRgb(250 + x % 6, 251 + y % 5, 247 + (x * y) % 9));
    const gif::Indexed q = gif::quantise(pale);
    bool whiteOk = q.transparent >= 0;
    for (int y = 0, k = 0; y < 64 && whiteOk; ++y)
        for (int x = 0; x < 64 && whiteOk; ++x, ++k)
            whiteOk = ((pale.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu) == (q.index[std::size_t(k)] == q.transparent);
    std::printf("%s quantise-keeps-white-apart\n", whiteOk ? "PASS" : "FAIL");
    (whiteOk ? passes : failures)++;
    check("quantised-pale", q);

    std::printf("%d passed, %d failed\n", passes, failures);
    return failures == 0 ? 0 : 1;
}
