// The replay format: what is written reads back exactly, and bytes that are not a sound replay
// are refused with the line and the problem, never read as something else.
#include "runtime/ReplayFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <limits>

#include "tests/engine/store/TempDir.h"

namespace {

using App::ReplayFile;
using Type = Engine::InputEvent::Type;

// Sets only the frame and the kind and leaves the other fields at their defaults. The round-trip
// test compares every field for every kind, so callers fill in just what a kind carries, and the
// reader has to leave the rest at the same defaults.
ReplayFile::Input Event(uint32_t frame, Type type) {
    ReplayFile::Input in;
    in.frame = frame;
    in.event.type = type;
    return in;
}

// Every kind of item, store value and awkward number the format has to carry.
ReplayFile Full() {
    ReplayFile f;
    f.version = "1.2.3-rc1";
    // The largest 32-bit unsigned value. The refusal table tries 4294967296, one more, so together
    // they pin the upper limit of the seed.
    f.seed = 4294967295u;
    f.wall = 1766500000;
    f.wallFixed = false;
    f.endless = true;
    f.noAds = true;
    f.language = "ChineseTW";
    f.screen = {1179, 2556, 3, 2.5f};
    // The lowest int32 is spelled as a subtraction because 2147483648 does not fit an int, so its
    // negation would not have type int. The text below it holds spaces, a percent sign, a newline
    // and quotes, which would break a format of one item per line with values split at spaces
    // unless they are encoded.
    f.store = {{"values.level", int32_t(-2147483647 - 1)},
               {"volume", 0.1f},
               {"tiny", 1e-30f},
               {"name", std::string("Ann Lee 100% \n\"-\" \xC3\xA9")},
               {"empty", std::string()},
               {"a key with spaces/%", int32_t(7)}};
    // Frames in this list may repeat but must not fall, here 0, 3, 3, 4, 5, 5, 6, 6, 7, 7, 8,
    // because the parser refuses a frame lower than the one before it. Items that share a frame
    // must keep their order.
    ReplayFile::Input down = Event(0, Type::PointerDown);
    down.event.pointerId = 1;
    down.event.touch = true;
    // 270.25 is exact in binary but -0.1 is not, so the text needs enough digits to bring back the
    // same float. The negative y also shows that a position is not limited to the screen.
    down.event.position = {270.25f, -0.1f};
    ReplayFile::Input move = Event(3, Type::PointerMove);
    move.event.pointerId = 0;
    move.event.position = {1e5f, 336.f / 7};
    ReplayFile::Input key = Event(3, Type::KeyDown);
    // This is 1073741903 in decimal, so key codes must be carried as full 32-bit numbers, not as
    // characters.
    key.event.key = 0x4000004F;
    key.event.repeat = true;
    ReplayFile::Input resized = Event(4, Type::WindowResized);
    resized.event.width = 800;
    resized.event.height = 1280;
    ReplayFile::Input axis = Event(5, Type::GamepadAxis);
    // A negative pad id is accepted. The axis number and value do have limits: the refusal table
    // turns down axis 9 and value 2.
    axis.event.pad = -3;
    axis.event.axis = 3;
    axis.event.value = -0.333f;
    ReplayFile::Input button = Event(5, Type::GamepadButtonUp);
    button.event.pad = 2;
    button.event.button = 9;
    ReplayFile::Input removed = Event(6, Type::GamepadRemoved);
    removed.event.pad = 2;
    ReplayFile::Input wheel = Event(6, Type::Wheel);
    wheel.event.value = -2.5f;
    f.inputs = {down,
                move,
                key,
                resized,
                axis,
                button,
                removed,
                wheel,
                Event(7, Type::PointerLeft),
                Event(7, Type::FocusLost),
                Event(8, Type::Quit)};
    // Changes and runs are kept in lists of their own, yet they share the timeline with the
    // inputs. Text() has to merge them by frame, for example the pause at 2 between the inputs at
    // 0 and 3, or Parse() would refuse its output for going back. Only the SCREEN change carries a
    // size; the other two leave it at its default.
    f.changes = {{2, ReplayFile::Change::Kind::PAUSE, {}},
                 {3, ReplayFile::Change::Kind::RESUME, {}},
                 {7, ReplayFile::Change::Kind::SCREEN, {540, 960, 1, 1}}};
    // The run's line contains spaces, so the reader has to take everything after 'run' as one
    // value instead of splitting it.
    f.runs = {
        {8, "level 3 endless lost score 12 coins 0 frames 9 distance 1.5 revives 0 hash 0123456789abcdef"}};
    // The end frame must not be lower than the last item's frame, which is 8 here.
    f.endFrame = 9;
    // The top bit is set, so the value fits only an unsigned 64-bit number and uses all 16 hex
    // digits that the end line requires.
    f.pathHash = 0xfedcba9876543210ull;
    return f;
}

TEST(ReplayFile, WhatIsWrittenReadsBackExactly) {
    const ReplayFile f = Full();
    const std::string text = f.Text();
    const ReplayFile::Parsed parsed = ReplayFile::Parse(text);
    // This has to be fatal, because the next statement dereferences the parsed file. The whole
    // text is printed so that the line named in the error can be looked up.
    ASSERT_TRUE(parsed.file) << parsed.error << "\n" << text;
    const ReplayFile& g = *parsed.file;
    EXPECT_EQ(g.version, f.version);
    EXPECT_EQ(g.seed, f.seed);
    EXPECT_EQ(g.wall, f.wall);
    EXPECT_EQ(g.wallFixed, f.wallFixed);
    EXPECT_EQ(g.endless, f.endless);
    EXPECT_EQ(g.noAds, f.noAds);
    EXPECT_EQ(g.language, f.language);
    EXPECT_EQ(g.screen, f.screen);
    EXPECT_EQ(g.store, f.store);
    // Fatal on a mismatch, since the loop indexes both lists by the size of the original.
    ASSERT_EQ(g.inputs.size(), f.inputs.size());
    for (size_t i = 0; i < f.inputs.size(); ++i) {
        // All fields are compared, including those the kind does not use. That catches a value
        // read into the wrong field or left over from the item before.
        const Engine::InputEvent &a = f.inputs[i].event, &b = g.inputs[i].event;
        // Adds the index of the input to each failure message in this pass, since the comparisons
        // alone would not tell which input differs.
        SCOPED_TRACE(i);
        EXPECT_EQ(g.inputs[i].frame, f.inputs[i].frame);
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.pointerId, b.pointerId);
        EXPECT_EQ(a.touch, b.touch);
        // Bit for bit: a replay that rounds a finger's position is not the same run.
        EXPECT_EQ(a.position.x, b.position.x);
        EXPECT_EQ(a.position.y, b.position.y);
        EXPECT_EQ(a.key, b.key);
        EXPECT_EQ(a.repeat, b.repeat);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.pad, b.pad);
        EXPECT_EQ(a.axis, b.axis);
        EXPECT_EQ(a.button, b.button);
        EXPECT_EQ(a.value, b.value);
    }
    ASSERT_EQ(g.changes.size(), f.changes.size());
    for (size_t i = 0; i < f.changes.size(); ++i) {
        EXPECT_EQ(g.changes[i].frame, f.changes[i].frame);
        EXPECT_EQ(g.changes[i].kind, f.changes[i].kind);
        EXPECT_EQ(g.changes[i].screen, f.changes[i].screen);
    }
    ASSERT_EQ(g.runs.size(), 1u);
    EXPECT_EQ(g.runs[0].frame, 8u);
    EXPECT_EQ(g.runs[0].line, f.runs[0].line);
    EXPECT_EQ(g.endFrame, f.endFrame);
    EXPECT_EQ(g.pathHash, f.pathHash);
    // Writing the parsed replay again must give the same text, which also catches a difference in
    // a field that has no comparison above.
    EXPECT_EQ(g.Text(), text);
}

