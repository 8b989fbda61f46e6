#pragma once
// Data of the UI components on RectTransform objects: canvas, canvas group, image, text, mask,
// button. Coordinates are canvas units with the origin at the canvas centre and y up.
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

// Root of a UI tree, drawn over the world. The canvas scales a design size to the screen.
class Canvas : public Component {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;  // 0: match width
    int sortingOrder = 0;
    // Scale from canvas units to pixels and the canvas size for a screen, as the renderer uses it.
    float ScaleFor(Vector2 screenPixels) const;
    Vector2 SizeFor(Vector2 screenPixels) const { return screenPixels / ScaleFor(screenPixels); }
};

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // What the enabled groups on an object and above it leave of it: their alphas multiplied,
    // and whether all of them let it be used.
    static float AlphaOf(const GameObject& object);
    static bool InteractableOf(const GameObject& object);
};

// Base of what the UI draws; raycastTarget makes it take pointer input.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // A tint shared by several graphics, so one change recolours them all; none: white.
    std::shared_ptr<Material> material;
    Color DrawnColor() const { return material ? color * material->color : color; }
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    enum class Origin { Left = 0, Right = 1, Bottom = 2, Top = 3 };  // radial: Bottom, Right, Top, Left
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Sizes the object's rectangle to the sprite's pixel size.
    void SetNativeSize();
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontFace { Sans, SansBold, Icons };

class UIText : public Graphic {
public:
    UIText() { raycastTarget = false; }
    std::string text;
    FontFace font = FontFace::SansBold;
    int fontSize = 48;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1;
    bool wrap = true;
    bool bestFit = false;  // shrink to fit the rectangle
    int minSize = 10;
    // Drawn under the glyphs, offset `outlineWidth` canvas units all round, so the text reads
    // over any colour behind it; none while its alpha is 0.
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0;
};

// Clips the drawing of its children to its own rectangle (scrolled panels).
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

// The UI's own button: its interactable flag dims it and blocks pointer input.
class UIButton : public Component {
public:
    bool interactable = true;
};

}  // namespace Engine
