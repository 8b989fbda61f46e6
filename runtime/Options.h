#pragma once
// The command line of velmora.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct Options {
    bool headless = false;
    bool autoplay = false;
    std::optional<int> levels;
    std::optional<uint32_t> seed;
    bool endless = false;
    std::optional<std::string> saveDir;
    std::optional<std::string> dataDir;
    std::optional<std::string> lang;
    std::optional<int64_t> now;
    bool noAds = false;
    // The phone's ad placements as stand-ins; not on the command line (VELMORA_AD_STANDINS=1).
    bool adStandIns = false;
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    std::optional<std::string> screenshot;
    std::optional<int> frames;
    std::optional<std::string> trace;   // JSON lines of what the game did
    std::optional<std::string> record;  // write a replay of the run here
    std::optional<std::string> replay;  // play this replay back
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace App
