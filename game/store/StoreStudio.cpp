#include "game/store/StoreStudio.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/AssetCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Rendering.h"
#include "engine/core/UI.h"
#include "engine/tween/Types.h"
#include "framework/helpers/NodeMisc.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"

namespace Korvo::Application {

void StoreStudio::Paint(Korvo::Node* view, std::shared_ptr<Engine::Sprite> sprite) {
    if (Engine::Image* image = view ? view->GetGameObject().GetComponent<Engine::Image>() : nullptr)
        image->sprite = std::move(sprite);
}

void StoreStudio::Paint(Korvo::Node* view, std::string_view path) {
    Paint(view, Engine::AssetCache::Sprite(path));
}

int StoreStudio::Take(Korvo::Node* view) {
    if (next >= int(slots.size())) return -1;
    Slot& s = slots[size_t(next)];
    s.view = view;
    Paint(view, s.sprite);
    return next++;
}

void StoreStudio::SetBall(int slot, int index) {
    if (slot < 0 || slot >= int(slots.size())) return;
    Slot& s = slots[size_t(slot)];
    if (s.index != index) {
        s.index = index;
        s.dirty = true;
        if (s.model) Node_Misc::SetTexture(s.model, "Balls/" + std::to_string(index));
    }
    const bool rabbit = index == kTuziBall;
    if (s.mesh) s.mesh->SetEnabled(!rabbit);
    if (!tuzi) return;
    if (rabbit && tuziSlot != slot && s.model) {
        // The one rabbit goes where it is shown now.
        Node_Misc::SetParent(tuzi, s.model, false);
        // Smaller and lower than the ball: its head and ears stand above it.
        tuzi->GetTransform().SetLocalPosition({0, -0.18f, 0});
        tuzi->GetTransform().SetLocalEulerAngles({0, 0, 0});
        tuzi->GetTransform().SetLocalScale({0.72f, 0.72f, 0.72f});
        tuzi->Create(true);
        tuziSlot = slot;
        s.dirty = true;
    } else if (!rabbit && tuziSlot == slot) {
        tuzi->Destroy(true);
        tuziSlot = -1;
    }
}

void StoreStudio::Spin(int slot, bool on) {
    if (slot < 0 || slot >= int(slots.size())) return;
    Slot& s = slots[size_t(slot)];
    if (!s.model || s.spinning == on) return;
    s.spinning = on;
    s.dirty = true;
    s.model->StopTweens(false);
    if (!on) return;
    Tweener_Rotate::RotateBy(s.model, 3, 0, -100, 0).SetEase(Engine::Tween::Ease::Linear);
    Tweener_Misc::Loops(s.model, Engine::Tween::LoopType::Incremental);
    s.model->Sequence();
}

void StoreStudio::Refresh() {
    for (Slot& s : slots) s.dirty = true;
}

void StoreStudio::SetLive(bool on) {
    pages = on ? pages + 1 : std::max(pages - 1, 0);
    if (on) Refresh();
    if (camera && pages == 0) camera->SetEnabled(false);
}

bool StoreStudio::Wanted(const Slot& s) const {
    if (!s.view || !s.view->states.create || !s.view->GetGameObject().ActiveInHierarchy()) return false;
    return s.spinning || s.dirty;
}

void StoreStudio::Shoot(Slot& s) {
    const Engine::Vector3 at = s.model->GetTransform().GetPosition();
    Engine::Transform& eye = camera->GetTransform();
    eye.SetPosition({at.x, at.y + kHeight, at.z - kDistance});
    eye.SetEulerAngles({std::atan2(kHeight, kDistance) * Engine::kRad2Deg, 0, 0});
    camera->targetTexture = s.texture;
    camera->Render();
    s.dirty = false;
    ++shots;
}

void StoreStudio::LateUpdate() {
    shots = 0;
    if (!camera || pages == 0 || slots.empty()) return;
    // The turning balls in turn, a few times a second; the others once after each change.
    ++frame;
    for (int i = 0; i < int(slots.size()); ++i) {
        Slot& s = slots[size_t(i)];
        if (shots < kShotsPerFrame && s.spinning && Wanted(s) && (s.dirty || (frame + i) % kSpinEvery == 0))
            Shoot(s);
    }
    const int n = int(slots.size());
    for (int i = 0; i < n && shots < kShotsPerFrame; ++i) {
        Slot& s = slots[size_t(i)];
        if (!s.spinning && Wanted(s)) Shoot(s);
    }
    // The camera draws only when it has pictures to take.
    camera->SetEnabled(shots > 0);
}

}  // namespace Korvo::Application
