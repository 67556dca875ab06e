/*
 * Every view appends to one process-wide list of requested addresses, without a lock, while the
 * location and the disposed flag belong to the single view. Once disposed, a view ignores loadURL
 * and inject.
 */
#include "rt/StageWebView.h"

#include <deque>
#include <memory>

#include "rt/Event.h"
#include "rt/NavigateToURL.h"
#include "rt/Settings.h"
#include "rt/URLRequest.h"

namespace rt {

namespace {
std::deque<std::string>& kept() {
    static std::deque<std::string> list;
    return list;
}
}  // namespace

void StageWebView::loadURL(const std::string& url) {
    if (disposed_) return;
    location_ = url;
    auto& list = kept();
    list.push_back(url);
    while (list.size() > kKeptWebViewLoads) list.pop_front();
    if (Settings::current().getBool("webview.openExternal", false))
        navigateToURL(std::make_shared<URLRequest>(url), "_blank");
}

void StageWebView::inject(std::string_view type, std::optional<std::string> location) {
    if (disposed_) return;
    // The location is stored before the dispatch, so a listener that reads it already sees the new
    // address.
    if (location) location_ = std::move(*location);
    dispatchEventWith(type);
}

void StageWebView::dispose() {
    if (disposed_) return;
    disposed_ = true;
    attached_ = false;
    viewPort_.reset();
    removeEventListeners();
}

std::vector<std::string> StageWebView::loads() { return {kept().begin(), kept().end()}; }
void StageWebView::clearLoads() { kept().clear(); }

}  // namespace rt
