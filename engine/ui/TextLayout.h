#pragma once
// Lays a UTF-8 text out in a rectangle: lines broken at the width (at spaces, or between
// Chinese characters), aligned to one of nine anchors, optionally shrunk to fit. The buffers
// are kept between calls, so laying out every frame allocates nothing once they have grown.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/UI.h"
#include "engine/ui/FontAtlas.h"

namespace Engine::UI {

struct TextStyle {
    FontFace font = FontFace::SansBold;
    int fontSize = 48;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1;
    bool wrap = true;
    bool bestFit = false;
    int minSize = 10;
    static TextStyle Of(const UIText& text) {
        return {text.font, text.fontSize, text.alignment, text.lineSpacing,
                text.wrap, text.bestFit,  text.minSize};
    }
};

// A glyph's rectangle in the text's local units (y up) and where its pixels are.
struct GlyphQuad {
    Rect rect;
    const GlyphBitmap* bitmap = nullptr;
};

class TextLayout {
public:
    // `pixelsPerUnit` is how many drawable pixels one local unit covers; glyphs are rendered at
    // that density so they come out sharp.
    void Layout(FontAtlas& fonts, std::string_view text, const TextStyle& style, const Rect& rect,
                float pixelsPerUnit);

    const std::vector<GlyphQuad>& Quads() const { return quads; }
    int LineCount() const { return int(lines.size()); }
    int UsedFontSize() const { return usedSize; }
    // Size of the laid-out block in local units.
    Vector2 BlockSize() const { return block; }

    // Decodes UTF-8; a malformed byte becomes U+FFFD.
    static void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out);

private:
    struct Line {
        uint32_t begin, end;
        float width;
    };
    void BreakLines(float size, float maxWidth, bool wrap);
    Line MakeLine(uint32_t begin, uint32_t end, float size) const;
    Vector2 Measure(float size, const LineMetrics& lm, float spacing) const;

    std::vector<uint32_t> codepoints;
    std::vector<const GlyphMetrics*> glyphs;
    std::vector<Line> lines;
    std::vector<GlyphQuad> quads;
    int usedSize = 0;
    Vector2 block;
};

}  // namespace Engine::UI
