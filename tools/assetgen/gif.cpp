#include "gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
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

// giflib's cut sees only 5 bits a channel: on the pale background it makes a
// few dozen entries with coarse steps and a seam. So its grouping is only the
// start, which Lloyd's method refines on the full 8-bit colours.
std::vector<QRgb> buildPalette(const std::vector<QRgb> &pixels, int target, std::vector<std::uint8_t> &index)
{
    std::vector<GifByteType> red, green, blue;
    red.reserve(pixels.size());
    green.reserve(pixels.size());
    blue.reserve(pixels.size());
    for (QRgb c : pixels) {
        red.push_back(GifByteType(qRed(c)));
        green.push_back(GifByteType(qGreen(c)));
        blue.push_back(GifByteType(qBlue(c)));
    }
    int size = target;
    std::array<GifColorType, 256> map;
    index.resize(pixels.size());
    // The pixels go in as a single row: only their colours matter here. It
    // fails only when it cannot allocate its tables.
    if (GifQuantizeBuffer(unsigned(pixels.size()), 1, &size, red.data(), green.data(), blue.data(), index.data(),
                          map.data()) != GIF_OK)
        throw std::bad_alloc();

    struct Colour {
        std::uint64_t count;
        std::size_t entry;
    };
    std::map<QRgb, Colour> colours; // ordered, so that every run gives the same palette
    for (std::size_t i = 0; i < pixels.size(); ++i)
        ++colours.try_emplace(pixels[i], Colour{0, index[i]}).first->second.count;
    auto distance = [](QRgb a, QRgb b) {
        const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
        return std::uint64_t(r * r + g * g + bl * bl);
    };
    std::vector<QRgb> palette(std::size_t(target), 0);
    for (int round = 0; round < 10; ++round) {
        // Each entry moves to the mean of its colours.
        std::vector<std::array<std::uint64_t, 4>> sums(palette.size()); // red, green, blue, count
        for (const auto &[rgb, c] : colours) {
            auto &s = sums[c.entry];
            s[0] += std::uint64_t(qRed(rgb)) * c.count;
            s[1] += std::uint64_t(qGreen(rgb)) * c.count;
            s[2] += std::uint64_t(qBlue(rgb)) * c.count;
            s[3] += c.count;
        }
        for (std::size_t e = 0; e < palette.size(); ++e)
            if (const std::uint64_t n = sums[e][3])
                palette[e] = qRgb(int((sums[e][0] + n / 2) / n), int((sums[e][1] + n / 2) / n),
                                  int((sums[e][2] + n / 2) / n));
        // An entry left unused takes the colour that costs most where it is,
        // and the colours nearer to it than to their own entry.
        auto cost = [&](const auto &item) {
            return item.second.count * distance(item.first, palette[item.second.entry]);
        };
        for (std::size_t e = 0; e < palette.size(); ++e) {
            if (sums[e][3] > 0)
                continue;
            palette[e] = std::max_element(colours.begin(), colours.end(),
                                          [&](const auto &a, const auto &b) { return cost(a) < cost(b); })->first;
            for (auto &[rgb, c] : colours)
                if (distance(rgb, palette[e]) < distance(rgb, palette[c.entry]))
                    c.entry = e;
        }
        // Each colour goes to its nearest entry.
        bool moved = false;
        for (auto &[rgb, c] : colours) {
            std::size_t best = c.entry;
            for (std::size_t e = 0; e < palette.size(); ++e)
                if (distance(rgb, palette[e]) < distance(rgb, palette[best]))
                    best = e;
            moved = moved || best != c.entry;
            c.entry = best;
        }
        if (!moved)
            break;
    }
    for (std::size_t i = 0; i < pixels.size(); ++i)
        index[i] = std::uint8_t(colours.at(pixels[i]).entry);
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
        for (QRgb c : buildPalette(pixels, int(256 - first), opaqueIndex))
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
