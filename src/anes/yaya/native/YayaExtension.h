// The native side of the voice-chat extension "com.tarnvomir.yaya.ane" on this client: a
// substitute of the extension host, serving the ios and android profiles, with the extension's
// thirteen functions and its callback messages (JSON texts carried as a status event's code,
// with an empty level). The voice service behind it is scripted by the settings section "yaya":
//
//   "login"   the login's answer: "result" (0 success, else the failure's code), "message",
//             "yunvaId", "micMode"
//   "record"  a stopped recording's recognition: "result", "error", "text", "url" and
//             "durationMs" (an empty url: the upload failed)
//   "play"    a clip's end: "result" (the "playend" code, -3: not downloadable), "ends"
//             (false: the clip plays until it is stopped)
//   "mic"     the microphone answers' "result" (0 takes or releases it)
// plus the host's "enabled" and "native" keys and its test scripting (a failing login fails).
// Recordings are files in the temporary folder. Any callback message can be injected (inject).
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "anes/yaya/native/YvRoomViewController.h"
#include "rt/ExtensionHost.h"

namespace rt {
class Settings;
}

namespace anes::yaya::native {

class YayaExtension : public rt::ExtensionSubstitute {
public:
    static constexpr std::string_view kExtensionID = "com.tarnvomir.yaya.ane";

    // Registers the extension with the host unless it is registered; answers it.
    static std::shared_ptr<YayaExtension> install();

    ~YayaExtension() override;

    std::string extensionID() const override { return std::string(kExtensionID); }
    std::string settingsSection() const override { return "yaya"; }
    bool serves(rt::PlatformKind kind) const override;
    void initialize() override;
    std::vector<rt::NamedFunction> contextInitialized(rt::ExtensionContext& context) override;
    void contextFinalized(rt::ExtensionContext& context) override;

    // The controller of the last "tarnyayainit", or null.
    const std::shared_ptr<YvRoomViewController>& controller() const { return controller_; }
    // What the last "tarnyayainit" was given.
    const std::string& bindingToken() const { return tt_; }
    const std::string& roomSequence() const { return seq_; }

    // Sends a callback message as the service would (a room's notice, say), from the background
    // thread; dropped while no controller exists.
    void inject(const std::string& callbackType, const std::string& code, const std::string& data);

private:
    rt::Settings section() const;
    std::vector<rt::NamedFunction> table();

    std::shared_ptr<YvRoomViewController> controller_;
    std::string tt_;
    std::string seq_;
};

}  // namespace anes::yaya::native
