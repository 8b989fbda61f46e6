#pragma once
// Lays a UTF-8 text out in a rectangle: lines broken at the width (at spaces, or between
// Chinese characters), aligned to one of nine anchors, optionally shrunk to fit. A glyph's ink
// counts with its advance, so an overhanging glyph is pulled inside rather than cut. The same
// text, style and rectangle again reuse the last layout; the buffers are kept between calls, so
// laying out every frame allocates nothing once they have grown.
#include <cstdint>
#include <string>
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
    bool operator==(const TextStyle&) const = default;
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
    // Best fit takes the largest whole size from minSize to fontSize at which the text fits the
    // rectangle in width and height without breaking a word; failing that, the largest at which
    // it fits with words broken; failing that, minSize. Returns false when nothing changed.
    bool Layout(FontAtlas& fonts, std::string_view text, const TextStyle& style, const Rect& rect,
                float pixelsPerUnit);

    const std::vector<GlyphQuad>& Quads() const { return quads; }
    int LineCount() const { return int(lines.size()); }
    int UsedFontSize() const { return usedSize; }
    // Size of the laid-out block in local units, the ink of every glyph included.
    Vector2 BlockSize() const { return {extent.width, extent.top - extent.bottom}; }
    // A word wider than the line had to be broken inside.
    bool BrokeAWord() const { return brokeWord; }
    // Times the text was broken into lines and fitted; an unchanged text is not laid out again.
    uint32_t Passes() const { return passes; }

    // Decodes UTF-8; a malformed byte becomes U+FFFD.
    static void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out);

private:
    struct Line {
        uint32_t begin, end;
        float width;              // advances, trailing spaces left out
        float inkMin, inkMax;     // ink from the pen's start, may pass 0 and width
        float inkBottom, inkTop;  // ink about the baseline
    };
    // The block about the first line's start on its baseline.
    struct Extent {
        float width = 0, top = 0, bottom = 0;
    };
    void Fit(FontAtlas& fonts, std::string_view text, const TextStyle& style, const Rect& rect);
    void Place(FontAtlas& fonts, const TextStyle& style, const Rect& rect, int pixelSize);
    void KeepInside(const Rect& rect);
    void BreakLines(float size, float maxWidth, bool wrap);
    Line MakeLine(uint32_t begin, uint32_t end, float size) const;
    Extent Measure(float size, float spacing) const;

    std::vector<uint32_t> codepoints;
    std::vector<const GlyphMetrics*> glyphs;
    std::vector<Line> lines;
    std::vector<GlyphQuad> quads;
    LineMetrics metrics;
    int usedSize = 0;
    Extent extent;
    bool brokeWord = false;
    uint32_t passes = 0;

    // What the last layout was made from.
    const FontAtlas* lastFonts = nullptr;
    std::string lastText;
    TextStyle lastStyle;
    Rect lastRect;
    int lastPixelSize = -1;
};

}  // namespace Engine::UI