TEST(ReplayFile, ReadsWindowsLineEndings) {
    std::string text = Full().Text(), crlf;
    // Both branches build a std::string because the conditional operator needs one common type.
    // The result has a carriage return before each newline and nowhere else.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const ReplayFile::Parsed parsed = ReplayFile::Parse(crlf);
    ASSERT_TRUE(parsed.file) << parsed.error;
    // Comparing with the original text shows that the carriage returns were dropped and did not
    // end up in the last value of a line, such as the run's free text.
    EXPECT_EQ(parsed.file->Text(), text);
}

const std::string kHead =
    "velmora-replay 1\nversion 0.1.0\nseed 1\nwall 1700000000 fixed\ntype classic\nads on\nlang English\n"
    "screen 540 960 1 1\n";
// Frame 90 leaves room for items before it. A case with a higher frame, such as 95, is refused
// here because the end line then goes back.
const std::string kEnd = "90 end 0123456789abcdef\n";

// Replaces the first occurrence only. If the text to replace is missing, the test fails with a
// message and the text is returned unchanged; without that, a case could quietly test the base
// text after the header has been edited.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at == std::string::npos)
        ADD_FAILURE() << "no '" << from << "' in the base text";
    else
        text.replace(at, from.size(), to);
    return text;
}

std::string Many(const std::string& line, size_t n) {
    std::string out;
    // The largest use repeats seven bytes 1000001 times, about 7 MB, so the space is reserved once
    // instead of growing step by step.
    out.reserve(line.size() * n);
    for (size_t i = 0; i < n; ++i) out += line;
    return out;
}

