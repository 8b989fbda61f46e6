/*
 * Checks what ParseOptions makes of a command line: the values it reads, the complaint it returns
 * for a bad one and the defaults for an empty one. The result carries both an error text and the
 * options, and an empty error means the line was accepted. The last test reads the help text
 * instead.
 */
#include <gtest/gtest.h>

#include "runtime/Options.h"

using App::ParseOptions;

TEST(Options, ReadsEveryFlag) {
    // --screenshot needs the window, so --headless is read on its own below.
    auto r = ParseOptions({"--autoplay",   "--levels",   "3",          "--seed",   "42",       "--endless",
                           "--save-dir",   "/tmp/s",     "--data-dir", "/tmp/d",   "--lang",   "German",
                           "--now",        "1700000000", "--no-ads",   "--window", "720x1280", "--fullscreen",
                           "--screenshot", "/tmp/a.png", "--frames",   "90"});
    // Stops with the parser's own message, since the values below mean something only for an
    // accepted line.
    ASSERT_EQ(r.error, "");
    const auto& o = r.options;
    EXPECT_TRUE(o.autoplay && o.endless && o.noAds && o.fullscreen);
    EXPECT_FALSE(o.headless);
    EXPECT_TRUE(ParseOptions({"--headless"}).options.headless);
    EXPECT_EQ(o.levels, 3);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.saveDir, "/tmp/s");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.lang, "German");
    EXPECT_EQ(o.now, 1700000000);
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_EQ(o.screenshot, "/tmp/a.png");
    EXPECT_EQ(o.frames, 90);
}

TEST(Options, RefusesBadValuesWithAReason) {
    struct Case {
        std::vector<std::string> args;
        // A fragment that the message must contain; the full wording is pinned in
        // BadOptionsTest.cpp.
        const char* mentions;
    };
    // "10x10" has the right form but is below the smallest window, and "3x" begins with a good
    // number, which must not be enough.
    const Case cases[] = {
        {{"--levels"}, "needs a value"},     {{"--levels", "0"}, "--levels"},
        {{"--levels", "3x"}, "--levels"},    {{"--seed", "-1"}, "--seed"},
        {{"--now", "99999999999"}, "--now"}, {{"--window", "540"}, "--window"},
        {{"--window", "10x10"}, "--window"}, {{"--save-dir", ""}, "non-empty"},
        {{"--nope"}, "unknown option"},
    };
    for (const Case& c : cases) {
        auto r = ParseOptions(c.args);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args[0] << ": " << r.error;
    }
}

TEST(Options, DefaultsToAPortraitWindow) {
    auto r = ParseOptions({});
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.options.windowWidth, 540);
    EXPECT_EQ(r.options.windowHeight, 960);
    EXPECT_FALSE(r.options.headless);
}

// One line of the help names the keys the game answers beside the flags.
TEST(Options, UsageNamesTheKeys) {
    const std::string usage = App::Usage();
    // The line feed in the search text makes sure that "keys: " begins a line; the + 1 below steps
    // over it.
    const size_t start = usage.find("\nkeys: ");
    ASSERT_NE(start, std::string::npos) << usage;
    const std::string line = usage.substr(start + 1);
    for (const char* key : {"Space", "Enter", "Escape", "P pauses", "A, B and Start", "F11", "F12"})
        EXPECT_NE(line.find(key), std::string::npos) << key;
}
