#include "rt/NavigateToURL.h"

#include "rt/Error.h"
#include "rt/Log.h"
#include "rt/Settings.h"
#include "rt/URLRequest.h"

namespace rt {

namespace {

std::vector<NavigationRecord>& records() {
    static std::vector<NavigationRecord> r;
    return r;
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
    records().push_back(rec);
    if (!Settings::current().getBool("navigation.openExternal", false)) return;
    if (!opener() || !opener()(rec.url)) logError("navigateToURL: the url could not be opened");
}

std::vector<NavigationRecord> navigationRecords() { return records(); }

void clearNavigationRecords() { records().clear(); }

void setExternalURLOpener(std::function<bool(const std::string& url)> f) {
    opener() = std::move(f);
}

}  // namespace rt
