#include "engine/ui/UIBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasOrder.h"

namespace Engine::UI {

namespace {

uint8_t ToByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

template <class A, class B>
bool SameKey(const A& x, const B& y) {
    return x.texture == y.texture && x.clip == y.clip && (!x.clip || x.clipRect == y.clipRect);
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// The rectangle shrunk to the sprite's aspect, kept in place about the pivot.
Rect PreserveAspect(Rect r, Vector2 spriteSize, Vector2 pivot) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = spriteSize.x / spriteSize.y;
    if (r.width / r.height > spriteRatio) {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

// Where a ray from the centre of the square [-1, 1]^2 at `angle` (radians) leaves it.
Vector2 SquareEdge(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

}  // namespace

void UIBuilder::Build(Scene& scene, const CanvasLayout& layout, DrawList& out) {
    if (++builds % 120 == 0) PruneTexts();
    out.Clear();
    items.clear();
    list = &out;
    layout.Apply(scene);
    CollectCanvases(scene, canvases);
    for (Canvas* canvas : canvases) {
        const RectTransform* root = canvas->GetGameObject().GetRectTransform();
        canvasToPixels = layout.MappingFor(*canvas).ToPixelsAffine() * Affine::From(root->GetWorldToLocal());
        Walk(*root, 1.0f, {});
    }
    Batch();
    list = nullptr;
}

// Every piece must draw after the earlier pieces it overlaps; pieces that overlap nothing in
// between may move together, so a texture or clip change costs a draw call only where the
// picture needs one. A piece's depth is the number of such changes below it; drawing by
// depth, then by key, then in hierarchy order gives the same picture with fewer commands.
void UIBuilder::Batch() {
    keys.clear();
    const size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
        Item& item = items[i];
        item.order = uint32_t(i);
        item.key = 0;
        while (item.key < keys.size() && !SameKey(items[keys[item.key]], item)) ++item.key;
        if (item.key == keys.size()) keys.push_back(uint32_t(i));
        item.depth = 0;
        for (size_t j = 0; j < i; ++j) {
            const Item& below = items[j];
            if (below.x0 < item.x1 && item.x0 < below.x1 && below.y0 < item.y1 && item.y0 < below.y1)
                item.depth = std::max(item.depth, below.depth + (below.key == item.key ? 0u : 1u));
        }
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        if (a.key != b.key) return a.key < b.key;
        return a.order < b.order;
    });
    scratch.clear();
    auto& commands = list->commands;
    for (const Item& item : items) {
        if (commands.empty() || !SameKey(commands.back(), item))
            commands.push_back({item.texture, uint32_t(scratch.size()), 0, item.clip, item.clipRect});
        scratch.insert(scratch.end(), list->indices.begin() + item.firstIndex,
                       list->indices.begin() + item.firstIndex + item.indexCount);
        commands.back().indexCount += item.indexCount;
    }
    list->indices.swap(scratch);
}

void UIBuilder::Walk(const Transform& t, float alpha, Clip clip) {
    const GameObject& object = t.GetGameObject();
    if (!object.ActiveInHierarchy()) return;
    const auto& components = object.GetAllComponents();
    const Mask* mask = nullptr;
    for (const auto& c : components) {
        if (!c->IsEnabled()) continue;
        uint8_t kind = kinds.Of(*c);
        if (kind & kKindCanvasGroup) alpha *= static_cast<const CanvasGroup&>(*c).alpha;
        if (kind & kKindMask) mask = static_cast<const Mask*>(c.get());
    }
    if (alpha <= 0) return;  // nothing below can show

    const RectTransform* rt = object.GetRectTransform();
    Clip inner = clip;
    if (rt) {
        current = canvasToPixels * Affine::From(t.GetLocalToWorld());
        Rect r = rt->GetRect();
        if (!mask || mask->showMaskGraphic) {
            for (const auto& c : components) {
                if (!c->IsEnabled()) continue;
                uint8_t kind = kinds.Of(*c);
                if (kind & kKindImage)
                    DrawImage(static_cast<const Image&>(*c), r, alpha, clip);
                else if (kind & kKindText)
                    DrawText(static_cast<const UIText&>(*c), r, alpha, clip);
            }
        }
        if (mask) {
            Rect bounds = current.Bounds(r);
            inner.rect = clip.active ? Intersect(clip.rect, bounds) : bounds;
            inner.active = true;
            if (inner.rect.width <= 0 || inner.rect.height <= 0) return;
        }
    }
    for (const Transform* child : t.GetChildren()) Walk(*child, alpha, inner);
}

void UIBuilder::Begin(const Texture* tex, const Clip& clip, Color c, float alpha) {
    newItem = true;
    texture = tex;
    clipState = clip;
    color = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * alpha)};
}

uint32_t UIBuilder::AddVertex(Vector2 local, Vector2 uv) {
    Vector2 p = current.Apply(local);
    list->vertices.push_back({p.x, p.y, uv.x, uv.y, color.r, color.g, color.b, color.a});
    return uint32_t(list->vertices.size() - 1);
}

void UIBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    Item key{texture, clipState.active, clipState.active ? clipState.rect : Rect{}};
    if (newItem || items.empty() || !SameKey(items.back(), key)) {
        key.firstIndex = uint32_t(list->indices.size());
        items.push_back(key);
        newItem = false;
    }
    Item& item = items.back();
    for (uint32_t i : {a, b, c}) {
        const Vertex& v = list->vertices[i];
        item.x0 = std::min(item.x0, v.x);
        item.y0 = std::min(item.y0, v.y);
        item.x1 = std::max(item.x1, v.x);
        item.y1 = std::max(item.y1, v.y);
        list->indices.push_back(i);
    }
    item.indexCount += 3;
}

void UIBuilder::AddQuad(Rect r, Vector2 uvMin, Vector2 uvMax) {
    if (r.width == 0 || r.height == 0) return;
    uint32_t a = AddVertex(r.Min(), uvMin);
    uint32_t b = AddVertex({r.x + r.width, r.y}, {uvMax.x, uvMin.y});
    uint32_t c = AddVertex(r.Max(), uvMax);
    uint32_t d = AddVertex({r.x, r.y + r.height}, {uvMin.x, uvMax.y});
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

Vector2 UIBuilder::SpriteUV(Vector2 f) const {
    return {spriteUV.x + f.x * spriteUV.width, spriteUV.y + f.y * spriteUV.height};
}

void UIBuilder::DrawImage(const Image& image, Rect r, float alpha, const Clip& clip) {
    const Color tint = image.DrawnColor();
    if (tint.a * alpha <= 0 || r.width == 0 || r.height == 0) return;
    if (clip.active && !Overlaps(clip.rect, current.Bounds(r))) return;
    const Sprite* sprite = image.sprite.get();
    const Texture* tex = sprite ? sprite->texture.get() : nullptr;
    spriteUV = {0, 0, 1, 1};
    if (tex && tex->width > 0 && tex->height > 0) {
        // Sprite rectangles count rows from the bottom; texture rows start at the top.
        float w = float(tex->width), h = float(tex->height);
        spriteUV = {sprite->rect.x / w, 1 - sprite->rect.y / h, sprite->rect.width / w,
                    -sprite->rect.height / h};
    } else {
        tex = nullptr;
    }
    Begin(tex, clip, tint, alpha);
    if (sprite && image.preserveAspect && image.type != Image::Type::Sliced)
        r = PreserveAspect(r, sprite->Size(), image.GetGameObject().GetRectTransform()->GetPivot());

    switch (image.type) {
        case Image::Type::Sliced:
            DrawSliced(image, r);
            break;
        case Image::Type::Filled:
            DrawFilled(image, r);
            break;
        case Image::Type::Simple:
            AddQuad(r, SpriteUV({0, 0}), SpriteUV({1, 1}));
            break;
    }
}

void UIBuilder::DrawSliced(const Image& image, Rect r) {
    const Sprite* sprite = image.sprite.get();
    Vector4 border = sprite ? sprite->border : Vector4{};
    if (!sprite || (border.x <= 0 && border.y <= 0 && border.z <= 0 && border.w <= 0) ||
        sprite->rect.width <= 0 || sprite->rect.height <= 0) {
        AddQuad(r, SpriteUV({0, 0}), SpriteUV({1, 1}));
        return;
    }
    // Borders keep their size (one canvas unit per pixel at 100 pixels per unit); when the
    // rectangle is smaller than both borders together, they shrink in proportion.
    float unit = sprite->pixelsPerUnit > 0 ? 100.0f / sprite->pixelsPerUnit : 1.0f;
    float left = border.x * unit, bottom = border.y * unit, right = border.z * unit, top = border.w * unit;
    float w = std::fabs(r.width), h = std::fabs(r.height);
    if (left + right > w && left + right > 0) {
        float k = w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > h && bottom + top > 0) {
        float k = h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const float fx[4] = {0, border.x / sprite->rect.width, 1 - border.z / sprite->rect.width, 1};
    const float fy[4] = {0, border.y / sprite->rect.height, 1 - border.w / sprite->rect.height, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            AddQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, SpriteUV({fx[i], fy[j]}),
                    SpriteUV({fx[i + 1], fy[j + 1]}));
}

void UIBuilder::DrawFilled(const Image& image, Rect r) {
    // A NaN amount passes through clamp and would reach the vertices; it draws nothing.
    if (!(image.fillAmount > 0)) return;
    float amount = std::min(image.fillAmount, 1.0f);
    // Horizontal and vertical fills start from the near side (left, bottom) for an even origin
    // and from the far side (right, top) for an odd one.
    bool far = (image.fillOrigin & 1) != 0;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal: {
            float f0 = far ? 1 - amount : 0, f1 = far ? 1 : amount;
            AddQuad({r.x + r.width * f0, r.y, r.width * (f1 - f0), r.height}, SpriteUV({f0, 0}),
                    SpriteUV({f1, 1}));
            break;
        }
        case Image::FillMethod::Vertical: {
            float f0 = far ? 1 - amount : 0, f1 = far ? 1 : amount;
            AddQuad({r.x, r.y + r.height * f0, r.width, r.height * (f1 - f0)}, SpriteUV({0, f0}),
                    SpriteUV({1, f1}));
            break;
        }
        case Image::FillMethod::Radial360:
            if (amount >= 1)
                AddQuad(r, SpriteUV({0, 0}), SpriteUV({1, 1}));
            else
                DrawRadial(r, amount, image.fillOrigin, image.fillClockwise);
            break;
    }
}

// A fan from the centre over the swept part of the rectangle, computed in the unit square so a
// quarter of the amount is always a quarter of the rectangle, whatever its aspect.
void UIBuilder::DrawRadial(Rect r, float amount, int origin, bool clockwise) {
    static constexpr float kStart[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};  // bottom, right, top, left
    const float start = kStart[((origin % 4) + 4) % 4];
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2 * kPi;

    auto toLocal = [&](Vector2 n) {
        Vector2 f{(n.x + 1) * 0.5f, (n.y + 1) * 0.5f};
        return std::pair{Vector2{r.x + f.x * r.width, r.y + f.y * r.height}, SpriteUV(f)};
    };
    auto add = [&](Vector2 n) {
        auto [p, uv] = toLocal(n);
        return AddVertex(p, uv);
    };

    // Corners strictly inside the sweep, in sweep order.
    float along[4];
    int count = 0;
    for (int k = 0; k < 4; ++k) {
        float corner = 0.25f * kPi + 0.5f * kPi * float(k);
        float d = std::fmod(dir * (corner - start) + 4 * kPi, 2 * kPi);
        if (d > 1e-5f && d < sweep - 1e-5f) {
            int i = count++;
            while (i > 0 && along[i - 1] > d) {
                along[i] = along[i - 1];
                --i;
            }
            along[i] = d;
        }
    }
    uint32_t centre = add({0, 0});
    uint32_t prev = add(SquareEdge(start));
    for (int i = 0; i < count; ++i) {
        float a = start + dir * along[i];
        uint32_t next = add({std::cos(a) > 0 ? 1.0f : -1.0f, std::sin(a) > 0 ? 1.0f : -1.0f});
        AddTriangle(centre, prev, next);
        prev = next;
    }
    uint32_t last = add(SquareEdge(start + dir * sweep));
    AddTriangle(centre, prev, last);
}

const TextLayout* UIBuilder::LayoutOf(const UIText& label) const {
    auto it = texts.find(&label);
    return it == texts.end() ? nullptr : &it->second.layout;
}

void UIBuilder::PruneTexts() {
    // Texts not drawn for ten seconds or so give their layouts back.
    constexpr uint64_t kUnusedBuilds = 600;
    pruneTexts.clear();
    for (const auto& [key, cached] : texts)
        if (builds - cached.lastUsed > kUnusedBuilds) pruneTexts.push_back(key);
    for (const UIText* key : pruneTexts) spareTexts.push_back(texts.extract(key));
}

void UIBuilder::DrawText(const UIText& label, Rect r, float alpha, const Clip& clip) {
    const Color tint = label.DrawnColor();
    if (label.text.empty() || tint.a * alpha <= 0) return;
    float density = std::sqrt(std::fabs(current.a * current.d - current.b * current.c));
    auto found = texts.find(&label);
    if (found == texts.end()) {
        if (spareTexts.empty()) {
            found = texts.emplace(&label, CachedText{}).first;
        } else {
            // Its old inputs stay until compared, so the text is laid out afresh.
            auto node = std::move(spareTexts.back());
            spareTexts.pop_back();
            node.key() = &label;
            found = texts.insert(std::move(node)).position;
        }
    }
    CachedText& cached = found->second;
    cached.lastUsed = builds;
    TextLayout& text = cached.layout;
    text.Layout(fonts, label.text, TextStyle::Of(label), r, density);
    auto glyphs = [&](Vector2 offset) {
        for (const GlyphQuad& q : text.Quads()) {
            const GlyphBitmap& bm = *q.bitmap;
            texture = bm.texture;  // glyphs may sit on different atlas pages
            // The glyph's top row (v0) sits at the top of its rectangle.
            AddQuad({q.rect.x + offset.x, q.rect.y + offset.y, q.rect.width, q.rect.height}, {bm.u0, bm.v1},
                    {bm.u1, bm.v0});
        }
    };
    if (label.outline.a > 0 && label.outlineWidth > 0) {
        // Eight copies round the glyphs, under them: an outline without a shader of its own.
        const float w = label.outlineWidth, d = w * 0.7071f;
        Color edge = label.outline;
        edge.a *= tint.a;
        Begin(nullptr, clip, edge, alpha);
        for (Vector2 offset : {Vector2{w, 0}, Vector2{-w, 0}, Vector2{0, w}, Vector2{0, -w}, Vector2{d, d},
                               Vector2{-d, d}, Vector2{d, -d}, Vector2{-d, -d}})
            glyphs(offset);
    }
    Begin(nullptr, clip, tint, alpha);
    glyphs({0, 0});
}

}  // namespace Engine::UI
