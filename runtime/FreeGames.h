#pragma once
// The desktop's phone side learns the games the cross-promotion list advertises: the rewarded
// video's card shows them in turn and the application links open their own pages.
#include <vector>

#include "game/core/Controller.h"
#include "game/rewards/ConApplications.h"
#include "runtime/Runtime.h"

namespace App {

inline void OfferFreeGames(Runtime& runtime, const Korvo::Application::Controller& controller) {
    const auto* list = controller.controllers.applications;
    auto* phone = runtime.GetPhone();
    if (!list || !phone) return;
    std::vector<Korvo::Application::Android::DesktopOverlay::FreeGame> games;
    games.reserve(list->structure.applications.size());
    for (const auto& a : list->structure.applications) games.push_back({a.id, a.name, a.bundle, a.page});
    phone->SetFreeGames(std::move(games));
}

}  // namespace App
