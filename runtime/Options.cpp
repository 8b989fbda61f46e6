/*
 * Turns the command-line words into an Options value or a single error message. ParseOptions walks
 * the words in order: a switch sets its flag, an option with a value hands the next word to
 * TakeValue, and anything else goes to Unknown. The first problem ends the walk with the options
 * read so far still filled in, so a caller must look at the error before using them. Conflicts
 * compares the options with each other once all words are read. Two tables tie option names to the
 * Options members they set.
 */
#include "runtime/Options.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace App {

namespace {
// Succeeds only when the number fills the whole text and lies within min and max; otherwise out is
// untouched. from_chars skips no spaces and takes no plus sign, so " 5" and "+5" fail, and so does
// "5x", where end stops before the text does.
template <class T>
bool ParseNumber(const std::string& text, T& out, T min, T max) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

// Splits at the first 'x', so "540x960x2" fails because "960x2" is not wholly a number. The width
// may already be stored when the height is refused; w and h count only when this returns true.
bool ParseWindow(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w, 64, 16384) && ParseNumber(text.substr(x + 1), h, 64, 16384);
}
}  // namespace

// Written by hand, apart from the tables below: an option added there needs its line here too.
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
           "keys: Space or Enter starts a run and presses a screen's main button, Escape or P pauses\n"
           "  and resumes, Escape also closes a popup or goes back; a pad's A, B and Start do the same;\n"
           "  F11 toggles fullscreen, F12 saves a picture\n";
}