TEST(ReplayFile, RefusesWhatIsNotASoundReplayNamingTheLineAndTheProblem) {
    // The base text with one stored key and one item must parse. Otherwise the cases could be
    // refused for a fault in the shared parts and not for the one each of them adds.
    ASSERT_TRUE(ReplayFile::Parse(kHead + "int values.level 3\n5 down 1 touch 270 336\n" + kEnd).file);
    struct Case {
        const char* what;
        std::string text;
        // Only the beginning of the expected message, so an entry can stop once the line and the
        // problem are clear.
        std::string error;
    };
    // Texts with a NUL inside are built with an explicit length, as "Eng\0lish" with 8, because a
    // plain literal would end at the NUL. The 0x7f literal is split before "ELF" because a hex
    // escape would otherwise take the E as another digit. Several cases sit one past a limit, such
    // as 864001 for frames and 2147483648 for ints.
    const Case cases[] = {
        {"empty", "", "the file is empty"},
        {"binary junk",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         "line 1: byte 0x7f (a replay is plain text)"},
        {"a NUL inside", Replace(kHead, "English", std::string("Eng\0lish", 8)) + kEnd, "line 7: byte 0x00"},
        {"a carriage return inside a line", kHead + "5 run level 1 won\r\r\n" + kEnd, "line 9: byte 0x0d"},
        {"not a replay", "hello world\n", "line 1: this is not a velmora replay"},
        {"another format", Replace(kHead, "replay 1", "replay 2") + kEnd,
         "line 1: a replay of format 2; this velmora reads format 1"},
        {"no format number", Replace(kHead, "replay 1", "replay one") + kEnd, "line 1: the format number"},
        {"cut in the header", kHead.substr(0, kHead.find("type")),
         "the file ends after line 4, before its 'type' line (cut short?)"},
        {"cut before the end", kHead + "5 left\n",
         "the file ends at line 9 without its end line (cut short?)"},
        {"cut in the end line", kHead + "90 end 0123456", "line 9: 'end' takes a hash of 16 hex digits"},
        {"header out of order",
         Replace(kHead, "seed 1\nwall 1700000000 fixed", "wall 1700000000 fixed\nseed 1") + kEnd,
         "line 3: expected 'seed ...', found 'wall 1700000000 fixed'"},
        {"seed not a number", Replace(kHead, "seed 1", "seed one") + kEnd,
         "line 3: the seed takes a whole number"},
        {"seed too big", Replace(kHead, "seed 1", "seed 4294967296") + kEnd, "line 3: the seed takes"},
        {"seed with two values", Replace(kHead, "seed 1", "seed 1 2") + kEnd,
         "line 3: 'seed' takes 1 value(s)"},
        {"wall past 32 bits", Replace(kHead, "1700000000", "2147483648") + kEnd,
         "line 4: the wall clock takes"},
        {"wall neither", Replace(kHead, "fixed", "moving") + kEnd,
         "line 4: the wall clock is 'fixed' or 'frames'"},
        {"unknown type", Replace(kHead, "classic", "arcade") + kEnd, "line 5: the game type is"},
        {"ads neither", Replace(kHead, "ads on", "ads yes") + kEnd, "line 6: ads are 'on' or 'off'"},
        {"no screen", Replace(kHead, "540 960", "0 960") + kEnd, "line 8: the screen takes"},
        {"huge screen", Replace(kHead, "540 960", "540 99999999") + kEnd, "line 8: the screen takes"},
        {"screen ratio nan", Replace(kHead, "960 1 1", "960 nan 1") + kEnd, "line 8: the screen takes"},
        {"absurd frame", kHead + "99999999999999999999 left\n" + kEnd,
         "line 9: the frame '99999999999999999999' is not a whole number from 0 to 864000"},
        {"a frame past four hours", kHead + "864001 left\n" + kEnd, "line 9: the frame '864001' is not"},
        {"negative frame", kHead + "-5 left\n" + kEnd, "line 9: the frame '-5' is not"},
        {"frames going back", kHead + "20 left\n10 left\n" + kEnd,
         "line 10: frame 10 comes after frame 20 (frames never go back)"},
        {"end before the last item", kHead + "95 left\n" + kEnd, "line 10: frame 90 comes after frame 95"},
        {"something after the end", kHead + kEnd + "91 left\n", "line 10: something follows the end line"},
        {"a blank line", kHead + "\n" + kEnd, "line 9: expected 'FRAME ITEM ...'"},
        {"unknown item", kHead + "5 teleport 1 2\n" + kEnd, "line 9: unknown item 'teleport'"},
        {"pointer id a word", kHead + "5 down one touch 1 2\n" + kEnd, "line 9: the pointer id takes"},
        {"pointer id huge", kHead + "5 down 99999 touch 1 2\n" + kEnd, "line 9: the pointer id takes"},
        {"pointer neither", kHead + "5 down 1 finger 1 2\n" + kEnd,
         "line 9: a pointer is 'mouse' or 'touch'"},
        {"pointer x a word", kHead + "5 up 1 touch left 2\n" + kEnd, "line 9: a pointer's x and y take"},
        {"pointer x nan", kHead + "5 move 1 touch nan 2\n" + kEnd, "line 9: a pointer's x and y take"},
        {"pointer x infinite", kHead + "5 move 1 touch 1 inf\n" + kEnd, "line 9: a pointer's x and y take"},
        {"pointer far away", kHead + "5 move 1 touch 1e30 2\n" + kEnd, "line 9: a pointer's x and y take"},
        {"pointer short a value", kHead + "5 move 1 touch 1\n" + kEnd, "line 9: 'move' takes a pointer id"},
        {"pointer with too many", kHead + "5 move 1 touch 1 2 3 4 5 6\n" + kEnd, "line 9: 'move' takes"},
        {"key without repeat", kHead + "5 key-down 97\n" + kEnd, "line 9: 'key-down' takes a key code"},
        {"key a word", kHead + "5 key-up a 0\n" + kEnd, "line 9: a key takes"},
        {"axis out of range", kHead + "5 pad-axis 0 9 0.5\n" + kEnd, "line 9: a pad axis takes"},
        {"axis value past 1", kHead + "5 pad-axis 0 0 2\n" + kEnd, "line 9: a pad axis takes"},
        {"button out of range", kHead + "5 pad-down 0 99\n" + kEnd, "line 9: a pad button takes"},
        {"wheel far", kHead + "5 wheel 1e9\n" + kEnd, "line 9: the wheel takes"},
        {"resized to nothing", kHead + "5 resized 0 0\n" + kEnd, "line 9: a size takes"},
        {"focus with a value", kHead + "5 focus-lost 1\n" + kEnd, "line 9: 'focus-lost' takes no values"},
        {"pause with a value", kHead + "5 pause now\n" + kEnd, "line 9: 'pause' takes no values"},
        {"screen change too small", kHead + "5 screen 0 1 1 1\n" + kEnd, "line 9: 'screen' takes"},
        {"run without its line", kHead + "5 run\n" + kEnd, "line 9: 'run' takes the run's line"},
        {"run line too long", kHead + "5 run " + std::string(201, 'x') + "\n" + kEnd, "line 9: 'run' takes"},
        {"stored after items", kHead + "5 left\nint values.level 3\n" + kEnd,
         "line 10: a stored key comes after the first item"},
        {"stored twice", kHead + "int a 1\nfloat a 2\n" + kEnd, "line 10: the key 'a' is stored twice"},
        {"int past 32 bits", kHead + "int a 2147483648\n" + kEnd, "line 9: an int key takes a whole number"},
        {"float nan", kHead + "float a nan\n" + kEnd, "line 9: a float key takes a number"},
        {"bad percent", kHead + "string a %G1\n" + kEnd, "line 9: a string key takes a percent-encoded text"},
        {"percent cut", kHead + "string a abc%4\n" + kEnd, "line 9: a string key takes"},
        {"empty key", kHead + "int - 1\n" + kEnd, "line 9: the key is not a percent-encoded name"},
        {"key with a NUL", kHead + "int a%00b 1\n" + kEnd, "line 9: the key is not a percent-encoded name"},
        {"stored without a value", kHead + "int a\n" + kEnd, "line 9: a stored key takes a name and a value"},
        {"key too long", kHead + "int " + std::string(1025, 'k') + " 1\n" + kEnd, "line 9: the key is not"},
        {"too many keys",
         kHead +
             [] {
                 std::string keys;
                 for (int i = 0; i <= 10000; ++i) keys += "int k" + std::to_string(i) + " 1\n";
                 return keys;
             }() +
             kEnd,
         "line 10009: more than 10000 stored keys"},
        {"too many events", kHead + Many("1 left\n", ReplayFile::kMaxInputs + 1) + kEnd,
         "line 1000009: more than 1000000 input events"},
    };
    for (const Case& c : cases) {
        const ReplayFile::Parsed parsed = ReplayFile::Parse(c.text);
        // Not fatal, so one wrong case does not hide the results of those after it.
        EXPECT_FALSE(parsed.file) << c.what;
        // The message is cut to the length of the expected text. A shorter message stays as it is
        // and so fails the comparison.
        EXPECT_EQ(parsed.error.substr(0, c.error.size()), c.error) << c.what;
    }
}

