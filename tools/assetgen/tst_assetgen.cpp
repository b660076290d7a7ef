// Writes images through giflib and reads them back with Qt's GIF reader, the
// one the program uses; and checks that the pictures in assets/ still show
// what the generator draws.

#include "art.h"
#include "gif.h"

#include <QBuffer>
#include <QImageReader>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>

namespace {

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

QImage decode(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    const QImage image = reader.read();
    if (image.isNull())
        qWarning("decode: %s", qPrintable(reader.errorString()));
    return image.convertToFormat(QImage::Format_ARGB32);
}

// How far a decoded picture strays from the drawing it came from. Pure white
// in the drawing must come back see-through and nothing else may.
struct Difference {
    int maxError = 0;
    double meanError = 0;   // of each pixel's largest channel error
    QString seeThroughFault; // first pixel whose see-through state is wrong
};

Difference compare(const QImage &drawing, const QImage &decoded)
{
    const QImage src = drawing.convertToFormat(QImage::Format_RGB32);
    const QImage got = decoded.convertToFormat(QImage::Format_ARGB32);
    Difference d;
    double sum = 0;
    qint64 opaque = 0;
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            const QRgb a = src.pixel(x, y);
            const QRgb b = got.pixel(x, y);
            const bool white = (a & 0xFFFFFFu) == gif::kTransparentRgb;
            if (white != (qAlpha(b) == 0) || (!white && qAlpha(b) != 255)) {
                if (d.seeThroughFault.isEmpty())
                    d.seeThroughFault = QString("(%1,%2) drawn %3, read %4")
                                            .arg(x).arg(y).arg(a, 8, 16).arg(b, 8, 16);
                continue;
            }
            if (white)
                continue;
            const int e = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            d.maxError = std::max(d.maxError, e);
            sum += e;
            ++opaque;
        }
    }
    d.meanError = opaque ? sum / double(opaque) : 0;
    return d;
}

} // namespace

class AssetGenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void encode_data();
    void encode();
    void quantise_data();
    void quantise();
    void pictures_data();
    void pictures();
    void committedAssets_data() { pictures_data(); }
    void committedAssets();

private:
    QImage draw(const QString &file);
    static void verifyClose(const QImage &drawing, const QImage &image, int maxError,
                            double meanError);

    art::Fonts fonts_;
};

void AssetGenTest::initTestCase()
{
    // Only the fonts the committed pictures were drawn with give the same pictures.
    fonts_.arabic = art::loadFont(art::kArabicFontFiles[0]);
    fonts_.script = art::loadFont(art::kScriptFontFiles[0]);
}

// Indexed images that push the writer through colour-table sizes on either
// side of a power of two, the smallest code sizes, long runs and noise that
// keeps the code table filling up.
void AssetGenTest::encode_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("transparent");
    QTest::addColumn<QString>("pattern");
    for (int colours : {1, 2, 3, 4, 5, 16, 17, 128, 255, 256})
        QTest::addRow("noise, %d colours", colours) << 301 << 157 << colours << -1 << "noise";
    QTest::newRow("one colour, large") << 640 << 480 << 1 << -1 << "flat";
    QTest::newRow("stripes") << 333 << 77 << 8 << -1 << "stripes";
    QTest::newRow("ramp of 256") << 638 << 482 << 256 << -1 << "ramp";
    QTest::newRow("one pixel") << 1 << 1 << 2 << -1 << "flat";
    QTest::newRow("see-through first entry") << 97 << 61 << 40 << 0 << "product";
    QTest::newRow("see-through last entry") << 97 << 61 << 40 << 39 << "product";
    QTest::newRow("see-through one pixel") << 1 << 1 << 1 << 0 << "flat";
}

void AssetGenTest::encode()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, colours);
    QFETCH(int, transparent);
    QFETCH(QString, pattern);
    std::mt19937 rng(12345);
    auto pick = [&](int x, int y) {
        if (pattern == "noise")
            return int(rng() % unsigned(colours));
        if (pattern == "stripes")
            return (x / 7 + y / 3) % colours;
        if (pattern == "ramp")
            return (x + 2 * y) / 5 % colours;
        if (pattern == "product")
            return (x * y + x) % colours;
        return colours - 1;
    };
    gif::Indexed img = makeIndexed(width, height, colours, pick);
    img.transparent = transparent;

    const QByteArray bytes = gif::encode(img);
    // Readers may ignore a see-through index in an older file.
    QVERIFY(bytes.startsWith("GIF89a"));
    const QImage back = decode(bytes);
    QCOMPARE(back.size(), QSize(width, height));
    std::size_t k = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, ++k) {
            const int idx = img.index[k];
            const QRgb got = back.pixel(x, y);
            const QRgb want = idx == transparent ? 0u : (img.palette[std::size_t(idx)] | 0xFF000000u);
            if (idx == transparent ? qAlpha(got) != 0 : got != want)
                QFAIL(qPrintable(QString("pixel (%1,%2) index %3 read %4, want %5")
                                     .arg(x).arg(y).arg(idx).arg(got, 8, 16).arg(want, 8, 16)));
        }
}