namespace {
// The member pointer lets one search serve every flag, and two names such as --help and -h share a
// field.
struct Switch {
    const char* name;
    bool Options::*field;
};
constexpr Switch kSwitches[] = {
    {"--headless", &Options::headless},
    {"--autoplay", &Options::autoplay},
    {"--endless", &Options::endless},
    {"--no-ads", &Options::noAds},
    {"--fullscreen", &Options::fullscreen},
    {"--help", &Options::help},
    {"-h", &Options::help},
    {"--version", &Options::version},
};

// The same idea for options whose text is stored as given, with no check except that it is not
// empty.
struct Named {
    const char* name;
    std::optional<std::string> Options::*field;
};
constexpr Named kNamed[] = {
    {"--save-dir", &Options::saveDir},      {"--data-dir", &Options::dataDir}, {"--lang", &Options::lang},
    {"--screenshot", &Options::screenshot}, {"--trace", &Options::trace},      {"--record", &Options::record},
    {"--replay", &Options::replay},
};

// One option that takes a value, its value `v` already read; the error, or empty.
std::string TakeValue(const std::string& a, const std::string& v, Options& o) {
    // Zero is refused for both. The number is parsed into n first, so a bad value leaves the
    // option as it was.
    if (a == "--levels" || a == "--frames") {
        int n = 0;
        if (!ParseNumber(v, n, 1, std::numeric_limits<int>::max()))
            return a + " takes a whole number from 1 to 2147483647, not '" + v + "'";
        (a == "--levels" ? o.levels : o.frames) = n;
    } else if (a == "--seed") {
        uint32_t s = 0;
        // For an unsigned type from_chars takes no minus sign, so "-1" is an error and does not
        // wrap round to 4294967295.
        if (!ParseNumber(v, s, 0u, std::numeric_limits<uint32_t>::max()))
            return "--seed takes a whole number from 0 to 4294967295, not '" + v + "'";
        o.seed = s;
    } else if (a == "--now") {
        int64_t t = 0;
        // Stored timers are 32-bit seconds.
        if (!ParseNumber<int64_t>(v, t, 0, std::numeric_limits<int32_t>::max()))
            return "--now takes epoch seconds from 0 to 2147483647, not '" + v + "'";
        o.now = t;
    } else if (a == "--window") {
        if (!ParseWindow(v, o.windowWidth, o.windowHeight))
            return "--window takes WIDTHxHEIGHT from 64x64 to 16384x16384, such as 540x960, not '" + v + "'";
    } else {
        // A name that matches no row falls through and reports no error, so TakesValue has to be
        // asked first.
        for (const Named& n : kNamed)
            if (a == n.name) {
                // A shell can pass an empty word, as in --save-dir "", so a value being present is
                // not enough.
                if (v.empty()) return a + " needs a non-empty value";
                o.*n.field = v;
            }
    }
    return {};
}

// Must agree with TakeValue: a name accepted here but not handled there would be swallowed
// together with its value, without an error.
bool TakesValue(const std::string& a) {
    if (a == "--levels" || a == "--frames" || a == "--seed" || a == "--now" || a == "--window") return true;
    return std::any_of(std::begin(kNamed), std::end(kNamed), [&](const Named& n) { return a == n.name; });
}

std::string Unknown(const std::string& a) {
    std::string error = "unknown option '" + a + "'";
    // "--seed=5": a known option with its value joined on.
    if (const size_t eq = a.find('='); eq != std::string::npos && a.rfind("--", 0) == 0) {
        const std::string name = a.substr(0, eq);
        // Parses the two halves as separate words to learn whether the name is known. "--seed=5"
        // earns the hint, and so does "--seed=x", whose error is about the value. "--headless=1"
        // does not, because the word 1 is itself an unknown option. Each nested call gets shorter
        // text, so the recursion ends.
        if (ParseOptions({name, a.substr(eq + 1)}).error.rfind("unknown option", 0) != 0)
            error += " (write the value after a space: " + name + " " + a.substr(eq + 1) + ")";
    }
    return error;
}

// What the options say together; the error, or empty.
std::string Conflicts(const Options& o, const std::vector<std::string>& given) {
    // A replay brings its own start and input; any of these given too could only disagree with it.
    if (o.replay)
        for (const char* flag : {"--record", "--autoplay", "--levels", "--seed", "--now", "--endless",
                                 "--no-ads", "--lang", "--save-dir"})
            if (std::find(given.begin(), given.end(), flag) != given.end())
                return std::string(
                           "--replay brings the seed, clock, game type, ads, language, progress and "
                           "input of the recorded run; leave out ") +
                       flag;
    // Known at once, rather than after every frame has run for a picture that cannot be taken.
    if (o.screenshot && o.headless)
        return "--screenshot takes a picture of the window, and --headless has none; leave out --headless";
    return {};
}
}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // The option words as typed, without their values. Conflicts needs them because a field alone
    // may not show whether it was set or holds its default.
    std::vector<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Which of two values was meant cannot be told; taking either would be a guess.
        if (a.rfind("--", 0) == 0 && std::find(given.begin(), given.end(), a) != given.end()) {
            r.error = a + " is given twice";
            return r;
        }
        given.push_back(a);
        if (const auto* sw = std::find_if(std::begin(kSwitches), std::end(kSwitches),
                                          [&](const Switch& k) { return a == k.name; });
            sw != std::end(kSwitches)) {
            o.*sw->field = true;
            continue;
        }
        if (!TakesValue(a)) {
            r.error = Unknown(a);
            return r;
        }
        // Has to come before the next check, which reads args[i + 1].
        if (i + 1 >= args.size()) {
            r.error = a + " needs a value";
            return r;
        }
        // "--save-dir --headless" lost its value; the next option is not one.
        if (args[i + 1].rfind("--", 0) == 0) {
            r.error = a + " needs a value before the option '" + args[i + 1] + "'";
            return r;
        }
        // The increment steps over the value, so the loop does not take it for an option. A single
        // dash gets this far: "--seed -1" is refused by TakeValue.
        r.error = TakeValue(a, args[++i], o);
        if (!r.error.empty()) return r;
    }
    // Left until the end because options may come in any order, --record before --replay or after
    // it.
    r.error = Conflicts(o, given);
    return r;
}

}  // namespace App
