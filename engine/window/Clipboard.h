#pragma once
// The system clipboard. It needs the window's video subsystem: without one nothing is copied,
// the reason is said on stderr and the call returns false.
#include <string>

namespace Engine {

bool CopyToClipboard(const std::string& text);

}  // namespace Engine
