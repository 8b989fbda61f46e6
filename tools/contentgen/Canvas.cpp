#include "tools/contentgen/Canvas.h"

namespace Contentgen {

Canvas::Canvas(int w, int h) : width(w), height(h), px(static_cast<size_t>(w) * h * 4, 0.0f) {}

Rgba Canvas::Get(int x, int y) const {
    const float* p = &px[(static_cast<size_t>(y) * width + x) * 4];
    if (p[3] <= 0.0f) {
        return {0, 0, 0, 0};
    }
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Canvas::Set(int x, int y, Rgba c) {
    float* p = &px[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = c.r * c.a;
    p[1] = c.g * c.a;
    p[2] = c.b * c.a;
    p[3] = c.a;
}

void Canvas::Blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    const float a = Clamp01(c.a * coverage);
    if (a <= 0.0f) {
        return;
    }
    float* p = &px[(static_cast<size_t>(y) * width + x) * 4];
    const float k = 1.0f - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
}

void Canvas::Fill(Rgba c) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Set(x, y, c);
        }
    }
}

void Canvas::Draw(const Canvas& src, int ox, int oy, float opacity) {
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            const int tx = ox + x, ty = oy + y;
            if (tx < 0 || ty < 0 || tx >= width || ty >= height) {
                continue;
            }
            const float* s = &src.px[(static_cast<size_t>(y) * src.width + x) * 4];
            float* d = &px[(static_cast<size_t>(ty) * width + tx) * 4];
            const float k = 1.0f - s[3] * opacity;
            for (int i = 0; i < 4; ++i) {
                d[i] = s[i] * opacity + d[i] * k;
            }
        }
    }
}

Canvas Canvas::Downscaled(int f) const {
    Canvas out(width / f, height / f);
    const float inv = 1.0f / static_cast<float>(f * f);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < f; ++j) {
                for (int i = 0; i < f; ++i) {
                    const float* s = &px[(static_cast<size_t>(y * f + j) * width + x * f + i) * 4];
                    for (int c = 0; c < 4; ++c) {
                        acc[c] += s[c];
                    }
                }
            }
            float* d = &out.px[(static_cast<size_t>(y) * out.width + x) * 4];
            for (int c = 0; c < 4; ++c) {
                d[c] = acc[c] * inv;
            }
        }
    }
    return out;
}

void Canvas::Blur(int r) {
    if (r <= 0) {
        return;
    }
    std::vector<float> tmp(px.size());
    const float inv = 1.0f / static_cast<float>(2 * r + 1);
    for (int pass = 0; pass < 3; ++pass) {
        // Horizontal, then vertical; edges clamp.
        for (int y = 0; y < height; ++y) {
            for (int c = 0; c < 4; ++c) {
                float acc = 0;
                for (int i = -r; i <= r; ++i) {
                    acc += px[(static_cast<size_t>(y) * width + std::clamp(i, 0, width - 1)) * 4 + c];
                }
                for (int x = 0; x < width; ++x) {
                    tmp[(static_cast<size_t>(y) * width + x) * 4 + c] = acc * inv;
                    const int add = std::min(x + r + 1, width - 1), sub = std::max(x - r, 0);
                    acc += px[(static_cast<size_t>(y) * width + add) * 4 + c] -
                           px[(static_cast<size_t>(y) * width + sub) * 4 + c];
                }
            }
        }
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 4; ++c) {
                float acc = 0;
                for (int i = -r; i <= r; ++i) {
                    acc += tmp[(static_cast<size_t>(std::clamp(i, 0, height - 1)) * width + x) * 4 + c];
                }
                for (int y = 0; y < height; ++y) {
                    px[(static_cast<size_t>(y) * width + x) * 4 + c] = acc * inv;
                    const int add = std::min(y + r + 1, height - 1), sub = std::max(y - r, 0);
                    acc += tmp[(static_cast<size_t>(add) * width + x) * 4 + c] -
                           tmp[(static_cast<size_t>(sub) * width + x) * 4 + c];
                }
            }
        }
    }
}

void Canvas::MaskBy(const Canvas& mask) {
    for (size_t i = 0; i < px.size(); i += 4) {
        const float m = mask.px[i + 3];
        for (int c = 0; c < 4; ++c) {
            px[i + c] *= m;
        }
    }
}

bool Canvas::HasTransparency() const {
    for (size_t i = 3; i < px.size(); i += 4) {
        if (px[i] < 0.999f) {
            return true;
        }
    }
    return false;
}

std::vector<unsigned char> Canvas::ToRgba8() const {
    std::vector<unsigned char> out(px.size());
    auto q = [](float v) { return static_cast<unsigned char>(std::lround(Clamp01(v) * 255.0f)); };
    for (size_t i = 0; i < px.size(); i += 4) {
        const float a = px[i + 3];
        if (a <= 1.0f / 512.0f) {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0;
            continue;
        }
        out[i] = q(px[i] / a);
        out[i + 1] = q(px[i + 1] / a);
        out[i + 2] = q(px[i + 2] / a);
        out[i + 3] = q(a);
    }
    return out;
}

}  // namespace Contentgen
