#pragma once
// Starting an outside program directly (posix_spawnp: no shell, arguments as given).
#include <functional>
#include <string>
#include <vector>

namespace Korvo::Application::Android {

// Starts argv[0] with the arguments; false when it could not be started.
using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

// Spawns without waiting; the child is reaped in the background so it leaves no zombie.
// Reasons for a failure go to stderr.
bool SpawnDetached(const std::vector<std::string>& argv);

}  // namespace Korvo::Application::Android
