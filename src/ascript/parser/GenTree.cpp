/*
 * Reads script source by recursive descent, mostly one token ahead, and builds GNode trees from
 * it. The entry points make, declare and declares all run begin(), which resets the cursor and
 * opens a new TreeStore, then the grammar methods, then commit(). On the way, fields, methods and
 * imports are only queued in pending_, so an exception in mid-parse leaves the class tables as
 * they were. Expressions descend through EXP, Term, facter, MopFactor and gene, and gene returns
 * to EXP for parentheses and argument lists. Statements go through st and stlist, which call each
 * other for blocks. Nesting guards count the open levels in depth_ so that deep input ends in an
 * error and not in an exhausted call stack.
 */
#include "ascript/parser/GenTree.h"

#include <algorithm>
#include <filesystem>

#include "ascript/parse/Lex.h"
#include "ascript/parse/Token.h"
#include "ascript/parse/TokenType.h"
#include "ascript/parser/GNodeType.h"
#include "ascript/parser/Sandbox.h"
#include "ascript/parser/Script.h"
#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "rt/SafePath.h"
#include "rt/Settings.h"
#include "rt/Text.h"

namespace ascript::parser {

using parse::Token;
using TT = parse::TokenType;
using NT = GNodeType;

namespace {
// make() registers a class of this name like any other but writes no trace line for it.
constexpr std::string_view kGlobalClass = "____globalclass";

// A size in the largest unit that gives a whole number: "1 MiB", "64 KiB", "100 bytes".
std::string sizeText(size_t bytes) {
    // The lower bound keeps 0 from reading as "0 MiB", since 0 divides evenly by everything. A
    // size of 1572864 is no whole number of MiB, so it falls to the next line and gives "1536
    // KiB".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}
}  // namespace

// One level of nesting for the length of a parsing call; too deep a level ends the parse.
class GenTree::Nesting {
public:
    explicit Nesting(GenTree& t, int levels = 1) : t_(t), levels_(levels) {
        // The level is counted before the test, so with a maximum of 200 the 200th open level
        // passes and the 201st throws.
        t_.depth_ += levels_;
        if (t_.depth_ > t_.maxDepth_) {
            // A constructor that throws gets no destructor call, so the levels are given back here
            // by hand before limitError() leaves.
            t_.depth_ -= levels_;
            t_.limitError("nesting deeper than " + std::to_string(t_.maxDepth_));
        }
    }
    // Also runs while an exception unwinds, which brings depth_ back to its value before the
    // guard.
    ~Nesting() { t_.depth_ -= levels_; }
    // A copy would give the same levels back twice and leave depth_ too low.
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    GenTree& t_;
    int levels_;
};

// Both objects are created at once because commit() and toString() use them without a null test,
// even for a class that has parsed nothing.
GenTree::GenTree()
    : API(std::make_shared<rt::DynamicObject>()), imports(std::make_shared<rt::DynamicObject>()) {}

OrderedMap<std::shared_ptr<GenTree>>& GenTree::Branch() {
    // Built on the first call, so the order in which static objects of other files are initialised
    // does not matter.
    static OrderedMap<std::shared_ptr<GenTree>> registry;
    return registry;
}

std::shared_ptr<GenTree> GenTree::make(std::string_view code) {
    auto tree = std::make_shared<GenTree>();
    // The tree returned here has no name, so it could not be registered; callers get a usable but
    // empty class.
    if (code.empty()) return tree;
    tree->begin(std::make_shared<parse::Lex>(code, false));
    tree->PACKAGE();
    auto& branch = Branch();
    const std::string& name = *tree->name;  // CLASS() has set it
    // A setting of zero or below still leaves room for one class.
    const int maxClasses = std::max(1, rt::Settings::current().getInt("script.maxClasses", kDefaultMaxClasses));
    if (!branch.has(name) && branch.size() >= static_cast<size_t>(maxClasses))
        tree->limitError("more than " + std::to_string(maxClasses) + " classes");
    // The limit is tested before this point, so a refused class has neither filled tables nor a
    // registry entry. Registration follows the commit, so the registry never receives a class
    // whose members are still queued.
    tree->commit();
    branch.set(name, tree);
    if (name != kGlobalClass) rt::trace("脚本类:" + name + "解析完成,可以创建其实例了");
    return tree;
}

NodeRef GenTree::declare(const std::shared_ptr<parse::Lex>& lx) {
    begin(lx);
    GNode* n;
    if (is(TT::keyvar)) {
        n = varst();
        enterField(n);
    } else if (is(TT::keyfunction)) {
        n = func();
        enterMethod(n);
    } else if (is(TT::LBRACE)) {
        // A block standing alone is accepted only here, because st() has no case for an opening
        // brace.
        n = stlist();
    } else {
        n = st();
    }
    commit();
    return nodeRef(store_, n);
}

NodeRef GenTree::declares(const std::shared_ptr<parse::Lex>& lx) {
    begin(lx);
    GNode* r = make(NT::Stms);
    while (tok) {
        if (is(TT::keyvar)) {
            GNode* n = varst();
            enterField(n);
            // A variable goes to both places: to the field table under its name and into the
            // answered Stms node, so its initialiser keeps its position among the statements. A
            // function goes to the method table alone.
            r->addChild(n);
        } else if (is(TT::keyfunction)) {
            enterMethod(func());
        } else {
            GNode* n = st();
            // st() answers null for a stray operator without consuming it, and the loop would then
            // stay on the same token.
            if (!n) error();
            // A statement whose node answers a non-empty name is entered as a field under that
            // name and still stays in the statement list.
            if (auto key = n->name(); key && !key->empty()) enterField(*key, n);
            r->addChild(n);
        }
    }
    commit();
    return nodeRef(store_, r);
}

bool GenTree::hasScript(std::string_view scname) {
    auto& branch = Branch();
    // A name with a path separator or a parent step is never looked up as a file.
    const bool plainName = scname.find_first_of("/\\") == std::string_view::npos &&
                           rt::safeRelative(scname).has_value();
    // A class already registered is never read from disk again, and with Script::fileAccess off
    // the answer rests on the registry alone.
    if (Script::fileAccess && !branch.has(scname) && plainName) {
        Sandbox::work(Sandbox::kServiceSteps);
        const std::string name(scname);
        auto path = rt::resolveInside(rt::FileRoots::application(), Script::scriptdir + name + ".as");
        std::error_code ec;
        // The overload with an error code does not throw; a path that cannot be examined counts as
        // missing and ends in the trace below.
        if (path && std::filesystem::is_regular_file(*path, ec)) {
            // The 3 extra bytes leave room for a UTF-8 byte order mark, which the next line cuts
            // off before the text is parsed, so the mark does not use up part of the source limit.
            std::string text = rt::readFileText(*path, parse::Lex::maxSourceBytes() + 3);
            if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
            rt::trace("load==" + name);
            Script::LoadFromString(text);
        } else {
            rt::trace(name + "不存在");
        }
    }
    // The registry is asked again because finding a file is not enough: the class declared in it
    // may have a name other than the file's.
    return branch.has(scname);
}

// ---- parse state -----------------------------------------------------------------------------

void GenTree::begin(const std::shared_ptr<parse::Lex>& lx) {
    // Kept in a member because words_ is a bare pointer obtained from the lexer and is used
    // throughout the parse.
    lex = lx;
    index = 0;
    tok = nullptr;
    // Drops entries left behind by an earlier parse that ended in an exception; otherwise the next
    // commit() would enter them.
    pending_.clear();
    depth_ = 0;
    // Read anew for each parse, so a changed setting applies from the next one. Values below 1
    // become 1, since st() and EXP() each need a level even for the simplest input.
    maxDepth_ = std::max(1, rt::Settings::current().getInt("script.maxNesting", kDefaultMaxNesting));
    if (!lex) rt::throwNullReference();
    words_ = lex->words();
    if (!words_) rt::throwNullReference();  // a null or empty source has no token list
    // Each parse gets its own store, so nodes from earlier declare() calls on the same class are
    // not mixed with the new ones.
    store_ = std::make_shared<TreeStore>(lex);
    // Tested only after words_ is set, because errorText() looks there for a line. No token is
    // current yet, so the message quotes the last token's line.
    if (lex->oversized()) limitError("source larger than " + sizeText(parse::Lex::maxSourceBytes()));
    nextToken();
}

void GenTree::commit() {
    // Entries are applied in source order, so of two declarations with the same key the later one
    // is set last.
    for (Entry& e : pending_) {
        switch (e.kind) {
            case Entry::Field: fields.set(e.key, nodeRef(store_, e.node)); break;
            case Entry::Method: motheds.set(e.key, nodeRef(store_, e.node)); break;
            case Entry::Api: API->set(e.key, std::move(e.value)); break;
            case Entry::Import: imports->set(e.key, rt::Value(true)); break;
        }
    }
    pending_.clear();
}

GNode* GenTree::make(int32_t type, const Token* t) { return store_->make(type, t); }

GNode* GenTree::constant(const Token* t) {
    GNode* n = store_->make(NT::ConstID, t);
    n->constant = store_->keepValue(t->value());
    return n;
}

GNode* GenTree::make(int32_t type, std::string_view word) {
    GNode* n = store_->make(type);
    n->setWord(word);
    return n;
}

void GenTree::enterField(GNode* n) {
    auto key = n->name();
    // A node without a name is queued under the empty key.
    pending_.push_back({Entry::Field, key.value_or(""), n, {}});
}

void GenTree::enterMethod(GNode* n) {
    auto key = n->name();
    pending_.push_back({Entry::Method, key.value_or(""), n, {}});
}

// ---- token cursor ----------------------------------------------------------------------------

void GenTree::nextToken() {
    // Invariant of the cursor: index is always one past tok, so tok is word index - 1. Past the
    // end tok becomes null while index goes on counting. The rewind in st() and the lookahead in
    // forStatement() both rely on this offset.
    const auto at = static_cast<size_t>(index);
    tok = at < words_->size() ? &(*words_)[at] : nullptr;
    ++index;
}

// Answers false for every type once the tokens have run out. A loop that waits for a closing brace
// therefore does not end by itself at the end of input; it relies on st() throwing there.
bool GenTree::is(int type) const { return tok && tok->type == type; }

void GenTree::match(int type) {
    if (!is(type)) error();
    nextToken();
}

void GenTree::match(int type, std::string_view word) {
    // The word matters where one token type covers several words: the in of a loop header is a COP
    // like the comparison operators, so the type alone would let any of them pass.
    if (!is(type) || tok->word != word) error();
    nextToken();
}

// "<class>语法错误>行号:<line>,<line text>，" and then what went wrong. After the end of the
// tokens: the last token's line and line text.
std::string GenTree::errorText(std::string_view what) const {
    const Token* at = tok;
    if (!at && words_ && !words_->empty()) at = &words_->back();
    // The name is known only once CLASS() has read it, so an error in an import before the class
    // line starts with "null".
    std::string message = name ? *name : "null";
    message += "语法错误>行号:";
    message += std::to_string(at ? at->line : 0);
    message += ',';
    if (at) message += at->getLine();
    message += "，";
    message += what;
    return message;
}

void GenTree::error() const {
    std::string what = "单词：";
    if (tok) what += tok->word;
    throw rt::Error(errorText(what));
}

void GenTree::limitError(std::string_view limit) const { throw ScriptLimitError(errorText(limit)); }

bool GenTree::operandStart() const {
    if (!tok) return false;
    // Opening brackets and braces are left out because EXP() reads array and object literals
    // itself. Such a literal is a whole expression and can be an operand only inside parentheses,
    // where gene() calls EXP() again.
    switch (tok->type) {
        case TT::ident:
        case TT::constant:
        case TT::LParent:
        case TT::keynew:
        case TT::LOPNot:
        case TT::INCREMENT:
            return true;
        case TT::MOP:
            return tok->word == "-";
        default:
            return false;
    }
}

// Where an operand is expected: a stray operator gives none and is left in place; anything
// else is a syntax error.
GNode* GenTree::stray() const {
    // The null travels up to the caller: MopFactor(), stlist() and declares() turn it into a
    // syntax error, while declare() hands it on as its answer.
    if (is(TT::MOP)) return nullptr;
    error();
}

void GenTree::typeAnnotation(std::string_view* into) {
    if (!is(TT::Colon)) return;
    match(TT::Colon);
    if (!tok) error();
    if (into) *into = tok->word;
    // Matching the token against its own type accepts a token of any kind, so a type name may be a
    // keyword or an operator. Exactly one token is taken.
    match(tok->type);
}

// ---- expressions -----------------------------------------------------------------------------

GNode* GenTree::EXP() {
    Nesting level(*this);
    if (operandStart()) {
        GNode* left = Term();
        if (is(TT::LOP)) {
            GNode* n = make(NT::LOP, tok);
            match(TT::LOP);
            n->addChild(left);
            // The right side is a whole EXP, so chains group to the right: a, b and c joined by
            // two LOP words give LOP(a, LOP(b, c)). No LOP word ranks above another, and each
            // further link holds one more nesting level.
            n->addChild(EXP());
            return n;
        }
        return left;
    }
    if (is(TT::LBRACKET)) {
        match(TT::LBRACKET);
        GNode* n = make(NT::newArray);
        // An empty literal gives a newArray node without children; EXPList() would reject the
        // closing bracket as the start of an expression.
        if (!is(TT::RBRACKET)) n->addChild(EXPList());
        match(TT::RBRACKET);
        return n;
    }
    if (is(TT::LBRACE)) {
        match(TT::LBRACE);
        GNode* n = make(NT::newObject);
        if (is(TT::RBRACE)) {
            match(TT::RBRACE);
            return n;
        }
        for (;;) {
            // Takes the comma left by the continue below. A name must follow it, so {a:1,} is a
            // syntax error at the closing brace.
            if (is(TT::COMMA)) match(TT::COMMA);
            n->addChild(make(NT::VarID, tok));
            match(TT::ident);
            match(TT::Colon);
            // A missing value, as for a in {a:,b:2}, is filled with a constant so that the
            // children keep alternating between name and value.
            if (is(TT::COMMA) || is(TT::RBRACE))
                n->addChild(constant(TreeStore::emptyValueToken()));
            else
                n->addChild(EXP());
            if (is(TT::COMMA)) continue;
            match(TT::RBRACE);
            return n;
        }
    }
    return stray();
}

GNode* GenTree::Term() {
    if (!operandStart()) return stray();
    GNode* left = facter();
    if (!is(TT::COP)) return left;
    GNode* n = make(NT::COP, tok);
    match(TT::COP);
    n->addChild(left);
    // Opened only for the right side, where Term() calls itself. Comparisons group to the right,
    // so a < b < c becomes COP(a, COP(b, c)) and each link costs a level.
    Nesting level(*this);
    n->addChild(Term());
    return n;
}

GNode* GenTree::facter() {
    if (!operandStart()) return stray();
    return MopFactor();
}

int32_t GenTree::priority(const GNode* node) {
    // The rank 3 is for anything that is not an arithmetic operator; MopFactor() passes MOP nodes
    // only and so sees just 1 and 2.
    if (!node || node->gtype != NT::MOP) return 3;
    return node->word == "+" || node->word == "-" ? 1 : 2;
}

// Operator precedence over a postfix list and an operator stack.
GNode* GenTree::MopFactor() {
    GNode* first = gene();
    if (!is(TT::MOP)) return first;
    std::vector<GNode*> postfix{first};
    std::vector<GNode*> stack;
    // Runs parallel to postfix and marks its operators. The node type cannot tell them apart,
    // because a parenthesised operand such as (a + b) is itself a MOP node that already has its
    // children.
    std::vector<bool> isOperator{false};
    // A chain of operators nests to the left, which the evaluator walks without recursion: the
    // chain is one level, and one more where tighter operators stand as right operands.
    std::optional<Nesting> loose, tight;
    while (is(TT::MOP)) {
        GNode* m = make(NT::MOP, tok);
        const int32_t p = priority(m);
        // Popping on equal rank makes operators group to the left: a - b - c becomes (a - b) - c.
        // For a + b * c - d the * stays above the + until the - arrives, which pops both, so the
        // postfix order is a b c * + d -.
        while (!stack.empty() && priority(stack.back()) >= p) {
            postfix.push_back(stack.back());
            isOperator.push_back(true);
            stack.pop_back();
        }
        stack.push_back(m);
        match(TT::MOP);
        // Each guard is set at most once and lives until the method returns, so the length of the
        // chain costs nothing, while operands read by gene() add their own levels on top.
        if (p == 1 && !loose) loose.emplace(*this);
        if (p == 2 && !tight) tight.emplace(*this);
        postfix.push_back(gene());
        isOperator.push_back(false);
    }
    while (!stack.empty()) {
        postfix.push_back(stack.back());
        isOperator.push_back(true);
        stack.pop_back();
    }
    for (GNode* e : postfix)
        if (!e) error();  // a stray operator where an operand was expected
    std::vector<GNode*> values;
    for (size_t i = 0; i < postfix.size(); ++i) {
        GNode* e = postfix[i];
        if (!isOperator[i]) {
            values.push_back(e);
            continue;
        }
        if (values.size() < 2) error();
        // The right operand was pushed last and so comes off first; swapping the two pops would
        // reverse subtraction.
        GNode* right = values.back();
        values.pop_back();
        GNode* left = values.back();
        values.pop_back();
        e->addChild(left);
        e->addChild(right);
        values.push_back(e);
    }
    if (values.size() != 1) error();
    return values.front();
}

GNode* GenTree::gene() {
    if (!tok) error();
    switch (tok->type) {
        case TT::ident: {
            bool calledLast = false;
            GNode* c = IDENT(&calledLast);
            if (is(TT::LParent)) {
                // Calling what a member call returns has no tree of its own; read as a call of
                // the member it would drop the first argument list.
                if (calledLast) error();
                // The arguments form one EXPS child, and a call without arguments has only the
                // callee: f(1, 2) gives FunCall[IDENT[f], EXPS[1, 2]], and f() gives
                // FunCall[IDENT[f]].
                GNode* f = make(NT::FunCall);
                f->addChild(c);
                match(TT::LParent);
                if (!is(TT::RParent)) f->addChild(EXPList());
                match(TT::RParent);
                return f;
            }
            if (is(TT::INCREMENT)) {
                GNode* n = make(NT::INCREMENT, tok->word);
                n->addChild(c);
                match(TT::INCREMENT);
                return n;
            }
            // A chain ending in a member call is that call wherever the expression goes on.
            return calledLast ? memberCall(c) : c;
        }
        case TT::constant: {
            GNode* n = constant(tok);
            match(TT::constant);
            return n;
        }
        case TT::LParent: {
            match(TT::LParent);
            // Parentheses leave no node of their own; the grouping survives only in the shape of
            // the tree.
            GNode* e = EXP();
            match(TT::RParent);
            return e;
        }
        case TT::keynew: {
            GNode* n = make(NT::newClass, tok);
            match(TT::keynew);
            GNode* v = make(NT::VarID, tok);
            n->addChild(v);
            // The node starts from the first name token and then takes the full dotted name as its
            // word: new a.B(1) gives newClass[VarID "a.B", EXPS[1]].
            v->setWord(dottedName());
            match(TT::LParent);
            if (!is(TT::RParent)) n->addChild(EXPList());
            match(TT::RParent);
            return n;
        }
        case TT::LOPNot: {
            match(TT::LOPNot);
            // gene() calls itself here without passing through EXP(), so a long run of prefix
            // operators would go uncounted without this guard.
            Nesting level(*this);
            GNode* n = make(NT::LOPNot, std::string_view("!"));
            n->addChild(gene());
            return n;
        }
        case TT::MOP: {
            if (tok->word != "-") return nullptr;
            match(TT::MOP);
            Nesting level(*this);
            GNode* n = make(NT::Nagtive, std::string_view("-"));
            // The operand is a single gene(), so a minus sign binds tighter than the operators
            // around it: -a * b multiplies the negated a by b.
            n->addChild(gene());
            return n;
        }
        case TT::INCREMENT: {
            GNode* n = make(NT::PREINCREMENT, tok->word);
            match(TT::INCREMENT);
            Nesting level(*this);
            n->addChild(gene());
            return n;
        }
        default:
            error();
    }
}

// The member chain: a name, then member steps (".name", with an argument list when called)
// and index steps ("[expr]"). A member call that ends the statement becomes a FunCall; one that
// ends the chain elsewhere sets calledLast, and the chain is returned for the caller to decide.
GNode* GenTree::IDENT(bool* calledLast) {
    if (!is(TT::ident)) error();
    GNode* r = make(NT::IDENT);
    r->addChild(make(NT::VarID, tok));
    match(TT::ident);
    bool called = false;
    while (is(TT::LBRACKET) || is(TT::DOT)) {
        // Cleared at every step because only the last one counts: a.f(1).g ends in a plain member,
        // a.g.f(1) in a call.
        called = false;
        if (is(TT::LBRACKET)) {
            match(TT::LBRACKET);
            GNode* x = make(NT::Index);
            x->addChild(EXP());
            r->addChild(x);
            match(TT::RBRACKET);
            continue;
        }
        match(TT::DOT);
        GNode* s = make(NT::VarID, tok);
        match(TT::ident);
        r->addChild(s);
        if (!is(TT::LParent)) continue;
        match(TT::LParent);
        if (!is(TT::RParent)) s->addChild(EXPList());
        match(TT::RParent);
        // Leaves without touching calledLast, which gene() has set to false, so the finished
        // FunCall is not wrapped a second time.
        if (!tok || is(TT::Semicolon)) return memberCall(r);
        called = true;
    }
    if (calledLast) *calledLast = called;
    return r;
}

// The call of a chain whose last step is a member written with an argument list: the FunCall
// holds the chain and that step's argument list, which the last step keeps as well.
GNode* GenTree::memberCall(GNode* chain) {
    GNode* f = make(NT::FunCall);
    f->addChild(chain);
    // The chain is never empty, since IDENT() puts the first name in before any step. For
    // a.b(1).c(2) the last step is c, and the result is FunCall[IDENT[a, b, c], EXPS[2]]; a call
    // without arguments gets the chain alone.
    const GNode* last = chain->childs.back();
    if (!last->childs.empty()) f->addChild(last->childs.front());
    return f;
}

GNode* GenTree::EXPList() {
    // Brackets and braces are tested separately because operandStart() does not count them. An
    // empty list is an error here, so callers look for the closing token first.
    if (!(operandStart() || is(TT::LBRACKET) || is(TT::LBRACE))) return stray();
    GNode* r = make(NT::EXPS);
    r->addChild(EXP());
    while (is(TT::COMMA)) {
        match(TT::COMMA);
        r->addChild(EXP());
    }
    return r;
}

// ---- statements and functions ----------------------------------------------------------------

GNode* GenTree::st() {
    Nesting level(*this);
    // This is what ends the loops over a block or a switch branch when the input stops before the
    // closing brace.
    if (!tok) error();
    switch (tok->type) {
        case TT::ident: {
            // index is already one past the name. With the name at word 4, p is 5; setting index
            // to 4 and calling nextToken() makes word 4 current again. The nodes of the first
            // reading stay unused in the store.
            const int32_t p = index;
            GNode* c = IDENT();
            if (is(TT::Assign)) {
                GNode* n = make(NT::AssignStm, tok);
                match(TT::Assign);
                n->addChild(c);
                n->addChild(EXP());
                if (is(TT::Semicolon)) match(TT::Semicolon);
                return n;
            }
            if (is(TT::Semicolon)) {
                match(TT::Semicolon);
                return c;
            }
            // Any other statement that starts with a name is an expression: read it again.
            index = p - 1;
            nextToken();
            GNode* e = EXP();
            if (is(TT::Semicolon)) match(TT::Semicolon);
            return e;
        }
        case TT::keyif: {
            GNode* p = make(NT::IfElseStm);
            GNode* e = make(NT::ELSEIF);
            match(TT::keyif);
            match(TT::LParent);
            // The first if and every else-if share one shape, ELSEIF[condition, Stms], while a
            // plain else adds a bare Stms, so the child's type tells them apart. Bodies always
            // need braces because stlist() reads them.
            e->addChild(EXP());
            match(TT::RParent);
            e->addChild(stlist());
            p->addChild(e);
            while (is(TT::keyelse)) {
                match(TT::keyelse);
                if (is(TT::keyif)) {
                    match(TT::keyif);
                    GNode* elseIf = make(NT::ELSEIF);
                    match(TT::LParent);
                    elseIf->addChild(EXP());
                    match(TT::RParent);
                    elseIf->addChild(stlist());
                    p->addChild(elseIf);
                } else {
                    p->addChild(stlist());
                }
            }
            return p;
        }
        case TT::keyfor:
            return forStatement();
        case TT::keywhile: {
            GNode* p = make(NT::WhileStm);
            match(TT::keywhile);
            match(TT::LParent);
            p->addChild(EXP());
            match(TT::RParent);
            p->addChild(stlist());
            return p;
        }
        case TT::keytry: {
            GNode* p = make(NT::TRY);
            match(TT::keytry);
            p->addChild(stlist());
            // A catch block is required even when finally follows. The result is TRY[Stms,
            // CATCH[VarID, Stms]], with one more Stms for finally.
            if (!is(TT::keycatch)) error();
            GNode* c = make(NT::CATCH);
            match(TT::keycatch);
            match(TT::LParent);
            if (!is(TT::ident)) error();
            GNode* v = make(NT::VarID, tok);
            c->addChild(v);
            match(TT::ident);
            typeAnnotation(&v->vartype);
            match(TT::RParent);
            c->addChild(stlist());
            p->addChild(c);
            if (is(TT::keyfinally)) {
                match(TT::keyfinally);
                p->addChild(stlist());
            }
            return p;
        }
        case TT::keyswitch:
            return switchStatement();
        case TT::keyvar:
            return varst();
        case TT::MOP:
            if (tok->word != "-") return nullptr;  // a stray operator: nothing consumed
            [[fallthrough]];
        case TT::constant:
        case TT::LParent:
        case TT::keynew:
        case TT::LOPNot:
        case TT::INCREMENT: {
            GNode* e = EXP();
            if (is(TT::Semicolon)) match(TT::Semicolon);
            return e;
        }
        case TT::keyreturn: {
            GNode* p = make(NT::ReturnStm, tok);
            match(TT::keyreturn);
            if (!is(TT::Semicolon)) p->addChild(EXP());
            // Required here, unlike after other statements, because the semicolon is also what
            // tells an empty return from one with a value.
            match(TT::Semicolon);
            return p;
        }
        case TT::keyimport:
            return doImport();
        case TT::keycontinue:
        case TT::keybreak: {
            const int type = tok->type;
            GNode* n = make(type == TT::keybreak ? NT::BREAK : NT::CONTINUE, tok->word);
            match(type);
            if (is(TT::Semicolon)) match(TT::Semicolon);
            return n;
        }
        default:
            error();
    }
}

GNode* GenTree::forStatement() {
    match(TT::keyfor);
    if (is(TT::keyeach)) {
        match(TT::keyeach);
        match(TT::LParent);
        GNode* p = make(NT::ForEACHStm);
        if (is(TT::keyvar)) match(TT::keyvar);
        if (!is(TT::ident)) throw rt::Error("for each 匹配失败");
        GNode* v = make(NT::VarDecl, tok);
        p->addChild(v);
        match(TT::ident);
        typeAnnotation(&v->vartype);
        match(TT::COP, "in");
        p->addChild(EXP());
        match(TT::RParent);
        p->addChild(stlist());
        return p;
    }
    match(TT::LParent);
    // A for-in header has a comparison word two or three places after its first token.
    auto typeAt = [&](int32_t i) {
        return i >= 0 && static_cast<size_t>(i) < words_->size() ? (*words_)[static_cast<size_t>(i)].type : 0;
    };
    // The current token is word index - 1, so these are the places two and three after it. For var
    // k in o the word in stands two places after var, at index + 1.
    if (typeAt(index + 1) == TT::COP || typeAt(index + 2) == TT::COP) {
        GNode* p = make(NT::ForInStm);
        if (is(TT::keyvar)) match(TT::keyvar);
        if (!is(TT::ident)) throw rt::Error("for in 匹配失败");
        p->addChild(make(NT::VarDecl, tok));
        match(TT::ident);
        match(TT::COP, "in");
        p->addChild(EXP());
        match(TT::RParent);
        p->addChild(stlist());
        return p;
    }
    GNode* p = make(NT::ForStm);
    // st() takes the semicolon after the first part itself, whereas EXP() leaves the one after the
    // condition for the match below. No part may be empty, since neither method accepts a
    // semicolon as its start. The children are start, condition, step and body.
    p->addChild(st());
    p->addChild(EXP());
    match(TT::Semicolon);
    p->addChild(st());
    match(TT::RParent);
    p->addChild(stlist());
    return p;
}

GNode* GenTree::switchStatement() {
    GNode* p = make(NT::SWITCH);
    match(TT::keyswitch);
    match(TT::LParent);
    p->addChild(EXP());
    match(TT::RParent);
    match(TT::LBRACE);
    for (;;) {
        if (is(TT::keycase)) {
            GNode* c = make(NT::CASE);
            match(TT::keycase);
            c->addChild(EXP());
            match(TT::Colon);
            int count = 0;
            // The token that ends a branch is left for the outer loop. Two labels in a row, case
            // 1: case 2:, give a first CASE that holds only its value.
            while (!is(TT::keycase) && !is(TT::keydefault) && !is(TT::RBRACE)) {
                c->addChild(st());
                // A stray operator makes st() answer null without moving on, so the count ends a
                // loop that stands still. After the break the outer loop continues at the current
                // token, and anything but case, default or a closing brace is a syntax error
                // there.
                if (++count == 201) {
                    rt::trace("分析case结构陷入死循环，请查看case部分代码");
                    break;
                }
            }
            p->addChild(c);
            continue;
        }
        if (is(TT::keydefault)) {
            GNode* d = make(NT::DEFAULT);
            match(TT::keydefault);
            match(TT::Colon);
            // Runs up to the closing brace of the whole switch, so default must be the last
            // branch; a case after it reaches st() and is a syntax error.
            while (!is(TT::RBRACE)) {
                GNode* s = st();
                if (!s) error();  // a statement that consumes nothing would repeat for ever
                d->addChild(s);
            }
            p->addChild(d);
            match(TT::RBRACE);
            return p;
        }
        match(TT::RBRACE);
        return p;
    }
}

GNode* GenTree::stlist() {
    GNode* s = make(NT::Stms);
    if (!is(TT::LBRACE)) error();
    match(TT::LBRACE);
    while (!is(TT::RBRACE)) {
        GNode* n = st();
        if (!n) error();  // a statement that consumes nothing would repeat for ever
        s->addChild(n);
    }
    match(TT::RBRACE);
    return s;
}

GNode* GenTree::varst() {
    if (!is(TT::keyvar)) error();
    match(TT::keyvar);
    GNode* v = make(NT::VarDecl, tok);
    match(TT::ident);
    typeAnnotation(&v->vartype);
    if (is(TT::Assign)) {
        GNode* a = make(NT::AssignStm, tok);
        match(TT::Assign);
        a->addChild(v);
        a->addChild(EXP());
        if (is(TT::Semicolon)) match(TT::Semicolon);
        // Callers get one of two shapes: AssignStm[VarDecl, value] with an initialiser, a bare
        // VarDecl without. Only one name is read per var.
        return a;
    }
    if (is(TT::Semicolon)) match(TT::Semicolon);
    return v;
}

GNode* GenTree::func() {
    if (!is(TT::keyfunction)) error();
    match(TT::keyfunction);
    GNode* f = make(NT::FunDecl, tok);
    // Stands unless an annotation after the parameter list replaces it.
    f->vartype = "void";
    match(TT::ident);
    match(TT::LParent);
    f->addChild(ParamList());
    match(TT::RParent);
    typeAnnotation(&f->vartype);
    f->addChild(stlist());
    return f;
}

GNode* GenTree::ParamList() {
    GNode* p = make(NT::Params);
    if (!is(TT::ident)) {
        if (!is(TT::RParent)) error();
        // An empty list still gives a Params node, so the body is always the second child of a
        // FunDecl.
        return p;
    }
    p->addChild(make(NT::VarID, tok));
    match(TT::ident);
    // Parameter types are read and dropped; passing null says so.
    typeAnnotation(nullptr);
    while (is(TT::COMMA)) {
        match(TT::COMMA);
        p->addChild(make(NT::VarID, tok));
        match(TT::ident);
        typeAnnotation(nullptr);
    }
    return p;
}

// A name of parts joined by dots, from the current token on.
std::string_view GenTree::dottedName() {
    std::string_view first = tok ? tok->word : std::string_view();
    match(TT::ident);
    if (!is(TT::DOT)) return first;
    std::string joined(first);
    while (is(TT::DOT)) {
        match(TT::DOT);
        joined += '.';
        if (tok) joined += tok->word;
        match(TT::ident);
    }
    // A single name can be answered as the token's own word, but a joined one exists only in the
    // local string, so the store takes it over to keep the answered view valid after the return.
    return store_->keep(std::move(joined));
}

GNode* GenTree::doImport() {
    match(TT::keyimport);
    const std::string_view full = dottedName();
    GNode* n = make(NT::importStm, full);
    const size_t dot = full.rfind('.');
    const std::string_view last = dot == std::string_view::npos ? full : full.substr(dot + 1);
    // For a.b.C the API key is C and the imports key is the full a.b.C. The definition is looked
    // up at once, during the parse, but reaches the class only with commit().
    pending_.push_back({Entry::Api, last, nullptr, Script::getDef(full)});
    pending_.push_back({Entry::Import, full, nullptr, {}});
    if (is(TT::Semicolon)) match(TT::Semicolon);
    return n;
}

// ---- classes and packages --------------------------------------------------------------------

void GenTree::PACKAGE() {
    if (!is(TT::keypackage)) {
        CLASS();
        return;
    }
    match(TT::keypackage);
    // The name is optional, so a package may open its brace directly.
    if (is(TT::ident)) Package = std::string(dottedName());
    match(TT::LBRACE);
    CLASS();
    match(TT::RBRACE);
}

void GenTree::CLASS() {
    while (is(TT::keyimport)) doImport();
    if (!is(TT::keyclass)) error();
    match(TT::keyclass);
    if (!tok) error();
    // Set at once and not queued, because errorText() puts it in front of any error in the class
    // body.
    name = std::string(tok->word);
    match(TT::ident);
    if (is(TT::keyextends)) {  // the base class is read and dropped
        match(TT::keyextends);
        match(TT::ident);
    }
    match(TT::LBRACE);
    DeclareList();
    match(TT::RBRACE);
}

void GenTree::DeclareList() {
    GNode* last = nullptr;  // the member declared last
    for (;;) {
        if (is(TT::keyimport)) {
            doImport();
        } else if (is(TT::keyvar)) {
            last = varst();
            enterField(last);
        } else if (is(TT::keyfunction)) {
            last = func();
            enterMethod(last);
        } else if (is(TT::keypublic) || is(TT::keyprivate) || is(TT::keyprotected)) {
            // Taken before nextToken() moves tok away from the visibility word.
            const std::string_view v = tok->word;
            nextToken();
            if (is(TT::keyvar)) {
                last = varst();
                enterField(last);
                // Setting this after the member was queued still works, because pending_ holds a
                // pointer to the same node.
                last->vis = v;
            } else if (is(TT::keyfunction)) {
                last = func();
                enterMethod(last);
                last->vis = v;
            } else {
                if (!last) error();  // no member to take the visibility word
                // A visibility word that is not followed by var or function goes to the member
                // declared before it.
                last->vis = v;
            }
        } else {
            // Stops at the first token that starts no member without judging it; CLASS() then
            // demands the closing brace, so anything else becomes a syntax error there.
            return;
        }
    }
}

std::string GenTree::toString() const {
    std::string out = "package" + Package + "{\r";
    // The text lists imports, then fields, then methods, so the order in which fields and methods
    // were mixed in the source is not kept.
    for (const std::string& k : imports->keys()) out += "import " + k + ";\r";
    out += "class " + (name ? *name : std::string("null")) + "{\r";
    for (const auto& [key, node] : fields) {
        if (!node) rt::throwNullReference();
        out += node->toString() + "\r";
    }
    for (const auto& [key, node] : motheds) {
        if (!node) rt::throwNullReference();
        out += node->toString() + "\r";
    }
    out += "}\r}";
    return rt::replaceAll(out, "protected", "");
}

}  // namespace ascript::parser
