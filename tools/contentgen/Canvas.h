#pragma once
// The picture every generator draws into: premultiplied float RGBA with blending and downscaling.

#include "tools/contentgen/Colour.h"

#include <vector>

namespace Contentgen {

// A float RGBA picture, stored premultiplied so that layers composite correctly.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }

    // Straight-alpha read and write.
    Rgba Get(int x, int y) const;
    void Set(int x, int y, Rgba c);
    // Source-over with an extra coverage factor.
    void Blend(int x, int y, Rgba c, float coverage);
    void Fill(Rgba c);

    // Copy another canvas over this one at (x, y), optionally scaled by `opacity`.
    void Draw(const Canvas& src, int x, int y, float opacity = 1.0f);
    // Box-filtered downscale by an integer factor.
    Canvas Downscaled(int factor) const;
    // Separable box blur of radius r pixels (three passes approximate a Gaussian).
    void Blur(int radius);
    // Multiply alpha channel by another canvas's alpha (same size).
    void MaskBy(const Canvas& mask);

    bool HasTransparency() const;

    // 8-bit straight RGBA rows, top row first.
    std::vector<unsigned char> ToRgba8() const;

private:
    int width;
    int height;
    std::vector<float> px;  // premultiplied r, g, b, a
};

}  // namespace Contentgen
