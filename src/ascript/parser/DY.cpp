#include "ascript/parser/DY.h"

#include <cmath>
#include <exception>

#include "ascript/parse/ProxyFunc.h"
#include "ascript/parse/Token.h"
#include "ascript/parse/Trace.h"
#include "ascript/parser/GNodeType.h"
#include "ascript/parser/GenTree.h"
#include "ascript/parser/HostClass.h"
#include "ascript/parser/Members.h"
#include "ascript/parser/Sandbox.h"
#include "ascript/parser/Script.h"
#include "rt/Array.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Text.h"

namespace ascript::parser {

using NT = GNodeType;

namespace {

const GNode* child(const GNode* n, size_t i) { return i < n->childs.size() ? n->childs[i] : nullptr; }

std::string_view wordOf(const GNode* n) { return n && n->word ? *n->word : std::string_view(); }

[[noreturn]] void nullOrUndefined(const rt::Value& v) {
    if (v.isUndefined()) rt::throwUndefinedTerm();
    rt::throwNullReference();
}

// Texts bigger than a page cost one more step per page whenever the evaluator hands them on,
// so that copying large texts is bounded by the step budget as well.
void chargeText(const rt::Value& v) {
    if (v.isString() && v.asString().size() > 4096)
        for (size_t n = v.asString().size() / 4096; n > 0; --n) Sandbox::Eval step;
}

// An operand about to be converted: arrays and objects nested too deep end the run here rather
// than in the runtime's recursive conversions.
const rt::Value& operand(const rt::Value& v) {
    if (v.isArray() || v.isObject()) Members::checkNesting(v);
    return v;
}

// The last part of a dotted name.
std::string_view lastPart(std::string_view name) {
    size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

}  // namespace

// One element of a member path: a name, or the value of an index expression.
struct DY::PathItem {
    const GNode* node = nullptr;
    std::string_view name;
    rt::Value index;
    bool isIndex = false;