TEST(ReplayFile, LoadingRefusesWhatIsNotAReadableReplayFile) {
    TempDir dir;
    const auto write = [&](const char* name, const std::string& text) {
        // The stream is a temporary that is closed at the end of this statement, so the bytes are
        // on file before the path is returned. Binary mode keeps them as given.
        std::ofstream(dir.path / name, std::ios::binary) << text;
        return dir.path / name;
    };
    const auto good = write("good.rec", kHead + kEnd);
    const auto empty = write("empty.rec", "");
    const auto huge = write("huge.rec", "");
    // Sparse: the size is there without the bytes, and none of it is read.
    ASSERT_EQ(::truncate(huge.c_str(), off_t(ReplayFile::kMaxBytes) + 1), 0);
    // Opening a pipe for reading normally blocks until someone writes to it. Load() has to
    // recognise the pipe without waiting on it, or this test would hang.
    const auto fifo = dir.path / "pipe.rec";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    // A header and an end line without any items make a complete replay, so the refusals that
    // follow are not caused by the folder or by the shared text.
    ASSERT_TRUE(ReplayFile::Load(good).file) << ReplayFile::Load(good).error;
    struct Case {
        std::filesystem::path path;
        std::string error;
    };
    // Unlike in the parse table, the whole message must match. The huge file is 64 * 1048576 + 1 =
    // 67108865 bytes, one past the limit. The last entry shows that Load() hands on the parser's
    // own message unchanged.
    const Case cases[] = {
        {dir.path, "it is a folder, not a replay file"},
        {dir.path / "missing.rec", "it cannot be read: No such file or directory"},
        {empty, "it is empty"},
        {huge, "it is 67108865 bytes; a replay is at most 64 MiB"},
        {fifo, "it is not a regular file"},
        {write("cut.rec", kHead), "the file ends at line 8 without its end line (cut short?)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReplayFile::Load(c.path).error, c.error) << c.path;
}

}  // namespace
