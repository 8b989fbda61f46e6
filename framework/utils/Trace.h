#pragma once
// What the game did, one JSON line each, for checks and for people: state changes, pages shown
// and hidden, ad and analytics requests, stored keys written. Every line carries the logic
// frame and the game time. Off (and free) until a file is opened; the sink lives in the
// service scope, so a new scope starts with none.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Korvo {

class Trace {
public:
    struct Field {
        enum class Kind { Int, Text, Flag };
        Field(std::string_view n, int64_t v) : name(n), kind(Kind::Int), number(v) {}
        Field(std::string_view n, int v) : Field(n, int64_t(v)) {}
        Field(std::string_view n, std::string_view v) : name(n), kind(Kind::Text), text(v) {}
        Field(std::string_view n, const char* v) : Field(n, std::string_view(v)) {}
        Field(std::string_view n, bool v) : name(n), kind(Kind::Flag), number(v ? 1 : 0) {}
        std::string_view name;
        Kind kind;
        int64_t number = 0;
        std::string_view text;
    };

    // Appends to the file at `path` (made when missing); false, with the reason in `error`,
    // when it cannot be opened. Replaces a file opened before.
    static bool Open(const std::string& path, std::string* error = nullptr);
    static void Close();
    static bool IsOpen();
    // {"frame":F,"time":T,"what":"<what>",<fields>}; nothing while no file is open.
    static void Write(std::string_view what, std::initializer_list<Field> fields = {});
    // One line as Write makes it, without the end of line.
    static void Format(std::string& out, uint64_t frame, double time, std::string_view what,
                       std::initializer_list<Field> fields);
};

}  // namespace Korvo
