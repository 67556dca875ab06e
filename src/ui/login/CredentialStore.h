// Where the login screen remembers the password typed into its test login panel: outside every
// file, keyed by the application id and the account. The setting "login.credentialStore" picks
// the store: "memory" (kept for the life of the process, for tests), "none" (nothing is
// remembered) or "secret" (the desktop's Secret Service, the default; each call is bounded by
// "login.credentialTimeoutMs", 2000). Where the store does not answer (no session bus, a locked
// store, an error, the time-out) nothing is remembered and one log line says so.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace ui::login {

class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // Whether the password was stored.
    virtual bool store(const std::string& appId, const std::string& account, const std::string& password) = 0;
    virtual std::optional<std::string> lookup(const std::string& appId, const std::string& account) = 0;
    virtual void clear(const std::string& appId, const std::string& account) = 0;

    // The store the settings choose, made on first use and again after the settings change.
    static CredentialStore& current();
};

}  // namespace ui::login
