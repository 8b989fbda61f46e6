#pragma once
// A link to the game's social page that pays a one-time coin reward, announced by a bubble
// over the button until it is taken.
#include <string>

#include "framework/pages/Button.h"

namespace Korvo::Application {
class Controller;
}

namespace Korvo::Application::Entities {

class SocialButton : public Korvo::Entities::Button {
public:
    static constexpr int kReward = 50;

    Controller* controller = nullptr;
    Korvo::Node* background = nullptr;  // the reward bubble
    std::string index;                  // the stored key saying the reward was taken

    void OnPointerClick() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Reward();
};

}  // namespace Korvo::Application::Entities
