#include "ascript/parser/DY.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <memory>
#include <new>
#include <optional>

#include "ascript/parse/ProxyFunc.h"
#include "ascript/parse/Token.h"
#include "ascript/parse/Trace.h"
#include "ascript/parser/CycleCollector.h"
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

[[gnu::always_inline]] inline const GNode* child(const GNode* n, size_t i) {
    return i < n->childs.size() ? n->childs[i] : nullptr;
}

[[gnu::always_inline]] inline std::string_view wordOf(const GNode* n) {
    return n && n->word ? *n->word : std::string_view();
}

[[noreturn]] void nullOrUndefined(const rt::Value& v) {
    if (v.isUndefined()) rt::throwUndefinedTerm();
    rt::throwNullReference();
}

// Texts bigger than a page cost their bytes whenever the evaluator hands them on (a copy), so
// that copying large texts is bounded by the step budget as well.
constexpr size_t kTextPage = 4096;
[[gnu::always_inline]] inline bool isLargeText(const rt::Value& v) {
    return v.isString() && v.asString().size() > kTextPage;
}
[[gnu::always_inline]] inline void chargeText(const rt::Value& v) {
    if (isLargeText(v)) Sandbox::work(0, v.asString().size());
}

// The last part of a dotted name.
std::string_view lastPart(std::string_view name) {
    size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

[[gnu::always_inline]] inline void noteStored(const rt::Value& v) {
    if (v.isString()) Sandbox::stored(v.asString().size());
}

// An IDENT of one element: a single name (its VarID slot may be empty).
[[gnu::always_inline]] inline bool isSingleName(const GNode* n) {
    return n && n->gtype == NT::IDENT && n->childs.size() == 1;
}

// An expression whose evaluation reads and changes nothing: a literal or a single name.
[[gnu::always_inline]] inline bool readsOnly(const GNode* n) {
    return n && (n->gtype == NT::ConstID || isSingleName(n));
}

bool isNumber(const rt::Value& v) { return v.kind() == rt::Value::Kind::Number; }

bool assigns(Op op) {
    return op == Op::Assign || op == Op::AddAssign || op == Op::SubAssign || op == Op::MulAssign ||
           op == Op::DivAssign || op == Op::ModAssign;
}

rt::Value arithmetic(Op op, const rt::Value& a, const rt::Value& b) {
    switch (op) {
        case Op::Add: return Members::add(a, b);
        case Op::Sub: return rt::Value(a.toNumber() - b.toNumber());
        case Op::Mul: return rt::Value(a.toNumber() * b.toNumber());
        case Op::Div: return rt::Value(a.toNumber() / b.toNumber());
        case Op::Mod: return rt::Value(rt::fmodRt(a.toNumber(), b.toNumber()));
        case Op::BitOr: return rt::Value(a.toInt() | b.toInt());
        case Op::BitAnd: return rt::Value(a.toInt() & b.toInt());
        case Op::Shl: return rt::Value(rt::shl(a.toNumber(), b.toNumber()));
        case Op::Shr: return rt::Value(rt::shr(a.toNumber(), b.toNumber()));
        default: return rt::Value();
    }
}

// arithmetic's number for two numbers (the common case), without making a value; false for an
// operator that is not one of the five.
[[gnu::always_inline]] inline bool arithmeticOfNumbers(Op op, double a, double b, double& out) {
    switch (op) {
        case Op::Add: out = a + b; return true;
        case Op::Sub: out = a - b; return true;
        case Op::Mul: out = a * b; return true;
        case Op::Div: out = a / b; return true;
        case Op::Mod: out = rt::fmodRt(a, b); return true;
        default: return false;
    }
}

// A comparison of two numbers, the common case, without the runtime's copies; none for an
// operator that is no comparison of numbers.
[[gnu::always_inline]] inline std::optional<bool> compareNumbers(Op op, const rt::Value& left,
                                                                   const rt::Value& right) {
    if (!left.isNumeric() || !right.isNumeric()) return std::nullopt;
    const double l = left.toNumber(), r = right.toNumber();
    switch (op) {
        case Op::Lt: return l < r;
        case Op::Gt: return r < l;
        case Op::Le: return !(r < l) && !std::isnan(l) && !std::isnan(r);
        case Op::Ge: return !(l < r) && !std::isnan(l) && !std::isnan(r);
        case Op::Eq: return l == r;
        case Op::Ne: return l != r;
        default: return std::nullopt;
    }
}

rt::Value comparison(Op op, const rt::Value& left, const rt::Value& right) {
    if (const std::optional<bool> answer = compareNumbers(op, left, right)) return rt::Value(*answer);
    auto ordered = [](const rt::Value& a, const rt::Value& b) {  // neither side NaN
        if (a.isString() && b.isString()) return true;
        return !std::isnan(a.toNumber()) && !std::isnan(b.toNumber());
    };
    switch (op) {
        case Op::Gt: return rt::Value(rt::lessThan(right, left));
        case Op::Lt: return rt::Value(rt::lessThan(left, right));
        case Op::Le: return rt::Value(!rt::lessThan(right, left) && ordered(left, right));
        case Op::Ge: return rt::Value(!rt::lessThan(left, right) && ordered(left, right));
        case Op::Eq: return rt::Value(looseEquals(left, right));
        case Op::Ne: return rt::Value(!looseEquals(left, right));
        case Op::Is:
        case Op::InstanceOf:
        case Op::As: {
            if (right.isNullish()) nullOrUndefined(right);
            auto type = right.instanceAs<HostClass>();
            if (!type)
                throw rt::runtimeError<rt::TypeError>(1041, "The right-hand side of operator must be a class.");
            const bool is = type->isInstance(left);
            if (op == Op::As) return is ? left : rt::Value::null();
            return rt::Value(is);
        }
        case Op::In:
            if (right.isNullish()) nullOrUndefined(right);
            return rt::Value(Members::has(right, Members::text(left)));
        default: return rt::Value();
    }
}

// A compound assignment's new value: "+=" is the language's "+", and so on ("%=" for any other).
rt::Value combine(Op op, const rt::Value& cur, const rt::Value& v) {
    switch (op) {
        case Op::AddAssign: return arithmetic(Op::Add, cur, v);
        case Op::SubAssign: return arithmetic(Op::Sub, cur, v);
        case Op::MulAssign: return arithmetic(Op::Mul, cur, v);
        case Op::DivAssign: return arithmetic(Op::Div, cur, v);
        default: return arithmetic(Op::Mod, cur, v);
    }
}

}  // namespace

