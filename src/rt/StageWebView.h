// StageWebView: the native web view laid over the stage, as the substitute host gives it. It
// keeps its viewport and the address it shows (location). loadURL records the address, in order
// (the newest kKeptWebViewLoads, for tests and the host to read), and hands it to navigateToURL
// only when the setting "webview.openExternal" is true; nothing is drawn in the client. What
// the page would raise ("locationChanging", "complete", "error") comes from the host or a test
// through inject, on the view's own dispatcher.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/EventDispatcher.h"

namespace rt {

class StageWebView : public EventDispatcher {
public:
    struct ViewPort {
        double x = 0, y = 0, width = 0, height = 0;
        bool operator==(const ViewPort&) const = default;
    };
    static constexpr std::size_t kKeptWebViewLoads = 32;
    static constexpr std::string_view LOCATION_CHANGING = "locationChanging";
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view ERROR_EVENT = "error";

    explicit StageWebView(bool useNative = false) : useNative_(useNative) {}

    bool useNative() const { return useNative_; }
    // Attached to the native stage (the view shows) or not.
    void setStageAttached(bool on) { attached_ = on; }
    bool stageAttached() const { return attached_; }
    const std::optional<ViewPort>& viewPort() const { return viewPort_; }
    void setViewPort(std::optional<ViewPort> v) { viewPort_ = v; }

    void loadURL(const std::string& url);
    const std::string& location() const { return location_; }

    // What the page raises: the location becomes `location` when one is given, then the event
    // of that type is dispatched. Nothing after dispose.
    void inject(std::string_view type, std::optional<std::string> location = std::nullopt);

    void dispose();
    bool disposed() const { return disposed_; }

    // The addresses loaded by every view so far (main thread), and forgetting them.
    static std::vector<std::string> loads();
    static void clearLoads();

private:
    bool useNative_ = false;
    bool attached_ = false;
    bool disposed_ = false;
    std::optional<ViewPort> viewPort_;
    std::string location_;
};

}  // namespace rt
