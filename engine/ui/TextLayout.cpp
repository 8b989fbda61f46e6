#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {

// Control characters (a stray "\r", an escape) have a glyph in some fonts but take no room.
const GlyphMetrics kNoRoom{};

bool IsControl(uint32_t cp) {
    return (cp < 0x20 && cp != '\t') || (cp >= 0x7F && cp < 0xA0);
}

bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

// Scripts written without spaces, where a line may break between any two characters.
bool BreaksAnywhere(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

}  // namespace

void TextLayout::DecodeUtf8(std::string_view s, std::vector<uint32_t>& out) {
    out.clear();
    size_t i = 0, n = s.size();
    while (i < n) {
        auto byte = [&](size_t k) { return uint8_t(s[k]); };
        uint8_t b0 = byte(i);
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        auto cont = [&](size_t k) { return k < n && (byte(k) & 0xC0) == 0x80; };
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0 && cont(i + 1)) {
            uint32_t v = (uint32_t(b0 & 0x1F) << 6) | (byte(i + 1) & 0x3F);
            if (v >= 0x80) cp = v, len = 2;
        } else if ((b0 & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
            uint32_t v =
                (uint32_t(b0 & 0x0F) << 12) | (uint32_t(byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
            if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) cp = v, len = 3;
        } else if ((b0 & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            uint32_t v = (uint32_t(b0 & 0x07) << 18) | (uint32_t(byte(i + 1) & 0x3F) << 12) |
                         (uint32_t(byte(i + 2) & 0x3F) << 6) | (byte(i + 3) & 0x3F);
            if (v >= 0x10000 && v <= 0x10FFFF) cp = v, len = 4;
        }
        out.push_back(cp);
        i += len;
    }
}

TextLayout::Line TextLayout::MakeLine(uint32_t begin, uint32_t end, float size) const {
    uint32_t last = end;
    while (last > begin && IsSpace(codepoints[last - 1])) --last;  // trailing spaces do not count
    Line line{begin, end, 0, 0, 0, 0, 0};
    bool ink = false;
    float x = 0;
    for (uint32_t i = begin; i < last; ++i) {
        const GlyphMetrics& g = *glyphs[i];
        if (g.inkRight > g.inkLeft && !IsSpace(codepoints[i])) {
            float l = x + g.inkLeft * size, r = x + g.inkRight * size;
            line.inkMin = ink ? std::min(line.inkMin, l) : l;
            line.inkMax = ink ? std::max(line.inkMax, r) : r;
            line.inkBottom = ink ? std::min(line.inkBottom, g.inkBottom * size) : g.inkBottom * size;
            line.inkTop = ink ? std::max(line.inkTop, g.inkTop * size) : g.inkTop * size;
            ink = true;
        }
        x += g.advance * size;
    }
    line.width = x;
    return line;
}

void TextLayout::BreakLines(float size, float maxWidth, bool wrap) {
    lines.clear();
    brokeWord = false;
    const uint32_t n = uint32_t(codepoints.size());
    uint32_t start = 0;
    float width = 0;
    // The last place the line may break: content ends at breakEnd, the next line starts at breakNext.
    uint32_t breakEnd = 0, breakNext = 0;
    bool canBreak = false;
    const float limit = maxWidth + 1e-3f;
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t cp = codepoints[i];
        if (cp == '\n' || cp == '\r') {
            lines.push_back(MakeLine(start, i, size));
            if (cp == '\r' && i + 1 < n && codepoints[i + 1] == '\n') ++i;  // "\r\n" is one break
            start = i + 1;
            width = 0;
            canBreak = false;
            continue;
        }
        float advance = glyphs[i]->advance * size;
        if (IsSpace(cp)) {
            if (!canBreak || breakNext != i) breakEnd = i;  // first space of a run ends the content
            width += advance;
            breakNext = i + 1;
            canBreak = true;
            continue;
        }
        if (BreaksAnywhere(cp) && i > start && !(canBreak && breakNext == i)) {
            breakEnd = breakNext = i;
            canBreak = true;
        }
        if (wrap && i > start && width + advance > limit) {
            if (canBreak && breakNext > start) {
                lines.push_back(MakeLine(start, breakEnd, size));
                start = breakNext;
            } else {
                lines.push_back(MakeLine(start, i, size));  // one word wider than the line
                start = i;
                brokeWord = true;
            }
            width = 0;
            for (uint32_t k = start; k < i; ++k) width += glyphs[k]->advance * size;
            canBreak = false;
        }
        width += advance;
        if (BreaksAnywhere(cp)) {
            breakEnd = breakNext = i + 1;
            canBreak = true;
        }
    }
    lines.push_back(MakeLine(start, n, size));
}

TextLayout::Extent TextLayout::Measure(float size, float spacing) const {
    Extent e;
    const float advance = metrics.lineHeight * size * spacing;
    e.top = metrics.ascender * size;
    e.bottom = metrics.descender * size - float(lines.size() - 1) * advance;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        e.width = std::max(e.width, std::max(l.width, l.inkMax) - std::min(0.0f, l.inkMin));
        if (l.inkTop > l.inkBottom) {
            e.top = std::max(e.top, l.inkTop - float(i) * advance);
            e.bottom = std::min(e.bottom, l.inkBottom - float(i) * advance);
        }
    }
    return e;
}

