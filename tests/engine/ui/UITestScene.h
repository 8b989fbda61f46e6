#pragma once
// The test world with one canvas laid out for its screen, and helpers to place elements and
// read the draw list back as triangles.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/UI.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/DrawList.h"
#include "tests/support/World.h"

namespace Engine::UI::Testing {

inline Support::WorldOptions ScreenOf(Vector2 size) {
    Support::WorldOptions o;
    o.screen = size;
    return o;
}

struct UIScene : Support::World {
    GameObject* canvas = nullptr;

    explicit UIScene(Vector2 screen = {540, 960}) : World(ScreenOf(screen)) { canvas = &Canvas(); }

    // A centred element at `position` of `size` under `parent` (the canvas when null).
    GameObject& Element(const std::string& name, Vector2 position, Vector2 size,
                        GameObject* parent = nullptr) {
        GameObject& o = scene.CreateUIObject(name, &(parent ? parent : canvas)->GetTransform());
        RectTransform& rt = *o.GetRectTransform();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return o;
    }

    Image& ImageAt(const std::string& name, Vector2 position, Vector2 size, GameObject* parent = nullptr,
                   Color color = Color::White()) {
        Image& image = Element(name, position, size, parent).AddComponent<Image>();
        image.color = color;
        return image;
    }
};

inline std::shared_ptr<Sprite> MakeSprite(int w, int h, Vector4 border = {}) {
    auto tex = std::make_shared<Texture>();
    tex->name = "test";
    tex->width = w;
    tex->height = h;
    tex->rgba.assign(size_t(w) * size_t(h) * 4, 255);
    auto sprite = Sprite::FromTexture(tex);
    sprite->border = border;
    return sprite;
}

struct Triangle {
    Vertex v[3];
    float Area() const {
        return 0.5f *
               std::fabs((v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y));
    }
    Vector2 Centroid() const { return {(v[0].x + v[1].x + v[2].x) / 3, (v[0].y + v[1].y + v[2].y) / 3}; }
};

inline std::vector<Triangle> Triangles(const DrawList& list) {
    std::vector<Triangle> out;
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3)
        out.push_back({{list.vertices[list.indices[i]], list.vertices[list.indices[i + 1]],
                        list.vertices[list.indices[i + 2]]}});
    return out;
}

inline float CoveredArea(const DrawList& list) {
    float a = 0;
    for (const Triangle& t : Triangles(list)) a += t.Area();
    return a;
}

inline Rect VertexBounds(const DrawList& list) {
    if (list.vertices.empty()) return {};
    float x0 = list.vertices[0].x, y0 = list.vertices[0].y, x1 = x0, y1 = y0;
    for (const Vertex& v : list.vertices) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace Engine::UI::Testing
