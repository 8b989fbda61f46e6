#include "engine/ui/TextCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/UI.h"
#include "engine/ui/Affine.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/CanvasOrder.h"

namespace Engine::UI {

namespace {

bool TakesNoGlyph(uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == ' ' || cp == 0x3000;
}

}  // namespace

std::string TextCheck::Report::Describe() const {
    std::string s = path + " \"" + content + "\":";
    char buf[160];
    if (overflows) {
        std::snprintf(buf, sizeof buf,
                      " glyphs span %.1f x %.1f at (%.1f, %.1f) in a box of %.1f x %.1f at (%.1f, %.1f), "
                      "size %d of %d;",
                      ink.width, ink.height, ink.x, ink.y, rect.width, rect.height, rect.x, rect.y, usedSize,
                      fontSize);
        s += buf;
    }
    if (!missing.empty()) {
        s += " no font has";
        for (uint32_t cp : missing) {
            std::snprintf(buf, sizeof buf, " U+%04X", unsigned(cp));
            s += buf;
        }
        s += ";";
    }
    if (brokeWord) s += " a word is broken;";
    return s;
}

std::vector<TextCheck::Report> TextCheck::Run(Scene& scene, const CanvasLayout& canvasLayout) {
    reports.clear();
    canvasLayout.Apply(scene);
    std::vector<Canvas*> canvases;
    CollectCanvases(scene, canvases);
    for (Canvas* canvas : canvases) {
        const Transform& root = canvas->GetTransform();
        float scale = canvasLayout.ScaleFor(*canvas);
        worldToPixels = Affine::ScaleTranslate(scale, {}) * Affine::From(root.GetWorldToLocal());
        Walk(root, root.GetGameObject().GetName(), scale);
    }
    return reports;
}

std::vector<TextCheck::Report> TextCheck::Problems(Scene& scene, const CanvasLayout& canvasLayout) {
    std::vector<Report> all = Run(scene, canvasLayout);
    all.erase(std::remove_if(all.begin(), all.end(), [](const Report& r) { return r.Fine(); }), all.end());
    return all;
}

void TextCheck::Walk(const Transform& t, const std::string& path, float canvasScale) {
    const GameObject& object = t.GetGameObject();
    if (!object.ActiveInHierarchy()) return;
    const RectTransform* rt = object.GetRectTransform();
    for (const auto& c : object.GetAllComponents()) {
        const auto* label = dynamic_cast<const UIText*>(c.get());
        if (!label || !c->IsEnabled() || label->text.empty() || !rt) continue;
        Report r;
        r.text = label;
        r.path = path;
        r.content = label->text;
        r.rect = rt->GetRect();
        r.fontSize = label->fontSize;
        // Drawable pixels per local unit at rest; an element scaled to nothing for its entrance
        // is checked as it will stand.
        Affine toPixels = worldToPixels * Affine::From(t.GetLocalToWorld());
        float density = std::sqrt(std::fabs(toPixels.a * toPixels.d - toPixels.b * toPixels.c));
        if (!(density > canvasScale * 0.05f)) density = canvasScale;
        layout.Layout(fonts, label->text, TextStyle::Of(*label), r.rect, density);
        r.usedSize = layout.UsedFontSize();
        r.brokeWord = layout.BrokeAWord();
        const auto& quads = layout.Quads();
        if (!quads.empty()) {
            float x0 = quads[0].rect.x, y0 = quads[0].rect.y;
            float x1 = x0 + quads[0].rect.width, y1 = y0 + quads[0].rect.height;
            for (const GlyphQuad& q : quads) {
                x0 = std::min(x0, q.rect.x);
                y0 = std::min(y0, q.rect.y);
                x1 = std::max(x1, q.rect.x + q.rect.width);
                y1 = std::max(y1, q.rect.y + q.rect.height);
            }
            r.ink = {x0, y0, x1 - x0, y1 - y0};
            const float slack = 1.0f / density;  // glyph bitmaps snap to whole pixels
            r.overflows = x0 < r.rect.x - slack || y0 < r.rect.y - slack ||
                          x1 > r.rect.x + r.rect.width + slack || y1 > r.rect.y + r.rect.height + slack;
        }
        TextLayout::DecodeUtf8(label->text, codepoints);
        for (uint32_t cp : codepoints) {
            if (TakesNoGlyph(cp) || !fonts.Glyph(label->font, cp).Missing()) continue;
            if (std::find(r.missing.begin(), r.missing.end(), cp) == r.missing.end()) r.missing.push_back(cp);
        }
        reports.push_back(std::move(r));
    }
    for (const Transform* child : t.GetChildren())
        Walk(*child, path + "/" + child->GetGameObject().GetName(), canvasScale);
}

}  // namespace Engine::UI
