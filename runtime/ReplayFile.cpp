/*
 * Converts replays between line-based text and ReplayFile. Load reads a file into memory and hands
 * it to Parse, which runs one Reader over it: first a check of every byte, then the header lines
 * in fixed order, the stored keys, and the items by frame up to the end line. The first error
 * stops the reading. The Append functions write the same lines, and Text joins them into a whole
 * file. Writer and reader must change together, since each line's fields are known by position
 * alone.
 */
#include "runtime/ReplayFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <unordered_set>

namespace App {

namespace {

using Type = Engine::InputEvent::Type;

// The table serves both directions: NameOf looks up the name for writing and InputItem the type
// for reading. A new type needs a row here, and if it carries values, a case in both InputItem and
// AppendInput.
struct TypeName {
    Type type;
    std::string_view name;
};
constexpr TypeName kTypes[] = {
    {Type::PointerDown, "down"},
    {Type::PointerUp, "up"},
    {Type::PointerMove, "move"},
    {Type::PointerLeft, "left"},
    {Type::KeyDown, "key-down"},
    {Type::KeyUp, "key-up"},
    {Type::WindowResized, "resized"},
    {Type::WindowMinimized, "minimized"},
    {Type::WindowRestored, "restored"},
    {Type::FocusLost, "focus-lost"},
    {Type::FocusGained, "focus-gained"},
    {Type::Quit, "quit"},
    {Type::GamepadAxis, "pad-axis"},
    {Type::GamepadButtonDown, "pad-down"},
    {Type::GamepadButtonUp, "pad-up"},
    {Type::GamepadRemoved, "pad-removed"},
    {Type::Wheel, "wheel"},
};

std::string_view NameOf(Type t) {
    for (const TypeName& n : kTypes)
        if (n.type == t) return n.name;
    // A type without a row is written as "?", which InputItem refuses as an unknown item.
    return "?";
}

// Positions and values far past any screen are not input the game could have had.
constexpr float kMaxCoordinate = 1e6f;
constexpr float kMaxWheel = 1000;
constexpr float kMaxRatio = 16;

// ---- writing ----

template <class T>
void AppendNumber(std::string& out, T value) {
    // Ample room: a 64-bit integer takes at most 20 characters, and to_chars writes a float in the
    // shortest form that reads back as the same value. It also ignores the locale, so the decimal
    // point is always a dot.
    char buffer[48];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc() ? end : buffer);
}

// Fills all 16 digits from the right, so 0x2a becomes 000000000000002a. Hex accepts no other
// length.
void AppendHex(std::string& out, uint64_t value) {
    char buffer[16];
    for (int i = 15; i >= 0; --i, value >>= 4) buffer[i] = "0123456789abcdef"[value & 15];
    out.append(buffer, sizeof buffer);
}

// The characters written as they are. '%' is left out because it starts an escape, the space
// because it separates fields, and '-' because alone it means the empty string: a text that really
// is "-" is written as "%2D".
bool Plain(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '~' || c == '/' || c == ':' || c == '@' || c == '+' || c == ',';
}

// Percent-encoded, so a key or string is one token of plain ASCII; "-" is the empty string.
void AppendEncoded(std::string& out, std::string_view text) {
    if (text.empty()) {
        out += '-';
        return;
    }
    // Taken as unsigned, because a negative char would index outside the digit tables for bytes
    // from 0x80 up. "a b" becomes "a%20b".
    for (unsigned char c : text) {
        if (Plain(c)) {
            out += char(c);
        } else {
            out += '%';
            out += "0123456789ABCDEF"[c >> 4];
            out += "0123456789ABCDEF"[c & 15];
        }
    }
}

void AppendScreen(std::string& out, const ReplayFile::Screen& s) {
    AppendNumber(out, s.width);
    out += ' ';
    AppendNumber(out, s.height);
    out += ' ';
    AppendNumber(out, s.ratioX);
    out += ' ';
    AppendNumber(out, s.ratioY);
}

// ---- reading ----

// One line split at runs of spaces, without copying.
struct Fields {
    // The longest lines of fixed shape, a pointer event and a screen change, have six fields. The
    // views point into the line's own bytes, which must outlive them.
    static constexpr size_t kMax = 8;
    std::array<std::string_view, kMax> at;
    size_t count = 0;
    // A flag and not an error, because a run's text may hold any number of words. The count stays
    // at 8 when it is set, so a test for an exact smaller count refuses the line as well.
    bool tooMany = false;

