// rt::ExtensionContext: the script side's handle of one open native extension context. Its
// native side is a substitute of the host (ExtensionHost.h), which answers its calls and sends
// its status events ("status", StatusEvent with code and level) on later turns.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rt/EventDispatcher.h"
#include "rt/ExtensionHost.h"
#include "rt/Value.h"

namespace rt {

class ExtensionContext : public EventDispatcher {
public:
    // A new context on the extension, or null when no enabled substitute serves the id here.
    // The context type is kept and otherwise ignored, as every native side does.
    static std::shared_ptr<ExtensionContext> createExtensionContext(std::string_view extensionID,
                                                                    const Value& contextType = Value::null());

    std::string className() const override { return "flash.external::ExtensionContext"; }

    // Runs the native function of exactly that name, synchronously, and answers its result
    // (null for none). A name the context's table lacks throws ArgumentError 3500; a call
    // after dispose throws Error 3501.
    Value callWith(std::string_view functionName, std::span<const Value> args);
    template <class... A>
    Value call(std::string_view functionName, const A&... args) {
        if constexpr (sizeof...(A) == 0) {
            return callWith(functionName, {});
        } else {
            const Value argv[] = {Value(args)...};
            return callWith(functionName, std::span<const Value>(argv, sizeof...(A)));
        }
    }

    // Closes the context: the native side's finalizer runs, its events stop, calls throw.
    // Idempotent.
    void dispose();
    bool disposed() const { return disposed_; }

    const std::string& extensionID() const { return extensionID_; }
    const Value& contextType() const { return contextType_; }
    // Whether the context's table has a function of exactly that name.
    bool hasFunction(std::string_view functionName) const;

    struct Token {
    private:
        friend class ExtensionHost;
        Token() = default;
    };
    ExtensionContext(Token, std::string extensionID, Value contextType,
                     std::shared_ptr<ExtensionSubstitute> substitute);

private:
    friend class ExtensionHost;
    const NamedFunction* find(std::string_view functionName) const;

    std::string extensionID_;
    Value contextType_;
    std::shared_ptr<ExtensionSubstitute> substitute_;
    std::vector<NamedFunction> functions_;
    bool disposed_ = false;
};

}  // namespace rt
