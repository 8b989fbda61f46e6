#pragma once
#include <string>

namespace Korvo::Application::Android {

// Puts the text on the system clipboard through SDL. Without SDL's video subsystem there is no
// clipboard: says so on stderr and returns false.
bool CopyThroughSdl(const std::string& text);

}  // namespace Korvo::Application::Android
