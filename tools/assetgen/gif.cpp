#include "gif.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>
#include <unordered_map>

namespace gif {
namespace {

struct Colour {
    QRgb rgb;
    std::uint32_t count;
};

int channel(QRgb c, int ch)
{
    switch (ch) {
    case 0: return qRed(c);
    case 1: return qGreen(c);
    default: return qBlue(c);
    }
}

// Weighted squared distance; green counts most, as the eye is most
// sensitive to it.
int distance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

// A run of colours [begin, end) in the working array, plus the figures
// median cut needs to pick which box to split next.
struct Box {
    std::size_t begin;
    std::size_t end;
    double error = 0;   // sum of count * squared distance from the mean
    int axis = 0;       // channel with the widest spread
    QRgb mean = 0;
};

void measure(Box &box, const std::vector<Colour> &colours)
{
    std::array<double, 3> sum{}, sumSq{};
    double n = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        const Colour &c = colours[i];
        for (int ch = 0; ch < 3; ++ch) {
            const double v = channel(c.rgb, ch);
            sum[ch] += v * c.count;
            sumSq[ch] += v * v * c.count;
        }
        n += c.count;
    }
    std::array<double, 3> var{};
    for (int ch = 0; ch < 3; ++ch) {
        const double m = sum[ch] / n;
        var[ch] = std::max(0.0, sumSq[ch] / n - m * m);
    }
    box.error = (var[0] + var[1] + var[2]) * n;
    box.axis = int(std::max_element(var.begin(), var.end()) - var.begin());
    auto avg = [&](int ch) { return std::clamp(int(sum[ch] / n + 0.5), 0, 255); };
    box.mean = qRgb(avg(0), avg(1), avg(2));
}

std::vector<QRgb> medianCut(std::vector<Colour> colours, std::size_t target)
{
    std::vector<Box> boxes{{0, colours.size()}};
    measure(boxes[0], colours);
    while (boxes.size() < target) {
        // Split the box that currently contributes the most error.
        auto worst = boxes.end();
        for (auto it = boxes.begin(); it != boxes.end(); ++it)
            if (it->end - it->begin > 1 && (worst == boxes.end() || it->error > worst->error))
                worst = it;
        if (worst == boxes.end() || worst->error <= 0)
            break;
        Box box = *worst;
        const int axis = box.axis;
        std::sort(colours.begin() + long(box.begin), colours.begin() + long(box.end),
                  [axis](const Colour &a, const Colour &b) {
                      return channel(a.rgb, axis) < channel(b.rgb, axis);
                  });
        // Cut at the pixel-weighted median, keeping both halves non-empty.
        std::uint64_t total = 0;
        for (std::size_t i = box.begin; i < box.end; ++i)
            total += colours[i].count;
        std::uint64_t running = 0;
        std::size_t cut = box.begin + 1;
        for (std::size_t i = box.begin; i < box.end - 1; ++i) {
            running += colours[i].count;
            cut = i + 1;
            if (running * 2 >= total)
                break;
        }
        Box lo{box.begin, cut}, hi{cut, box.end};
        measure(lo, colours);
        measure(hi, colours);
        *worst = lo;
        boxes.push_back(hi);
    }
    std::vector<QRgb> palette;
    for (const Box &b : boxes)
        palette.push_back(b.mean);
    return palette;
}

// Packs variable-width codes least significant bit first, as GIF wants.
class BitWriter {
public:
    void put(unsigned code, int bits)
    {
        acc_ |= std::uint64_t(code) << used_;
        used_ += bits;
        while (used_ >= 8) {
            out_.append(char(acc_ & 0xFF));
            acc_ >>= 8;
            used_ -= 8;
        }
    }
    QByteArray finish()
    {
        if (used_ > 0)
            out_.append(char(acc_ & 0xFF));
        acc_ = 0;
        used_ = 0;
        return out_;
    }

private:
    QByteArray out_;
    std::uint64_t acc_ = 0;
    int used_ = 0;
};

void putLe16(QByteArray &out, int v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

} // namespace

Indexed quantise(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    Indexed out;
    out.width = image.width();
    out.height = image.height();

    std::unordered_map<QRgb, std::uint32_t> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[line[x] & 0xFFFFFFu];
    }
    const bool hasWhite = counts.erase(kTransparentRgb) > 0;

    std::vector<Colour> colours;
    colours.reserve(counts.size());
    for (const auto &[rgb, n] : counts)
        colours.push_back({rgb, n});
    // A fixed order keeps the output byte-identical from run to run.
    std::sort(colours.begin(), colours.end(), [](const Colour &a, const Colour &b) {
        return a.count != b.count ? a.count > b.count : a.rgb < b.rgb;
    });

    const std::size_t room = hasWhite ? 255 : 256;
    if (hasWhite) {
        out.palette.push_back(kTransparentRgb);
        out.transparent = 0;
    }
    std::vector<QRgb> opaque;
    if (colours.size() <= room) {
        for (const Colour &c : colours)
            opaque.push_back(c.rgb);
    } else {
        opaque = medianCut(colours, room);
    }
    for (QRgb &c : opaque) {
        if ((c & 0xFFFFFFu) == kTransparentRgb) // an averaged entry must stay visible
            c = qRgb(254, 254, 254);
        out.palette.push_back(c | 0xFF000000u);
    }