// The argument values of one call: on the stack for short lists, as most are.
class DY::ArgList {
public:
    explicit ArgList(size_t count) {
        if (count > kInline) heap_.reserve(count);
    }
    ~ArgList() { std::destroy_n(inline_(), n_); }
    ArgList(const ArgList&) = delete;
    ArgList& operator=(const ArgList&) = delete;

    // Adds the value f makes (made in place where it fits).
    template <class F>
    void push(F f) {
        if (heap_.capacity() == 0 && n_ < kInline) {
            ::new (static_cast<void*>(inline_() + n_)) rt::Value(f());
            ++n_;
        } else {
            heap_.push_back(f());
        }
    }
    operator Args() const { return n_ ? Args(inline_(), n_) : Args(heap_); }

private:
    static constexpr size_t kInline = 4;
    rt::Value* inline_() const { return std::launder(reinterpret_cast<rt::Value*>(storage_)); }

    alignas(rt::Value) mutable std::byte storage_[kInline * sizeof(rt::Value)];
    size_t n_ = 0;
    std::vector<rt::Value> heap_;
};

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

// The elements of a member path, the first few made in place (most paths are short).
class DY::Path {
public:
    Path() = default;
    ~Path() { std::destroy_n(inline_(), std::min(n_, kInline)); }
    Path(const Path&) = delete;
    Path& operator=(const Path&) = delete;

    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    PathItem& operator[](size_t i) { return i < kInline ? inline_()[i] : more_[i - kInline]; }
    PathItem& back() { return (*this)[n_ - 1]; }
    // A new empty element at the end.
    PathItem& add() {
        PathItem* item = n_ < kInline ? ::new (static_cast<void*>(inline_() + n_)) PathItem()
                                      : &more_.emplace_back();
        ++n_;
        return *item;
    }

private:
    static constexpr size_t kInline = 4;
    PathItem* inline_() { return std::launder(reinterpret_cast<PathItem*>(storage_)); }

    alignas(PathItem) std::byte storage_[kInline * sizeof(PathItem)];
    std::vector<PathItem> more_;
    size_t n_ = 0;
};

