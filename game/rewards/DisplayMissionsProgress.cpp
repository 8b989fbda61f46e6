#include "game/rewards/DisplayMissionsProgress.h"

#include "engine/tween/Types.h"
#include "framework/helpers/NodeProgress.h"
#include "framework/helpers/TweenAppend.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/pages/Text.h"
#include "game/core/ConMissions.h"
#include "game/core/Controller.h"

namespace Korvo::Application {

using Engine::Tween::Ease;

void DisplayMissionsProgress::OnCreate() {
    Entity::OnCreate();
    Mission* m = controller && controller->controllers.mission
                     ? controller->controllers.mission->GetCurrentMission()
                     : nullptr;
    if (!m) return;
    // The game just ended as its finish left it, else the mission as it stands.
    Mission::Ended e =
        m->ended.pending ? m->ended : Mission::Ended{false, m->values.start, m->values.current, m->reset};
    m->ended.pending = false;
    const Mission::Values& v = m->values;
    goal = v.complete;
    shown = e.start;
    const double whole = v.complete > 0 ? double(v.complete) : 1.0;
    if (background) background->Create(true);
    if (foreground) {
        foreground->Create(true);
        Node_Progress::SetProgress(foreground, double(e.start) / whole);
    }
    if (text) {
        text->Create(true);
        text->SetData({e.start, v.complete});
    }
    const double target = e.reset ? 0.0 : double(e.start + e.current) / whole;
    const int end = e.reset ? 0 : e.start + e.current;
    if (foreground) {
        Tweener_Delay::Delay(foreground, kWait);
        Tweener_Progress::Progress(foreground, kFill, target).SetEase(Ease::InOutSine);
        foreground->Sequence();
    }
    // The count runs alongside the bar, on this node.
    const int from = e.start;
    Tweener_Delay::Delay(this, kWait);
    Detail::Append(this, Detail::Tweens().To<float>([from] { return float(from); },
                                                    [this](const float& value) {
                                                        shown = int(value);
                                                        if (text) text->SetData({shown, goal});
                                                    },
                                                    float(end), float(kFill)))
        .SetEase(Ease::InOutSine);
    Sequence();
}

void DisplayMissionsProgress::OnDestroy() {
    Entity::OnDestroy();
    if (foreground) foreground->StopTweens(false);
    if (background) background->Destroy(true);
    if (foreground) foreground->Destroy(true);
    if (text) text->Destroy(true);
}

}  // namespace Korvo::Application
