#pragma once
// The files a save folder holds, which no output named on the command line (--record,
// --screenshot, --trace) may be written over: a path that reaches one by its name, through a
// link, through "dir/../" or as another name of the same file is refused before anything is
// written.
#include <array>
#include <filesystem>
#include <string>

#include "runtime/Options.h"

namespace App::SaveFiles {

// The progress database with SQLite's files beside it, the lock between copies of the game, the
// analytics log and the local leaderboard.
const std::array<std::string, 6>& Names();

// The file of `saveDir` that `path` names, empty when it names none of them.
std::filesystem::path Named(const std::filesystem::path& path, const std::filesystem::path& saveDir);

// A StartError (exit code 2) for the first of the outputs that names one of `saveDir`'s files.
void RefuseOutputsOver(const Options& options, const std::filesystem::path& saveDir);

}  // namespace App::SaveFiles
