// Places and sizes of windows and controls are kept in twips, 15 to a pixel; this
// is the one conversion to pixels, rounding to the nearest pixel.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace twips {

constexpr int perPixel = 15;

constexpr int toPixels(int t) { return (t + perPixel / 2) / perPixel; }

// A control's box and a window's client size, in twips.
struct Box {
    int left, top, width, height;
};
struct Size {
    int width, height;
};

constexpr QRect rect(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}
constexpr QRect rect(const Box &box) { return rect(box.left, box.top, box.width, box.height); }

constexpr QSize size(int width, int height) { return QSize(toPixels(width), toPixels(height)); }
constexpr QSize size(const Size &size) { return twips::size(size.width, size.height); }

// The pixel in the middle of a box, where a person would click it.
constexpr QPoint centre(const Box &box) { return rect(box).center(); }

} // namespace twips
