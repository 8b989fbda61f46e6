#include "platform/android/DesktopLinks.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/android/Spawner.h"

namespace {

using namespace Korvo::Application::Android;

TEST(PercentEncode, KeepsOnlyUnreservedBytes) {
    const std::map<std::string, std::string> cases = {
        {"com.velmora.game", "com.velmora.game"},
        {"A-Z_a~z.09", "A-Z_a~z.09"},
        {"a b", "a%20b"},
        {"x&y=z", "x%26y%3Dz"},
        {"../?#", "..%2F%3F%23"},
        {"$(rm -rf ~)", "%24%28rm%20-rf%20~%29"},
        {"a;b|c`d'e\"f", "a%3Bb%7Cc%60d%27e%22f"},
        {"\n\r\t", "%0A%0D%09"},
        {"\xC3\xA9", "%C3%A9"},
        {"100%", "100%25"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(PercentEncode(in), out) << in;
}

TEST(PlainHttpsAddress, AcceptsOnlyHttpsWithAHost) {
    const std::map<std::string, bool> cases = {
        {"https://play.google.com/store/apps/details?id=com.x", true},
        {"https://www.facebook.com/velmoragame", true},
        {"https://a.b/c?d=%20e", true},
        {"http://play.google.com/", false},
        {"HTTPS://example.com", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://example.com", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {"https://example.com/\"x", false},
        {"https://example.com/'x", false},
        {"https://example.com/<x>", false},
        {"https://example.com/\\x", false},
        {"https://example.com/\xC3\xA9", false},
        {"", false},
    };
    for (const auto& [address, ok] : cases) EXPECT_EQ(IsPlainHttpsAddress(address), ok) << address;
}

TEST(DesktopLinks, StorePagesCarryTheEncodedId) {
    DesktopLinks links;
    EXPECT_EQ(links.StorePage("com.other.app"),
              "https://play.google.com/store/apps/details?id=com.other.app");
    EXPECT_EQ(links.StorePage("x&hl=de#top"),
              "https://play.google.com/store/apps/details?id=x%26hl%3Dde%23top");
    EXPECT_EQ(links.StorePage(""), std::nullopt);
    EXPECT_EQ(links.RatePage(), "https://play.google.com/store/apps/details?id=com.velmora.game");
    EXPECT_EQ(links.MoreGamesPage(), "https://play.google.com/store/apps/developer?id=Velmora%20Games");
    EXPECT_EQ(links.SocialPage(), "https://www.facebook.com/velmoragame");
}

TEST(DesktopLinks, SettingsThatAreNotHttpsOpenNothing) {
    DesktopLinks links;
    links.socialPage = "http://www.facebook.com/velmoragame";
    links.storePagePrefix = "market://details?id=";
    EXPECT_EQ(links.SocialPage(), std::nullopt);
    EXPECT_EQ(links.StorePage("com.x"), std::nullopt);
    EXPECT_EQ(links.RatePage(), std::nullopt);
}

TEST(DesktopLinks, OpenerGetsTheAddressAsOneArgument) {
    DesktopLinks links;
    EXPECT_EQ(links.OpenerArguments("https://a.b/c?d=1"),
              (std::vector<std::string>{"xdg-open", "https://a.b/c?d=1"}));
    EXPECT_EQ(links.OpenerArguments("https://a.b/c d"), std::nullopt);
    EXPECT_EQ(links.OpenerArguments("--help"), std::nullopt);
}

TEST(SpawnDetached, StartsAProgramAndReportsOneThatIsMissing) {
    EXPECT_TRUE(SpawnDetached({"true"}));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SpawnDetached({"velmora-no-such-program-anywhere", "https://a.b"}));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("could not start"), std::string::npos);
    EXPECT_FALSE(SpawnDetached({}));
}

}  // namespace