    explicit Fields(std::string_view line) {
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && line[i] == ' ') ++i;
            // Trailing spaces end the loop here and add no empty field.
            if (i == line.size()) break;
            size_t end = line.find(' ', i);
            if (end == std::string_view::npos) end = line.size();
            if (count == kMax) {
                tooMany = true;
                return;
            }
            at[count++] = line.substr(i, end - i);
            i = end;
        }
    }
};

template <class T>
bool Number(std::string_view text, T& out, T min, T max) {
    // The parsed value goes to `out` only when it is the whole text and in range, so a failure
    // leaves `out` as it was. from_chars stops quietly at the x of "12x", which is why the end is
    // compared. It takes no leading '+', and no '-' for an unsigned type.
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

bool Real(std::string_view text, float& out, float min, float max) {
    // from_chars also accepts "inf" and "nan". A NaN compares false with both limits and would
    // pass them, so isfinite has to refuse it.
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < min ||
        value > max)
        return false;
    out = value;
    return true;
}

bool Hex(std::string_view text, uint64_t& out) {
    // from_chars would be content with fewer digits; a hash cut short must not pass for a smaller
    // number.
    if (text.size() != 16) return false;
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool Decode(std::string_view text, std::string& out, size_t maxBytes) {
    // On failure `out` may hold the part decoded so far, so callers use it only after true. A bare
    // "-" fails because it is not Plain, which is how an empty key is refused.
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        // Tested before each byte is added: a text of exactly maxBytes passes, one byte more
        // fails.
        if (out.size() >= maxBytes) return false;
        if (text[i] != '%') {
            if (!Plain(static_cast<unsigned char>(text[i]))) return false;
            out += text[i];
            continue;
        }
        // Both digits must be there: "%41" passes with i at 0 and size 3, "%4" does not.
        if (i + 2 >= text.size()) return false;
        const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += char(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// Used for the words that AppendHead writes without encoding, so they must be printable and free
// of spaces.
bool Token(std::string_view text, size_t maxBytes) {
    if (text.empty() || text.size() > maxBytes) return false;
    for (char c : text)
        if (c <= ' ' || c > '~') return false;
    return true;
}

// One pass over one text, so each parse takes a new Reader. `line` and the Fields made from it are
// views into `bytes`, and the caller's buffer has to stay alive until Read returns. The helpers
// return false after setting `error`, and Read moves that message into the result.
class Reader {
public:
    explicit Reader(std::string_view b) : bytes(b) {}

    ReplayFile::Parsed Read();

private:
    bool NextLine();
    // Returns false so that a caller can write "return Fail(...)". The number is that of the line
    // NextLine read last.
    bool Fail(std::string message) {
        error = "line " + std::to_string(lineNumber) + ": " + std::move(message);
        return false;
    }
    bool Expect(std::string_view name, size_t fields);
    bool Header(ReplayFile& f);
    bool StoreLine(ReplayFile& f, const Fields& l);
    bool Item(ReplayFile& f, const Fields& l);
    bool InputItem(ReplayFile& f, uint32_t frame, const Fields& l);
    // Cuts the text to 40 characters, so an overlong line does not flood the message.
    std::string Quoted(std::string_view text) const {
        std::string q = "'";
        q.append(text.substr(0, 40));
        if (text.size() > 40) q += "...";
        return q + "'";
    }

    std::string_view bytes;
    size_t offset = 0;
    size_t lineNumber = 0;
    std::string_view line;
    // The frame of the latest item; a later one may equal it but not be smaller.
    uint32_t lastFrame = 0;
    bool ended = false;
    std::string error;
    // Holds each decoded string value before it is copied into its entry, and keeps its room for
    // the next one.
    std::string scratch;
    // The keys met so far, so a duplicate is found without searching the whole store.
    std::unordered_set<std::string> keys;
};

bool Reader::NextLine() {
    // A newline at the very end leaves offset equal to the size, so no empty last line is
    // reported. A last line without one leaves offset one past the size, hence the >=.
    if (offset >= bytes.size()) return false;
    size_t end = bytes.find('\n', offset);
    if (end == std::string_view::npos) end = bytes.size();
    line = bytes.substr(offset, end - offset);
    offset = end + 1;
    ++lineNumber;
    // Lets files with CRLF line ends parse like those with plain newlines.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
}

// Reads the next line and checks its name and shape. `count` includes the name itself, so "seed"
// takes 2 and the message speaks of count - 1 values. After true, the caller may index the line's
// fields up to count - 1.
bool Reader::Expect(std::string_view name, size_t count) {
    if (!NextLine()) {
        // Built without Fail, because no new line was read and lineNumber still names the last one
        // there was.
        error = "the file ends after line " + std::to_string(lineNumber) + ", before its '" +
                std::string(name) + "' line (cut short?)";
        return false;
    }
    const Fields l(line);
    if (l.count == 0 || l.at[0] != name)
        return Fail("expected '" + std::string(name) + " ...', found " + Quoted(line));
    if (l.tooMany || l.count != count)
        return Fail("'" + std::string(name) + "' takes " + std::to_string(count - 1) + " value(s)");
    return true;
}

bool Reader::Header(ReplayFile& f) {
    if (!NextLine()) {
        error = "the file is empty";
        return false;
    }
    {
        const Fields l(line);
        // The magic word is tested before the format, so a file of another kind and a replay of
        // another format get different messages.
        if (l.count == 0 || l.at[0] != ReplayFile::kMagic)
            return Fail("this is not a velmora replay (it does not begin with '" +
                        std::string(ReplayFile::kMagic) + " " + std::to_string(ReplayFile::kFormat) + "')");
        int format = 0;
        // Any positive number is accepted here, so that a replay of a higher format reaches the
        // next test and is named as such.
        if (l.count != 2 || !Number(l.at[1], format, 1, std::numeric_limits<int>::max()))
            return Fail("the format number is missing or not a whole number");
        if (format != ReplayFile::kFormat)
            return Fail("a replay of format " + std::to_string(format) + "; this velmora reads format " +
                        std::to_string(ReplayFile::kFormat));
    }
    if (!Expect("version", 2)) return false;
    {
        const std::string_view v = Fields(line).at[1];
        if (!Token(v, 64)) return Fail("the version is not a plain word of at most 64 characters");
        f.version = v;
    }
    if (!Expect("seed", 2)) return false;
    if (!Number(Fields(line).at[1], f.seed, 0u, std::numeric_limits<uint32_t>::max()))
        return Fail("the seed takes a whole number from 0 to 4294967295");
    if (!Expect("wall", 3)) return false;
    {
        const Fields l(line);
        // The type is spelled out because the limits are narrower types than `wall`, and deduction
        // would find them in conflict.
        if (!Number<int64_t>(l.at[1], f.wall, 0, std::numeric_limits<int32_t>::max()))
            return Fail("the wall clock takes epoch seconds from 0 to 2147483647");
        if (l.at[2] != "fixed" && l.at[2] != "frames") return Fail("the wall clock is 'fixed' or 'frames'");
        f.wallFixed = l.at[2] == "fixed";
    }
    if (!Expect("type", 2)) return false;
    {
        const std::string_view t = Fields(line).at[1];
        if (t != "classic" && t != "endless") return Fail("the game type is 'classic' or 'endless'");
        f.endless = t == "endless";
    }
    if (!Expect("ads", 2)) return false;
    {
        const std::string_view a = Fields(line).at[1];
        if (a != "on" && a != "off") return Fail("ads are 'on' or 'off'");
        f.noAds = a == "off";
    }
    if (!Expect("lang", 2)) return false;
    {
        const std::string_view name = Fields(line).at[1];
        if (!Token(name, 64)) return Fail("the language is not a plain word of at most 64 characters");
        f.language = name;
    }
    if (!Expect("screen", 5)) return false;
    {
        const Fields l(line);
        if (!Number(l.at[1], f.screen.width, 1, ReplayFile::kMaxScreen) ||
            !Number(l.at[2], f.screen.height, 1, ReplayFile::kMaxScreen) ||
            !Real(l.at[3], f.screen.ratioX, 1e-3f, kMaxRatio) ||
            !Real(l.at[4], f.screen.ratioY, 1e-3f, kMaxRatio))
            return Fail(
                "the screen takes a width and height from 1 to 16384 and two pixel ratios above 0 up to 16");
    }
    return true;
}

bool Reader::StoreLine(ReplayFile& f, const Fields& l) {
    if (l.tooMany || l.count != 3) return Fail("a stored key takes a name and a value");
    // Checked before the entry is built, so the store never grows past its limit.
    if (f.store.size() >= ReplayFile::kMaxEntries)
        return Fail("more than " + std::to_string(ReplayFile::kMaxEntries) + " stored keys");
    ReplayFile::Entry e;
    // The store's own rule for keys: 1 to 1024 bytes, no NUL.
    if (!Decode(l.at[1], e.key, ReplayFile::kMaxKeyBytes) || e.key.find('\0') != std::string::npos)
        return Fail("the key is not a percent-encoded name of 1 to 1024 bytes");
    // insert reports false when the key is already in the set. The decoded form is compared, so
    // "a" and "%61" count as the same key.
    if (!keys.insert(e.key).second) return Fail("the key " + Quoted(e.key) + " is stored twice");
    if (l.at[0] == "int") {
        int32_t v = 0;
        if (!Number(l.at[2], v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()))
            return Fail("an int key takes a whole number within 32 bits, not " + Quoted(l.at[2]));
        e.value = v;
    } else if (l.at[0] == "float") {
        float v = 0;
        // Real is not used here because a stored float may be infinite; only NaN is refused.
        auto [end, ec] = std::from_chars(l.at[2].data(), l.at[2].data() + l.at[2].size(), v);
        if (ec != std::errc() || end != l.at[2].data() + l.at[2].size() || std::isnan(v))
            return Fail("a float key takes a number, not " + Quoted(l.at[2]));
        e.value = v;
    } else {
        // The mark for an empty string has to be tested before Decode, which would refuse it.
        if (l.at[2] == "-") {
            e.value = std::string();
        } else {
            if (!Decode(l.at[2], scratch, ReplayFile::kMaxStringBytes))
                return Fail("a string key takes a percent-encoded text of at most 1 MiB");
            e.value = scratch;
        }
    }
    f.store.push_back(std::move(e));
    return true;
}

bool Reader::InputItem(ReplayFile& f, uint32_t frame, const Fields& l) {
    const std::string_view kind = l.at[1];
    const TypeName* found = nullptr;
    for (const TypeName& n : kTypes)
        if (n.name == kind) found = &n;
    // Item has already dealt with its own words, so a kind missing from the table belongs to
    // nothing this format knows.
    if (!found) return Fail("unknown item " + Quoted(kind));
    if (f.inputs.size() >= ReplayFile::kMaxInputs)
        return Fail("more than " + std::to_string(ReplayFile::kMaxInputs) + " input events");
    Engine::InputEvent e;
    e.type = found->type;
    // Leaves out the frame and the kind. Item has made sure there are at least two fields, so the
    // subtraction cannot wrap.
    const size_t values = l.count - 2;
    // Each case calls this before it touches `v`, because fields past the count are empty views.
    // The flag is tested too, since the count alone does not show that more fields followed.
    auto arity = [&](size_t n, const char* what) {
        if (values == n && !l.tooMany) return true;
        return Fail("'" + std::string(kind) + "' takes " + what);
    };
    const std::string_view* v = l.at.data() + 2;
    switch (e.type) {
        case Type::PointerDown:
        case Type::PointerUp:
        case Type::PointerMove:
            // For example "120 down 0 touch 270 480.5" is pointer 0 touching at x 270, y 480.5 in
            // frame 120.
            if (!arity(4, "a pointer id, 'mouse' or 'touch', and x and y")) return false;
            if (!Number(v[0], e.pointerId, 0, ReplayFile::kMaxPointerId))
                return Fail("the pointer id takes a whole number from 0 to 1023");
            if (v[1] != "mouse" && v[1] != "touch") return Fail("a pointer is 'mouse' or 'touch'");
            e.touch = v[1] == "touch";
            if (!Real(v[2], e.position.x, -kMaxCoordinate, kMaxCoordinate) ||
                !Real(v[3], e.position.y, -kMaxCoordinate, kMaxCoordinate))
                return Fail("a pointer's x and y take numbers within a million pixels");
            break;
        case Type::KeyDown:
        case Type::KeyUp: {
            if (!arity(2, "a key code and 0 or 1 for a repeat")) return false;
            // Read as a number first, so that only 0 and 1 pass; the flag is set from it
            // afterwards.
            int repeat = 0;
            if (!Number(v[0], e.key, std::numeric_limits<int32_t>::min(),
                        std::numeric_limits<int32_t>::max()) ||
                !Number(v[1], repeat, 0, 1))
                return Fail("a key takes a whole key code and 0 or 1 for a repeat");
            e.repeat = repeat == 1;
            break;
        }
        case Type::WindowResized:
            if (!arity(2, "a width and a height")) return false;
            if (!Number(v[0], e.width, 1, ReplayFile::kMaxScreen) ||
                !Number(v[1], e.height, 1, ReplayFile::kMaxScreen))
                return Fail("a size takes a width and height from 1 to 16384");
            break;
        case Type::GamepadAxis:
            // The highest axis is taken from the enum's Count, so the limit and the message follow
            // when an axis is added. The value must lie within -1 to 1.
            if (!arity(3, "a pad, an axis and a value")) return false;
            if (!Number(v[0], e.pad, std::numeric_limits<int32_t>::min(),
                        std::numeric_limits<int32_t>::max()) ||
                !Number(v[1], e.axis, 0, int(Engine::GamepadAxis::Count) - 1) || !Real(v[2], e.value, -1, 1))
                return Fail("a pad axis takes a pad id, an axis from 0 to " +
                            std::to_string(int(Engine::GamepadAxis::Count) - 1) +
                            " and a value from -1 to 1");
            break;
        case Type::GamepadButtonDown:
        case Type::GamepadButtonUp:
            if (!arity(2, "a pad and a button")) return false;
            if (!Number(v[0], e.pad, std::numeric_limits<int32_t>::min(),
                        std::numeric_limits<int32_t>::max()) ||
                !Number(v[1], e.button, 0, int(Engine::GamepadButton::Count) - 1))
                return Fail("a pad button takes a pad id and a button from 0 to " +
                            std::to_string(int(Engine::GamepadButton::Count) - 1));
            break;
        case Type::GamepadRemoved:
            if (!arity(1, "a pad")) return false;
            if (!Number(v[0], e.pad, std::numeric_limits<int32_t>::min(),
                        std::numeric_limits<int32_t>::max()))
                return Fail("a pad takes a whole number");
            break;
        case Type::Wheel:
            if (!arity(1, "a number of notches")) return false;
            if (!Real(v[0], e.value, -kMaxWheel, kMaxWheel))
                return Fail("the wheel takes notches from -1000 to 1000");
            break;
        default:
            // Types that carry nothing, such as "quit" or "focus-lost"; a value after them is
            // refused.
            if (!arity(0, "no values")) return false;
            break;
    }
    f.inputs.push_back({frame, e});
    return true;
}

bool Reader::Item(ReplayFile& f, const Fields& l) {
    // Also catches blank lines, which have no fields at all.
    if (l.count < 2) return Fail("expected 'FRAME ITEM ...', found " + Quoted(line));
    uint32_t frame = 0;
    if (!Number(l.at[0], frame, 0u, ReplayFile::kMaxFrames)) {
        // Read sends such lines to StoreLine until the first item, so a key word here is a key in
        // the wrong place. It gets its own message in place of one about a bad frame number.
        if (l.at[0] == "int" || l.at[0] == "float" || l.at[0] == "string")
            return Fail("a stored key comes after the first item");
        return Fail("the frame " + Quoted(l.at[0]) + " is not a whole number from 0 to " +
                    std::to_string(ReplayFile::kMaxFrames) + " (four hours)");
    }
    // Equal frames are fine, as several things may happen in one frame.
    if (frame < lastFrame)
        return Fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame) +
                    " (frames never go back)");
    lastFrame = frame;
    const std::string_view kind = l.at[1];
    if (kind == "end") {
        if (l.tooMany || l.count != 3 || !Hex(l.at[2], f.pathHash))
            return Fail("'end' takes a hash of 16 hex digits");
        f.endFrame = frame;
        // Read stops with an error if any line follows this one.
        ended = true;
        return true;
    }
    if (kind == "run") {
        // The run's line is the rest of this line, as it was printed.
        const size_t at = line.find("run") + 4;
        // The frame is all digits, so the first "run" in the line is the item's word, and 4 more
        // skips it and one space. In "90 run score 12" it is found at 3 and the text starts at 7.
        // Spaces inside the text survive, which Fields would not keep. With nothing after the
        // word, the position lies past the end, where substr would throw, so it is compared first.
        const std::string_view text = at < line.size() ? line.substr(at) : std::string_view();
        if (text.empty() || text.size() > ReplayFile::kMaxRunLine)
            return Fail("'run' takes the run's line of at most 200 characters");
        if (f.runs.size() >= ReplayFile::kMaxInputs) return Fail("too many runs");
        f.runs.push_back({frame, std::string(text)});
        return true;
    }
    if (kind == "pause" || kind == "resume") {
        if (l.count != 2) return Fail("'" + std::string(kind) + "' takes no values");
        // Pauses, resumes and screen changes go into one list and share this limit.
        if (f.changes.size() >= ReplayFile::kMaxInputs) return Fail("too many pauses and screen changes");
        f.changes.push_back(
            {frame,
             kind == "pause" ? ReplayFile::Change::Kind::PAUSE : ReplayFile::Change::Kind::RESUME,
             {}});
        return true;
    }
    if (kind == "screen") {
        // The six fields are the frame, the word and the four numbers that AppendScreen writes,
        // with the same ranges as the header's screen line.
        ReplayFile::Change c{frame, ReplayFile::Change::Kind::SCREEN, {}};
        if (l.tooMany || l.count != 6 || !Number(l.at[2], c.screen.width, 1, ReplayFile::kMaxScreen) ||
            !Number(l.at[3], c.screen.height, 1, ReplayFile::kMaxScreen) ||
            !Real(l.at[4], c.screen.ratioX, 1e-3f, kMaxRatio) ||
            !Real(l.at[5], c.screen.ratioY, 1e-3f, kMaxRatio))
            return Fail(
                "'screen' takes a width and height from 1 to 16384 and two pixel ratios above 0 up to 16");
        if (f.changes.size() >= ReplayFile::kMaxInputs) return Fail("too many pauses and screen changes");
        f.changes.push_back(c);
        return true;
    }
    // Whatever is left is taken as an input event, so no name in kTypes may equal one of the words
    // handled above.
    return InputItem(f, frame, l);
}

ReplayFile::Parsed Reader::Read() {
    ReplayFile::Parsed result;
    // Load checks the size before reading, but Parse can also be given bytes directly.
    if (bytes.size() > ReplayFile::kMaxBytes) {
        result.error = "it is " + std::to_string(bytes.size()) + " bytes; a replay is at most 64 MiB";
        return result;
    }
    // A replay is plain ASCII text: anything else is not one (or is damaged).
    size_t lineAt = 1;
    // The whole text is checked before any line is parsed, so later messages can quote it as it
    // stands. Lines are counted separately here because NextLine has not run yet. A tab is below
    // the space and is refused as well.
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n') {
            ++lineAt;
        } else if ((c < ' ' && c != '\r') || c > '~' ||
                   // A carriage return only ends a line; inside one it would not be written back.
                   (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] != '\n')) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02x", unsigned(c));
            result.error = "line " + std::to_string(lineAt) + ": byte " + hex + " (a replay is plain text)";
            return result;
        }
    }
    ReplayFile f;
    if (!Header(f)) {
        result.error = std::move(error);
        return result;
    }
    bool items = false;
    while (NextLine()) {
        // A single newline after the end line gives no further line, but a blank line after it
        // does and is refused.
        if (ended) {
            Fail("something follows the end line");
            result.error = std::move(error);
            return result;
        }
        const Fields l(line);
        const bool stored = l.count > 0 && (l.at[0] == "int" || l.at[0] == "float" || l.at[0] == "string");
        // Keys are accepted only until the first line that is not one. The comma sets `items`
        // before Item runs, so from then on a key line goes to Item, which rejects it.
        const bool ok = stored && !items ? StoreLine(f, l) : (items = true, Item(f, l));
        if (!ok) {
            result.error = std::move(error);
            return result;
        }
    }
    // The end line is what tells a complete replay from one cut off between two lines, where each
    // line left still parses.
    if (!ended) {
        result.error =
            "the file ends at line " + std::to_string(lineNumber) + " without its end line (cut short?)";
        return result;
    }
    // Moved only after the end line was seen, so a failed parse never hands out a half-filled
    // replay.
    result.file = std::move(f);
    return result;
}

}  // namespace