bool TextLayout::Layout(FontAtlas& fonts, std::string_view text, const TextStyle& style, const Rect& rect,
                        float pixelsPerUnit) {
    bool same =
        lastFonts == &fonts && std::string_view(lastText) == text && lastStyle == style && lastRect == rect;
    if (!same) {
        Fit(fonts, text, style, rect);
        lastFonts = &fonts;
        lastText.assign(text);
        lastStyle = style;
        lastRect = rect;
        ++passes;
    }
    float wanted = float(usedSize) * pixelsPerUnit;
    if (!(wanted >= 1)) wanted = 1;  // also a NaN from a degenerate transform
    const int pixelSize = int(std::lround(std::min(wanted, float(FontAtlas::kMaxPixelSize))));
    if (same && pixelSize == lastPixelSize) return false;
    lastPixelSize = pixelSize;
    Place(fonts, style, rect, pixelSize);
    return true;
}

void TextLayout::Fit(FontAtlas& fonts, std::string_view text, const TextStyle& style, const Rect& rect) {
    lines.clear();
    usedSize = 0;
    extent = {};
    brokeWord = false;
    if (text.empty() || style.fontSize <= 0 || !fonts.AnyFontLoaded()) return;

    DecodeUtf8(text, codepoints);
    glyphs.clear();
    for (uint32_t cp : codepoints) glyphs.push_back(IsControl(cp) ? &kNoRoom : &fonts.Glyph(style.font, cp));
    metrics = fonts.GetLineMetrics(style.font);

    auto fitsAt = [&](int size, bool whole) {
        BreakLines(float(size), rect.width, style.wrap);
        extent = Measure(float(size), style.lineSpacing);
        return extent.width <= rect.width + 1e-3f && extent.top - extent.bottom <= rect.height + 1e-3f &&
               !(whole && brokeWord);
    };
    int size = style.fontSize;
    const bool fits = fitsAt(size, true);
    if (style.bestFit && !fits) {
        const int lo = std::max(1, std::min(style.minSize, style.fontSize));
        // Largest size in [lo, size - 1] that fits; fitting grows as the size shrinks.
        auto largest = [&](bool whole) {
            int a = lo, b = size - 1, best = -1;
            while (a <= b) {
                int mid = (a + b) / 2;
                if (fitsAt(mid, whole)) {
                    best = mid;
                    a = mid + 1;
                } else {
                    b = mid - 1;
                }
            }
            return best;
        };
        int best = largest(true);
        if (best < 0 && fitsAt(size, false)) best = size;  // words must break anyway: keep the size
        if (best < 0) best = largest(false);
        size = best < 0 ? lo : best;
        fitsAt(size, false);
    }
    usedSize = size;
}

void TextLayout::Place(FontAtlas& fonts, const TextStyle& style, const Rect& rect, int pixelSize) {
    quads.clear();
    if (lines.empty() || usedSize <= 0) return;
    const float s = float(usedSize);
    const int column = int(style.alignment) % 3;  // left, centre, right
    const int row = int(style.alignment) / 3;     // upper, middle, lower
    float baseline = row == 0   ? rect.y + rect.height - extent.top
                     : row == 1 ? rect.y + rect.height * 0.5f - (extent.top + extent.bottom) * 0.5f
                                : rect.y - extent.bottom;
    const float unitsPerPixel = s / float(pixelSize);
    const float lineAdvance = metrics.lineHeight * s * style.lineSpacing;

    for (const Line& line : lines) {
        float left = std::min(0.0f, line.inkMin);
        float width = std::max(line.width, line.inkMax) - left;
        float x = (column == 0   ? rect.x
                   : column == 1 ? rect.x + (rect.width - width) * 0.5f
                                 : rect.x + rect.width - width) -
                  left;
        for (uint32_t i = line.begin; i < line.end; ++i) {
            const GlyphMetrics& g = *glyphs[i];
            if (!IsControl(codepoints[i]) && !IsSpace(codepoints[i])) {
                const GlyphBitmap& bm = fonts.Bitmap(g, pixelSize);
                if (bm.texture) {
                    Rect r{x + bm.left * unitsPerPixel,
                           baseline + (bm.top - float(bm.height)) * unitsPerPixel,
                           float(bm.width) * unitsPerPixel, float(bm.height) * unitsPerPixel};
                    quads.push_back({r, &bm});
                }
            }
            x += g.advance * s;
        }
        baseline -= lineAdvance;
    }
    KeepInside(rect);
}

// Rasterised glyphs snap to whole pixels and hinting moves their edges, so ink that fits the
// rectangle by its metrics may still poke out by a pixel; a block that fits moves back inside.
void TextLayout::KeepInside(const Rect& rect) {
    if (quads.empty()) return;
    float x0 = quads[0].rect.x, y0 = quads[0].rect.y, x1 = x0, y1 = y0;
    for (const GlyphQuad& q : quads) {
        x0 = std::min(x0, q.rect.x);
        y0 = std::min(y0, q.rect.y);
        x1 = std::max(x1, q.rect.x + q.rect.width);
        y1 = std::max(y1, q.rect.y + q.rect.height);
    }
    auto shift = [](float lo, float hi, float min, float max) {
        if (hi - lo > max - min) return 0.0f;  // too big either way: it stays where it is anchored
        return lo < min ? min - lo : hi > max ? max - hi : 0.0f;
    };
    float dx = shift(x0, x1, rect.x, rect.x + rect.width);
    float dy = shift(y0, y1, rect.y, rect.y + rect.height);
    if (dx == 0 && dy == 0) return;
    for (GlyphQuad& q : quads) {
        q.rect.x += dx;
        q.rect.y += dy;
    }
}

}  // namespace Engine::UI