// A method call's frame of variables, popped however the call ends.
class DY::ScopeFrame {
public:
    explicit ScopeFrame(DY& dy) : dy_(dy) { dy_.local_vars.push(); }
    ~ScopeFrame() { dy_.local_vars.pop(); }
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

// ---- operands --------------------------------------------------------------------------------

// A literal, or a variable of the running method found where its hint says, with the step its
// evaluation counts; null for anything else.
[[gnu::always_inline]] inline const rt::Value* DY::quickOperand(const GNode* node) {
    if (!node) return nullptr;
    const rt::Value* v = nullptr;
    if (node->gtype == NT::ConstID) {
        v = node->constant;
    } else if (isSingleName(node) && node->childs[0]) {
        const GNode* id = node->childs[0];
        v = local_vars.hinted([id] { return wordOf(id); }, id->slot);
        // Large texts take the way that charges them.
        if (v && (v->isNullish() || isLargeText(*v))) v = nullptr;
    }
    if (v) Sandbox::leaf();
    return v;
}

// eval, the commonest kinds of node taken without its dispatch.
[[gnu::always_inline]] inline rt::Value DY::value(const GNode* node) {
    if (const rt::Value* v = quickOperand(node)) return *v;
    if (node) {
        switch (node->gtype) {
            case NT::MOP: {
                Sandbox::Eval step;
                return onMOP(node);
            }
            case NT::COP: {
                Sandbox::Eval step;
                return onCOP(node);
            }
            case NT::FunCall: {
                Sandbox::Eval step;
                return evalCall(node);
            }
            default: break;
        }
    }
    return eval(node);
}

[[gnu::always_inline]] inline const rt::Value& DY::operandOf(const GNode* node,
                                                               std::optional<rt::Value>& tmp) {
    if (const rt::Value* v = quickOperand(node)) return *v;
    return slowOperand(node, tmp);
}

const rt::Value& DY::slowOperand(const GNode* node, std::optional<rt::Value>& tmp) {
    if (isSingleName(node)) {
        Sandbox::Eval step;
        const GNode* id = node->childs[0];
        if (rt::Value* v = localVar(id); v && isSet(*v)) {
            chargeText(*v);
            return *v;
        }
        const rt::Value& read = tmp.emplace(readNameBeyondLocals(wordOf(id)));
        chargeText(read);
        return read;
    }
    return tmp.emplace(value(node));
}

bool DY::truth(const GNode* node) {
    if (const rt::Value* v = quickOperand(node)) return v->toBoolean();
    if (node && node->gtype == NT::COP) {
        Sandbox::Eval step;
        return compare(node);
    }
    if (isSingleName(node)) {
        std::optional<rt::Value> tmp;
        return slowOperand(node, tmp).toBoolean();
    }
    return value(node).toBoolean();
}

// The variable when a single name's target is the running method's variable (the name holds a
// value there, so the look-up starts and ends there); null otherwise.
[[gnu::always_inline]] inline rt::Value* DY::localTarget(const GNode* ident) {
    if (!isSingleName(ident) || !ident->childs[0]) return nullptr;
    const GNode* id = ident->childs[0];
    rt::Value* v = local_vars.find([id] { return wordOf(id); }, id->slot);
    if (!v || !isSet(*v)) return nullptr;
    const std::string_view w = wordOf(id);
    if (w == "this" || w == "_super") return nullptr;
    return v;
}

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
    CycleCollector::track(dy->__super.asObject());  // its base object may refer back to it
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
    if (Members::hasFunction(__super, methodName)) return callLocalFunc(__super, methodName, args);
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

[[gnu::always_inline]] inline rt::Value DY::FunCall(const GNode* node, Args explist) {
    if (!node) rt::throwNullReference();
    if (node->gtype != NT::FunDecl) return rt::Value();
    if (local_vars.empty()) rt::throwNullReference();
    if (const GNode* params = child(node, 0)) {
        for (size_t i = 0; i < params->childs.size() && i < explist.size(); ++i) {
            const GNode* p = params->childs[i];
            if (!p) continue;
            // The frame holds only the parameters before this one.
            if (i == 0) local_vars.add(wordOf(p), explist[i], p->slot);
            else local_vars.set(wordOf(p), explist[i], p->slot);
        }
    }
    return execBody(child(node, 1));
}

[[gnu::always_inline]] inline rt::Value DY::callFound(const NodeRef* m, std::string_view funcname,
                                                       Args explist) {
    if (m && *m && (*m)->gtype == NT::FunDecl) {
        NodeRef method = *m;  // held: the class may replace the method while it runs
        return callMethod(method.get(), funcname, explist);
    }
    if (Members::hasFunction(__super, funcname)) return callLocalFunc(__super, funcname, explist);
    executeError(_classname + "的方法:" + std::string(funcname) + " 未定义");
    return rt::Value::null();
}

rt::Value DY::call(std::string_view funcname, Args explist) {
    Sandbox::Entry entry;
    if (!__rootnode) rt::throwNullReference();
    return callFound(__rootnode->motheds.find(funcname), funcname, explist);
}

rt::Value DY::call(std::string_view funcname, Args explist, TableHint& hint) {
    Sandbox::Entry entry;
    if (!__rootnode) rt::throwNullReference();
    return callFound(__rootnode->motheds.find(funcname, hint), funcname, explist);
}

rt::Value DY::callMethod(const GNode* method, std::string_view funcname, Args explist) {
    Sandbox::Call depth;
    const bool savedRet = isret;
    isret = false;
    try {
        ScopeFrame scope(*this);
        rt::Value result = FunCall(method, explist);
        isret = savedRet;
        return result;
    } catch (...) {
        isret = savedRet;
        int line = 0;
        if (method->token) line = method->token->line;
        Sandbox::unwinding("at " + _classname + "." + std::string(funcname) + " (line " + std::to_string(line) + ")");
        throw;
    }
}

rt::Value DY::callLocalFunc(const rt::Value& scope, std::string_view vname, Args explist) {
    if (scope.isNullish()) nullOrUndefined(scope);
    if (rt::Value result; Members::callStock(scope, vname, explist, result)) return result;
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

// What exec does once it counted the statement's step.
[[gnu::always_inline]] inline rt::Value DY::dispatch(const GNode* node) {
    switch (node->gtype) {
        case NT::Stms: return execList(node);
        case NT::AssignStm: execAssign(node); return rt::Value();
        case NT::FunCall: evalCall(node); return rt::Value();
        case NT::IfElseStm: return execIf(node);
        case NT::SWITCH: return execSwitch(node);
        case NT::INCREMENT: return onINCREMENT(node, false);
        case NT::PREINCREMENT: return onINCREMENT(node, true);
        case NT::VarDecl: declare(node, rt::Value(0)); return rt::Value();
        case NT::ReturnStm: return execReturn(node);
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

rt::Value DY::exec(const GNode* node) {
    if (!node) rt::throwNullReference();
    Sandbox::Eval step;
    return dispatch(node);
}

// exec of a body, a block without a call of its own.
[[gnu::always_inline]] inline rt::Value DY::execBody(const GNode* body) {
    if (!body || body->gtype != NT::Stms) return exec(body);
    Sandbox::Eval step;
    return execList(body);
}

[[gnu::always_inline]] inline rt::Value DY::execReturn(const GNode* node) {
    rt::Value v = node->childs.empty() ? rt::Value() : value(node->childs[0]);
    isret = true;
    return v;
}

// Runs an assignment or increment as exec would, without its value; false for any other
// statement.
[[gnu::always_inline]] inline bool DY::execSimple(const GNode* s) {
    if (!s) return false;
    const int32_t type = s->gtype;
    if (type != NT::AssignStm && type != NT::INCREMENT && type != NT::PREINCREMENT) return false;
    Sandbox::Eval step;
    if (type == NT::AssignStm) {
        execAssign(s);
    } else if (rt::Value* var = s->op == Op::Inc || s->op == Op::Dec ? localTarget(child(s, 0)) : nullptr;
               var && isNumber(*var)) {
        var->setNumber(var->toNumber() + (s->op == Op::Inc ? 1 : -1));  // onINCREMENT's result, unused
    } else {
        onINCREMENT(s, type == NT::PREINCREMENT);
    }
    return true;
}

rt::Value DY::execList(const GNode* node) {
    for (const GNode* s : node->childs) {
        if (s && s->gtype == NT::AssignStm) {  // exec's value of an assignment is undefined
            execSimple(s);
            if (isret || jumpstate() > 0) return rt::Value();
            continue;
        }
        if (!s) rt::throwNullReference();
        rt::Value r = [&] {  // exec(s), without a call of its own
            Sandbox::Eval step;
            return dispatch(s);
        }();
        if (isret) return r;
        if (jumpstate() > 0) return rt::Value();
    }
    return rt::Value();
}

rt::Value DY::execIf(const GNode* node) {
    for (const GNode* c : node->childs) {
        if (!c) rt::throwNullReference();
        if (c->gtype == NT::ELSEIF) {
            if (!truth(child(c, 0))) continue;
            rt::Value r = execBody(child(c, 1));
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
            if (searching && !looseEquals(v, eval(child(c, 0)))) continue;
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
        if (!truth(cond)) break;
        rt::Value r = execBody(body);
        if (isret) return r;
        if (jumpstate() == 1) break;
        setJumpstate(0);
        if (counting && !execSimple(step)) exec(step);  // the step's value goes unused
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
    const GNode* var = child(node, 0);
    LocalHint unnamed;
    LocalHint& hint = var ? var->slot : unnamed;
    for (size_t i = 0; i < n; ++i) {
        if (local_vars.empty()) rt::throwNullReference();
        local_vars.set(name, values ? items[i] : rt::Value(keys[i]), hint);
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
        Sandbox::work(Sandbox::kServiceSteps);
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
            declare(child(catcher, 0), rt::Value(std::move(error)));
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

[[gnu::noinline]] void DY::declare(const GNode* id, rt::Value v) {
    if (local_vars.empty()) {
        Members::set(self(), wordOf(id), std::move(v));
        return;
    }
    noteStored(v);
    LocalHint unnamed;
    local_vars.set(wordOf(id), std::move(v), id ? id->slot : unnamed);
}

LValue DY::declarationTarget(std::string_view name) {
    LValue target;
    target.hasKey = true;
    target.key = std::string(name);
    if (local_vars.empty()) target.scope = self();
    else target.local = true;
    return target;
}

rt::Value* DY::localVar(const GNode* id) {
    if (!id) return local_vars.find("");
    return local_vars.find(wordOf(id), id->slot);
}

rt::Value DY::localMember(std::string_view key) {
    if (const rt::Value* v = local_vars.find(key)) return *v;
    if (key == "hasOwnProperty") {
        std::weak_ptr<DY> weak = std::static_pointer_cast<DY>(shared_from_this());
        const size_t frame = local_vars.size();
        return rt::Value(rt::fn([weak, frame](Args a) {
            auto dy = weak.lock();
            if (!dy || dy->local_vars.size() != frame) return rt::Value(false);
            const std::string name = a.empty() ? std::string("undefined") : Members::text(a[0]);
            return rt::Value(dy->local_vars.find(name) != nullptr);
        }));
    }
    if (key == "toString") return rt::Value(rt::fn([](Args) { return rt::Value("[object Object]"); }));
    return rt::Value();
}

rt::Value DY::targetValue(const LValue& target) {
    if (target.element) return target.scope.asArray()->get(target.index);
    return target.local ? localMember(target.key) : Members::get(target.scope, target.key);
}

void DY::assign(const LValue& target, rt::Value v) {
    if (target.element) {
        Members::setElement(*target.scope.asArray(), target.index, std::move(v));
        return;
    }
    if (!target.local) {
        Members::set(target.scope, target.key, std::move(v));
        return;
    }
    noteStored(v);
    local_vars.set(target.key, std::move(v));
}

void DY::execAssign(const GNode* node) {
    const GNode* target = child(node, 0);
    if (!target) rt::throwNullReference();
    const Op op = node->op;
    if (rt::Value* var = localTarget(target)) {
        const GNode* id = target->childs[0];
        const auto w = [id] { return wordOf(id); };
        if (op == Op::Assign) {
            rt::Value v = value(child(node, 1));
            // A number into a variable there: set in place (as the set below would assign it).
            if (isNumber(v))
                if (rt::Value* cur = local_vars.find(w, id->slot)) {
                    cur->setNumber(v.toNumber());
                    return;
                }
            noteStored(v);
            local_vars.set(w(), std::move(v), id->slot);
            return;
        }
        const GNode* rhs = child(node, 1);
        std::optional<rt::Value> tmp;
        const rt::Value& r = operandOf(rhs, tmp);
        if (!assigns(op)) return;
        // A right side that only reads leaves the variable where it was found.
        rt::Value* cur = readsOnly(rhs) ? var : local_vars.find(w, id->slot);
        if (cur && isNumber(*cur) && isNumber(r)) {
            if (op == Op::AddAssign) {
                cur->setNumber(cur->toNumber() + r.toNumber());
                return;
            }
            if (op == Op::SubAssign) {
                cur->setNumber(cur->toNumber() - r.toNumber());
                return;
            }
        }
        static const rt::Value undefined;
        rt::Value v = combine(op, cur ? *cur : undefined, r);
        noteStored(v);
        if (cur) *cur = std::move(v);  // nothing since the look-up changed the variables
        else local_vars.set(w(), std::move(v), id->slot);
        return;
    }
    assignTarget(node, target, op);
}

// An assignment whose target is no variable of the running method holding a value.
[[gnu::noinline]] void DY::assignTarget(const GNode* node, const GNode* target, Op op) {
    LValue lv;
    if (target->gtype == NT::VarDecl) {
        lv = declarationTarget(wordOf(target));
    } else {
        const QuickAssign quick = quickAssign(node, target, op, lv);
        if (quick == QuickAssign::Done) return;
        if (quick == QuickAssign::None) {
            try {
                lv = takeLValue(target);
            } catch (const ScriptLimitError&) {
                throw;
            } catch (const rt::Error&) {
                lv.clear();
            }
        }
        if (!lv.hasKey) parse::traceLine("左值取值失败");
    }
    rt::Value v = value(child(node, 1));
    if (!assigns(op)) return;
    if (!lv.local && lv.scope.isNullish()) nullOrUndefined(lv.scope);
    if (op != Op::Assign) v = combine(op, targetValue(lv), v);
    assign(lv, std::move(v));
}

// An assignment to a member of a variable of the running method (v.name or v[index]), done as
// assignTarget does it where the variable holds a plain object named by a name, or an array
// indexed by a number. Where an index was evaluated for any other target, the target is taken
// into lv (cleared where taking it failed) for assignTarget to go on with.
DY::QuickAssign DY::quickAssign(const GNode* node, const GNode* target, Op op, LValue& lv) {
    if (target->gtype != NT::IDENT || target->childs.size() != 2) return QuickAssign::None;
    const GNode* holderNode = target->childs[0];
    const GNode* member = target->childs[1];
    if (!holderNode || !member || holderNode->gtype == NT::Index) return QuickAssign::None;
    const std::string_view name = wordOf(holderNode);
    if (name == "this" || name == "_super") return QuickAssign::None;
    if (member->gtype != NT::Index) {
        const rt::Value* holder = localVar(holderNode);
        if (!holder || !holder->isObject()) return QuickAssign::None;
        const rt::Value scope = *holder;  // held: the right side may change the variable
        const std::string_view key = wordOf(member);
        rt::Value v = value(child(node, 1));
        if (!assigns(op)) return QuickAssign::Done;
        if (op != Op::Assign) v = combine(op, Members::get(scope, key), v);
        Members::set(scope, key, std::move(v));
        return QuickAssign::Done;
    }
    // The index first, as the path is built; a failure leaves no target.
    rt::Value index;
    try {
        index = value(child(member, 0));
    } catch (const ScriptLimitError&) {
        throw;
    } catch (const rt::Error&) {
        lv.clear();
        return QuickAssign::Target;
    }
    const rt::Value* holder = localVar(holderNode);
    const std::optional<uint32_t> i =
        holder && holder->isArray() ? Members::elementIndex(index) : std::nullopt;
    if (!i) {
        Path path;
        indexedPath(holderNode, member, std::move(index), path);
        try {
            targetOf(path);
            lv = std::move(lvalue);
            lvalue.clear();
        } catch (const ScriptLimitError&) {
            throw;
        } catch (const rt::Error&) {
            lv.clear();
        }
        return QuickAssign::Target;
    }
    const GNode* rhs = child(node, 1);
    if (op == Op::Assign && readsOnly(rhs)) {
        // A literal or a name changes no variable: the array is written where it was found,
        // without holding it.
        rt::Value v = value(rhs);
        Members::setElement(*holder->asArray(), *i, std::move(v));
        return QuickAssign::Done;
    }
    const rt::Value scope = *holder;  // held: the right side may change the variable
    rt::Value v = value(rhs);
    if (!assigns(op)) return QuickAssign::Done;
    if (op != Op::Assign) v = combine(op, scope.asArray()->get(*i), v);
    Members::setElement(*scope.asArray(), *i, std::move(v));
    return QuickAssign::Done;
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
            rt::Value v = node->childs.size() == 1 ? readName(node->childs[0]) : readPath(node);
            chargeText(v);
            return v;
        }
        case NT::VarID: return rt::Value(wordOf(node));
        case NT::ConstID: return node->value();
        case NT::MOP: return onMOP(node);
        case NT::LOP: {
            const bool first = truth(child(node, 0));
            if (node->op == Op::Or) return first ? rt::Value(true) : eval(child(node, 1));
            if (node->op == Op::And) return first ? eval(child(node, 1)) : rt::Value(false);
            return rt::Value();
        }
        case NT::LOPNot: return rt::Value(!truth(child(node, 0)));
        case NT::Nagtive: {
            std::optional<rt::Value> tmp;
            return rt::Value(-operandOf(child(node, 0), tmp).toNumber());
        }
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
        case NT::FunCall: return evalCall(node);
        default:
            executeError("解析出错=未知的语句");
            return rt::Value();
    }
}

// A binary operator: both operands, the left one first, then the operation. The left one is
// answered in place only where the right one cannot change the variables it may refer to.
template <class Operation>
[[gnu::always_inline]] inline auto DY::binary(const GNode* node, Operation operation) {
    const GNode* l = child(node, 0);
    const GNode* r = child(node, 1);
    const rt::Value* a = nullptr;
    if (readsOnly(r)) {
        a = quickOperand(l);
        if (a)
            if (const rt::Value* b = quickOperand(r)) return operation(node->op, *a, *b);
    }
    std::optional<rt::Value> leftTmp, rightTmp;
    if (!a) a = readsOnly(r) ? &slowOperand(l, leftTmp) : &leftTmp.emplace(value(l));
    const rt::Value* b = quickOperand(r);
    if (!b) b = &slowOperand(r, rightTmp);
    return operation(node->op, *a, *b);
}

[[gnu::always_inline]] inline rt::Value DY::evalCall(const GNode* node) {
    const GNode* callee = child(node, 0);
    if (!callee) rt::throwNullReference();
    rt::Value v = callee->childs.size() == 1 ? callName(node) : callPath(node);
    chargeText(v);
    return v;
}

rt::Value DY::onMOP(const GNode* node) {
    const GNode* l = child(node, 0);
    if (!l || l->gtype != NT::MOP) return binary(node, arithmetic);
    return operatorChain(node);
}

// Operators chain to the left (a + b - c is -[+[a, b], c], and a parenthesised operation on the
// left joins the chain too): the chain is walked from its innermost operator outwards, in the
// order and with the steps the recursion would take, so its length costs no depth.
[[gnu::noinline]] rt::Value DY::operatorChain(const GNode* node) {
    constexpr size_t kInline = 32;
    const GNode* inlineOuter[kInline];
    std::vector<const GNode*> moreOuter;
    size_t count = 0;
    const GNode* inner = node;
    for (const GNode* l = child(inner, 0); l && l->gtype == NT::MOP; l = child(inner, 0)) {
        if (count < kInline) inlineOuter[count] = inner;
        else moreOuter.push_back(inner);
        ++count;
        inner = l;
    }
    rt::Value acc = binary(inner, arithmetic);
    while (count > 0) {
        --count;
        const GNode* n = count < kInline ? inlineOuter[count] : moreOuter[count - kInline];
        Sandbox::Eval step;  // the inner operator's, as an operand of this one
        std::optional<rt::Value> tmp;
        const GNode* r = child(n, 1);
        const rt::Value* b = quickOperand(r);
        if (!b) b = &slowOperand(r, tmp);
        if (double d; isNumber(acc) && isNumber(*b) && arithmeticOfNumbers(n->op, acc.toNumber(), b->toNumber(), d))
            acc.setNumber(d);
        else
            acc = arithmetic(n->op, acc, *b);
    }
    return acc;
}

rt::Value DY::onCOP(const GNode* node) { return binary(node, comparison); }

bool DY::compare(const GNode* node) {
    return binary(node, [](Op op, const rt::Value& a, const rt::Value& b) {
        if (const std::optional<bool> answer = compareNumbers(op, a, b)) return *answer;
        return comparison(op, a, b).toBoolean();
    });
}

rt::Value DY::onINCREMENT(const GNode* node, bool prefix) {
    const bool up = node->op == Op::Inc;
    const bool known = up || node->op == Op::Dec;
    if (rt::Value* var = known ? localTarget(child(node, 0)) : nullptr) {
        const double before = var->toNumber();
        rt::Value next = !up              ? rt::Value(before - 1)
                         : isNumber(*var) ? rt::Value(before + 1)
                                          : Members::add(*var, rt::Value(1));
        noteStored(next);
        const double after = next.toNumber();
        *var = std::move(next);
        return rt::Value(prefix ? after : before);
    }
    return incrementTarget(node, prefix, up, known);
}

// An increment whose target is no variable of the running method holding a value.
[[gnu::noinline]] rt::Value DY::incrementTarget(const GNode* node, bool prefix, bool up, bool known) {
    const LValue lv = takeLValue(child(node, 0));
    if (!lv.hasKey) return rt::Value(0);
    if (!known) {
        executeError("解释出错=递增操作符未设置值");
        return rt::Value(prefix ? targetValue(lv).toNumber() : 0.0);
    }
    const rt::Value cur = targetValue(lv);
    rt::Value next = up ? Members::add(cur, rt::Value(1)) : rt::Value(cur.toNumber() - 1);
    assign(lv, std::move(next));
    if (!prefix) return rt::Value(cur.toNumber());
    return rt::Value(targetValue(lv).toNumber());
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
    const GNode* exps = child(node, 1);
    ArgList args(exps ? exps->childs.size() : 0);
    arguments(exps, args);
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

void DY::arguments(const GNode* exps, ArgList& into) {
    if (!exps) return;
    for (const GNode* e : exps->childs) into.push([&] { return value(e); });
}

// ---- names and member paths --------------------------------------------------------------------

rt::Value DY::readName(const GNode* id) {
    if (const rt::Value* v = localVar(id); v && isSet(*v)) return *v;
    return readNameBeyondLocals(wordOf(id));
}

rt::Value DY::readNameBeyondLocals(std::string_view w) {
    if (rt::Value v = readProperty(w); isSet(v)) return v;
    if (hasMethod(w)) return rt::Value(parse::ProxyFunc::getAFunc(*this, w));
    if (const rt::Value* v = __API->find(w); v && isSet(*v)) return *v;
    if (w == "this") return self();
    if (Script::__globaldy) return Script::__globaldy->readProperty(w);
    rt::throwNullReference();
}

void DY::buildPath(const GNode* node, Path& path) {
    for (const GNode* c : node->childs) {
        if (!c) rt::throwNullReference();
        PathItem& item = path.add();
        item.node = c;
        if (c->gtype == NT::Index) {
            item.isIndex = true;
            item.index = value(child(c, 0));
        } else {
            item.name = wordOf(c);
        }
    }
}

// From element `from` up to the last: each step reads the element on b (stepInto).
void DY::walk(Path& path, rt::Value& b, size_t from, bool checkSet) {
    for (size_t i = from; i + 1 < path.size(); ++i) {
        if (checkSet) {
            if (b.isNullish()) nullOrUndefined(b);
        } else if (!b.toBoolean()) {
            continue;
        }
        const PathItem& item = path[i];
        rt::Value x = item.readFrom(b);
        if (!item.isIndex && !isSet(x)) x = methodOf(b, item.name);
        stepInto(item, std::move(x), b);
    }
}

// A script instance's method as one function; undefined for anything else.
rt::Value DY::methodOf(const rt::Value& holder, std::string_view name) {
    if (auto dy = holder.instanceAs<DY>(); dy && dy->hasMethod(name))
        return rt::Value(parse::ProxyFunc::getAFunc(*dy, name));
    return rt::Value();
}

// b becomes x, the element read; a function read is called, with the element's own arguments
// if it was written with some, and b becomes its result.
void DY::stepInto(const PathItem& item, rt::Value x, rt::Value& b) {
    if (!x.isFunction()) {
        b = std::move(x);
        return;
    }
    const GNode* exps = item.isIndex ? nullptr : child(item.node, 0);
    ArgList args(exps ? exps->childs.size() : 0);
    arguments(exps, args);
    b = x.asFunction().call(args);
}

// The variable of the running method holding a plain object or an array that a path of two
// elements starts at; null for any other path.
[[gnu::always_inline]] inline const rt::Value* DY::localHolder(Path& path) {
    if (path.size() != 2) return nullptr;
    const PathItem& first = path[0];
    if (first.isIndex || first.name == "this" || first.name == "_super") return nullptr;
    const rt::Value* holder = localVar(first.node);
    return holder && (holder->isObject() || holder->isArray()) ? holder : nullptr;
}

void DY::getLValue(const GNode* node) {
    lvalue.clear();
    if (!node || node->gtype != NT::IDENT) return;
    Path path;
    buildPath(node, path);
    if (const rt::Value* holder = localHolder(path)) {
        // What targetOf finds for it: the variable's value, the last element's name.
        lvalue.scope = *holder;
        nameLast(path.back());
        return;
    }
    targetOf(path);
}

// The path's last element as the target's key, or its index where the target is an array.
void DY::nameLast(const PathItem& last) {
    if (const std::optional<uint32_t> i =
            last.isIndex && lvalue.scope.isArray() ? Members::elementIndex(last.index) : std::nullopt) {
        lvalue.element = true;
        lvalue.index = *i;
    } else {
        lvalue.key = last.text();
    }
    lvalue.hasKey = true;
}

void DY::targetOf(Path& path) {
    lvalue.clear();
    if (path.empty()) return;
    const PathItem& first = path[0];
    const std::string f = first.text();
    rt::Value start;
    size_t from = 0;
    bool found = true;
    bool local = false;  // the path starts at the running method's variables
    const rt::Value* localFirst = nullptr;  // the variable it starts at, when it holds a value
    if (f == "this") {
        start = self();
        from = 1;
    } else if (f == "_super") {
        start = self();
    } else if (const rt::Value* v = first.isIndex ? local_vars.find(f) : localVar(first.node);
               v && isSet(*v)) {
        local = true;
        localFirst = v;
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
    if (!local && (!found || !start.toBoolean())) {
        if (local_vars.empty()) return;
        local = true;
    }
    rt::Value b = start;
    if (local) {
        if (path.size() == 1) {
            lvalue.local = true;
            lvalue.key = f;
            lvalue.hasKey = true;
            return;
        }
        // The variable found is what localMember answers for f (nothing changed them since).
        stepInto(first, localFirst ? *localFirst : localMember(f), b);
        from = 1;
    }
    walk(path, b, from, false);
    if (b.isNullish()) return;
    lvalue.scope = std::move(b);
    nameLast(path.back());
}

// The target found by getLValue, taken out of the instance's slot (which so holds no reference
// that could keep the instance alive).
LValue DY::takeLValue(const GNode* node) {
    getLValue(node);
    LValue target = std::move(lvalue);
    lvalue.clear();
    return target;
}

// The path buildPath makes of a name and an index whose value was taken already.
void DY::indexedPath(const GNode* holderNode, const GNode* member, rt::Value index, Path& path) {
    PathItem& first = path.add();
    first.node = holderNode;
    first.name = wordOf(holderNode);
    PathItem& last = path.add();
    last.node = member;
    last.isIndex = true;
    last.index = std::move(index);
}

// For a path of two names (v.name) whose first is a variable of the running method holding a
// plain object or an array: the variable. Null for anything else.
[[gnu::always_inline]] inline const rt::Value* DY::namedHolder(const GNode* node) {
    if (node->childs.size() != 2) return nullptr;
    const GNode* holderNode = node->childs[0];
    const GNode* member = node->childs[1];
    if (!holderNode || !member || holderNode->gtype == NT::Index || member->gtype == NT::Index) return nullptr;
    const std::string_view name = wordOf(holderNode);
    if (name == "this" || name == "_super") return nullptr;
    const rt::Value* holder = localVar(holderNode);
    return holder && (holder->isObject() || holder->isArray()) ? holder : nullptr;
}

rt::Value DY::readPath(const GNode* node) {
    // Two names from such a variable, read as below without building the path: the object's
    // member holding a value, the array's length.
    if (const rt::Value* holder = namedHolder(node)) {
        const std::string_view key = wordOf(node->childs[1]);
        if (holder->isObject()) {
            const rt::Value* v = holder->asObject()->find(key);
            if (v && isSet(*v)) return *v;
        } else if (key == "length") {
            return rt::Value(holder->asArray()->length());
        }
    }
    Path path;
    const GNode* holderNode = node->childs.size() == 2 ? node->childs[0] : nullptr;
    const GNode* member = holderNode ? node->childs[1] : nullptr;
    if (member && member->gtype == NT::Index && holderNode->gtype != NT::Index) {
        // A name and an index (v[i]): the index, then an element of an array the variable holds
        // taken by a number, as below; anything else goes on with the path.
        rt::Value index = value(child(member, 0));
        if (const rt::Value* holder = localVar(holderNode); holder && holder->isArray()) {
            const std::string_view name = wordOf(holderNode);
            if (name != "this" && name != "_super")
                if (const std::optional<uint32_t> i = Members::elementIndex(index)) return holder->asArray()->get(*i);
        }
        indexedPath(holderNode, member, std::move(index), path);
    } else {
        buildPath(node, path);
    }
    // A path of two elements from a variable holding an array or a plain object, read as
    // targetOf and the rest below would: the array's length, its element by a number, the
    // object's member holding a value.
    if (const rt::Value* holder = localHolder(path)) {
        const PathItem& last = path[1];
        if (holder->isArray()) {
            if (!last.isIndex && last.name == "length") return rt::Value(holder->asArray()->length());
            if (const std::optional<uint32_t> i = last.isIndex ? Members::elementIndex(last.index) : std::nullopt)
                return holder->asArray()->get(*i);
        } else if (!last.isIndex) {
            const rt::Value* v = holder->asObject()->find(last.name);
            if (v && isSet(*v)) return *v;
        }
    }
    targetOf(path);
    LValue lv = std::move(lvalue);
    lvalue.clear();
    if (!lv.hasKey) return lv.scope.toBoolean() ? lv.scope : rt::Value();
    if (lv.element) return targetValue(lv);  // an array's element, no method's
    const rt::Value scope = std::move(lv.scope);
    const std::string key = std::move(lv.key);
    rt::Value v = lv.local ? localMember(key) : Members::get(scope, key);
    if (isSet(v)) return v;
    return methodOf(scope, key);
}

rt::Value DY::callName(const GNode* node) {
    const std::string_view f = wordOf(child(node, 0)->childs[0]);
    const GNode* exps = child(node, 1);
    ArgList args(exps ? exps->childs.size() : 0);
    arguments(exps, args);
    if (f == "trace" || f == "output") {
        const Args list = args;
        std::string text;
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) text += ',';
            if (!list[i].isNullish()) text += Members::text(list[i]);
            if (text.size() > parse::kMaxTraceBytes) break;
        }
        if (Script::output) {
            Sandbox::work(Sandbox::kServiceSteps, text.size());
            Script::output(rt::Value(std::move(text)));
        } else {
            parse::traceLine(std::move(text));
        }
        return rt::Value();
    }
    const GNode* id = child(node, 0)->childs[0];
    CallHint unnamedCall;
    CallHint& seen = id ? id->call : unnamedCall;
    const rt::DynamicObject* base = __super.isObject() ? __super.asObject().get() : nullptr;
    if (base && seen.base == base->stamp() && seen.api == __API->stamp()) {
        if (seen.function) return seen.function->asFunction().call(args);
    } else {
        if (!__super.isNullish() && Members::hasFunction(__super, f)) return callLocalFunc(__super, f, args);
        const rt::Value* api = __API->find(f);
        const rt::Value* function = api && api->isFunction() ? api : nullptr;
        if (base) seen = CallHint{base->stamp(), __API->stamp(), function};
        if (function) return function->asFunction().call(args);
    }
    TableHint unnamed;
    TableHint& hint = id ? id->method : unnamed;
    const NodeRef* own = __rootnode ? __rootnode->motheds.find(f, hint) : nullptr;
    if (!(own && *own) && Script::__globaldy) {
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
    if (!__rootnode) rt::throwNullReference();
    return callFound(own, f, args);  // as call does, inside the run's entry
}

rt::Value DY::callPath(const GNode* node) {
    const GNode* callee = child(node, 0);
    Path path;
    buildPath(callee, path);
    if (path.size() < 2) rt::throwNullReference();
    const GNode* exps = child(node, 1);
    ArgList args(exps ? exps->childs.size() : 0);
    arguments(exps, args);
    const PathItem& first = path[0];
    // A stock method of an array held by a variable of the running method (v.push(...)), run
    // as below would run it.
    if (path.size() == 2 && !first.isIndex && !path[1].isIndex && first.name != "this") {
        const rt::Value* holder = localVar(first.node);
        if (rt::Value result; holder && holder->isArray() && Members::callStock(*holder, path[1].name, args, result))
            return result;
    }
    const std::string f = first.text();
    rt::Value v;
    size_t from = 0;
    bool local = false;  // the path starts at the running method's variables
    if (f == "this") {
        v = self();
        from = 1;
    } else if (const rt::Value* var = first.isIndex ? local_vars.find(f) : localVar(first.node);
               var && isSet(*var)) {
        local = true;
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
    if (local) {
        stepInto(first, localMember(f), v);
        from = 1;
    } else if (v.isNullish()) {
        executeError("未定义方法=" + f);
    }
    walk(path, v, from, true);
    const std::string m = path.back().text();
    if (v.isInstance())
        if (auto dy = v.instanceAs<DY>()) return dy->call(m, args);
    return callLocalFunc(v.isUndefined() ? rt::Value::null() : v, m, args);
}

}  // namespace ascript::parser
