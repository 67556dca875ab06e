/*
 * Records each navigation request in a bounded list, then hands the url to an installed opener if
 * the settings allow it. The list and the opener are function-local statics without a lock.
 */
#include "rt/NavigateToURL.h"

#include <algorithm>
#include <deque>

#include "rt/Error.h"
#include "rt/Log.h"
#include "rt/Settings.h"
#include "rt/URLRequest.h"

namespace rt {

namespace {

// Invariant: bytes is the sum of the url sizes in list; method and window texts are not counted.
struct Records {
    std::deque<NavigationRecord> list;
    std::size_t bytes = 0;
};

Records& records() {
    static Records r;
    return r;
}

void keep(NavigationRecord rec) {
    Records& r = records();
    r.bytes += rec.url.size();
    r.list.push_back(std::move(rec));
    // With a limit of 256 KiB, a single url of 300 KiB pushes out every older record but stays
    // itself, because the loop stops at one entry.
    while (r.list.size() > 1 && (r.list.size() > kKeptNavigationRecords || r.bytes > kKeptNavigationBytes)) {
        r.bytes -= r.list.front().url.size();
        r.list.pop_front();
    }
}

std::function<bool(const std::string&)>& opener() {
    static std::function<bool(const std::string&)> f;
    return f;
}

}  // namespace

void navigateToURL(const std::shared_ptr<URLRequest>& request, std::string_view window) {
    if (!request) throwNullReference();
    NavigationRecord rec{request->requestURL(), request->isPost() ? "POST" : "GET",
                         std::string(window)};
    // Kept before the setting is read, so a call that opens nothing still leaves its record.
    keep(rec);
    if (!Settings::current().getBool("navigation.openExternal", false)) return;
    if (!opener() || !opener()(rec.url)) logError("navigateToURL: the url could not be opened");
}

std::vector<NavigationRecord> navigationRecords() {
    return std::vector<NavigationRecord>(records().list.begin(), records().list.end());
}

void clearNavigationRecords() { records() = Records{}; }

void setExternalURLOpener(std::function<bool(const std::string& url)> f) {
    opener() = std::move(f);
}

bool isWebAddress(std::string_view url) {
    const bool http = url.starts_with("http://") || url.starts_with("https://");
    if (!http) return false;
    const size_t rest = url.find("//") + 2;
    if (rest >= url.size() || url[rest] == '/') return false;
    return std::none_of(url.begin(), url.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7f;
    });
}

}  // namespace rt
