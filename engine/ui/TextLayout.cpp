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
    float width = 0;
    for (uint32_t i = begin; i < last; ++i) width += glyphs[i]->advance * size;
    return {begin, end, width};
}

void TextLayout::BreakLines(float size, float maxWidth, bool wrap) {
    lines.clear();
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

Vector2 TextLayout::Measure(float size, const LineMetrics& lm, float spacing) const {
    float w = 0;
    for (const Line& l : lines) w = std::max(w, l.width);
    float h = (lm.ascender - lm.descender) * size + float(lines.size() - 1) * lm.lineHeight * size * spacing;
    return {w, h};
}

void TextLayout::Layout(FontAtlas& fonts, std::string_view text, const TextStyle& style, const Rect& rect,
                        float pixelsPerUnit) {
    quads.clear();
    lines.clear();
    usedSize = 0;
    block = {};
    if (text.empty() || style.fontSize <= 0 || !fonts.AnyFontLoaded()) return;

    DecodeUtf8(text, codepoints);
    glyphs.clear();
    for (uint32_t cp : codepoints) glyphs.push_back(IsControl(cp) ? &kNoRoom : &fonts.Glyph(style.font, cp));
    const LineMetrics lm = fonts.GetLineMetrics(style.font);

    int size = style.fontSize;
    BreakLines(float(size), rect.width, style.wrap);
    block = Measure(float(size), lm, style.lineSpacing);
    auto fits = [&](Vector2 b) { return b.x <= rect.width + 1e-3f && b.y <= rect.height + 1e-3f; };
    if (style.bestFit && !fits(block)) {
        // Largest whole size from minSize up that fits; minSize when none does.
        int lo = std::max(1, std::min(style.minSize, style.fontSize)), hi = size - 1;
        int best = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            BreakLines(float(mid), rect.width, style.wrap);
            if (fits(Measure(float(mid), lm, style.lineSpacing))) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = best;
        BreakLines(float(size), rect.width, style.wrap);
        block = Measure(float(size), lm, style.lineSpacing);
    }
    usedSize = size;

    const float s = float(size);
    const int column = int(style.alignment) % 3;  // left, centre, right
    const int row = int(style.alignment) / 3;     // upper, middle, lower
    float top = row == 0   ? rect.y + rect.height
                : row == 1 ? rect.y + rect.height * 0.5f + block.y * 0.5f
                           : rect.y + block.y;
    float wanted = s * pixelsPerUnit;
    if (!(wanted >= 1)) wanted = 1;  // also a NaN from a degenerate transform
    const int pixelSize = int(std::lround(std::min(wanted, float(FontAtlas::kMaxPixelSize))));
    const float unitsPerPixel = s / float(pixelSize);
    const float lineAdvance = lm.lineHeight * s * style.lineSpacing;

    float baseline = top - lm.ascender * s;
    for (const Line& line : lines) {
        float x = column == 0   ? rect.x
                  : column == 1 ? rect.x + (rect.width - line.width) * 0.5f
                                : rect.x + rect.width - line.width;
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
}

}  // namespace Engine::UI
