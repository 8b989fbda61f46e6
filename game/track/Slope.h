#pragma once
// A thin slope; coins may sit on its spots.
#include "game/track/SpotPiece.h"

namespace Korvo::Application {

class Slope : public SpotPiece {};

}  // namespace Korvo::Application