    // Each distinct colour is matched once against the opaque entries.
    const std::size_t first = hasWhite ? 1 : 0;
    std::unordered_map<QRgb, std::uint8_t> lookup;
    if (hasWhite)
        lookup[kTransparentRgb] = 0;
    for (const Colour &c : colours) {
        std::size_t best = first;
        int bestDist = distance(c.rgb, out.palette[first]);
        for (std::size_t i = first + 1; i < out.palette.size() && bestDist > 0; ++i) {
            const int d = distance(c.rgb, out.palette[i]);
            if (d < bestDist) {
                bestDist = d;
                best = i;
            }
        }
        lookup[c.rgb] = std::uint8_t(best);
    }

    out.index.resize(std::size_t(out.width) * std::size_t(out.height));
    std::size_t k = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            out.index[k++] = lookup.at(line[x] & 0xFFFFFFu);
    }
    return out;
}

QByteArray lzwCompress(const std::vector<std::uint8_t> &indices, int minCodeSize)
{
    constexpr int kMaxCodes = 4096;
    const unsigned clear = 1u << minCodeSize;
    const unsigned endOfInfo = clear + 1;
    const unsigned firstFree = clear + 2;

    // child[prefix * 256 + symbol] is the code for prefix+symbol, 0 if absent
    // (0 is never a compound code, since those start at firstFree).
    std::vector<std::uint16_t> child(std::size_t(kMaxCodes) * 256, 0);
    unsigned nextCode = firstFree;

    // The decoder grows its table one step behind us, and it is the
    // decoder's table size that decides how wide each code is. Tracking its
    // state directly keeps both sides in agreement, including around the
    // width changes and table resets.
    BitWriter bits;
    unsigned decNext = firstFree;
    int decWidth = minCodeSize + 1;
    bool decFresh = true;
    auto putCode = [&](unsigned code) {
        bits.put(code, decWidth);
        if (code == clear) {
            decNext = firstFree;
            decWidth = minCodeSize + 1;
            decFresh = true;
            return;
        }
        if (!decFresh && decNext < unsigned(kMaxCodes))
            ++decNext;
        decFresh = false;
        if (decNext == (1u << decWidth) && decWidth < 12)
            ++decWidth;
    };

    putCode(clear);
    if (indices.empty()) {
        putCode(endOfInfo);
        return bits.finish();
    }
    unsigned prefix = indices[0];
    for (std::size_t i = 1; i < indices.size(); ++i) {
        const unsigned symbol = indices[i];
        const std::size_t slot = std::size_t(prefix) * 256 + symbol;
        if (child[slot] != 0) {
            prefix = child[slot];
            continue;
        }
        putCode(prefix);
        child[slot] = std::uint16_t(nextCode++);
        if (nextCode == unsigned(kMaxCodes)) {
            putCode(clear);
            std::fill(child.begin(), child.end(), 0);
            nextCode = firstFree;
        }
        prefix = symbol;
    }
    putCode(prefix);
    putCode(endOfInfo);
    return bits.finish();
}

QByteArray encode(const Indexed &image)
{
    int tableBits = 1;
    while ((std::size_t(1) << tableBits) < image.palette.size())
        ++tableBits;
    const int minCodeSize = std::max(2, tableBits);

    QByteArray out("GIF89a");
    putLe16(out, image.width);
    putLe16(out, image.height);
    // Global colour table present, 8-bit source resolution, table size.
    out.append(char(0x80 | (7 << 4) | (tableBits - 1)));
    out.append(char(image.transparent >= 0 ? image.transparent : 0)); // background index
    out.append(char(0));                                              // square pixels
    for (int i = 0; i < (1 << tableBits); ++i) {
        const QRgb c = std::size_t(i) < image.palette.size() ? image.palette[std::size_t(i)] : 0;
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }

    if (image.transparent >= 0) {
        // Graphic Control Extension: no disposal, no delay, transparency on.
        out.append("\x21\xF9\x04", 3);
        out.append(char(0x01));
        putLe16(out, 0);
        out.append(char(image.transparent));
        out.append(char(0));
    }

    out.append(char(0x2C)); // image descriptor: full frame, no local table
    putLe16(out, 0);
    putLe16(out, 0);
    putLe16(out, image.width);
    putLe16(out, image.height);
    out.append(char(0));

    out.append(char(minCodeSize));
    const QByteArray data = lzwCompress(image.index, minCodeSize);
    for (qsizetype pos = 0; pos < data.size(); pos += 255) {
        const qsizetype n = std::min<qsizetype>(255, data.size() - pos);
        out.append(char(n));
        out.append(data.constData() + pos, n);
    }
    out.append(char(0)); // end of image data
    out.append(char(0x3B));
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
