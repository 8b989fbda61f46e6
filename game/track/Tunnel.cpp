#include "game/track/Tunnel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"
#include "framework/utils/Math.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"

namespace Korvo::Application {

void Tunnel::OnCreate() {
    Element::OnCreate();
    AttachToTrack();
    UpdateTexture();
    int a = Math::Random(0, 50);
    int level = controller && controller->counter ? controller->counter->values.level : 1;
    int v = level < 4 ? 0 : a + Math::Min(3 * level, 50);
    if (v >= 86) {
        if (left) left->SetActive(true);
        if (right) right->SetActive(true);
        bool c = Math::Probably(50);
        int d = Math::Random(5, 20);
        Engine::GameObject* first = c ? right : left;
        Engine::GameObject* second = c ? left : right;
        PlaceWall(first, float(-10 - d), float(d - 5));
        int e = Math::Random(0, 10);
        PlaceWall(second, float(-10 - d - (e + 25)), float(d - 5 + (e + 25)));
    } else if (v >= 46) {
        bool c = Math::Probably(50);
        if (left) left->SetActive(c);
        if (right) right->SetActive(!c);
        int d = Math::Random(10, 40);
        PlaceWall(c ? left : right, float(-15 - d), float(d));
    } else {
        if (left) left->SetActive(false);
        if (right) right->SetActive(false);
    }
}

void Tunnel::PlaceWall(Engine::GameObject* wall, float y, float z) {
    if (!wall) return;
    Engine::Transform& t = wall->GetTransform();
    t.SetLocalPosition({t.GetLocalPosition().x, y, z});
}

void Tunnel::UpdateTexture() {
    auto texture = PlateTexture("", ColorIndex() + 2002);
    SetTexture(topRender, texture);
    SetTexture(roadRender, texture);
}

}  // namespace Korvo::Application
