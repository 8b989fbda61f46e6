#pragma once
// The UI's per-frame drawing in one place for the application: fonts, the canvas layout for
// the current screen, and the draw list rebuilt each display frame for the renderer.
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/UIBuilder.h"

namespace Engine::UI {

class UISystem {
public:
    explicit UISystem(const FontPaths& paths = {}) : fonts(paths), builder(fonts) {}

    // The drawable pixels the canvases cover (the game rectangle when pillarboxed).
    void SetScreenArea(Rect pixels) { layout.SetScreenArea(pixels); }
    const CanvasLayout& GetLayout() const { return layout; }
    FontAtlas& GetFonts() { return fonts; }

    const DrawList& Build(Scene& scene) {
        builder.Build(scene, layout, list);
        return list;
    }
    const DrawList& GetDrawList() const { return list; }

private:
    FontAtlas fonts;
    CanvasLayout layout;
    UIBuilder builder;
    DrawList list;
};

}  // namespace Engine::UI
