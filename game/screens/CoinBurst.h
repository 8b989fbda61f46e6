#pragma once
// How a reward popup pays: the coins are credited and saved, the popup's sound plays, and a
// burst of coins from the currency pool grows in over the popup's backdrop, then fades and drops
// back to the pool's own container, where the next popup finds them.
namespace Engine {
class AudioSource;
}

namespace Korvo {
class Node;
}

namespace Korvo::Application {
class Controller;
}

namespace Korvo::Application::Popups {

class CoinBurst {
public:
    static constexpr int kCoins = 100;  // in one burst

    // The coins land between `lowest` and 600 units up or down the backdrop's middle (a popup with
    // a banner below keeps them above it); no burst without a backdrop or a coin pool.
    static void Pay(Controller* controller, Korvo::Node* backdrop, int amount, Engine::AudioSource* sound,
                    double lowest = -600);
};

}  // namespace Korvo::Application::Popups
