#pragma once
// The outside pages the desktop stand-in opens, and how their addresses are built: only https
// addresses, with every value placed in a query percent-encoded so it cannot change the address.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvo::Application::Android {

struct DesktopLinks {
    // Another application's store page is this prefix followed by its encoded store id.
    std::string storePagePrefix = "https://play.google.com/store/apps/details?id=";
    // Other applications' own https pages by store id: a phone store page means nothing on the
    // desktop, so a known application opens its project's page instead.
    std::map<std::string, std::string, std::less<>> applicationPages;
    // Our own store id: the rating page is our store page.
    std::string applicationId = "com.velmora.game";
    std::string socialPage = "https://www.facebook.com/velmoragame";
    // The "more games" page: the developer's page of the store.
    std::string developerPagePrefix = "https://play.google.com/store/apps/developer?id=";
    std::string developerName = "Velmora Games";
    // The program that opens an address in the user's browser.
    std::string opener = "xdg-open";

    std::optional<std::string> StorePage(std::string_view storeId) const;
    // The application's own page when it is known, else its store page.
    std::optional<std::string> ApplicationPage(std::string_view storeId) const;
    std::optional<std::string> RatePage() const { return StorePage(applicationId); }
    std::optional<std::string> SocialPage() const;
    std::optional<std::string> MoreGamesPage() const;

    // The argument vector that opens an address, or none when the address is not a plain https
    // address (nothing else ever reaches the opener).
    std::optional<std::vector<std::string>> OpenerArguments(std::string_view address) const;
};

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as %XX.
std::string PercentEncode(std::string_view value);

// "https://", a host, and only printable ASCII without spaces, quotes, backslashes or angle
// brackets.
bool IsPlainHttpsAddress(std::string_view address);

}  // namespace Korvo::Application::Android
