// A node of the syntax tree. Nodes are made by the parser inside a TreeStore (one per parse),
// which owns them, the tokens they refer to and their texts; a tree is held through NodeRef, a
// shared pointer that keeps its whole store alive. A node is not changed after the parse that
// made it has returned, so trees are shared freely (class tables, the snippet cache, runs).
#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <deque>

#include "ascript/parser/Locals.h"
#include "ascript/parser/OrderedMap.h"
#include "rt/DynamicObject.h"
#include "rt/Value.h"

namespace ascript::parse {
class Lex;
class Token;
}

namespace ascript::parser {

// An operator's word, decoded once when its node is made.
enum class Op : uint8_t {
    None,
    Add, Sub, Mul, Div, Mod, BitOr, BitAnd, Shl, Shr,    // MOP
    Lt, Gt, Le, Ge, Eq, Ne, Is, InstanceOf, As, In,      // COP
    Or, And,                                             // LOP
    Assign, AddAssign, SubAssign, MulAssign, DivAssign, ModAssign,  // AssignStm
    Inc, Dec,                                            // INCREMENT, PREINCREMENT
};

// What a call by a single name found last on an instance's base object and host table: while
// both stand as they were, the host table's function (null: neither of them holds one).
struct CallHint {
    rt::DynamicObject::Stamp base, api;
    const rt::Value* function = nullptr;
};

class GNode {
public:
    // An empty child slot is a null pointer.
    using Children = std::pmr::vector<GNode*>;

    // n below 0 leaves the type 0 and no token; otherwise the node takes type n and token v,
    // and (but for an IDENT) the token's word.
    GNode(std::pmr::memory_resource* memory, int32_t n = -1, const parse::Token* v = nullptr);

    Children childs;
    const parse::Token* token = nullptr;
    int32_t gtype = 0;
    std::string_view vartype = "dynamic";
    std::optional<std::string_view> word;
    std::string_view vis = "protected";
    // The literal's value of a ConstID, made once by the parser.
    const rt::Value* constant = nullptr;
    // The decoded word of an operator node (None for any other word).
    Op op = Op::None;
    // Where the variable this node names was last found (Locals), and what the name it calls
    // was found to be (OrderedMap, CallHint): hints the evaluator keeps, not part of the tree.
    mutable LocalHint slot;
    mutable TableHint method;
    mutable CallHint call;

    static Op opCode(std::string_view word);
    void setWord(std::string_view w) {
        word = w;
        op = opCode(w);
    }

    void addChild(GNode* node) { childs.push_back(node); }
    int32_t nodeType() const { return gtype; }
    // For an AssignStm the name of its target; otherwise the token's word; none without token.
    std::optional<std::string_view> name() const;
    // The token's value; undefined without a token.
    rt::Value value() const;
    // The token's line; a node without a token has none (TypeError 1009).
    int32_t line() const;
    // The tree dump: one line per node, indented by one "-" per level; a line deeper than 16
    // levels has 16 and the level in brackets ("----------------[17]"). An empty child slot
    // fails with TypeError 1009 (no partial text).
    std::string toString() const;

    // The depth of the running dump.
    static int32_t lev;
    // Indentation texts for depths 0 to 16.
    static constexpr std::string_view levs[17] = {
        "",          "-",          "--",          "---",          "----",          "-----",
        "------",    "-------",    "--------",    "---------",    "----------",    "-----------",
        "------------", "-------------", "--------------", "---------------", "----------------",
    };

private:
    void dump(std::string& out) const;
};

// Owns the nodes of one parse, the tokenizer whose tokens they point at, and texts the parser
// made (dotted names).
class TreeStore {
public:
    explicit TreeStore(std::shared_ptr<const parse::Lex> lex);
    TreeStore(const TreeStore&) = delete;
    TreeStore& operator=(const TreeStore&) = delete;

    GNode* make(int32_t type, const parse::Token* token = nullptr);
    std::string_view keep(std::string text);
    const rt::Value* keepValue(rt::Value value);
    // The token of an object literal's missing value: its value is the empty text.
    static const parse::Token* emptyValueToken();

private:
    std::shared_ptr<const parse::Lex> lex_;
    std::pmr::monotonic_buffer_resource memory_;
    std::deque<std::string> texts_;  // a deque: views into its texts stay valid
    std::deque<rt::Value> values_;
};

using NodeRef = std::shared_ptr<GNode>;

// A reference to a node of `store` that keeps the store alive; null for a null node.
inline NodeRef nodeRef(const std::shared_ptr<TreeStore>& store, GNode* node) {
    return node ? NodeRef(store, node) : NodeRef();
}

}  // namespace ascript::parser
