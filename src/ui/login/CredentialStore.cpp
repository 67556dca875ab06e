/*
 * Chooses where login passwords are kept and hands out one shared store. The choice lives in
 * function statics of current() and is made again only when the settings generation changes, so
 * the store from makeSecretServiceStore or the fallback NoStore is reused between calls. A change
 * of settings destroys that object on the next call of current(), so ask current() at each use
 * instead of keeping the reference.
 */
#include "ui/login/CredentialStore.h"

#include <map>
#include <utility>

#include "rt/Log.h"
#include "rt/Settings.h"
#include "ui/login/SecretServiceStore.h"

namespace ui::login {

namespace {

class MemoryStore : public CredentialStore {
public:
    bool store(const std::string& appId, const std::string& account, const std::string& password) override {
        passwords_[{appId, account}] = password;
        return true;
    }
    std::optional<std::string> lookup(const std::string& appId, const std::string& account) override {
        const auto it = passwords_.find({appId, account});
        if (it == passwords_.end()) return std::nullopt;
        return it->second;
    }
    void clear(const std::string& appId, const std::string& account) override { passwords_.erase({appId, account}); }

private:
    std::map<std::pair<std::string, std::string>, std::string> passwords_;
};

class NoStore : public CredentialStore {
public:
    bool store(const std::string&, const std::string&, const std::string&) override {
        // Logged once per instance; later calls only return false.
        if (!told_) rt::trace("login: no credential store, the password is not remembered");
        told_ = true;
        return false;
    }
    std::optional<std::string> lookup(const std::string&, const std::string&) override { return std::nullopt; }
    void clear(const std::string&, const std::string&) override {}

private:
    bool told_ = false;
};

}  // namespace

CredentialStore& CredentialStore::current() {
    // The memory store outlives a change of settings: a test's second start reads what its
    // first start stored.
    static MemoryStore memory;
    static std::unique_ptr<CredentialStore> made;
    static uint64_t generation = 0;
    static std::string kind;
    const auto& settings = rt::Settings::current();
    if (!made || generation != rt::Settings::generation()) {
        generation = rt::Settings::generation();
        kind = settings.getString("login.credentialStore", "secret");
        made.reset();
        if (kind == "secret") made = makeSecretServiceStore(settings.getInt("login.credentialTimeoutMs", 2000));
        // Kind "memory" also lands here. The NoStore made for it is not returned while that
        // setting holds, but a non-null pointer keeps this block from running on each call.
        if (!made) made = std::make_unique<NoStore>();
    }
    if (kind == "memory") return memory;
    return *made;
}

}  // namespace ui::login
