#pragma once
// A roller; coins may sit on its spots. The ball takes its speed on contact.
#include "game/track/SpotPiece.h"

namespace Korvo::Application {

class Roller : public SpotPiece {};

}  // namespace Korvo::Application
