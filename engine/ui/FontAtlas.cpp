#include "engine/ui/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace Engine::UI {

namespace {

enum FontSlot { kSans, kSansBold, kCjk, kIcons, kFontCount };

// Fallback order per face; the first loaded entry also gives the line metrics.
constexpr int kChains[3][4] = {
    {kSans, kCjk, kSansBold, kIcons},
    {kSansBold, kSans, kCjk, kIcons},
    {kIcons, kSans, kCjk, kSansBold},
};

constexpr int kPadding = 1;

uint64_t MetricsKey(FontFace face, uint32_t cp) {
    return (uint64_t(face) << 32) | cp;
}
uint64_t BitmapKey(int font, uint32_t glyph, int px) {
    return (uint64_t(font) << 56) | (uint64_t(px) << 32) | glyph;
}

}  // namespace

struct FontAtlas::Impl {
    FT_Library library = nullptr;
    FT_Face faces[kFontCount] = {};
    std::unordered_map<uint64_t, GlyphMetrics> metrics;
    std::unordered_map<uint64_t, GlyphBitmap> bitmaps;
    std::vector<std::unique_ptr<Texture>> pages;
    // Each page's coverage, a byte a pixel; the page is white with this as its alpha, made for
    // the upload only, so memory holds a quarter of the page besides the GPU's copy.
    std::vector<std::shared_ptr<std::vector<uint8_t>>> coverage;
    int penX = 0, penY = 0, shelfHeight = 0;
    GlyphMetrics none;
    GlyphBitmap empty;

    ~Impl() {
        for (FT_Face f : faces)
            if (f) FT_Done_Face(f);
        if (library) FT_Done_FreeType(library);
    }

    int Primary(FontFace face) const {
        for (int slot : kChains[int(face)])
            if (faces[slot]) return slot;
        return -1;
    }

    Texture& NewPage() {
        auto page = std::make_unique<Texture>();
        page->name = "ui-glyphs-" + std::to_string(pages.size());
        page->width = page->height = kPageSize;
        page->repeat = false;
        page->linear = true;
        // Glyphs are drawn at about the size they were rendered at; new ones arrive every frame of
        // a scale animation, and a page's smaller copies cost more to rebuild than its upload.
        page->mipmaps = false;
        auto alpha = std::make_shared<std::vector<uint8_t>>(size_t(kPageSize) * kPageSize, uint8_t(0));
        page->readPixels = [alpha] {
            std::vector<uint8_t> rgba(alpha->size() * 4, 255);
            for (size_t i = 0; i < alpha->size(); ++i) rgba[i * 4 + 3] = (*alpha)[i];
            return rgba;
        };
        coverage.push_back(std::move(alpha));
        pages.push_back(std::move(page));
        penX = penY = shelfHeight = 0;
        return *pages.back();
    }

    // Shelf packing: left to right, a new shelf when the row is full, a new page when the page is.
    Texture* Reserve(int w, int h, int& x, int& y) {
        if (w + kPadding > kPageSize || h + kPadding > kPageSize) return nullptr;
        if (pages.empty()) NewPage();
        if (penX + w + kPadding > kPageSize) {
            penX = 0;
            penY += shelfHeight;
            shelfHeight = 0;
        }
        if (penY + h + kPadding > kPageSize) NewPage();
        x = penX;
        y = penY;
        penX += w + kPadding;
        shelfHeight = std::max(shelfHeight, h + kPadding);
        return pages.back().get();
    }

    GlyphBitmap Render(int font, uint32_t glyph, int px) {
        GlyphBitmap out;
        FT_Face face = faces[font];
        if (!face || FT_Set_Pixel_Sizes(face, 0, FT_UInt(px)) != 0) return out;
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return out;
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return out;
        const FT_Bitmap& bm = face->glyph->bitmap;
        out.left = float(face->glyph->bitmap_left);
        out.top = float(face->glyph->bitmap_top);
        int w = int(bm.width), h = int(bm.rows);
        if (w == 0 || h == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) return out;
        int x = 0, y = 0;
        Texture* page = Reserve(w, h, x, y);
        if (!page) return out;
        std::vector<uint8_t>& alpha = *coverage.back();  // the page reserved from is the last
        for (int row = 0; row < h; ++row) {
            const unsigned char* src = bm.buffer + row * bm.pitch;
            std::copy(src, src + w, alpha.data() + size_t(y + row) * kPageSize + size_t(x));
        }
        ++page->version;
        out.texture = page;
        out.width = w;
        out.height = h;
        out.u0 = float(x) / kPageSize;
        out.v0 = float(y) / kPageSize;
        out.u1 = float(x + w) / kPageSize;
        out.v1 = float(y + h) / kPageSize;
        return out;
    }
};

