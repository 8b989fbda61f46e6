#pragma once
// Turns the canvases of a scene into a DrawList, in hierarchy order (a child draws over its
// parent, a later sibling over an earlier one). Images are simple, nine-sliced or filled;
// canvas-group alphas multiply down their subtrees; a mask scissors its children to its
// rectangle (nested masks intersect). Pieces that overlap nothing drawn between them are
// grouped by texture and clip to save draw calls; what overlaps keeps its order, so the
// picture is that of hierarchy order. Everything is rebuilt each call into reused buffers.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/UI.h"
#include "engine/ui/Affine.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/ComponentKinds.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/TextLayout.h"

namespace Engine {
class Scene;
class Transform;
class RectTransform;
}  // namespace Engine

namespace Engine::UI {

class UIBuilder {
public:
    explicit UIBuilder(FontAtlas& atlas) : fonts(atlas) {
        texts.reserve(256);
        pruneTexts.reserve(256);  // the first prune of a screenful of texts would grow it mid-game
    }

    // Sizes the canvas roots for the layout's screen area, then fills `out` (cleared first).
    void Build(Scene& scene, const CanvasLayout& layout, DrawList& out);

    FontAtlas& GetFonts() const { return fonts; }
    // The layout a text element was last drawn with; null when it has not been drawn.
    const TextLayout* LayoutOf(const UIText& text) const;

private:
    struct Clip {
        bool active = false;
        Rect rect;
    };
    struct Vertex32 {
        uint8_t r, g, b, a;
    };
    // A run of triangles of one element with one texture and clip, before batching.
    struct Item {
        const Texture* texture = nullptr;
        bool clip = false;
        Rect clipRect;
        uint32_t firstIndex = 0, indexCount = 0;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;  // pixel bounds
        uint32_t depth = 0, key = 0, order = 0;
    };

    void Walk(const Transform& t, float alpha, Clip clip);
    void Batch();
    void DrawImage(const Image& image, Rect r, float alpha, const Clip& clip);
    void DrawText(const UIText& text, Rect r, float alpha, const Clip& clip);
    void DrawSliced(const Image& image, Rect r);
    void DrawFilled(const Image& image, Rect r);
    void DrawRadial(Rect r, float amount, int origin, bool clockwise);

    // Emission into the list under the current texture, clip, colour and transform.
    void Begin(const Texture* texture, const Clip& clip, Color color, float alpha);
    uint32_t AddVertex(Vector2 local, Vector2 uv);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    void AddQuad(Rect local, Vector2 uvMin, Vector2 uvMax);
    // Texture coordinates of a point given as a fraction of the sprite (y up).
    Vector2 SpriteUV(Vector2 fraction) const;

    // Each text keeps its layout, so a text that stays the same is not laid out again. Known by
    // address only: a new text at an old one's address still compares its inputs.
    struct CachedText {
        TextLayout layout;
        uint64_t lastUsed = 0;
    };
    void PruneTexts();

    FontAtlas& fonts;
    std::unordered_map<const UIText*, CachedText> texts;
    // Pruned entries with their layouts' storage, handed to the next new text instead of memory.
    std::vector<std::unordered_map<const UIText*, CachedText>::node_type> spareTexts;
    std::vector<const UIText*> pruneTexts;
    uint64_t builds = 0;
    ComponentKinds kinds;
    std::vector<Canvas*> canvases;
    DrawList* list = nullptr;
    Affine canvasToPixels;
    Affine current;
    const Texture* texture = nullptr;
    Clip clipState;
    bool newItem = true;
    std::vector<Item> items;
    std::vector<uint32_t> keys;  // first item of each distinct texture and clip
    std::vector<uint32_t> scratch;
    Vertex32 color{};
    Rect spriteUV{0, 0, 1, 1};  // u range and v range from bottom (y) to top (y + height)
};

}  // namespace Engine::UI
