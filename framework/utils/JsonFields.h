#pragma once
// Which members of a plain record are read from JSON, by their own names. After the record,
// in its namespace:
//
//     struct Item { int type = 0; int price = 0; std::vector<Part> parts; };
//     KORVO_JSON_FIELDS(Item, type, price, parts)
//
// or, for a JSON name that differs from the member's, a KorvoJsonFields function returning
// std::tuple{Korvo::Field("name", &Item::member), ...}.
#include <tuple>

namespace Korvo {

template <class T, class M>
struct JsonField {
    const char* name;
    M T::*member;
};

template <class T, class M>
constexpr JsonField<T, M> Field(const char* name, M T::*member) {
    return {name, member};
}

}  // namespace Korvo

#define KORVO_JSON_PARENS ()
#define KORVO_JSON_EXPAND(...) \
    KORVO_JSON_EXPAND3(KORVO_JSON_EXPAND3(KORVO_JSON_EXPAND3(KORVO_JSON_EXPAND3(__VA_ARGS__))))
#define KORVO_JSON_EXPAND3(...) \
    KORVO_JSON_EXPAND2(KORVO_JSON_EXPAND2(KORVO_JSON_EXPAND2(KORVO_JSON_EXPAND2(__VA_ARGS__))))
#define KORVO_JSON_EXPAND2(...) \
    KORVO_JSON_EXPAND1(KORVO_JSON_EXPAND1(KORVO_JSON_EXPAND1(KORVO_JSON_EXPAND1(__VA_ARGS__))))
#define KORVO_JSON_EXPAND1(...) __VA_ARGS__
#define KORVO_JSON_EACH(Type, member, ...) \
    ::Korvo::Field(#member, &Type::member) \
        __VA_OPT__(, KORVO_JSON_EACH_AGAIN KORVO_JSON_PARENS(Type, __VA_ARGS__))
#define KORVO_JSON_EACH_AGAIN() KORVO_JSON_EACH

#define KORVO_JSON_FIELDS(Type, ...)                                              \
    [[maybe_unused]] inline constexpr auto KorvoJsonFields(const Type*) {         \
        return std::tuple{KORVO_JSON_EXPAND(KORVO_JSON_EACH(Type, __VA_ARGS__))}; \
    }
