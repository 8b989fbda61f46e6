#include "game/scene/PageKeysWiring.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/Controller.h"
#include "game/core/PageKeys.h"
#include "game/core/VirtualPointer.h"
#include "game/rewards/Promotion.h"
#include "game/rewards/Wheel.h"
#include "game/scene/GameScene.h"
#include "game/screens/CaptureScreen.h"
#include "game/screens/CurrencyMission.h"
#include "game/screens/CurrencyPresent.h"
#include "game/screens/CurrencyPromotion.h"
#include "game/screens/Finish.h"
#include "game/screens/Game.h"
#include "game/screens/Menu.h"
#include "game/screens/More.h"
#include "game/screens/Pause.h"
#include "game/screens/Process.h"
#include "game/screens/Ready.h"
#include "game/screens/Revive.h"
#include "game/store/StoreScreen.h"
#include "game/store/UnlockIndex.h"
#include "game/store/UnlockNewBall.h"
#include "game/store/UnlockRandom.h"

namespace Korvo::Application::Scene {

// The store is listed over the screens that open it, which it replaces.
void BuildPageKeys(Engine::Scene& scene, Engine::Transform* top, Controller& controller, GameScene& g) {
    auto& keys = scene.CreateObject("PageKeys", top).AddComponent<PageKeys>();
    keys.autocreate = true;
    keys.controller = &controller;
    auto& s = controller.screens;
    auto& p = controller.popups;
    keys.pages = {s.game,
                  s.ready,
                  s.menu,
                  s.revive,
                  s.finish,
                  s.store,
                  p.pause,
                  s.more,
                  g.capture,
                  s.wheel,
                  p.unlock.newBall,
                  p.unlock.random,
                  p.unlock.index,
                  p.process,
                  s.promotion,
                  p.currency.present,
                  p.currency.promotion,
                  p.currency.mission};
    Screens::Menu* menu = s.menu;
    PageKeys* k = &keys;
    g.virtualPointer->confirm = [menu, k] {
        if (k->Reaches(*menu)) menu->OnStartTap();
    };
    g.pageKeys = &keys;
}

}  // namespace Korvo::Application::Scene