    std::string text() const { return isIndex ? Members::text(index) : std::string(name); }
    rt::Value readFrom(const rt::Value& b) const {
        return isIndex ? Members::getIndex(b, index) : Members::get(b, name);
    }
};

class DY::Path {
public:
    std::vector<PathItem> items;
};

// A method call's local scope, popped however the call ends.
class DY::ScopeFrame {
public:
    explicit ScopeFrame(DY& dy) : dy_(dy) { dy_.local_vars.push_back(std::make_shared<rt::DynamicObject>()); }
    ~ScopeFrame() { dy_.local_vars.pop_back(); }
    ScopeFrame(const ScopeFrame&) = delete;
    ScopeFrame& operator=(const ScopeFrame&) = delete;

private:
    DY& dy_;
};

// A loop's jump-state entry, popped however the loop ends.
class DY::LoopFrame {
public:
    explicit LoopFrame(DY& dy) : dy_(dy), depth_(dy.jumpstates.size()) { dy_.pushstate(); }
    ~LoopFrame() {
        if (dy_.jumpstates.size() > depth_) dy_.jumpstates.resize(depth_ ? depth_ : 1);
    }
    LoopFrame(const LoopFrame&) = delete;
    LoopFrame& operator=(const LoopFrame&) = delete;

private:
    DY& dy_;
    size_t depth_;
};

// ---- construction ------------------------------------------------------------------------------

DY::DY(std::string_view clname) : _classname(clname) {
    const auto* tree = GenTree::Branch().find(clname);
    if (!tree || !*tree) rt::throwNullReference();
    __rootnode = *tree;
    __API = __rootnode->API;
    __API->set("_root", Script::_root);
    Script::defaults().forEach([&](const std::string& name, const rt::Value& v) { __API->set(name, v); });
    __super = rt::Value(std::make_shared<rt::DynamicObject>());
}

DY::~DY() = default;

std::shared_ptr<DY> DY::make(std::string_view clname, Args explist) {
    Sandbox::Entry entry;
    auto dy = std::make_shared<DY>(clname);
    Sandbox::object(dy);
    dy->init(explist);
    return dy;
}

void DY::init(Args explist) {
    if (!__rootnode) rt::throwNullReference();
    std::vector<NodeRef> fields;
    for (const auto& [name, node] : __rootnode->fields) fields.push_back(node);
    for (const NodeRef& node : fields) {
        if (!node) rt::throwNullReference();
        if (node->gtype != NT::FunDecl) executeFiledDec(node.get());
    }
    if (hasMethod(_classname)) call(_classname, explist);
}

void DY::executeFiledDec(const GNode* node) {
    if (!node) rt::throwNullReference();
    if (node->gtype == NT::AssignStm) {
        const GNode* target = child(node, 0);
        if (!target || !target->token) rt::throwNullReference();
        rt::Value v = getValue(child(node, 1));
        setProperty(target->token->word, std::move(v));
    } else if (node->gtype == NT::VarDecl) {
        setProperty(wordOf(node), rt::Value(0));
    }
}

rt::Value DY::self() { return rt::Value(std::static_pointer_cast<DY>(shared_from_this())); }

bool DY::hasMethod(std::string_view name) const {
    if (!__rootnode) return false;
    const NodeRef* m = __rootnode->motheds.find(name);
    return m && *m;
}

// ---- the host's view ---------------------------------------------------------------------------

rt::Value DY::getProperty(std::string_view name) const { return Members::get(__super, name); }

void DY::setProperty(std::string_view name, rt::Value value) {
    if (name == "_super") {
        set_super(value);
        return;
    }
    if (__super.isNullish()) nullOrUndefined(__super);
    Members::set(__super, name, std::move(value));
}

rt::Value DY::callProperty(std::string_view methodName, Args args) {
    Sandbox::Entry entry;
    if (hasMethod(methodName)) return call(methodName, args);
    if (Members::get(__super, methodName).isFunction()) return callLocalFunc(__super, methodName, args);
    executeError(_classname + ">SUPER " + Members::text(__super) + ">不存在此方法=" + std::string(methodName));
    return rt::Value::null();
}

void DY::set_super(const rt::Value& value) {
    const std::vector<std::string> names = Members::names(__super);
    for (const std::string& n : names) Members::set(value, n, Members::get(__super, n));
    __super = value;
}

rt::Value DY::readProperty(std::string_view name) {
    if (name == "_super") return __super;
    if (name == "_classname") return rt::Value(_classname);
    if (name == "toString") {
        std::weak_ptr<DY> weak = std::static_pointer_cast<DY>(shared_from_this());
        return rt::Value(rt::fn([weak](Args) {
            auto dy = weak.lock();
            return dy ? rt::Value(dy->_classname) : rt::Value();
        }));
    }
    if (name == "call") {
        std::weak_ptr<DY> weak = std::static_pointer_cast<DY>(shared_from_this());
        return rt::Value(rt::fn([weak](Args a) {
            auto dy = weak.lock();
            if (!dy) return rt::Value();
            std::vector<rt::Value> list;
            if (a.size() > 1 && a[1].isArray()) list = a[1].asArray()->toVector();
            return dy->call(a.empty() ? std::string() : Members::text(a[0]), list);
        }));
    }
    return Members::get(__super, name);
}

// ---- calls -------------------------------------------------------------------------------------

rt::Value DY::call(std::string_view funcname, Args explist) {
    Sandbox::Entry entry;
    if (!__rootnode) rt::throwNullReference();
    const NodeRef* m = __rootnode->motheds.find(funcname);
    if (m && *m && (*m)->gtype == NT::FunDecl) {
        NodeRef method = *m;  // held: the class may replace the method while it runs
        return callMethod(method.get(), funcname, explist);
    }
    if (Members::get(__super, funcname).isFunction()) return callLocalFunc(__super, funcname, explist);
    executeError(_classname + "的方法:" + std::string(funcname) + " 未定义");
    return rt::Value::null();
}

rt::Value DY::callMethod(const GNode* method, std::string_view funcname, Args explist) {
    Sandbox::Call depth;
    const bool savedRet = isret;
    isret = false;
    rt::Value result;
    try {
        ScopeFrame scope(*this);
        result = FunCall(method, explist);
    } catch (...) {
        isret = savedRet;
        int line = 0;
        if (method->token) line = method->token->line;
        Sandbox::unwinding("at " + _classname + "." + std::string(funcname) + " (line " + std::to_string(line) + ")");
        throw;
    }
    isret = savedRet;
    return result;
}

rt::Value DY::FunCall(const GNode* node, Args explist) {
    if (!node) rt::throwNullReference();
    if (node->gtype != NT::FunDecl) return rt::Value();
    rt::DynamicObject* vars = __vars();
    if (!vars) rt::throwNullReference();
    if (const GNode* params = child(node, 0)) {
        for (size_t i = 0; i < params->childs.size() && i < explist.size(); ++i) {
            const GNode* p = params->childs[i];
            if (p) vars->set(wordOf(p), explist[i]);
        }
    }
    return exec(child(node, 1));
}

rt::Value DY::callLocalFunc(const rt::Value& scope, std::string_view vname, Args explist) {
    if (scope.isNullish()) nullOrUndefined(scope);
    rt::Value f = Members::get(scope, vname);
    if (f.isFunction()) return f.asFunction().call(explist);
    throw rt::Error(Members::text(scope) + "不存在" + std::string(vname) + "方法");
}

rt::Value DY::newLocalClass(const rt::Value& c, Args explist) {
    auto host = c.instanceAs<HostClass>();
    if (!host) rt::throwTypeCoercion(rt::typeOf(c), "Class");
    if (explist.size() > 8) {
        std::string list;
        for (size_t i = 0; i < explist.size(); ++i) {
            if (i) list += ',';
            if (!explist[i].isNullish()) list += Members::text(explist[i]);
        }
        executeError("解析出错=未知的语句" + Members::text(c) + ">" + list);
        return rt::Value();
    }
    return host->construct(explist);
}

void DY::executeError(std::string_view str) {
    if (!Script::Debug) rt::throwNullReference();
    Script::Debug(rt::Value("executeError=" + std::string(str)));
}

// ---- statements --------------------------------------------------------------------------------

rt::Value DY::executeST(const GNode* node) {
    Sandbox::Entry entry;
    // Whatever a statement list leaves in the return flag and the bottom jump state, the
    // caller of this entry sees them as they were before.
    const bool savedRet = isret;
    const int32_t savedBottom = jumpstates.empty() ? 0 : jumpstates.front();
    const size_t savedDepth = jumpstates.size();
    const bool topLevel = running_ == 0;
    auto restore = [&] {
        isret = topLevel ? false : savedRet;
        jumpstates.resize(std::max<size_t>(1, savedDepth));
        jumpstates.front() = topLevel ? 0 : savedBottom;
    };
    isret = false;
    if (topLevel && !jumpstates.empty()) jumpstates.front() = 0;
    ++running_;
    rt::Value r;
    try {
        r = exec(node);
    } catch (...) {
        --running_;
        restore();
        throw;
    }
    --running_;
    restore();
    return r;
}

rt::Value DY::getValue(const GNode* node) {
    Sandbox::Entry entry;
    ++running_;
    try {
        rt::Value v = eval(node);
        --running_;
        return v;
    } catch (...) {
        --running_;
        throw;
    }
}

rt::Value DY::exec(const GNode* node) {
    if (!node) rt::throwNullReference();
    Sandbox::Eval step;
    switch (node->gtype) {
        case NT::Stms: return execList(node);
        case NT::AssignStm: execAssign(node); return rt::Value();
        case NT::FunCall: eval(node); return rt::Value();
        case NT::IfElseStm: return execIf(node);
        case NT::SWITCH: return execSwitch(node);
        case NT::INCREMENT: return onINCREMENT(node, false);
        case NT::PREINCREMENT: return onINCREMENT(node, true);
        case NT::VarDecl: {
            rt::Value holder = holderForDeclaration();
            Members::set(holder, wordOf(node), rt::Value(0));
            return rt::Value();
        }
        case NT::ReturnStm: {
            rt::Value v;
            if (!node->childs.empty()) v = eval(node->childs[0]);
            isret = true;
            return v;
        }
        case NT::CONTINUE: setJumpstate(2); return rt::Value();
        case NT::BREAK: setJumpstate(1); return rt::Value();
        case NT::WhileStm:
        case NT::ForStm: return execLoop(node);
        case NT::ForInStm: return execForIn(node, false);
        case NT::ForEACHStm: return execForIn(node, true);
        case NT::importStm: execImport(node); return rt::Value();
        case NT::TRY: return execTry(node);
        default: return rt::Value();  // an expression standing alone has no effect
    }
}

rt::Value DY::execList(const GNode* node) {
    for (const GNode* s : node->childs) {
        rt::Value r = exec(s);
        if (isret) return r;
        if (jumpstate() > 0) return rt::Value();
    }
    return rt::Value();
}

rt::Value DY::execIf(const GNode* node) {
    for (const GNode* c : node->childs) {
        if (!c) rt::throwNullReference();
        if (c->gtype == NT::ELSEIF) {
            if (!eval(child(c, 0)).toBoolean()) continue;
            rt::Value r = exec(child(c, 1));
            return isret ? r : rt::Value();
        }
        rt::Value r = exec(c);
        if (isret) return r;
        if (jumpstate() > 0) return rt::Value();
    }
    return rt::Value();
}

rt::Value DY::execSwitch(const GNode* node) {
    const rt::Value v = eval(child(node, 0));
    bool searching = true;
    bool stop = false;
    for (size_t i = 1; i < node->childs.size() && !stop; ++i) {
        const GNode* c = node->childs[i];
        if (!c) continue;
        size_t first;
        if (c->gtype == NT::CASE) {
            if (searching && !looseEquals(operand(v), operand(eval(child(c, 0))))) continue;
            first = 1;
        } else if (c->gtype == NT::DEFAULT) {
            first = 0;
        } else {
            continue;
        }
        for (size_t j = first; j < c->childs.size(); ++j) {
            const GNode* s = c->childs[j];
            if (s && s->gtype == NT::BREAK) {
                stop = true;
                break;
            }
            rt::Value r = exec(s);
            if (isret) return r;
        }
        if (c->gtype == NT::CASE && !stop) searching = false;
    }
    return rt::Value();
}

rt::Value DY::execLoop(const GNode* node) {
    const bool counting = node->gtype == NT::ForStm;
    const GNode* cond = child(node, counting ? 1 : 0);
    const GNode* step = counting ? child(node, 2) : nullptr;
    const GNode* body = child(node, counting ? 3 : 1);
    if (counting) exec(child(node, 0));
    LoopFrame frame(*this);
    for (;;) {
        if (!eval(cond).toBoolean()) break;
        rt::Value r = exec(body);
        if (isret) return r;
        if (jumpstate() == 1) break;
        setJumpstate(0);
        if (counting) exec(step);
    }
    return rt::Value();
}

rt::Value DY::execForIn(const GNode* node, bool values) {
    const std::string_view name = wordOf(child(node, 0));
    rt::Value obj = eval(child(node, 1));
    if (obj.isUndefined()) obj = rt::Value::null();
    const GNode* body = child(node, 2);
    LoopFrame frame(*this);
    std::vector<std::string> keys;
    std::vector<rt::Value> items;
    if (values) items = Members::values(obj);
    else keys = Members::names(obj);
    const size_t n = values ? items.size() : keys.size();
    for (size_t i = 0; i < n; ++i) {
        rt::DynamicObject* vars = __vars();
        if (!vars) rt::throwNullReference();
        vars->set(name, values ? items[i] : rt::Value(keys[i]));
        rt::Value r = exec(body);
        if (isret) return r;
        if (jumpstate() == 1) break;
        setJumpstate(0);
    }
    return rt::Value();
}

// try runs its body; an error of the script or the host (not a limit) is caught into the catch
// variable as an object with message, errorID and name, and the catch body runs; a finally
// part always runs, also after a return, and a return inside it wins.
rt::Value DY::execTry(const GNode* node) {
    const GNode* body = child(node, 0);
    const GNode* catcher = child(node, 1);
    const GNode* finalizer = child(node, 2);
    auto runFinally = [&](rt::Value result) {
        if (!finalizer) return result;
        const bool savedRet = isret;
        const int32_t savedJump = jumpstate();
        isret = false;
        setJumpstate(0);
        rt::Value r = exec(finalizer);
        if (isret) return r;
        isret = savedRet;
        setJumpstate(savedJump);
        return result;
    };
    const bool savedRet = isret;
    const size_t scopes = local_vars.size();
    const size_t jumps = jumpstates.size();
    rt::Value result;
    try {
        result = exec(body);
    } catch (const ScriptLimitError&) {
        throw;
    } catch (const rt::Error& e) {
        Sandbox::caught();
        isret = savedRet;
        local_vars.resize(scopes);
        jumpstates.resize(std::max<size_t>(1, jumps));
        if (!catcher) throw;
        auto error = std::make_shared<rt::DynamicObject>();
        Sandbox::object(error);
        error->set("message", rt::Value(e.message()));
        error->set("errorID", rt::Value(e.errorID()));
        error->set("name", rt::Value(e.name()));
        try {
            Members::set(holderForDeclaration(), wordOf(child(catcher, 0)), rt::Value(std::move(error)));
            result = exec(child(catcher, 1));
        } catch (const ScriptLimitError&) {
            throw;
        } catch (const rt::Error&) {
            runFinally(rt::Value());
            throw;
        }
    }
    return runFinally(std::move(result));
}

rt::Value DY::holderForDeclaration() {
    if (!local_vars.empty()) return rt::Value(local_vars.back());
    return self();
}

// A compound assignment's new value ("+=" is the language's "+", the others work on numbers).
static rt::Value combine(std::string_view op, const rt::Value& cur, const rt::Value& v) {
    operand(cur);
    operand(v);
    if (op == "+=") return Members::add(cur, v);
    if (op == "-=") return rt::Value(cur.toNumber() - v.toNumber());
    if (op == "*=") return rt::Value(cur.toNumber() * v.toNumber());
    if (op == "/=") return rt::Value(cur.toNumber() / v.toNumber());
    return rt::Value(rt::fmodRt(cur.toNumber(), v.toNumber()));
}

static bool assigns(std::string_view op) {
    return op == "=" || op == "+=" || op == "-=" || op == "*=" || op == "/=" || op == "%=";
}

// The current scope when a single name's target is its local variable (the name is set
// there, so the look-up starts and ends in the scope); null otherwise.
rt::DynamicObject* DY::localTarget(const GNode* ident) {
    if (!ident || ident->gtype != NT::IDENT || ident->childs.size() != 1 || !ident->childs[0]) return nullptr;
    rt::DynamicObject* vars = __vars();
    if (!vars) return nullptr;
    const std::string_view w = wordOf(ident->childs[0]);
    if (w == "this" || w == "_super") return nullptr;
    const rt::Value* v = vars->find(w);
    return v && isSet(*v) ? vars : nullptr;
}

void DY::execAssign(const GNode* node) {
    const GNode* target = child(node, 0);
    if (!target) rt::throwNullReference();
    const std::string_view op = wordOf(node);
    if (rt::DynamicObject* vars = localTarget(target)) {
        const std::string_view w = wordOf(target->childs[0]);
        rt::Value v = eval(child(node, 1));
        if (!assigns(op)) return;
        if (op != "=") {
            const rt::Value* cur = vars->find(w);
            v = combine(op, cur ? *cur : rt::Value(), v);
        }
        if (v.isString()) Sandbox::stored(v.asString().size());
        vars->set(w, std::move(v));
        return;
    }
    rt::Value holder = rt::Value::null();
    std::string key;
    if (target->gtype == NT::VarDecl) {
        holder = holderForDeclaration();
        key = wordOf(target);
    } else {
        bool found = false;
        try {
            LValue lv = takeLValue(target);
            holder = std::move(lv.scope);
            key = std::move(lv.key);
            found = lv.hasKey;
        } catch (const ScriptLimitError&) {
            throw;
        } catch (const rt::Error&) {
        }
        if (!found) parse::traceLine("左值取值失败");
    }
    rt::Value v = eval(child(node, 1));
    if (!assigns(op)) return;
    if (holder.isNullish()) nullOrUndefined(holder);
    if (op != "=") v = combine(op, Members::get(holder, key), v);
    Members::set(holder, key, std::move(v));
}

void DY::execImport(const GNode* node) {
    const std::string_view full = wordOf(node);
    if (!__API) rt::throwUndefinedTerm();
    __API->set(lastPart(full), Script::getDef(full));
}

// ---- expressions -------------------------------------------------------------------------------

rt::Value DY::eval(const GNode* node) {
    if (!node) rt::throwNullReference();
    Sandbox::Eval step;
    switch (node->gtype) {
        case NT::IDENT: {
            rt::Value v = node->childs.size() == 1 ? readName(wordOf(node->childs[0])) : readPath(node);
            chargeText(v);
            return v;
        }
        case NT::VarID: return rt::Value(wordOf(node));
        case NT::ConstID: return node->value();
        case NT::MOP: return onMOP(node);
        case NT::LOP: {
            rt::Value first = eval(child(node, 0));
            const std::string_view w = wordOf(node);
            if (w == "||" || w == "or") return first.toBoolean() ? rt::Value(true) : eval(child(node, 1));
            if (w == "&&" || w == "and") return first.toBoolean() ? eval(child(node, 1)) : rt::Value(false);
            return rt::Value();
        }
        case NT::LOPNot: return rt::Value(!eval(child(node, 0)).toBoolean());
        case NT::Nagtive: return rt::Value(-operand(eval(child(node, 0))).toNumber());
        case NT::INCREMENT: return onINCREMENT(node, false);
        case NT::PREINCREMENT: return onINCREMENT(node, true);
        case NT::COP: return onCOP(node);
        case NT::newArray: {
            auto arr = std::make_shared<rt::Array>();
            Sandbox::object(arr);
            if (const GNode* exps = child(node, 0)) {
                Sandbox::arrayLength(exps->childs.size());
                for (const GNode* e : exps->childs) {
                    rt::Value v = eval(e);
                    if (v.isString()) Sandbox::stored(v.asString().size());
                    arr->push(std::move(v));
                }
            }
            return rt::Value(std::move(arr));
        }
        case NT::newObject: {
            auto obj = std::make_shared<rt::DynamicObject>();
            Sandbox::object(obj);
            for (size_t i = 0; i + 1 < node->childs.size(); i += 2) {
                rt::Value v = eval(node->childs[i + 1]);
                if (v.isString()) Sandbox::stored(v.asString().size());
                obj->set(wordOf(node->childs[i]), std::move(v));
            }
            return rt::Value(std::move(obj));
        }
        case NT::newClass: return newClass(node);
        case NT::FunCall: {
            const GNode* callee = child(node, 0);
            if (!callee) rt::throwNullReference();
            rt::Value v = callee->childs.size() == 1 ? callName(node) : callPath(node);
            chargeText(v);
            return v;
        }
        default:
            executeError("解析出错=未知的语句");
            return rt::Value();
    }
}

rt::Value DY::onMOP(const GNode* node) {
    const rt::Value a = eval(child(node, 0));
    const rt::Value b = eval(child(node, 1));
    operand(a);
    operand(b);
    const std::string_view w = wordOf(node);
    if (w.size() == 1) {
        switch (w[0]) {
            case '+': return Members::add(a, b);
            case '-': return rt::Value(a.toNumber() - b.toNumber());
            case '*': return rt::Value(a.toNumber() * b.toNumber());
            case '/': return rt::Value(a.toNumber() / b.toNumber());
            case '%': return rt::Value(rt::fmodRt(a.toNumber(), b.toNumber()));
            case '|': return rt::Value(a.toInt() | b.toInt());
            case '&': return rt::Value(a.toInt() & b.toInt());
            default: return rt::Value();
        }
    }
    if (w == "<<") return rt::Value(rt::shl(a.toNumber(), b.toNumber()));
    if (w == ">>") return rt::Value(rt::shr(a.toNumber(), b.toNumber()));
    return rt::Value();
}

rt::Value DY::onCOP(const GNode* node) {
    const rt::Value left = eval(child(node, 0));
    const rt::Value right = eval(child(node, 1));
    operand(left);
    operand(right);
    const std::string_view w = wordOf(node);
    auto ordered = [](const rt::Value& a, const rt::Value& b) {  // neither side NaN
        if (a.isString() && b.isString()) return true;
        return !std::isnan(a.toNumber()) && !std::isnan(b.toNumber());
    };
    if (left.isNumeric() && right.isNumeric()) {  // the common case, without the runtime's copies
        const double l = left.toNumber(), r = right.toNumber();
        if (w == "<") return rt::Value(l < r);
        if (w == ">") return rt::Value(r < l);
        if (w == "<=") return rt::Value(!(r < l) && !std::isnan(l) && !std::isnan(r));
        if (w == ">=") return rt::Value(!(l < r) && !std::isnan(l) && !std::isnan(r));
        if (w == "==") return rt::Value(l == r);
        if (w == "!=") return rt::Value(l != r);
    }
    if (w.size() == 1) {
        if (w[0] == '>') return rt::Value(rt::lessThan(right, left));
        if (w[0] == '<') return rt::Value(rt::lessThan(left, right));
    } else if (w.size() == 2 && w[1] == '=') {
        switch (w[0]) {
            case '<': return rt::Value(!rt::lessThan(right, left) && ordered(left, right));
            case '>': return rt::Value(!rt::lessThan(left, right) && ordered(left, right));
            case '=': return rt::Value(looseEquals(left, right));
            case '!': return rt::Value(!looseEquals(left, right));
            default: break;
        }
    }
    if (w == "is" || w == "instanceof" || w == "as") {
        if (right.isNullish()) nullOrUndefined(right);
        auto type = right.instanceAs<HostClass>();
        if (!type)
            throw rt::runtimeError<rt::TypeError>(1041, "The right-hand side of operator must be a class.");
        const bool is = type->isInstance(left);
        if (w == "as") return is ? left : rt::Value::null();
        return rt::Value(is);
    }
    if (w == "in") {
        if (right.isNullish()) nullOrUndefined(right);
        return rt::Value(Members::has(right, Members::text(left)));
    }
    return rt::Value();
}

rt::Value DY::onINCREMENT(const GNode* node, bool prefix) {
    const std::string_view w = wordOf(node);
    const bool known = w == "++" || w == "--";
    if (rt::DynamicObject* vars = known ? localTarget(child(node, 0)) : nullptr) {
        const std::string_view name = wordOf(child(node, 0)->childs[0]);
        const rt::Value cur = *vars->find(name);
        operand(cur);
        rt::Value next = w == "++" ? Members::add(cur, rt::Value(1)) : rt::Value(cur.toNumber() - 1);
        if (next.isString()) Sandbox::stored(next.asString().size());
        const double after = next.toNumber();
        vars->set(name, std::move(next));
        return rt::Value(prefix ? after : cur.toNumber());
    }
    LValue lv = takeLValue(child(node, 0));
    if (!lv.hasKey) return rt::Value(0);
    const rt::Value holder = std::move(lv.scope);
    const std::string key = std::move(lv.key);
    if (!known) {
        executeError("解释出错=递增操作符未设置值");
        return rt::Value(prefix ? Members::get(holder, key).toNumber() : 0.0);
    }
    const rt::Value cur = Members::get(holder, key);
    operand(cur);
    rt::Value next = w == "++" ? Members::add(cur, rt::Value(1)) : rt::Value(cur.toNumber() - 1);
    Members::set(holder, key, std::move(next));
    if (!prefix) return rt::Value(cur.toNumber());
    return rt::Value(Members::get(holder, key).toNumber());
}

rt::Value DY::newClass(const GNode* node) {
    const std::string_view full = wordOf(child(node, 0));
    const std::string_view last = lastPart(full);
    rt::Value hostClass;
    if (const rt::Value* entry = __API->find(last); entry && entry->toBoolean()) {
        if (!entry->instanceAs<HostClass>()) rt::throwTypeCoercion(rt::typeOf(*entry), "Class");
        hostClass = *entry;
    } else {
        if (Script::_root.isNullish()) rt::throwNullReference();
        if (Script::hasDefinition(full)) {
            rt::Value def = Script::getDef(full);
            if (def.instanceAs<HostClass>()) hostClass = def;
        }
    }
    const std::vector<rt::Value> args = arguments(child(node, 1));
    if (!hostClass.isUndefined()) return newLocalClass(hostClass, args);
    const std::string name(full);
    if (!GenTree::hasScript(name)) {
        parse::traceLine("脚本类=" + name + "尚未定义");
        return rt::Value::null();
    }
    auto dy = DY::make(name, args);
    parse::traceLine("成功创建脚本类=" + name + "的实例");
    return rt::Value(std::move(dy));
}

std::vector<rt::Value> DY::arguments(const GNode* exps) {
    std::vector<rt::Value> args;
    if (!exps) return args;
    args.reserve(exps->childs.size());
    for (const GNode* e : exps->childs) args.push_back(eval(e));
    return args;
}

// ---- names and member paths --------------------------------------------------------------------

rt::Value DY::readName(std::string_view w) {
    if (rt::DynamicObject* vars = __vars())
        if (const rt::Value* v = vars->find(w); v && isSet(*v)) return *v;
    if (rt::Value v = readProperty(w); isSet(v)) return v;
    if (hasMethod(w)) return rt::Value(parse::ProxyFunc::getAFunc(*this, w));
    if (const rt::Value* v = __API->find(w); v && isSet(*v)) return *v;
    if (w == "this") return self();
    if (Script::__globaldy) return Script::__globaldy->readProperty(w);
    rt::throwNullReference();
}

void DY::buildPath(const GNode* node, Path& path) {
    path.items.reserve(node->childs.size());
    for (const GNode* c : node->childs) {
        if (!c) rt::throwNullReference();
        PathItem item;
        item.node = c;
        if (c->gtype == NT::Index) {
            item.isIndex = true;
            item.index = eval(child(c, 0));
        } else {
            item.name = wordOf(c);
        }
        path.items.push_back(std::move(item));
    }
}

// From element `from` up to the last: each step reads the element on b, calling a function it
// finds (with the step's own arguments, if it was written with some).
void DY::walk(Path& path, rt::Value& b, size_t from, bool checkSet) {
    for (size_t i = from; i + 1 < path.items.size(); ++i) {
        if (checkSet) {
            if (b.isNullish()) nullOrUndefined(b);
        } else if (!b.toBoolean()) {
            continue;
        }
        const PathItem& item = path.items[i];
        rt::Value x = item.readFrom(b);
        if (x.isFunction()) {
            const GNode* exps = item.isIndex ? nullptr : child(item.node, 0);
            const std::vector<rt::Value> args = arguments(exps);
            b = x.asFunction().call(args);
        } else {
            b = std::move(x);
        }
    }
}

void DY::getLValue(const GNode* node) {
    lvalue.clear();
    if (!node || node->gtype != NT::IDENT) return;
    Path path;
    buildPath(node, path);
    if (path.items.empty()) return;
    const std::string f = path.items[0].text();
    rt::DynamicObject* vars = __vars();
    rt::Value start;
    size_t from = 0;
    bool found = true;
    if (f == "this") {
        start = self();
        from = 1;
    } else if (f == "_super") {
        start = self();
    } else if (vars && vars->find(f) && isSet(*vars->find(f))) {
        start = rt::Value(local_vars.back());
    } else if (!__super.isNullish() && Members::hasOwn(__super, f)) {
        start = __super;
    } else if (!__super.isNullish() && isSet(Members::get(__super, f))) {
        start = __super;
    } else if (hasMethod(f)) {
        start = self();
    } else if (const rt::Value* api = __API->find(f); api && api->toBoolean()) {
        start = rt::Value(__API);
    } else if (Script::_root.toBoolean() && Script::hasDefinition(f)) {
        start = Script::getDef(f);
        from = 1;
    } else {
        if (!Script::__globaldy) rt::throwNullReference();
        if (Script::__globaldy->readProperty(f).toBoolean()) start = rt::Value(Script::__globaldy);
        else found = false;
    }
    if (!found || !start.toBoolean()) {
        if (!vars) return;
        start = rt::Value(local_vars.back());
    }
    rt::Value b = start;
    walk(path, b, from, false);
    if (b.isNullish()) return;
    lvalue.scope = std::move(b);
    lvalue.key = path.items.back().text();
    lvalue.hasKey = true;
}

// The target found by getLValue, taken out of the instance's slot (which so holds no reference
// that could keep the instance alive).
LValue DY::takeLValue(const GNode* node) {
    getLValue(node);
    LValue target = std::move(lvalue);
    lvalue.clear();
    return target;
}

rt::Value DY::readPath(const GNode* node) {
    LValue lv = takeLValue(node);
    if (!lv.hasKey) return lv.scope.toBoolean() ? lv.scope : rt::Value();
    const rt::Value scope = std::move(lv.scope);
    const std::string key = std::move(lv.key);
    rt::Value v = Members::get(scope, key);
    if (isSet(v)) return v;
    if (auto dy = scope.instanceAs<DY>(); dy && dy->hasMethod(key))
        return rt::Value(parse::ProxyFunc::getAFunc(*dy, key));
    return rt::Value();
}

rt::Value DY::callName(const GNode* node) {
    const std::string_view f = wordOf(child(node, 0)->childs[0]);
    const std::vector<rt::Value> args = arguments(child(node, 1));
    if (f == "trace" || f == "output") {
        std::string text;
        for (size_t i = 0; i < args.size(); ++i) {
            if (i) text += ',';
            if (!args[i].isNullish()) text += Members::text(args[i]);
            if (text.size() > parse::kMaxTraceBytes) break;
        }
        if (Script::output) Script::output(rt::Value(std::move(text)));
        else parse::traceLine(std::move(text));
        return rt::Value();
    }
    if (!__super.isNullish() && Members::get(__super, f).isFunction()) return callLocalFunc(__super, f, args);
    if (const rt::Value* api = __API->find(f); api && api->isFunction()) return api->asFunction().call(args);
    if (!hasMethod(f) && Script::__globaldy) {
        if (!Script::__globaldy->hasMethod(f)) {
            if (const rt::Value* api = __API->find(f); api && api->toBoolean())
                return callLocalFunc(rt::Value(__API), f, args);
            std::vector<rt::Value> hosts;
            __API->forEach([&](const std::string&, const rt::Value& v) { hosts.push_back(v); });
            for (const rt::Value& v : hosts)
                if (!v.isNullish() && Members::hasOwn(v, f)) return callLocalFunc(v, f, args);
            parse::traceLine("类和全局都不存在该脚本方法=" + std::string(f) + ",是否缺少imoprt?");
            return rt::Value();
        }
        return Script::__globaldy->call(f, args);
    }
    return call(f, args);
}

rt::Value DY::callPath(const GNode* node) {
    const GNode* callee = child(node, 0);
    Path path;
    buildPath(callee, path);
    const std::vector<rt::Value> args = arguments(child(node, 1));
    const std::string f = path.items[0].text();
    rt::DynamicObject* vars = __vars();
    rt::Value v;
    size_t from = 0;
    if (f == "this") {
        v = self();
        from = 1;
    } else if (vars && vars->find(f) && isSet(*vars->find(f))) {
        v = rt::Value(local_vars.back());
    } else if (isSet(readProperty(f))) {
        v = self();
    } else if (const rt::Value* api = __API->find(f); api && isSet(*api)) {
        v = *api;
        from = 1;
    } else {
        if (Script::_root.isNullish()) rt::throwNullReference();
        if (Script::hasDefinition(f)) {
            v = Script::getDef(f);
            from = 1;
        } else {
            if (!Script::__globaldy) rt::throwNullReference();
            v = Script::__globaldy->readProperty(f).toBoolean() ? rt::Value(Script::__globaldy) : self();
        }
    }
    if (v.isNullish()) executeError("未定义方法=" + f);
    walk(path, v, from, true);
    const std::string m = path.items.back().text();
    if (auto dy = v.instanceAs<DY>()) return dy->call(m, args);
    return callLocalFunc(v.isUndefined() ? rt::Value::null() : v, m, args);
}

}  // namespace ascript::parser
