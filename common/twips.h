// Design coordinates are in twips; the design screen has 15 twips to a pixel.
#pragma once

#include <QRect>
#include <QSize>

namespace twips {

constexpr int perPixel = 15;

constexpr int toPixels(int t) { return (t + perPixel / 2) / perPixel; }

inline QRect rect(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

inline QSize size(int width, int height) { return QSize(toPixels(width), toPixels(height)); }

} // namespace twips
