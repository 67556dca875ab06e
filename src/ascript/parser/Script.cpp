#include "ascript/parser/Script.h"

#include <exception>
#include <memory>

#include "ascript/parse/Lex.h"
#include "ascript/parse/ProxyFunc.h"
#include "ascript/parse/Trace.h"
#include "ascript/parser/CycleCollector.h"
#include "ascript/parser/DY.h"
#include "ascript/parser/GenTree.h"
#include "ascript/parser/HostClass.h"
#include "ascript/parser/Members.h"
#include "ascript/parser/Sandbox.h"
#include "rt/Array.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Event.h"
#include "rt/Function.h"
#include "rt/Log.h"
#include "rt/SafePath.h"
#include "rt/Text.h"
#include "rt/URLLoader.h"
#include "rt/URLRequest.h"

namespace ascript::parser {

namespace {

constexpr std::string_view kGlobalClass = "____globalclass";
constexpr std::string_view kWrapper = "__niming";

// One facade entry on the global instance: the sandbox's budget, and when it fails, the
// instance's scopes, return flag and jump states and the "__niming" slot as they were.
class FacadeEntry {
public:
    FacadeEntry() : exceptions_(std::uncaught_exceptions()), dy_(Script::__globaldy) {
        if (dy_) {
            isret_ = dy_->isret;
            jumps_ = dy_->jumpstates;
            scopes_ = dy_->local_vars.size();
        }
        if (Script::____globalclass) {
            if (const NodeRef* n = Script::____globalclass->motheds.find(kWrapper)) {
                wrapper_ = *n;
                hadWrapper_ = true;
            }
        }
    }
    ~FacadeEntry() {
        if (std::uncaught_exceptions() <= exceptions_) return;
        if (dy_) {
            dy_->isret = isret_;
            dy_->jumpstates = jumps_;
            if (dy_->local_vars.size() > scopes_) dy_->local_vars.resize(scopes_);
        }
        if (auto g = Script::____globalclass) {
            if (hadWrapper_) g->motheds.set(kWrapper, wrapper_);
            else g->motheds.erase(kWrapper);
        }
    }
    FacadeEntry(const FacadeEntry&) = delete;
    FacadeEntry& operator=(const FacadeEntry&) = delete;

private:
    Sandbox::Entry entry_;
    int exceptions_;
    std::shared_ptr<DY> dy_;
    bool isret_ = false;
    std::vector<int32_t> jumps_;
    size_t scopes_ = 0;
    NodeRef wrapper_;
    bool hadWrapper_ = false;
};

std::shared_ptr<DY> globalInstance() {
    if (!Script::__globaldy || !Script::____globalclass) rt::throwNullReference();
    return Script::__globaldy;
}

}  // namespace

rt::Function Script::defaultDebug() {
    return rt::fn([](const rt::Value& text) { parse::traceLine(text.toString()); });
}

rt::DynamicObject& Script::defaults() {
    static rt::DynamicObject table;
    return table;
}

rt::DynamicObject& Script::classes() {
    static rt::DynamicObject table;
    return table;
}

rt::DynamicObject& Script::errores() {
    static rt::DynamicObject table;
    return table;
}

void Script::setRoot(const rt::Value& r) {
    _root = r;
    if (r.isNullish()) {
        _root = rt::Value::null();
        rt::throwNullReference();
    }
}

void Script::init(const rt::Value& root, std::string_view code) {
    setRoot(root);
    addAPI("Number", rt::Value(HostClass::make(HostClass::Kind::Number)));
    addAPI("int", rt::Value(HostClass::make(HostClass::Kind::Int)));
    addAPI("String", rt::Value(HostClass::make(HostClass::Kind::String)));
    addAPI("parseInt", rt::Value(rt::fn([](std::span<const rt::Value> a) {
               const std::string text = a.empty() ? std::string("undefined") : Members::text(a[0]);
               return rt::Value(rt::parseInt(text, a.size() > 1 ? a[1].toInt() : 0));
           })));
    addAPI("parseFloat", rt::Value(rt::fn([](std::span<const rt::Value> a) {
               return rt::Value(rt::parseFloat(a.empty() ? std::string("undefined") : Members::text(a[0])));
           })));
    Sandbox::Entry entry;
    if (!code.empty()) {
        ____globalclass = LoadFromString(code);
        GenTree::Branch().set(kGlobalClass, ____globalclass);
    } else {
        ____globalclass = newScript(kGlobalClass);
    }
    const rt::Value name(____globalclass->name.value_or(std::string(kGlobalClass)));
    __globaldy = New(std::span<const rt::Value>(&name, 1)).instanceAs<DY>();
    vm = __globaldy;
}

void Script::addAPI(std::string_view Aname, rt::Value api) { defaults().set(Aname, std::move(api)); }

rt::Value Script::getDef(std::string_view clname) {
    if (const rt::Value* known = classes().find(clname); known && known->toBoolean()) return *known;
    if (const rt::Value* api = defaults().find(clname); api && api->toBoolean()) {
        classes().set(clname, *api);
        return *api;
    }
    errores().set(clname, rt::Value(true));
    return rt::Value();
}

bool Script::hasDefinition(std::string_view name) { return defaults().hasOwnProperty(name); }

std::shared_ptr<GenTree> Script::LoadFromString(std::string_view code) {
    std::string text(code);
    for (std::string_view word : {"public ", "private ", "protected ", "override "})
        if (text.find(word) != std::string::npos) text = rt::replaceAll(text, word, "");
    return GenTree::make(text);
}

void Script::LoadFromFile(std::string_view code) {
    auto path = rt::safeRelative(code);
    auto folder = rt::safeRelative(scriptdir);
    const bool inside = path && folder && path->size() > folder->size() &&
                        path->compare(0, folder->size(), *folder) == 0 &&
                        (*path)[folder->size()] == '/';
    // "%", "?" and "#" would change what the url names.
    if (!inside || path->find_first_of("%?#") != std::string::npos) {
        std::string shown(code.substr(0, 200));
        rt::logError("Script.LoadFromFile: refused " + rt::toWellFormed(shown));
        return;
    }
    auto loader = std::make_shared<rt::URLLoader>();
    loader->addEventListener(rt::Event::COMPLETE, rt::fn([](rt::Event& e) { onloadFile(e); }));
    loader->load(std::make_shared<rt::URLRequest>("app:/" + *path));
}

void Script::onloadFile(rt::Event& e) {
    auto loader = e.targetAs<rt::URLLoader>();
    if (!loader) return;
    LoadFromString(loader->data.toString());
}

std::shared_ptr<GenTree> Script::newScript(std::string_view _name) {
    return GenTree::make("class " + std::string(_name) + "{}");
}

rt::Value Script::New(Args rest) {
    FacadeEntry entry;
    const std::string name = rest.empty() ? std::string("__DY") : Members::text(rest[0]);
    GenTree::hasScript(name);
    return rt::Value(DY::make(name, rest.empty() ? rest : rest.subspan(1)));
}

rt::Value Script::declare(std::string_view code, std::string_view clname) {
    FacadeEntry entry;
    if (!GenTree::hasScript(clname)) return rt::Value();
    auto dy = globalInstance();
    std::shared_ptr<GenTree> tree = *GenTree::Branch().find(clname);
    NodeRef list = tree->declares(std::make_shared<parse::Lex>(code));
    return dy->executeST(list.get());
}

// Runs a snippet wrapped as the method "__niming(args)" of the global class, parsed once per
// wrapper text.
rt::Value Script::callWrapper(const std::string& wrapper, Args args) {
    auto dy = globalInstance();
    auto& cache = parse::Lex::treecach();
    NodeRef fn = cache.get(wrapper);
    if (fn) {
        ____globalclass->motheds.set(kWrapper, fn);
    } else {
        fn = ____globalclass->declare(std::make_shared<parse::Lex>(wrapper));
        cache.put(wrapper, fn);
    }
    auto made = rt::Array::make(std::vector<rt::Value>(args.begin(), args.end()));
    CycleCollector::track(made);  // the script may keep it inside what it makes
    const rt::Value list(std::move(made));
    return dy->call(kWrapper, std::span<const rt::Value>(&list, 1));
}

rt::Value Script::eval(std::string_view code, Args args) {
    FacadeEntry entry;
    auto dy = globalInstance();
    auto& cache = parse::Lex::treecach();
    if (!args.empty()) return callWrapper("function __niming(args){return " + std::string(code) + ";}", args);
    const std::string text = "return " + std::string(code) + ";";
    NodeRef node = cache.get(text);
    if (!node) {
        node = ____globalclass->declare(std::make_shared<parse::Lex>(text));
        cache.put(text, node);
    }
    return dy->executeST(node.get());
}

rt::Value Script::execute(std::string_view code, Args args) {
    FacadeEntry entry;
    auto dy = globalInstance();
    if (!args.empty()) return callWrapper("function __niming(args){" + std::string(code) + "}", args);
    NodeRef list = ____globalclass->declares(std::make_shared<parse::Lex>(code));
    return dy->executeST(list.get());
}

rt::Function Script::getFunc(std::string_view funcname) {
    return parse::ProxyFunc::getAFunc(*globalInstance(), funcname);
}

// ---- value text --------------------------------------------------------------------------------

std::string Script::escapeString(const rt::Value& str) {
    if (str.isNullish()) str.isNull() ? rt::throwNullReference() : rt::throwUndefinedTerm();
    const std::string s = Members::text(str);
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    out += '"';
    return out;
}

void Script::encodeInto(std::string& out, const rt::Value& v, bool asArray, int depth) {
    if (depth > Members::kMaxNesting) Sandbox::overrun("levels of nested arrays and objects", Members::kMaxNesting);
    if (asArray) {
        if (v.isNullish()) v.isNull() ? rt::throwNullReference() : rt::throwUndefinedTerm();
        const auto arr = v.asArray();
        const size_t start = out.size();
        out += '[';
        for (uint32_t i = 0; i < arr->length(); ++i) {
            const rt::Value e = arr->get(i);
            if (!e.isNullish()) encodeInto(out, e, e.isArray(), depth + 1);
            out += ',';
        }
        if (out.size() > start + 1) out.back() = ']';
        else out += ']';
        return;
    }
    if (v.isNullish()) {
        out += "null";
    } else if (v.isString()) {
        out += escapeString(v);
    } else if (v.isNumeric()) {
        out += rt::numberToString(v.toNumber());
    } else if (v.isBoolean()) {
        out += v.asBool() ? "true" : "false";
    } else {
        const size_t start = out.size();
        out += '{';
        if (v.isObject()) {
            v.asObject()->forEach([&](const std::string& k, const rt::Value& m) {
                out += k;
                out += ':';
                encodeInto(out, m, m.isArray(), depth + 1);
                out += ',';
            });
        }
        if (out.size() > start + 1) out.back() = '}';
        else out += '}';
    }
}

std::string Script::encode(const rt::Value& ob) {
    std::string out;
    encodeInto(out, ob, ob.isArray(), 0);
    return out;
}

std::string Script::encodeArr(const rt::Value& ar) {
    std::string out;
    encodeInto(out, ar, true, 0);
    return out;
}

std::string Script::encodeObj(const rt::Value& ob) {
    std::string out;
    encodeInto(out, ob, false, 0);
    return out;
}

rt::Value Script::decode(std::string_view str) {
    FacadeEntry entry;
    auto dy = globalInstance();
    NodeRef node = ____globalclass->declare(std::make_shared<parse::Lex>("return " + std::string(str) + ";", true));
    return dy->executeST(node.get());
}

std::string Script::errorTrace(const rt::Error& e) {
    std::string text = std::string(e.name()) + ": " + e.message();
    for (const std::string& frame : Sandbox::unwound()) text += "\n\t" + frame;
    return text;
}

void Script::reset() {
    // Break the cycles scripts made among the objects they made, so that everything goes.
    CycleCollector::breakAll();
    GenTree::Branch().clear();
    parse::Lex::treecach().clear();
    defaults().clear();
    classes().clear();
    errores().clear();
    scriptdir = "script/";
    fileAccess = true;
    ____globalclass.reset();
    __globaldy.reset();
    vm.reset();
    _root = rt::Value();
    output = rt::Function();
    Debug = defaultDebug();
}

}  // namespace ascript::parser
