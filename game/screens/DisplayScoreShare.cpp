#include "game/screens/DisplayScoreShare.h"

#include "framework/pages/Text.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"

namespace Korvo::Application {

void DisplayScoreShare::Update() {
    if (text && controller && controller->counter) text->SetData({controller->counter->values.score.best});
}

}  // namespace Korvo::Application
