#include "framework/utils/Settings.h"

#include "engine/core/ScopedObjects.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"

#include <stdexcept>

#include "framework/utils/Storage.h"

namespace Korvo {

namespace {
// The awake instance, kept by the service scope.
struct Installed {
    Settings* instance = nullptr;
};

Settings*& Instance() {
    return Engine::Services::Objects().Get<Installed>().instance;
}
}  // namespace

Settings::~Settings() {
    // The scope may already be gone, or be another one: only its own slot is cleared.
    if (Installed* slot = Engine::Services::Objects().Find<Installed>(); slot && slot->instance == this)
        slot->instance = nullptr;
}

void Settings::Awake() {
    if (Instance() && Instance() != this)
        throw std::runtime_error("Error: Settings instance already created");
    Instance() = this;
    // The engine's logic frames already run at 60 per second; this is the rate asked for.
    targetFrameRate = kTargetFrameRate;
    if (disableStorage) Storage::Clear();
    if (disableMultitouch)
        if (Engine::Input* input = Engine::Services::Current().input) input->SetMultiTouchEnabled(false);
}

Settings* Settings::GetInstance() {
    if (!Instance()) throw std::runtime_error("Error: Settings instance does not created");
    return Instance();
}

}  // namespace Korvo
