#include "engine/resources/Json.h"

#include "engine/resources/Resources.h"

namespace Engine {

namespace {

// Offset of the bracket that opens level kMaxJsonDepth + 1, or npos. Brackets inside
// strings do not count.
std::size_t FindTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

// nlohmann's message without its own prefix and position, which we give in bytes.
std::string Reason(const nlohmann::json::parse_error& error) {
    std::string what = error.what();
    const auto column = what.find("column ");
    const auto colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::string DescribeOffset(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

nlohmann::json ParseJson(std::string_view text, std::string_view source) {
    const std::string name(source);
    if (const auto deep = FindTooDeep(text); deep != std::string_view::npos) {
        throw ResourceError(name + ": JSON nested deeper than " + std::to_string(kMaxJsonDepth) +
                            " levels at byte " + std::to_string(deep) + " (" + DescribeOffset(text, deep) +
                            ")");
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // nlohmann counts the characters read, the offending one included.
        const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
        throw ResourceError(name + ": malformed JSON at byte " + std::to_string(offset) + " (" +
                            DescribeOffset(text, offset) + "): " + Reason(error));
    } catch (const nlohmann::json::out_of_range& error) {
        // A number past a double's range (1e400) comes without a position.
        const std::string what = error.what();
        const auto prefix = what.find("] ");
        throw ResourceError(name + ": malformed JSON value: " +
                            (prefix == std::string::npos ? what : what.substr(prefix + 2)));
    }
}

nlohmann::json LoadJson(const Resources& resources, std::string_view stem) {
    const auto file = resources.Find(stem);
    if (!file) {
        throw ResourceError(std::string(stem) + ": JSON resource not found in " +
                            resources.DataDir().string());
    }
    const auto text = resources.LoadText(stem);
    if (!text) throw ResourceError(file->string() + ": cannot be read");
    return ParseJson(*text, file->string());
}

}  // namespace Engine
