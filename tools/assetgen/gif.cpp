#include "gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <unordered_map>

namespace gif {
namespace {

// Collects giflib's output in the array its user pointer names.
int append(GifFileType *file, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(file->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

void report(int error)
{
    const char *why = GifErrorString(error);
    std::fprintf(stderr, "gif: %s\n", why ? why : "cannot write the file");
}

// giflib's median cut first cuts every channel to 5 bits. A pale picture,
// such as the background, spans only a few of those levels and would come
// out in a few dozen visible bands, so each channel's range is stretched to
// the full 0..255 first. giflib then decides which pixels share an entry; the
// entry is their mean colour, as giflib's own entries are built from the
// 5-bit values and come out darker.
std::vector<QRgb> medianCut(const std::vector<QRgb> &pixels, int target, std::vector<std::uint8_t> &index)
{
    std::array<int, 3> low{255, 255, 255}, high{0, 0, 0};
    for (QRgb c : pixels) {
        const int v[3] = {qRed(c), qGreen(c), qBlue(c)};
        for (int ch = 0; ch < 3; ++ch) {
            low[ch] = std::min(low[ch], v[ch]);
            high[ch] = std::max(high[ch], v[ch]);
        }
    }
    auto stretch = [&](int value, int ch) {
        const int span = high[ch] - low[ch];
        return GifByteType(span == 0 ? 0 : (value - low[ch]) * 255 / span);
    };
    std::vector<GifByteType> red, green, blue;
    red.reserve(pixels.size());
    green.reserve(pixels.size());
    blue.reserve(pixels.size());
    for (QRgb c : pixels) {
        red.push_back(stretch(qRed(c), 0));
        green.push_back(stretch(qGreen(c), 1));
        blue.push_back(stretch(qBlue(c), 2));
    }

    int size = target;
    std::array<GifColorType, 256> map;
    index.resize(pixels.size());
    // The pixels go in as a single row: only their colours matter here. It
    // fails only when it cannot allocate its tables.
    if (GifQuantizeBuffer(unsigned(pixels.size()), 1, &size, red.data(), green.data(), blue.data(), index.data(),
                          map.data()) != GIF_OK)
        throw std::bad_alloc();

    std::vector<std::array<std::uint64_t, 4>> sums(static_cast<std::size_t>(size)); // red, green, blue, count
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        auto &s = sums[index[i]];
        s[0] += std::uint64_t(qRed(pixels[i]));
        s[1] += std::uint64_t(qGreen(pixels[i]));
        s[2] += std::uint64_t(qBlue(pixels[i]));
        ++s[3];
    }
    std::vector<QRgb> palette;
    for (const auto &s : sums) {
        const std::uint64_t n = std::max<std::uint64_t>(s[3], 1);
        palette.push_back(qRgb(int((s[0] + n / 2) / n), int((s[1] + n / 2) / n), int((s[2] + n / 2) / n)));
    }
    return palette;
}

} // namespace

Indexed quantise(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    Indexed out;
    out.width = image.width();
    out.height = image.height();

    std::unordered_map<QRgb, std::uint32_t> counts;
    std::vector<QRgb> pixels; // every pixel but the see-through ones, row by row
    pixels.reserve(std::size_t(out.width) * std::size_t(out.height));
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x] & 0xFFFFFFu;
            ++counts[c];
            if (c != kTransparentRgb)
                pixels.push_back(c);
        }
    }
    const bool hasWhite = counts.erase(kTransparentRgb) > 0;
    const std::size_t first = hasWhite ? 1 : 0;
    if (hasWhite) {
        out.palette.push_back(kTransparentRgb);
        out.transparent = 0;
    }

    std::vector<std::uint8_t> opaqueIndex; // for each entry of `pixels`
    if (counts.size() <= 256 - first) {
        std::vector<std::pair<QRgb, std::uint32_t>> colours(counts.begin(), counts.end());
        // Most used first, then by value: the same file from run to run.
        std::sort(colours.begin(), colours.end(), [](const auto &a, const auto &b) {
            return a.second != b.second ? a.second > b.second : a.first < b.first;
        });
        std::unordered_map<QRgb, std::uint8_t> lookup;
        for (const auto &[rgb, n] : colours) {
            lookup[rgb] = std::uint8_t(out.palette.size() - first);
            out.palette.push_back(rgb | 0xFF000000u);
        }
        opaqueIndex.reserve(pixels.size());
        for (QRgb c : pixels)
            opaqueIndex.push_back(lookup.at(c));
    } else {
        for (QRgb c : medianCut(pixels, int(256 - first), opaqueIndex))
            // An entry must not look like the see-through colour.
            out.palette.push_back(c == (kTransparentRgb | 0xFF000000u) ? qRgb(254, 254, 254) : c);
    }

    out.index.resize(std::size_t(out.width) * std::size_t(out.height));
    std::size_t k = 0, opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x, ++k)
            out.index[k] = (line[x] & 0xFFFFFFu) == kTransparentRgb ? 0 : std::uint8_t(first + opaqueIndex[opaque++]);
    }
    return out;
}

QByteArray encode(const Indexed &image)
{
    QByteArray out;
    int error = 0;
    GifFileType *file = EGifOpen(&out, append, &error);
    if (!file) {
        report(error);
        return {};
    }
    EGifSetGifVersion(file, true);

    // giflib wants a power-of-two table; the unused tail stays black.
    std::vector<GifColorType> colours(std::size_t(1) << GifBitSize(int(image.palette.size())));
    for (std::size_t i = 0; i < image.palette.size(); ++i)
        colours[i] = {GifByteType(qRed(image.palette[i])), GifByteType(qGreen(image.palette[i])),
                      GifByteType(qBlue(image.palette[i]))};
    ColorMapObject *map = GifMakeMapObject(int(colours.size()), colours.data());

    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, image.transparent};
    GifByteType extension[4];
    const int extensionLength = int(EGifGCBToExtension(&control, extension));

    // EGifPutLine masks the row in place, so it gets a copy.
    std::vector<GifPixelType> pixels(image.index.begin(), image.index.end());
    bool ok = map && EGifPutScreenDesc(file, image.width, image.height, 8, std::max(image.transparent, 0), map) == GIF_OK
              && (image.transparent < 0
                  || EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, extensionLength, extension) == GIF_OK)
              && EGifPutImageDesc(file, 0, 0, image.width, image.height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < image.height; ++y)
        ok = EGifPutLine(file, pixels.data() + std::size_t(y) * std::size_t(image.width), image.width) == GIF_OK;
    if (!ok)
        error = file->Error;
    GifFreeMapObject(map);
    if (EGifCloseFile(file, ok ? &error : nullptr) != GIF_OK)
        ok = false;
    if (!ok) {
        report(error);
        return {};
    }
    return out;
}

int maxChannelError(const QImage &source, const Indexed &indexed)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    int worst = 0;
    std::size_t k = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = line[x];
            const QRgb b = indexed.palette[indexed.index[k++]];
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    }
    return worst;
}

} // namespace gif
