#pragma once
// Where the canvases sit on the screen. Every canvas root is sized from the screen area
// (matching width: 1080 wide, as tall as the screen's aspect makes it) and its units, origin at
// the canvas centre and y up, map to drawable pixels with the origin at the bottom left.
#include "engine/core/Math.h"
#include "engine/core/UI.h"
#include "engine/ui/Affine.h"

namespace Engine {
class Scene;
}

namespace Engine::UI {

// Canvas units of one canvas root (its local space) to drawable pixels.
struct CanvasMapping {
    float scale = 1;  // pixels per canvas unit
    Vector2 origin;   // pixel position of the root's local origin
    Vector2 ToPixels(Vector2 canvas) const { return origin + canvas * scale; }
    Vector2 ToCanvas(Vector2 pixels) const { return (pixels - origin) / scale; }
    Affine ToPixelsAffine() const { return Affine::ScaleTranslate(scale, origin); }
};

class CanvasLayout {
public:
    // The drawable pixels the canvases cover: the whole drawable, or the game's rectangle
    // when the picture is pillarboxed.
    void SetScreenArea(Rect pixels) { area = pixels; }
    void SetScreenSize(Vector2 pixels) { area = {0, 0, pixels.x, pixels.y}; }
    Rect GetScreenArea() const { return area; }

    // Sizes the root of every canvas for the area; roots already at the size are left alone.
    void Apply(Scene& scene) const;
    void Apply(Canvas& canvas) const;

    float ScaleFor(const Canvas& canvas) const { return canvas.ScaleFor(area.Size()); }
    Vector2 CanvasSizeFor(const Canvas& canvas) const { return canvas.SizeFor(area.Size()); }
    CanvasMapping MappingFor(const Canvas& canvas) const;

    // Through a canvas of the default design (1080 x 1920, match width) centred on the area.
    Vector2 ScreenToCanvas(Vector2 pixels) const;
    Vector2 CanvasToScreen(Vector2 canvas) const;
    Vector2 ScreenToCanvas(Vector2 pixels, const Canvas& canvas) const {
        return MappingFor(canvas).ToCanvas(pixels);
    }

private:
    Rect area{0, 0, 1080, 1920};
};

}  // namespace Engine::UI
