/*
 * Wraps script methods as functions that host code can call. getAFunc finds or makes the proxy for
 * a name, and the constructor binds its Func to Func1 or FuncN by the parameter count. Both lead
 * to run, which calls the method on the instance and turns script errors into traces.
 */
#include "ascript/parse/ProxyFunc.h"

#include "ascript/parse/Trace.h"
#include "ascript/parser/DY.h"
#include "ascript/parser/GNode.h"
#include "ascript/parser/GenTree.h"
#include "ascript/parser/Sandbox.h"
#include "ascript/parser/Script.h"
#include "rt/Error.h"

namespace ascript::parse {

using parser::DY;

rt::Function ProxyFunc::getAFunc(DY& _it, std::string_view fn) {
    auto found = _it.proxies.find(std::string(fn));
    if (found != _it.proxies.end()) return found->second->Func;
    const auto& tree = _it._rootnode();
    const parser::NodeRef* method = tree ? tree->motheds.find(fn) : nullptr;
    if (!method || !*method || (*method)->childs.empty() || !(*method)->childs[0]) rt::throwUndefinedTerm();
    const bool one = (*method)->childs[0]->childs.size() == 1;
    auto proxy = std::make_shared<ProxyFunc>(std::static_pointer_cast<DY>(_it.shared_from_this()), fn, one);
    _it.proxies.emplace(std::string(fn), proxy);
    return proxy->Func;
}

ProxyFunc::ProxyFunc(const std::shared_ptr<DY>& _it, std::string_view fn, bool oneParameter)
    : it(_it), funcname(fn) {
    if (oneParameter)
        Func = rt::fn(this, [this](std::span<const rt::Value> args) { return Func1(args); });
    else
        Func = rt::fn(this, [this](std::span<const rt::Value> args) { return FuncN(args); });
}

rt::Value ProxyFunc::Func1(std::span<const rt::Value> args) {
    // Thrown outside the handlers in run, so this error does reach the caller: two arguments give
    // "Expected 1, got 2."
    if (args.size() != 1)
        throw rt::runtimeError<rt::ArgumentError>(
            1063, "Argument count mismatch on " + funcname + ". Expected 1, got " + std::to_string(args.size()) + ".");
    return run(args);
}

rt::Value ProxyFunc::FuncN(std::span<const rt::Value> args) { return run(args); }

rt::Value ProxyFunc::run(std::span<const rt::Value> list) {
    // The shared pointer keeps the instance alive until the call returns, even if the script drops
    // the last other reference.
    auto dy = it.lock();
    if (!dy) return rt::Value();
    parser::Sandbox::Entry entry;
    try {
        return dy->call(funcname, list, method_);
    } catch (const parser::ScriptLimitError& e) {
        // A nested call passes the limit error on, so that the outer script stops as well; the
        // outermost entry traces it.
        if (!entry.outermost()) throw;  // the limit ends the whole run it belongs to
        traceLine(parser::Script::errorTrace(e));
    } catch (const rt::Error& e) {
        traceLine(parser::Script::errorTrace(e));
    }
    return rt::Value();
}

}  // namespace ascript::parse