ReplayFile::Parsed ReplayFile::Parse(std::string_view bytes) {
    return Reader(bytes).Read();
}

ReplayFile::Parsed ReplayFile::Load(const std::filesystem::path& path) {
    Parsed result;
    // Non-blocking, so a named pipe in its place cannot hold the start up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.error = std::string("it cannot be read: ") + std::strerror(errno);
        return result;
    }
    struct stat st {};
    // The branches below note their error and do not return, so the descriptor is closed on every
    // path.
    std::string bytes;
    if (::fstat(fd, &st) != 0) {
        result.error = std::string("it cannot be read: ") + std::strerror(errno);
    } else if (S_ISDIR(st.st_mode)) {
        result.error = "it is a folder, not a replay file";
    } else if (!S_ISREG(st.st_mode)) {
        // Devices and pipes give no useful size to read by.
        result.error = "it is not a regular file";
    } else if (st.st_size == 0) {
        result.error = "it is empty";
    } else if (uint64_t(st.st_size) > kMaxBytes) {
        // Tested before the resize, so an oversized file costs no memory.
        result.error = "it is " + std::to_string(st.st_size) + " bytes; a replay is at most 64 MiB";
    } else {
        bytes.resize(size_t(st.st_size));
        size_t got = 0;
        // One read may return less than was asked for, so it goes on until the expected size is
        // reached. A signal that interrupts it only causes another try.
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result.error = std::string("it cannot be read: ") + std::strerror(errno);
                break;
            }
            // The file became shorter after fstat; what was read is kept.
            if (n == 0) break;
            got += size_t(n);
        }
        // Drops the zero bytes that resize put in and read never replaced, which the Reader would
        // otherwise report.
        bytes.resize(got);
    }
    ::close(fd);
    if (!result.error.empty()) return result;
    return Parse(bytes);
}