// Images either side of the palette's room: up to 255 colours beside the
// see-through white (or 256 without it) stay exact; one more must be reduced,
// neither merging near-white into the see-through entry nor mapping any pixel
// onto it. One colour too many costs one merge of the two nearest colours,
// whose gap is (1, 1, 7), so no pixel moves more than 4 levels; the pale image
// has colours one level apart and loses at most one.
void AssetGenTest::quantise_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<bool>("seeThrough");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<int>("maxError");

    auto ramp = [](int colours, bool white) {
        QImage image(64, 64, QImage::Format_RGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const int i = (y * 64 + x) % (colours + (white ? 1 : 0));
                image.setPixel(x, y, i == colours ? qRgb(255, 255, 255) : qRgb(i, 255 - i, (i * 7) % 256));
            }
        return image;
    };
    QTest::newRow("255 colours and white") << ramp(255, true) << true << true << 0;
    QTest::newRow("256 colours, no white") << ramp(256, false) << false << true << 0;
    QTest::newRow("256 colours and white") << ramp(256, true) << true << false << 4;

    QImage pale(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            pale.setPixel(x, y, (x + y) % 9 == 0 ? qRgb(255, 255, 255)
                                                 : qRgb(248 + x % 7, 249 + y % 6, 246 + (x / 7 + y / 6) % 9));
    QTest::newRow("near-white") << pale << true << false << 1;
}

void AssetGenTest::quantise()
{
    QFETCH(QImage, image);
    QFETCH(bool, seeThrough);
    QFETCH(bool, exact);
    QFETCH(int, maxError);
    const gif::Indexed q = gif::quantise(image);
    QVERIFY(q.palette.size() <= 256);
    QCOMPARE(q.transparent, seeThrough ? 0 : -1);
    QCOMPARE(gif::maxChannelError(image, q) == 0, exact);
    const QImage back = decode(gif::encode(q));
    QCOMPARE(back.size(), image.size());
    const Difference d = compare(image, back);
    QVERIFY2(d.seeThroughFault.isEmpty(), qPrintable(d.seeThroughFault));
    QVERIFY2(d.maxError <= maxError, qPrintable(QString("max error %1").arg(d.maxError)));
}

// Pictures of few colours must come back exact. The gradients are reduced to
// 255 colours: at most `maxError` levels off in any channel of any pixel, and
// on average no more than `meanError`. A palette cut on 5 bits a channel
// exceeds both on the background (9 levels, 1.3 on average) and on the
// lettered pictures (29 levels, 2.7 and 3.0).
void AssetGenTest::pictures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("maxError");
    QTest::addColumn<double>("meanError");
    QTest::newRow("background") << "background.gif" << 5 << 0.5;
    QTest::newRow("heading bar") << "bar_heading.gif" << 0 << 0.0;
    QTest::newRow("question bar") << "bar_question.gif" << 0 << 0.0;
    QTest::newRow("option bar") << "bar_option.gif" << 0 << 0.0;
    QTest::newRow("next") << "next.gif" << 0 << 0.0;
    QTest::newRow("start") << "start.gif" << 13 << 1.6;
    QTest::newRow("banner") << "banner.gif" << 12 << 1.6;
}

QImage AssetGenTest::draw(const QString &file)
{
    for (const art::Picture &picture : art::pictures(fonts_))
        if (picture.file == file) {
            if (picture.usesFonts && (fonts_.arabic.isEmpty() || fonts_.script.isEmpty()))
                return {};
            return picture.draw();
        }
    qFatal("no picture %s", qPrintable(file));
}

void AssetGenTest::pictures()
{
    QFETCH(QString, file);
    QFETCH(int, maxError);
    QFETCH(double, meanError);
    const QImage drawing = draw(file);
    if (drawing.isNull())
        QSKIP("needs fonts-noto-core and fonts-dancingscript");

    const gif::Indexed indexed = gif::quantise(drawing);
    const int paletteError = gif::maxChannelError(drawing, indexed);
    QVERIFY2(paletteError <= maxError, qPrintable(QString("palette max error %1").arg(paletteError)));
    verifyClose(drawing, decode(gif::encode(indexed)), maxError, meanError);
}

// A change to the drawing code without a fresh run of the generator shows
// here. The committed files are held to the same bounds as a fresh write.
void AssetGenTest::committedAssets()
{
    QFETCH(QString, file);
    QFETCH(int, maxError);
    QFETCH(double, meanError);
    const QImage drawing = draw(file);
    if (drawing.isNull())
        QSKIP("needs fonts-noto-core and fonts-dancingscript");

    verifyClose(drawing, QImage(QStringLiteral(ASSETS_DIR "/") + file), maxError, meanError);
}

// The same size, see-through where the drawing is, and within the error bounds.
void AssetGenTest::verifyClose(const QImage &drawing, const QImage &image, int maxError,
                               double meanError)
{
    QCOMPARE(image.size(), drawing.size());
    const Difference d = compare(drawing, image);
    QVERIFY2(d.seeThroughFault.isEmpty(), qPrintable(d.seeThroughFault));
    QVERIFY2(d.maxError <= maxError, qPrintable(QString("max error %1").arg(d.maxError)));
    QVERIFY2(d.meanError <= meanError, qPrintable(QString("mean error %1").arg(d.meanError)));
}

QTEST_MAIN(AssetGenTest)
#include "tst_assetgen.moc"
