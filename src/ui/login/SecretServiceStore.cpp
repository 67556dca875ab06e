#include "ui/login/SecretServiceStore.h"

#include <libsecret/secret.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "rt/Log.h"

namespace ui::login {

namespace {

// Passwords are filed under the application id and the account.
const SecretSchema* loginSchema() {
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "com.vomira.kelb.Login";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"app", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &schema;
}

// What one call to the Secret Service answered.
struct Answer {
    bool ok = false;
    std::optional<std::string> password;
    std::string error;  // why it failed; empty when it succeeded
};

// One call shared between the caller and the thread that makes it: the thread may outlive the
// caller when the service does not answer in time.
struct Call {
    std::mutex mutex;
    std::condition_variable doneChanged;
    bool done = false;
    Answer answer;
    GCancellable* cancellable = g_cancellable_new();
    ~Call() { g_object_unref(cancellable); }
};

// The error's message on one line.
std::string errorText(GError* error) {
    std::string text = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// Runs work on a thread of its own and waits for it at most timeoutMs: a session bus that
// accepts but never answers, a prompt to unlock the store, or a busy service then cost the
// caller no more than the time-out. The work is cancelled when the time is up.
Answer bounded(int timeoutMs, std::function<Answer(GCancellable*)> work) {
    auto call = std::make_shared<Call>();
    try {
        std::thread([call, work = std::move(work)] {
            Answer answer = work(call->cancellable);
            std::lock_guard lock(call->mutex);
            call->answer = std::move(answer);
            call->done = true;
            call->doneChanged.notify_all();
        }).detach();
    } catch (const std::system_error& e) {
        return {false, std::nullopt, e.what()};
    }
    std::unique_lock lock(call->mutex);
    if (!call->doneChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return call->done; })) {
        g_cancellable_cancel(call->cancellable);
        return {false, std::nullopt, "no answer within " + std::to_string(timeoutMs) + " ms"};
    }
    return std::move(call->answer);
}

class SecretServiceStore : public CredentialStore {
public:
    explicit SecretServiceStore(int timeoutMs) : timeoutMs_(timeoutMs > 0 ? timeoutMs : 1) {}

    bool store(const std::string& appId, const std::string& account, const std::string& password) override {
        const Answer answer = bounded(timeoutMs_, [appId, account, password](GCancellable* cancellable) {
            GError* error = nullptr;
            const std::string label = "vomira login " + account;
            const gboolean stored =
                secret_password_store_sync(loginSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(), password.c_str(),
                                           cancellable, &error, "app", appId.c_str(), "account", account.c_str(),
                                           nullptr);
            if (!stored) return Answer{false, std::nullopt, errorText(error)};
            return Answer{true, std::nullopt, ""};
        });
        if (!answer.ok)
            tell("login: the Secret Service did not store the password (" + answer.error +
                 "), the password is not remembered");
        return answer.ok;
    }

    std::optional<std::string> lookup(const std::string& appId, const std::string& account) override {
        Answer answer = bounded(timeoutMs_, [appId, account](GCancellable* cancellable) {
            GError* error = nullptr;
            gchar* found = secret_password_lookup_sync(loginSchema(), cancellable, &error, "app", appId.c_str(),
                                                       "account", account.c_str(), nullptr);
            if (error) return Answer{false, std::nullopt, errorText(error)};
            Answer ok{true, std::nullopt, ""};
            if (found) {
                ok.password = std::string(found);
                secret_password_free(found);  // wipes the copy
            }
            return ok;
        });
        if (!answer.ok) tell("login: the Secret Service did not answer (" + answer.error + "), no remembered password");
        return std::move(answer.password);
    }

    void clear(const std::string& appId, const std::string& account) override {
        const Answer answer = bounded(timeoutMs_, [appId, account](GCancellable* cancellable) {
            GError* error = nullptr;
            // False without an error: there was nothing to clear.
            secret_password_clear_sync(loginSchema(), cancellable, &error, "app", appId.c_str(), "account",
                                       account.c_str(), nullptr);
            if (error) return Answer{false, std::nullopt, errorText(error)};
            return Answer{true, std::nullopt, ""};
        });
        if (!answer.ok) tell("login: the Secret Service did not clear the password (" + answer.error + ")");
    }

private:
    // The first failure is traced; the service is then known to be away, and the later ones are
    // verbose lines only.
    void tell(const std::string& line) {
        rt::logLine(told_ ? rt::LogLevel::Verbose : rt::LogLevel::Trace, line);
        told_ = true;
    }

    int timeoutMs_;
    bool told_ = false;
};

}  // namespace

std::unique_ptr<CredentialStore> makeSecretServiceStore(int timeoutMs) {
    return std::make_unique<SecretServiceStore>(timeoutMs);
}

}  // namespace ui::login