// Header expects these lines in exactly this order. The version and the language go out without
// encoding, so each must already be one word without spaces, of at most 64 characters, to be read
// back.
void ReplayFile::AppendHead(std::string& out, const ReplayFile& f) {
    out.append(kMagic).append(" ");
    AppendNumber(out, kFormat);
    out.append("\nversion ").append(f.version).append("\nseed ");
    AppendNumber(out, f.seed);
    out.append("\nwall ");
    AppendNumber(out, f.wall);
    // The words are matched literally by Header, here and in the type and ads lines. The ads line
    // is the inverse of its flag: noAds gives "off".
    out.append(f.wallFixed ? " fixed" : " frames");
    out.append("\ntype ").append(f.endless ? "endless" : "classic");
    out.append("\nads ").append(f.noAds ? "off" : "on");
    out.append("\nlang ").append(f.language);
    out.append("\nscreen ");
    AppendScreen(out, f.screen);
    out += '\n';
    for (const Entry& e : f.store) {
        // The last branch takes whatever is neither int nor float as a string. std::get throws on
        // another type, so a new kind of value needs a branch here and in StoreLine.
        if (const int32_t* i = std::get_if<int32_t>(&e.value)) {
            out.append("int ");
            AppendEncoded(out, e.key);
            out += ' ';
            AppendNumber(out, *i);
        } else if (const float* x = std::get_if<float>(&e.value)) {
            out.append("float ");
            AppendEncoded(out, e.key);
            out += ' ';
            AppendNumber(out, *x);
        } else {
            out.append("string ");
            AppendEncoded(out, e.key);
            out += ' ';
            AppendEncoded(out, std::get<std::string>(e.value));
        }
        out += '\n';
    }
}

