#pragma once
// Keys and a pad press the buttons of the topmost page, as a tap on them would: its main button
// (space, enter, A), its back button (escape, B) and its pause switch (P, Start). A page still
// appearing or on its way out takes no key, and neither do the pages under it.
#include <vector>

#include "engine/core/InputEvent.h"
#include "framework/pages/Page.h"
#include "game/core/Entity.h"

namespace Korvo::Application {

class PageKeys : public Entity {
public:
    // Every page a key may reach, in drawing order: the last live one is on top.
    std::vector<Detail::Page*> pages;

    void Update() override;

    // The live page drawn over every other; null with none.
    Detail::Page* Top() const;
    // True while `page` is on top and settled, so a key reaches it.
    bool Reaches(const Detail::Page& page) const;

private:
    // A pad's button in the frame it went down.
    bool PadPressed(Engine::GamepadButton button, bool& wasHeld) const;
    bool padA = false, padB = false, padStart = false;
};

}  // namespace Korvo::Application
