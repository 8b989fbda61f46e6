#pragma once
// Checks the interface's texts as they are laid out: for every text on an active object of a
// canvas, faded out or not, whether its glyphs leave its rectangle, whether a word had to be
// broken, and which characters no loaded font has. Meant for tests that walk every screen in
// every language; it allocates freely.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Affine.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/TextLayout.h"

namespace Engine {
class Scene;
class Transform;
class UIText;
}  // namespace Engine

namespace Engine::UI {

class CanvasLayout;

class TextCheck {
public:
    struct Report {
        const UIText* text = nullptr;
        std::string path;  // object names from the canvas down, "/" between
        std::string content;
        Rect rect;  // the element's rectangle, local units
        Rect ink;   // bounds of the drawn glyphs, local units
        int fontSize = 0, usedSize = 0;
        bool overflows = false;  // ink leaves the rectangle by more than a drawable pixel
        bool brokeWord = false;
        std::vector<uint32_t> missing;  // characters no loaded font has, each once
        bool Fine() const { return !overflows && missing.empty(); }
        // One line for a failure message.
        std::string Describe() const;
    };

    explicit TextCheck(FontAtlas& atlas) : fonts(atlas) {}
    // Every text of the scene's canvases as the layout sizes them.
    std::vector<Report> Run(Scene& scene, const CanvasLayout& layout);
    // Only the reports that are not fine.
    std::vector<Report> Problems(Scene& scene, const CanvasLayout& layout);

private:
    void Walk(const Transform& t, const std::string& path, float canvasScale);

    FontAtlas& fonts;
    TextLayout layout;
    std::vector<uint32_t> codepoints;
    std::vector<Report> reports;
    Affine worldToPixels;  // of the canvas being walked
};

}  // namespace Engine::UI