// Writes the frame, the name and then the values in the order InputItem reads them. Key 32 pressed
// in frame 12 without repeat gives "12 key-down 32 0".
void ReplayFile::AppendInput(std::string& out, const Input& input) {
    const Engine::InputEvent& e = input.event;
    AppendNumber(out, input.frame);
    out += ' ';
    out.append(NameOf(e.type));
    auto number = [&out](auto v) {
        // Puts the separating space before each value, so a type without values ends right after
        // its name.
        out += ' ';
        AppendNumber(out, v);
    };
    switch (e.type) {
        case Type::PointerDown:
        case Type::PointerUp:
        case Type::PointerMove:
            number(e.pointerId);
            out.append(e.touch ? " touch" : " mouse");
            number(e.position.x);
            number(e.position.y);
            break;
        case Type::KeyDown:
        case Type::KeyUp:
            number(e.key);
            number(e.repeat ? 1 : 0);
            break;
        case Type::WindowResized:
            number(e.width);
            number(e.height);
            break;
        case Type::GamepadAxis:
            number(e.pad);
            number(e.axis);
            number(e.value);
            break;
        case Type::GamepadButtonDown:
        case Type::GamepadButtonUp:
            number(e.pad);
            number(e.button);
            break;
        case Type::GamepadRemoved:
            number(e.pad);
            break;
        case Type::Wheel:
            number(e.value);
            break;
        default:
            break;
    }
    out += '\n';
}

