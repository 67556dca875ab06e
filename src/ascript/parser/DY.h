// A running instance of a script class, and the tree-walking evaluator of the language.
//
// Host code sees an instance as a dynamic object: reading or writing one of its properties goes
// to its native base object (`_super`, a plain object at first), and calling one runs the
// script method of that name (callProperty). The instance holds the whole run-time state of its
// evaluation: the class tree, the stack of local scopes of the method calls in progress, the
// return flag and the jump-state stack of its loops.
//
// Every evaluation is bounded by the Sandbox. Errors travel to whoever started the evaluation;
// on the way out each method call restores the scope stack and the return flag, and each loop
// pops its jump state.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ascript/parser/GNode.h"
#include "ascript/parser/LValue.h"
#include "ascript/parser/Locals.h"
#include "rt/DynamicObject.h"
#include "rt/Function.h"
#include "rt/Object.h"
#include "rt/Value.h"

namespace ascript::parse {
class ProxyFunc;
}

namespace ascript::parser {

class GenTree;

class DY : public rt::Object {
public:
    using Args = std::span<const rt::Value>;

    // An instance of the registered class clname, its fields initialised and its constructor
    // (the method named like the class) run with explist. An unregistered class fails with
    // TypeError 1009.
    static std::shared_ptr<DY> make(std::string_view clname = "__DY", Args explist = {});
    explicit DY(std::string_view clname);
    ~DY() override;

    std::string className() const override { return "ascript.parser::DY"; }

    // ---- the host's view ----
    rt::Value getProperty(std::string_view name) const;
    void setProperty(std::string_view name, rt::Value value);
    // Runs the script method, else a function of the native base object, else reports and
    // answers null.
    rt::Value callProperty(std::string_view methodName, Args args);
    const rt::Value& _super() const { return __super; }
    void set_super(const rt::Value& value);
    std::string toString() const { return _classname; }
    const std::shared_ptr<GenTree>& _rootnode() const { return __rootnode; }

    // ---- evaluation ----
    // Runs the method funcname with the arguments (a script method, else a function of the
    // native base object, else a report and null).
    rt::Value call(std::string_view funcname, Args explist);
    // The same, the method looked up through a hint (see OrderedMap::find).
    rt::Value call(std::string_view funcname, Args explist, TableHint& hint);
    // Executes a statement tree on this instance; a top-level execution starts and ends with
    // the return flag and the bottom jump state cleared.
    rt::Value executeST(const GNode* node);
    // The value of an expression tree.
    rt::Value getValue(const GNode* node);

    // The property as the evaluator reads it on this instance: the members scripts may see
    // (_super, _classname, call, toString), else the native base object's property.
    rt::Value readProperty(std::string_view name);
    bool hasMethod(std::string_view name) const;

    int32_t jumpstate() const { return jumpstates.empty() ? 0 : jumpstates.back(); }
    void setJumpstate(int32_t v) {
        if (!jumpstates.empty()) jumpstates.back() = v;
    }
    void pushstate() { jumpstates.push_back(0); }
    void popstate() {
        if (jumpstates.size() > 1) jumpstates.pop_back();
    }

    // Calls the function held in property vname of scope, with scope as receiver.
    rt::Value callLocalFunc(const rt::Value& scope, std::string_view vname, Args explist);
    // Constructs a host class with up to 8 arguments; with more, reports and answers undefined.
    rt::Value newLocalClass(const rt::Value& c, Args explist);
    // The run-time error report, through Script::Debug.
    void executeError(std::string_view str);

    // ---- state (read by the facade, the proxies and tests) ----
    std::shared_ptr<GenTree> __rootnode;
    std::string _classname;
    Locals local_vars;
    std::shared_ptr<rt::DynamicObject> __API;
    rt::Value __super;
    bool isret = false;
    std::vector<int32_t> jumpstates{0};
    LValue lvalue;

    // The host functions handed out for this instance's methods, one per name (ProxyFunc).
    std::unordered_map<std::string, std::shared_ptr<parse::ProxyFunc>> proxies;

private:
    friend class parse::ProxyFunc;
    struct PathItem;
    class Path;
    class ScopeFrame;
    class LoopFrame;
    class ArgList;

