#include "framework/utils/Storage.h"
#include "framework/utils/StorageKey.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "tests/engine/store/TempDir.h"
#include "tests/support/World.h"

using Korvo::Storage;
using Korvo::StorageKey;

namespace {

TEST(Storage, ReadsWritesAndCounts) {
    Support::World services;
    EXPECT_EQ(Storage::GetInt("values.currency"), 0);
    EXPECT_EQ(Storage::GetInt("values.currency", 7), 7);
    Storage::SetInt("values.currency", 250);
    Storage::IncreaseInt("values.currency", 50);
    EXPECT_EQ(Storage::GetInt("values.currency", 7), 300);
    Storage::DecreaseInt("values.currency", 400);
    EXPECT_EQ(Storage::GetInt("values.currency"), -100);
    Storage::IncreaseInt("missions.0.values.games", 1);  // absent counts from 0
    EXPECT_EQ(Storage::GetInt("missions.0.values.games"), 1);
    Storage::SetInt("big", INT_MAX);
    Storage::IncreaseInt("big", 1);  // wraps like a 32-bit integer
    EXPECT_EQ(Storage::GetInt("big"), INT_MIN);
}

// Keys are pieced together in place; they must read as the saves have always named them.
TEST(StorageKey, PiecesReadAsOneKey) {
    struct Case {
        StorageKey key;
        std::string text;
    };
    const Case cases[] = {
        {StorageKey() << "missions." << 12, "missions.12"},
        {StorageKey() << "missions." << -2 << "."
                      << "type",
         "missions.-2.type"},
        {StorageKey() << "store.element." << 3 << "." << 2147483647 << "."
                      << "state",
         "store.element.3.2147483647.state"},
        {StorageKey() << "level" << (-2147483647 - 1), "level-2147483648"},
        {StorageKey(), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(std::string_view(c.key), c.text);
    StorageKey full;
    full << std::string(120, 'k');
    EXPECT_EQ(std::string_view(full).size(), 120u);
    EXPECT_THROW(full << "x", std::length_error) << "a key past the room is refused, never cut";
    EXPECT_THROW(StorageKey() << std::string(118, 'k') << 1000, std::length_error);
}

TEST(Storage, BooleansAreExactlyOne) {
    Support::World services;
    EXPECT_FALSE(Storage::GetBool("states.sound"));
    Storage::SetBool("states.sound", true);
    EXPECT_EQ(Storage::GetInt("states.sound"), 1);
    EXPECT_TRUE(Storage::GetBool("states.sound"));
    Storage::SetInt("states.sound", 2);
    EXPECT_FALSE(Storage::GetBool("states.sound"));
    Storage::SetBool("states.sound", false);
    EXPECT_EQ(Storage::GetInt("states.sound", 5), 0);
}

TEST(Storage, StringsReadBackWithTheirDefault) {
    Support::World services;
    EXPECT_EQ(Storage::GetString("name"), "");
    EXPECT_EQ(Storage::GetString("name", "guest"), "guest");
    services.store->SetString("name", "it's \"me\"");
    EXPECT_EQ(Storage::GetString("name", "guest"), "it's \"me\"");
    EXPECT_EQ(Storage::GetInt("name", 3), 3);
}

TEST(Storage, RefusedWriteRaisesThePreferenceError) {
    Support::World services;
    try {
        Storage::SetInt("", 1);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Could not store preference value");
    }
    EXPECT_THROW(Storage::SetBool(std::string(Engine::Store::kMaxKeyBytes + 1, 'k'), true),
                 std::runtime_error);
}

TEST(Storage, SaveReachesTheDiskAndClearEmptiesIt) {
    TempDir dir;
    Support::World services;
    auto open = [&] {
        services.store.reset();  // one copy keeps the folder: the old store goes before the new one opens
        services.store = Engine::Store::Open(dir.path);
        Engine::Services::Current().store = services.store.get();
    };
    open();
    Storage::SetInt("values.level", 4);
    Storage::Save();
    Storage::SetInt("values.level", 5);  // never saved
    open();
    EXPECT_EQ(Storage::GetInt("values.level"), 4);
    Storage::Clear();
    EXPECT_EQ(Storage::GetInt("values.level", -1), -1);
    Storage::Save();
    open();
    EXPECT_EQ(Storage::GetInt("values.level", -1), -1);
}

TEST(Storage, WithoutAStoreSaysSo) {
    Engine::ServicesScope none(Engine::Services{});
    EXPECT_THROW(Storage::GetInt("a"), std::logic_error);
    EXPECT_THROW(Storage::Save(), std::logic_error);
}

}  // namespace