// Pause and resume take no values, and Item refuses any; only a screen change writes its four
// numbers.
void ReplayFile::AppendChange(std::string& out, const Change& change) {
    AppendNumber(out, change.frame);
    switch (change.kind) {
        case Change::Kind::PAUSE:
            out.append(" pause");
            break;
        case Change::Kind::RESUME:
            out.append(" resume");
            break;
        case Change::Kind::SCREEN:
            out.append(" screen ");
            AppendScreen(out, change.screen);
            break;
    }
    out += '\n';
}

// The text goes out as it is, so it must not contain a newline, which would start another item.
// Item reads back only 1 to 200 characters.
void ReplayFile::AppendRun(std::string& out, const Run& run) {
    AppendNumber(out, run.frame);
    out.append(" run ").append(run.line).append("\n");
}

// The frame must not be below that of the last item written, or Item refuses the end line.
void ReplayFile::AppendEnd(std::string& out, uint32_t frame, uint64_t hash) {
    AppendNumber(out, frame);
    out.append(" end ");
    AppendHex(out, hash);
    out += '\n';
}

// Merges the three lists by frame. Each round finds the lowest frame still waiting and writes all
// its entries: changes first, then inputs, then runs. With inputs at 3 and 5 and a change and a
// run at 5, the order is input 3, change 5, input 5, run 5. Each list must already be in frame
// order; inputs at 5 and then 3 would be written that way round, and Item would refuse the result.
std::string ReplayFile::Text() const {
    std::string out;
    AppendHead(out, *this);
    size_t c = 0, i = 0, r = 0;
    while (c < changes.size() || i < inputs.size() || r < runs.size()) {
        // Starts at the maximum so that any waiting entry lowers it. The loop's condition makes
        // sure there is at least one.
        uint32_t frame = std::numeric_limits<uint32_t>::max();
        if (c < changes.size()) frame = std::min(frame, changes[c].frame);
        if (i < inputs.size()) frame = std::min(frame, inputs[i].frame);
        if (r < runs.size()) frame = std::min(frame, runs[r].frame);
        while (c < changes.size() && changes[c].frame == frame) AppendChange(out, changes[c++]);
        while (i < inputs.size() && inputs[i].frame == frame) AppendInput(out, inputs[i++]);
        while (r < runs.size() && runs[r].frame == frame) AppendRun(out, runs[r++]);
    }
    AppendEnd(out, endFrame, pathHash);
    return out;
}

}  // namespace App
