#pragma once
// Translates the UI text on its object when it starts; the English text authored on the label
// is its key.
#include <string>

#include "engine/core/Behaviour.h"

namespace Korvo::Application {

class LocalizationText : public Engine::Behaviour {
public:
    std::string key = " ";

    void Start() override;
};

}  // namespace Korvo::Application
