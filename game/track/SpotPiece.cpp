#include "game/track/SpotPiece.h"

#include "engine/core/GameObject.h"
#include "engine/core/Rendering.h"
#include "framework/helpers/NodeMisc.h"
#include "framework/node/Pool.h"
#include "framework/utils/Math.h"
#include "game/core/Controller.h"
#include "game/core/Elements.h"

namespace Korvo::Application {

void SpotPiece::OnCreate() {
    Element::OnCreate();
    AttachToTrack();
    UpdateTexture();
    coins.clear();
    Pool* coinPool = controller && controller->elements ? controller->elements->coin : nullptr;
    if (!coinPool) return;
    int p = Math::Random(0, 50);
    for (Engine::Transform* spot : poss) {
        if (!Math::Probably(p)) continue;
        Node* coin = coinPool->Create();
        Node_Misc::SetParent(coin, this, false);
        coin->GetTransform().SetLocalPosition(spot->GetLocalPosition());
        coin->GetTransform().SetLocalRotation(spot->GetLocalRotation());
        // Not entered in coins: a coin is a child of the piece, so it goes back to its pool with
        // the piece (passed, or the pools cleared). coins stays empty and OnDestroy finds none.
    }
}

void SpotPiece::OnDestroy() {
    for (Node* coin : coins) coin->Destroy(true);
    coins.clear();
    Element::OnDestroy();
}

void SpotPiece::UpdateTexture() {
    SetTexture(meshRender, PlateTexture("", ColorIndex() + 2002));
}

}  // namespace Korvo::Application
