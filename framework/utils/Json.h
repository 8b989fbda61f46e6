#pragma once
// Records read from JSON resources in the "Json" folder. Each field described for the record
// (see JsonFields.h) takes the JSON member of its name; absent or null members leave the
// field's initial value, members without a field are ignored, enumerations are integers,
// and records and vectors of them nest; a std::optional field tells an absent member (left
// empty) from a present one. A missing, malformed or mistyped file is an
// Engine::ResourceError naming the file.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/resources/ResourceError.h"
#include "framework/utils/JsonFields.h"

namespace Korvo {

namespace JsonDetail {

template <class T>
concept Record = requires(const T* record) {
    KorvoJsonFields(record);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

struct Context {
    const std::string& source;
    std::string path;
};

[[noreturn]] void Mismatch(const Context& context, const nlohmann::json& value, const char* expected);

template <class T>
void Read(const nlohmann::json& value, T& out, Context& context);

template <class T>
void ReadInteger(const nlohmann::json& value, T& out, Context& context) {
    using Limits = std::numeric_limits<T>;
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number <= static_cast<uint64_t>(Limits::max())) {
            out = static_cast<T>(number);
            return;
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number >= static_cast<int64_t>(Limits::min()) &&
            (number < 0 || static_cast<uint64_t>(number) <= static_cast<uint64_t>(Limits::max()))) {
            out = static_cast<T>(number);
            return;
        }
    } else if (value.is_number_float()) {
        const double number = value.get<double>();
        // max + 1 is a power of two, exact in a double, where max itself may round up to it.
        if (number == std::trunc(number) && number >= static_cast<double>(Limits::min()) &&
            number < static_cast<double>(Limits::max() / 2 + 1) * 2.0) {
            out = static_cast<T>(number);
            return;
        }
    }
    Mismatch(context, value, "an integer in range");
}

template <class T>
void Read(const nlohmann::json& value, T& out, Context& context) {
    if (value.is_null()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean())
            out = value.get<bool>();
        else if (value.is_number_integer())
            out = value.get<int64_t>() != 0;
        else
            Mismatch(context, value, "a boolean");
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        ReadInteger(value, number, context);
        out = static_cast<T>(number);
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(value, out, context);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) Mismatch(context, value, "a number");
        const double number = value.get<double>();
        if (std::fabs(number) > static_cast<double>(std::numeric_limits<T>::max()))
            Mismatch(context, value, "a number in range");
        out = static_cast<T>(number);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) Mismatch(context, value, "a string");
        out = value.get<std::string>();
    } else if constexpr (IsOptional<T>::value) {
        out.emplace();
        Read(value, *out, context);
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) Mismatch(context, value, "an array");
        out.clear();
        out.reserve(value.size());
        const std::string base = context.path;
        for (std::size_t i = 0; i < value.size(); ++i) {
            context.path = base + "[" + std::to_string(i) + "]";
            out.emplace_back();
            Read(value[i], out.back(), context);
        }
        context.path = base;
    } else if constexpr (Record<T>) {
        if (!value.is_object()) Mismatch(context, value, "an object");
        const std::string base = context.path;
        std::apply(
            [&](const auto&... field) {
                (
                    [&] {
                        const auto member = value.find(field.name);
                        if (member == value.end()) return;
                        context.path = base.empty() ? field.name : base + "." + field.name;
                        Read(*member, out.*(field.member), context);
                    }(),
                    ...);
            },
            KorvoJsonFields(static_cast<const T*>(nullptr)));
        context.path = base;
    } else {
        static_assert(sizeof(T) == 0,
                      "describe this type with KORVO_JSON_FIELDS or use a supported field type");
    }
}

// The parsed resource "Json/" + filename.
nlohmann::json Load(std::string_view filename, std::string& source);
// Parsed text, named `source` in messages.
nlohmann::json Parse(std::string_view text, std::string_view source);

}  // namespace JsonDetail

class Json {
public:
    template <JsonDetail::Record T>
    static T Get(std::string_view filename) {
        std::string source;
        const nlohmann::json document = JsonDetail::Load(filename, source);
        return FromDocument<T>(document, source);
    }
    // The same from JSON text in memory; `source` names it in messages.
    template <JsonDetail::Record T>
    static T Parse(std::string_view text, std::string_view source) {
        const std::string name(source);
        return FromDocument<T>(JsonDetail::Parse(text, name), name);
    }

private:
    template <JsonDetail::Record T>
    static T FromDocument(const nlohmann::json& document, const std::string& source) {
        T record{};
        JsonDetail::Context context{source, ""};
        JsonDetail::Read(document, record, context);
        return record;
    }
};

}  // namespace Korvo