    void init(Args explist);
    void executeFiledDec(const GNode* node);
    rt::Value FunCall(const GNode* node, Args explist);
    rt::Value callMethod(const GNode* method, std::string_view funcname, Args explist);
    // The rest of call once the method table was searched for funcname (m is what it found).
    rt::Value callFound(const NodeRef* m, std::string_view funcname, Args explist);

    rt::Value exec(const GNode* node);
    rt::Value execBody(const GNode* body);
    rt::Value dispatch(const GNode* node);
    rt::Value eval(const GNode* node);
    rt::Value execReturn(const GNode* node);
    bool execSimple(const GNode* s);
    rt::Value execList(const GNode* node);
    rt::Value execIf(const GNode* node);
    rt::Value execSwitch(const GNode* node);
    rt::Value execLoop(const GNode* node);
    rt::Value execForIn(const GNode* node, bool values);
    rt::Value execTry(const GNode* node);
    void execAssign(const GNode* node);
    void assignTarget(const GNode* node, const GNode* target, Op op);
    enum class QuickAssign { None, Done, Target };
    QuickAssign quickAssign(const GNode* node, const GNode* target, Op op, LValue& lv);
    void execImport(const GNode* node);

    rt::Value onMOP(const GNode* node);
    rt::Value operatorChain(const GNode* node);
    rt::Value onCOP(const GNode* node);
    // onCOP's value as a Boolean.
    bool compare(const GNode* node);
    rt::Value onINCREMENT(const GNode* node, bool prefix);
    rt::Value incrementTarget(const GNode* node, bool prefix, bool up, bool known);
    rt::Value newClass(const GNode* node);
    // eval, the commonest kinds of node taken without its dispatch.
    rt::Value value(const GNode* node);
    rt::Value evalCall(const GNode* node);
    // The value of an expression; a literal or a variable of the running method is answered in
    // place (valid until the variables change), anything else is evaluated into tmp.
    const rt::Value& operandOf(const GNode* node, std::optional<rt::Value>& tmp);
    // The part of operandOf that needs no evaluation (null where it would), and the rest.
    const rt::Value* quickOperand(const GNode* node);
    const rt::Value& slowOperand(const GNode* node, std::optional<rt::Value>& tmp);
    // The value of a condition as a Boolean.
    bool truth(const GNode* node);
    template <class Operation>
    auto binary(const GNode* node, Operation operation);
    // The value of a single name (id is its VarID); readNameBeyondLocals goes on from where
    // the running method's variables did not hold it.
    rt::Value readName(const GNode* id);
    rt::Value readNameBeyondLocals(std::string_view w);
    rt::Value readPath(const GNode* node);
    static rt::Value methodOf(const rt::Value& holder, std::string_view name);
    rt::Value callName(const GNode* node);
    rt::Value callPath(const GNode* node);
    void getLValue(const GNode* node);
    // getLValue's work once the path was built.
    void targetOf(Path& path);
    const rt::Value* namedHolder(const GNode* node);
    void indexedPath(const GNode* holderNode, const GNode* member, rt::Value index, Path& path);
    const rt::Value* localHolder(Path& path);
    void nameLast(const PathItem& last);
    LValue takeLValue(const GNode* node);
    // The variable of the running method that a single name (an IDENT of one element) names,
    // when it holds a value; null otherwise.
    rt::Value* localTarget(const GNode* ident);
    rt::Value* localVar(const GNode* id);
    // The running method's variables read as the plain object they are to paths: a stock
    // member of plain objects where no variable has the name.
    rt::Value localMember(std::string_view key);
    rt::Value targetValue(const LValue& target);
    void assign(const LValue& target, rt::Value v);
    // A declared variable: in the running method's variables, else a property of this instance.
    void declare(const GNode* id, rt::Value v);
    LValue declarationTarget(std::string_view name);
    void buildPath(const GNode* node, Path& path);
    void walk(Path& path, rt::Value& b, size_t from, bool checkSet);
    void stepInto(const PathItem& item, rt::Value x, rt::Value& b);
    void arguments(const GNode* exps, ArgList& into);
    int running_ = 0;  // public evaluations of this instance in progress
    rt::Value self();
    // The value a local-scope or declaration holder reads under key.
    static bool isSet(const rt::Value& v) { return !v.isNullish(); }
};

}  // namespace ascript::parser