FontAtlas::FontAtlas(const FontPaths& paths) : impl(std::make_unique<Impl>()) {
    impl->metrics.reserve(1024);
    impl->bitmaps.reserve(1024);
    if (FT_Init_FreeType(&impl->library) != 0) {
        std::fprintf(stderr, "velmora: the font library could not start; texts are not drawn\n");
        impl->library = nullptr;
        return;
    }
    const std::string* files[kFontCount] = {&paths.sans, &paths.sansBold, &paths.cjk, &paths.icons};
    bool wanted = false;
    for (int i = 0; i < kFontCount; ++i) {
        if (files[i]->empty()) continue;  // a face left out on purpose
        wanted = true;
        FT_Face face = nullptr;
        if (FT_New_Face(impl->library, files[i]->c_str(), 0, &face) != 0 || !FT_IS_SCALABLE(face)) {
            if (face) FT_Done_Face(face);
            std::fprintf(stderr, "velmora: cannot load font \"%s\"; texts use the other fonts\n",
                         files[i]->c_str());
            continue;
        }
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        impl->faces[i] = face;
    }
    if (wanted && !AnyFontLoaded())
        std::fprintf(stderr, "velmora: no font could be loaded; texts are not drawn\n");
}

FontAtlas::~FontAtlas() = default;

bool FontAtlas::AnyFontLoaded() const {
    return std::any_of(std::begin(impl->faces), std::end(impl->faces),
                       [](FT_Face f) { return f != nullptr; });
}

bool FontAtlas::IsLoaded(FontFace face) const {
    return impl->faces[kChains[int(face)][0]] != nullptr;
}

LineMetrics FontAtlas::GetLineMetrics(FontFace face) const {
    LineMetrics m;
    int slot = impl->Primary(face);
    if (slot < 0) return m;
    FT_Face f = impl->faces[slot];
    float em = float(f->units_per_EM);
    m.ascender = float(f->ascender) / em;
    m.descender = float(f->descender) / em;
    m.lineHeight = std::max(float(f->height) / em, m.ascender - m.descender);
    return m;
}

const GlyphMetrics& FontAtlas::Glyph(FontFace face, uint32_t codepoint) {
    uint64_t key = MetricsKey(face, codepoint);
    auto it = impl->metrics.find(key);
    if (it != impl->metrics.end()) return it->second;
    GlyphMetrics g;
    for (int slot : kChains[int(face)]) {
        FT_Face f = impl->faces[slot];
        if (!f) continue;
        FT_UInt index = FT_Get_Char_Index(f, codepoint);
        if (index == 0) continue;
        g.font = slot;
        g.glyph = index;
        break;
    }
    if (g.font < 0) {
        // Nobody has it: the main font's missing-glyph box, so the gap shows.
        g.font = impl->Primary(face);
        g.glyph = 0;
    }
    if (g.font >= 0) {
        FT_Face f = impl->faces[g.font];
        if (FT_Load_Glyph(f, g.glyph, FT_LOAD_NO_SCALE) == 0) {
            const float em = float(f->units_per_EM);
            const FT_Glyph_Metrics& m = f->glyph->metrics;
            g.advance = float(f->glyph->advance.x) / em;
            if (m.width > 0 && m.height > 0) {
                g.inkLeft = float(m.horiBearingX) / em;
                g.inkRight = float(m.horiBearingX + m.width) / em;
                g.inkTop = float(m.horiBearingY) / em;
                g.inkBottom = float(m.horiBearingY - m.height) / em;
            }
        }
    }
    return impl->metrics.emplace(key, g).first->second;
}

const GlyphBitmap& FontAtlas::Bitmap(const GlyphMetrics& glyph, int pixelSize) {
    if (glyph.font < 0 || pixelSize <= 0) return impl->empty;
    pixelSize = std::min(pixelSize, FontAtlas::kMaxPixelSize);
    uint64_t key = BitmapKey(glyph.font, glyph.glyph, pixelSize);
    auto it = impl->bitmaps.find(key);
    if (it != impl->bitmaps.end()) return it->second;
    return impl->bitmaps.emplace(key, impl->Render(glyph.font, glyph.glyph, pixelSize)).first->second;
}

const std::vector<std::unique_ptr<Texture>>& FontAtlas::GetPages() const {
    return impl->pages;
}

size_t FontAtlas::GlyphCount() const {
    return impl->bitmaps.size();
}

}  // namespace Engine::UI
