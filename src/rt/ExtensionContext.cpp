#include "rt/ExtensionContext.h"

#include "rt/Error.h"
#include "rt/Json.h"
#include "rt/Settings.h"

namespace rt {

std::shared_ptr<ExtensionContext> ExtensionContext::createExtensionContext(
    std::string_view extensionID, const Value& contextType) {
    return ExtensionHost::instance().open(extensionID, contextType);
}

ExtensionContext::ExtensionContext(Token, std::string extensionID, Value contextType,
                                   std::shared_ptr<ExtensionSubstitute> substitute)
    : extensionID_(std::move(extensionID)),
      contextType_(std::move(contextType)),
      substitute_(std::move(substitute)) {}

const NamedFunction* ExtensionContext::find(std::string_view functionName) const {
    for (const auto& row : functions_)
        if (row.name == functionName) return &row;
    return nullptr;
}

bool ExtensionContext::hasFunction(std::string_view functionName) const {
    return find(functionName) != nullptr;
}

Value ExtensionContext::callWith(std::string_view functionName, std::span<const Value> args) {
    if (disposed_)
        throw runtimeError<Error>(3501, "The extension context has been disposed.");
    const NamedFunction* row = find(functionName);
    if (!row) {
        throw runtimeError<ArgumentError>(
            3500, "The extension context does not have a method with the name " +
                      std::string(functionName) + ".");
    }
    ExtensionHost& host = ExtensionHost::instance();
    host.record(extensionID_, functionName, args);
    // Hold the function: a test's answer may dispose this context from inside the call.
    const NativeFunction function = row->function;
    const std::string name(functionName);
    const Settings section = host.settingsOf(extensionID_);
    if (const auto* raise = section.find("native.raise"); raise && raise->is_array()) {
        for (const auto& n : *raise)
            if (n.is_string() && n.get<std::string>() == name)
                throw Error("the native function " + name + " failed", 0);
    }
    bool failing = false;
    if (auto step = host.nextStep(extensionID_, name)) {
        switch (step->kind) {
        case ScriptStep::Kind::Throw:
            throw Error(step->message.empty() ? "the native function " + name + " failed"
                                              : step->message,
                        0);
        case ScriptStep::Kind::Answer: return step->answer;
        case ScriptStep::Kind::Silence: return Value::null();
        case ScriptStep::Kind::Fail: failing = true; break;
        }
    }
    if (!failing) {
        if (const auto* fixed = section.find("native." + name); fixed && !fixed->is_null())
            return JSON::parse(fixed->dump());
    }
    NativeCall call(*this, args, failing);
    Value result = function(call);
    return result.isUndefined() ? Value::null() : result;
}

void ExtensionContext::dispose() {
    if (disposed_) return;
    disposed_ = true;
    ExtensionHost::instance().forget(*this);
    substitute_->contextFinalized(*this);
}

}  // namespace rt
