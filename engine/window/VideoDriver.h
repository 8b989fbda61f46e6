#pragma once
// Which of SDL's video drivers the game may open its window on. Without a display SDL falls
// back to drivers that show nothing (offscreen, dummy): a game there runs unseen, on software
// GL, until it is killed. Those are taken only when SDL_VIDEODRIVER names them.
#include <string_view>

namespace Engine::VideoDriver {

// The driver shows nothing to anyone.
bool Invisible(std::string_view driver);

// `driver` may be used when SDL_VIDEODRIVER is `asked` (null or empty: not set; SDL reads it as
// a comma-separated list, without regard to case).
bool Allowed(std::string_view driver, const char* asked);

}  // namespace Engine::VideoDriver
