#pragma once
// The UI's fonts: FreeType faces rasterised on demand into shared atlas textures (white glyphs
// whose alpha is the coverage). Layout uses size-free metrics in em units, so shrinking a text
// to fit never rasterises the sizes it tries; only the size finally drawn is rendered.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/UI.h"

namespace Engine::UI {

// An empty path leaves that face out without a message (tests that draw no text).
struct FontPaths {
    std::string sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string sansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";  // fallback for Chinese
    std::string icons = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
};

// One character as a face draws it, independent of size.
struct GlyphMetrics {
    int font = -1;       // which loaded file serves it; -1 when none can
    uint32_t glyph = 0;  // glyph index in that file
    float advance = 0;   // em units
    // Where the glyph's ink lies around the pen on the baseline, em units (y up).
    float inkLeft = 0, inkRight = 0, inkBottom = 0, inkTop = 0;
    bool Missing() const { return glyph == 0; }  // no loaded font has it: drawn as the missing box
};

// A rendered glyph in an atlas page; offsets in pixels from the pen on the baseline.
struct GlyphBitmap {
    const Texture* texture = nullptr;      // null for glyphs with no pixels (spaces)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 is the glyph's top row
    int width = 0, height = 0;
    float left = 0, top = 0;
};

// Em units, ascender above the baseline, descender below it (negative).
struct LineMetrics {
    float ascender = 0.8f;
    float descender = -0.2f;
    float lineHeight = 1.15f;
};

class FontAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPixelSize = 512;  // larger texts are drawn from magnified glyphs

    // A file that cannot be loaded is named once on stderr; texts then use the fonts that did load.
    explicit FontAtlas(const FontPaths& paths = {});
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    bool AnyFontLoaded() const;
    bool IsLoaded(FontFace face) const;
    LineMetrics GetLineMetrics(FontFace face) const;
    // The face's own font first, then the fallbacks (Chinese, the other sans, icons).
    const GlyphMetrics& Glyph(FontFace face, uint32_t codepoint);
    // Rendered at `pixelSize` (pixels per em), added to the atlas on first use.
    const GlyphBitmap& Bitmap(const GlyphMetrics& glyph, int pixelSize);

    const std::vector<std::unique_ptr<Texture>>& GetPages() const;
    size_t GlyphCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine::UI
