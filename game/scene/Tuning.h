#pragma once
// Every value the scene sets on the game's objects, in one place.
// Each helper edits only its own section.

namespace Korvo::Application::Tuning {

// Controller, counters, steering, environment, camera and colours.
namespace Core {
}  // namespace Core

// Generator, plate track generator and the pieces.
namespace Track {
}  // namespace Track

// The ball: motion, effects and contacts.
namespace Ball {
}  // namespace Ball

}  // namespace Korvo::Application::Tuning
