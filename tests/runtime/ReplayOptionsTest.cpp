// --record and --replay on the command line: a replay brings its own start and input, so the
// options that would set them are refused beside it rather than silently losing to it.
#include <gtest/gtest.h>

#include "runtime/Options.h"

namespace {

TEST(ReplayOptions, AReplayRefusesWhatItBringsItself) {
    const std::string refused =
        "--replay brings the seed, clock, game type, ads, language, progress and input of the recorded run; "
        "leave out ";
    struct Case {
        std::vector<std::string> args;
        std::string error;  // empty: accepted
    };
    const Case cases[] = {
        {{"--replay", "a.rec"}, ""},
        {{"--replay", "a.rec", "--headless", "--data-dir", "d", "--trace", "t", "--frames", "9"}, ""},
        // A screenshot needs the window, which --headless has not.
        {{"--replay", "a.rec", "--data-dir", "d", "--trace", "t", "--frames", "9", "--window", "600x900",
          "--fullscreen", "--screenshot", "s.png"},
         ""},
        {{"--record", "a.rec", "--autoplay", "--seed", "3", "--now", "0", "--endless", "--no-ads", "--lang",
          "de", "--save-dir", "s", "--levels", "2"},
         ""},
        {{"--replay", "a.rec", "--seed", "3"}, refused + "--seed"},
        {{"--now", "0", "--replay", "a.rec"}, refused + "--now"},
        {{"--replay", "a.rec", "--endless"}, refused + "--endless"},
        {{"--replay", "a.rec", "--no-ads"}, refused + "--no-ads"},
        {{"--replay", "a.rec", "--lang", "de"}, refused + "--lang"},
        {{"--replay", "a.rec", "--save-dir", "s"}, refused + "--save-dir"},
        {{"--replay", "a.rec", "--autoplay"}, refused + "--autoplay"},
        {{"--replay", "a.rec", "--levels", "2"}, refused + "--levels"},
        {{"--replay", "a.rec", "--record", "b.rec"}, refused + "--record"},
        {{"--replay"}, "--replay needs a value"},
        {{"--record", ""}, "--record needs a non-empty value"},
        {{"--record", "--headless"}, "--record needs a value before the option '--headless'"},
    };
    for (const Case& c : cases) {
        const App::ParseResult r = App::ParseOptions(c.args);
        std::string line;
        for (const std::string& a : c.args) line += "[" + a + "]";
        EXPECT_EQ(r.error, c.error) << line;
        if (!c.error.empty()) continue;
        EXPECT_EQ(c.args[0] == "--replay" ? r.options.replay : r.options.record, "a.rec") << line;
    }
}

}  // namespace
