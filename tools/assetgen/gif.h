// Single-frame GIF89a files through giflib: palette building and writing.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>

#include <cstdint>
#include <vector>

namespace gif {

// An image reduced to at most 256 colours.
struct Indexed {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;       // opaque RGB entries
    std::vector<std::uint8_t> index; // one entry per pixel, row by row
    int transparent = -1;            // palette index shown see-through, or -1
};

// Pure white is the see-through colour in every picture we write.
constexpr QRgb kTransparentRgb = 0xFFFFFFu;

// Reduces an opaque image to a palette. Images with few colours keep them
// exactly; others get giflib's median cut, refined on the full colours. Pure
// white, when present, gets its own palette entry that is marked transparent,
// and no other colour is ever mapped onto it.
Indexed quantise(const QImage &image);

// A complete single-frame GIF89a file, or an empty array if giflib fails.
QByteArray encode(const Indexed &image);

// Largest per-channel difference between the source and its indexed form.
int maxChannelError(const QImage &image, const Indexed &indexed);

} // namespace gif
