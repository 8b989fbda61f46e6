#include "runtime/Options.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace App {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out, T min, T max) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

bool ParseWindow(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w, 64, 16384) && ParseNumber(text.substr(x + 1), h, 64, 16384);
}
}  // namespace

std::string Usage() {
    return "usage: velmora [options]\n"
           "  --headless          run without a window or sound\n"
           "  --autoplay          let the autopilot play\n"
           "  --levels N          play N levels, then quit (with --autoplay)\n"
           "  --seed N            seed the random generator (reproducible runs)\n"
           "  --endless           start the endless run\n"
           "  --save-dir DIR      keep progress in DIR (default $XDG_DATA_HOME/velmora)\n"
           "  --data-dir DIR      read game data from DIR\n"
           "  --lang NAME         interface language (English, German, ... or a code such as de)\n"
           "  --now EPOCH         fix the wall clock at EPOCH seconds (UTC)\n"
           "  --no-ads            no rewarded videos; interstitials end at once\n"
           "  --window WxH        window size in pixels (default 540x960)\n"
           "  --fullscreen        start in fullscreen (F11 toggles)\n"
           "  --screenshot PATH   write a PNG of frame N (see --frames) and quit\n"
           "  --frames N          run N frames, then quit\n"
           "  --trace FILE        append one JSON line per thing the game does to FILE\n"
           "  --record FILE       write a replay of the run to FILE (seed, clock, progress, input)\n"
           "  --replay FILE       play FILE back and check it ends as recorded (exit 1 if not)\n"
           "  --version           print the version\n"
           "  --help              print this text\n"
           "keys: Space or Enter starts a run, F11 toggles fullscreen, F12 saves a picture\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    std::vector<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Which of two values was meant cannot be told; taking either would be a guess.
        if (a.rfind("--", 0) == 0 && std::find(given.begin(), given.end(), a) != given.end()) {
            r.error = a + " is given twice";
            return r;
        }
        given.push_back(a);
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            // "--save-dir --headless" lost its value; the next option is not one.
            if (args[i + 1].rfind("--", 0) == 0) {
                r.error = a + " needs a value before the option '" + args[i + 1] + "'";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--endless") {
            o.endless = true;
        } else if (a == "--no-ads") {
            o.noAds = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--levels" || a == "--frames") {
            if (!value(v)) return r;
            int n = 0;
            if (!ParseNumber(v, n, 1, std::numeric_limits<int>::max())) {
                r.error = a + " takes a whole number from 1 to 2147483647, not '" + v + "'";
                return r;
            }
            (a == "--levels" ? o.levels : o.frames) = n;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            uint32_t s = 0;
            if (!ParseNumber(v, s, 0u, std::numeric_limits<uint32_t>::max())) {
                r.error = "--seed takes a whole number from 0 to 4294967295, not '" + v + "'";
                return r;
            }
            o.seed = s;
        } else if (a == "--now") {
            if (!value(v)) return r;
            int64_t t = 0;
            // Stored timers are 32-bit seconds.
            if (!ParseNumber<int64_t>(v, t, 0, std::numeric_limits<int32_t>::max())) {
                r.error = "--now takes epoch seconds from 0 to 2147483647, not '" + v + "'";
                return r;
            }
            o.now = t;
        } else if (a == "--window") {
            if (!value(v)) return r;
            if (!ParseWindow(v, o.windowWidth, o.windowHeight)) {
                r.error =
                    "--window takes WIDTHxHEIGHT from 64x64 to 16384x16384, such as 540x960, not '" + v + "'";
                return r;
            }
        } else if (a == "--save-dir" || a == "--data-dir" || a == "--lang" || a == "--screenshot" ||
                   a == "--trace" || a == "--record" || a == "--replay") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = a + " needs a non-empty value";
                return r;
            }
            if (a == "--save-dir") o.saveDir = v;
            if (a == "--data-dir") o.dataDir = v;
            if (a == "--lang") o.lang = v;
            if (a == "--screenshot") o.screenshot = v;
            if (a == "--trace") o.trace = v;
            if (a == "--record") o.record = v;
            if (a == "--replay") o.replay = v;
        } else {
            r.error = "unknown option '" + a + "'";
            // "--seed=5": a known option with its value joined on.
            if (const size_t eq = a.find('='); eq != std::string::npos && a.rfind("--", 0) == 0) {
                const std::string name = a.substr(0, eq);
                if (ParseOptions({name, a.substr(eq + 1)}).error.rfind("unknown option", 0) != 0)
                    r.error += " (write the value after a space: " + name + " " + a.substr(eq + 1) + ")";
            }
            return r;
        }
    }
    // A replay brings its own start and input; any of these given too could only disagree with it.
    if (o.replay)
        for (const char* flag : {"--record", "--autoplay", "--levels", "--seed", "--now", "--endless",
                                 "--no-ads", "--lang", "--save-dir"})
            if (std::find(given.begin(), given.end(), flag) != given.end()) {
                r.error = std::string(
                              "--replay brings the seed, clock, game type, ads, language, progress and "
                              "input of the recorded run; leave out ") +
                          flag;
                return r;
            }
    // Known at once, rather than after every frame has run for a picture that cannot be taken.
    if (o.screenshot && o.headless)
        r.error = "--screenshot takes a picture of the window, and --headless has none; leave out --headless";
    return r;
}

}  // namespace App
