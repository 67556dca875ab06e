// navigateToURL: asks for a url to be shown outside the client (a browser window).
//
// Every call is recorded, in order, for tests and the substitute host to read: the newest
// kKeptNavigationRecords, while their urls hold at most kKeptNavigationBytes (the newest is
// always kept). The url is opened outside only when the setting "navigation.openExternal" is
// true and an opener is installed (the display layer installs one); otherwise the record is all
// that happens.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class URLRequest;

struct NavigationRecord {
    std::string url;     // as it would go out (GET data appended)
    std::string method;
    std::string window;  // "_blank", "_self", ...
};

inline constexpr std::size_t kKeptNavigationRecords = 32;
inline constexpr std::size_t kKeptNavigationBytes = 256 * 1024;

// Whether a url from data may be opened outside: an absolute http or https address with a host
// and no blank or control character (no local file, no other scheme).
bool isWebAddress(std::string_view url);

// Throws TypeError 1009 for a null request.
void navigateToURL(const std::shared_ptr<URLRequest>& request, std::string_view window = "_blank");

// The calls so far (main thread), and forgetting them.
std::vector<NavigationRecord> navigationRecords();
void clearNavigationRecords();

// Installs what opens a url outside (answers false when it could not); empty removes it.
void setExternalURLOpener(std::function<bool(const std::string& url)> opener);

}  // namespace rt
