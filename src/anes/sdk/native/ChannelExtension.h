// The native side of the channel account-and-payment extension "com.ane.sdk" on this client: a
// substitute of the extension host, serving the ios and android profiles. It keeps the
// extension's function table, status events, texts and rules; the channel service behind it is
// scripted by the settings section "channel":
//
//   "plist"                 the property list: "CHANNEL_LABEL" (the channel's label) and the
//                           other keys "get_meta" answers ("" when absent)
//   "login"                 the login's answer: "result" ("1", "0" or another word, default "1"),
//                           "userId", "token", "rootViewController" (false: no view to log in on)
//   "pay"                   the payment's answer: "result" ("1" default, "0") and "message";
//                           "notify" true has a paid payment posted, as the channel's server
//                           would, to the notification address the game gave (a POST form of
//                           "extension", the game's extension text, and "amount", in fen)
//   "redirectErrorOutput"   true sends the process's error output to "log.txt" in the documents
//                           folder from the extension's start on (off by default)
// plus the host's "enabled" and "native" keys and its test scripting: a failing "init" answers
// "init_failure", a failing "login" or "pay" fails.
//
// Every status event is queued from the host's background thread. Besides the seven functions of
// the channel the table answers "release" (nothing) and "get_meta" (a property-list value);
// "exit" and "charge" are missing, so calling them throws.
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "anes/sdk/native/ViewController.h"
#include "rt/ExtensionHost.h"

namespace rt {
class Settings;
}

namespace anes::sdk::native {

class ChannelExtension : public rt::ExtensionSubstitute {
public:
    static constexpr std::string_view kExtensionID = "com.ane.sdk";

    // Registers the extension with the host unless it is registered; answers it.
    static std::shared_ptr<ChannelExtension> install();

    std::string extensionID() const override { return std::string(kExtensionID); }
    std::string settingsSection() const override { return "channel"; }
    bool serves(rt::PlatformKind kind) const override;
    void initialize() override;
    std::vector<rt::NamedFunction> contextInitialized(rt::ExtensionContext& context) override;
    void contextFinalized(rt::ExtensionContext& context) override;

    // The extension's log: an "ASLOG" event once a context exists ("null" for an empty line),
    // before that a line of the system log.
    void AsLog(const std::string& line) const;
    // The property-list value of key; "" when absent or key is empty.
    std::string getMeta(std::string_view key) const;

    // The current controller ("init" makes a new one each time), or null before "init".
    const std::shared_ptr<ViewController>& controller() const { return controller_; }
    // How many controllers "init" has made (each adds its view to the window).
    int controllerViews() const { return views_; }

    // The store product a payment of total × count cents buys, or none.
    static std::optional<std::string> productFor(int64_t amount);

private:
    rt::Settings section() const;
    std::vector<rt::NamedFunction> table();
    // Posts a paid payment to the game's notification address.
    void notifyPaid(const std::string& address, const std::string& extension, int64_t amount);
    // Queues a status event from the background thread.
    void send(std::string code, std::string level) const;

    std::shared_ptr<ViewController> controller_;
    int views_ = 0;
    bool hasContext_ = false;
};

}  // namespace anes::sdk::native
