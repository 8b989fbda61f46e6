// Every option given a bad value: refused with the exact reason, never read as something else.
// (OptionsTest.RefusesBadValuesWithAReason has the first few; these are the rest.)
#include <gtest/gtest.h>

#include "runtime/Options.h"

using App::ParseOptions;

namespace {

// One command line and the whole message it must produce, not just a part of it.
struct Case {
    std::vector<std::string> args;
    std::string error;  // empty: accepted
};

// Shows a command line in a failure message. The brackets make empty values and stray spaces
// visible: "--levels" with " 3" gives [--levels][ 3].
std::string Line(const std::vector<std::string>& args) {
    std::string line;
    for (const auto& a : args) line += "[" + a + "]";
    return line;
}

// Every row is parsed on its own and a mismatch does not stop the loop, so one run lists all the
// rows that differ.
TEST(BadOptions, EveryOptionRefusesEveryKindOfBadValue) {
    // These shared messages end in an open quote, and a row adds the refused value and the closing
    // quote. This one starts without an option name because --levels and --frames share it. Zero
    // is outside its range, while --seed and --now accept zero.
    const std::string number = " takes a whole number from 1 to 2147483647, not '";
    // The upper limit is the largest unsigned 32-bit number, twice the range of the other numbers
    // plus one. An empty seed gets this message too, ending in two quotes, and not the "non-empty"
    // one that the text options give.
    const std::string seed = "--seed takes a whole number from 0 to 4294967295, not '";
    // A value such as "-1" is read as a value and refused by range. Only something like
    // "--headless", with two dashes, counts as the next option and gives the "needs a value
    // before" message.
    const std::string now = "--now takes epoch seconds from 0 to 2147483647, not '";
    // A row adds the option that clashes. The recorded run supplies these settings, so --seed,
    // --save-dir and even --record are refused beside --replay, while --headless is accepted.
    const std::string replay =
        "--replay brings the seed, clock, game type, ads, language, progress and input of the recorded run; "
        "leave out ";
    // The limits hold for each side separately: 63x960 and 540x16385 are one step outside, and
    // 64x16384 sits on both limits and passes. The separator is a small x, so 540X960 is refused,
    // as is a third number.
    const std::string window =
        "--window takes WIDTHxHEIGHT from 64x64 to 16384x16384, such as 540x960, not '";
    // The clash is found whatever the order of the two options, and also when --replay stands
    // before them.
    const std::string shot =
        "--screenshot takes a picture of the window, and --headless has none; leave out --headless";
    // The rows go from missing values to clashes between options. The twenty nines do not fit in
    // 64 bits either, so a number that overflows must be refused and not wrapped. The hint to
    // write a space appears only when the part before the equals sign is a known option: --seed=5
    // gets it, --bogus=1 does not. Repeating an option is refused even when both values are the
    // same, as with --window.
    const Case cases[] = {
        // no value at all
        {{"--frames"}, "--frames needs a value"},
        {{"--seed"}, "--seed needs a value"},
        {{"--now"}, "--now needs a value"},
        {{"--window"}, "--window needs a value"},
        {{"--save-dir"}, "--save-dir needs a value"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--lang"}, "--lang needs a value"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--trace"}, "--trace needs a value"},
        // the value forgotten before the next option, which must not become the value
        {{"--save-dir", "--headless"}, "--save-dir needs a value before the option '--headless'"},
        {{"--trace", "--frames", "5"}, "--trace needs a value before the option '--frames'"},
        {{"--levels", "--endless"}, "--levels needs a value before the option '--endless'"},
        {{"--lang", "--now", "0"}, "--lang needs a value before the option '--now'"},
        // an empty value
        {{"--data-dir", ""}, "--data-dir needs a non-empty value"},
        {{"--lang", ""}, "--lang needs a non-empty value"},
        {{"--screenshot", ""}, "--screenshot needs a non-empty value"},
        {{"--trace", ""}, "--trace needs a non-empty value"},
        {{"--seed", ""}, seed + "'"},
        // not a whole number
        {{"--levels", "three"}, "--levels" + number + "three'"},
        {{"--frames", "1.5"}, "--frames" + number + "1.5'"},
        {{"--levels", " 3"}, "--levels" + number + " 3'"},
        {{"--frames", "+3"}, "--frames" + number + "+3'"},
        {{"--seed", "0x10"}, seed + "0x10'"},
        {{"--now", "junk"}, now + "junk'"},
        {{"--now", "1e9"}, now + "1e9'"},
        // negative
        {{"--levels", "-3"}, "--levels" + number + "-3'"},
        {{"--frames", "-1"}, "--frames" + number + "-1'"},
        {{"--now", "-1"}, now + "-1'"},
        // zero where it means nothing, and where it is a fine value
        {{"--frames", "0"}, "--frames" + number + "0'"},
        {{"--seed", "0"}, ""},
        {{"--now", "0"}, ""},
        // one past the largest, and the largest
        {{"--levels", "2147483648"}, "--levels" + number + "2147483648'"},
        {{"--frames", "99999999999999999999"}, "--frames" + number + "99999999999999999999'"},
        {{"--seed", "4294967296"}, seed + "4294967296'"},
        {{"--now", "2147483648"}, now + "2147483648'"},
        {{"--levels", "2147483647"}, ""},
        {{"--seed", "4294967295"}, ""},
        {{"--now", "2147483647"}, ""},
        // window sizes
        {{"--window", "0x0"}, window + "0x0'"},
        {{"--window", "99999x99999"}, window + "99999x99999'"},
        {{"--window", "junk"}, window + "junk'"},
        {{"--window", "540x"}, window + "540x'"},
        {{"--window", "x960"}, window + "x960'"},
        {{"--window", "540x960x2"}, window + "540x960x2'"},
        {{"--window", "-540x960"}, window + "-540x960'"},
        {{"--window", "540X960"}, window + "540X960'"},
        {{"--window", "63x960"}, window + "63x960'"},
        {{"--window", "540x16385"}, window + "540x16385'"},
        {{"--window", "64x16384"}, ""},
        // unknown options, and a value joined to its option
        {{"-x"}, "unknown option '-x'"},
        {{"headless"}, "unknown option 'headless'"},
        {{"--seed=5"}, "unknown option '--seed=5' (write the value after a space: --seed 5)"},
        {{"--save-dir=/tmp/s"},
         "unknown option '--save-dir=/tmp/s' (write the value after a space: --save-dir /tmp/s)"},
        {{"--bogus=1"}, "unknown option '--bogus=1'"},
        // given twice: which one was meant cannot be told
        {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {{"--save-dir", "/a", "--headless", "--save-dir", "/b"}, "--save-dir is given twice"},
        {{"--headless", "--headless"}, "--headless is given twice"},
        {{"--window", "540x960", "--window", "540x960"}, "--window is given twice"},
        // recording and playing back (what a replay file may hold: tests/app/Replay.sh)
        {{"--record"}, "--record needs a value"},
        {{"--replay"}, "--replay needs a value"},
        {{"--record", "--headless"}, "--record needs a value before the option '--headless'"},
        {{"--replay", ""}, "--replay needs a non-empty value"},
        {{"--record", "a", "--record", "b"}, "--record is given twice"},
        {{"--replay", "a", "--replay", "b"}, "--replay is given twice"},
        {{"--replay", "a", "--seed", "1"}, replay + "--seed"},
        {{"--record", "a", "--replay", "b"}, replay + "--record"},
        {{"--replay", "a", "--save-dir", "/tmp/s"}, replay + "--save-dir"},
        {{"--replay", "a", "--headless"}, ""},
        // a picture of a window that is never opened
        {{"--headless", "--screenshot", "a.png"}, shot},
        {{"--screenshot", "a.png", "--frames", "3", "--headless"}, shot},
        {{"--replay", "a", "--headless", "--screenshot", "a.png"}, shot},
        {{"--screenshot", "a.png"}, ""},
    };
    for (const Case& c : cases) {
        const auto r = ParseOptions(c.args);
        // The comparison is exact in both directions: an accepted row needs an empty error, so a
        // message for a good value fails as well. The values that were read are not looked at
        // here.
        EXPECT_EQ(r.error, c.error) << Line(c.args);
    }
}

}  // namespace
