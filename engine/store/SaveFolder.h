#pragma once
// Where the save folder is and making sure it exists.
#include <filesystem>
#include <string>

namespace Engine::StoreDetail {

// Creates every missing folder of `dir` with mode 0700; false with a reason when the folder
// cannot be made or written.
bool EnsureSaveFolder(const std::filesystem::path& dir, std::string& reason);

// Moves a database that cannot be read (and its WAL) to a timestamped name beside it and
// removes its shared-memory file. Gives the new name.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& movedTo, std::string& reason);

}  // namespace Engine::StoreDetail
