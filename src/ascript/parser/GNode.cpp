#include "ascript/parser/GNode.h"

#include <utility>
#include <vector>

#include "ascript/parse/Lex.h"
#include "ascript/parse/Token.h"
#include "ascript/parse/TokenType.h"
#include "ascript/parser/GNodeType.h"
#include "rt/Error.h"

namespace ascript::parser {

int32_t GNode::lev = 0;

GNode::GNode(std::pmr::memory_resource* memory, int32_t n, const parse::Token* v) : childs(memory) {
    if (n < 0) return;
    gtype = n;
    token = v;
    if (v && n != GNodeType::IDENT) setWord(v->word);
}

Op GNode::opCode(std::string_view w) {
    static constexpr std::pair<std::string_view, Op> kOps[] = {
        {"+", Op::Add},       {"-", Op::Sub},         {"*", Op::Mul},        {"/", Op::Div},
        {"%", Op::Mod},       {"|", Op::BitOr},       {"&", Op::BitAnd},     {"<<", Op::Shl},
        {">>", Op::Shr},      {"<", Op::Lt},          {">", Op::Gt},         {"<=", Op::Le},
        {">=", Op::Ge},       {"==", Op::Eq},         {"!=", Op::Ne},        {"is", Op::Is},
        {"instanceof", Op::InstanceOf}, {"as", Op::As}, {"in", Op::In},      {"||", Op::Or},
        {"or", Op::Or},       {"&&", Op::And},        {"and", Op::And},      {"=", Op::Assign},
        {"+=", Op::AddAssign}, {"-=", Op::SubAssign}, {"*=", Op::MulAssign}, {"/=", Op::DivAssign},
        {"%=", Op::ModAssign}, {"++", Op::Inc},       {"--", Op::Dec},
    };
    for (const auto& [text, op] : kOps)
        if (text == w) return op;
    return Op::None;
}

std::optional<std::string_view> GNode::name() const {
    if (gtype == GNodeType::AssignStm) {
        if (childs.empty() || !childs[0]) return std::nullopt;
        return childs[0]->name();
    }
    if (!token) return std::nullopt;
    return token->word;
}

rt::Value GNode::value() const {
    if (constant) return *constant;
    return token ? token->value() : rt::Value();
}

int32_t GNode::line() const {
    if (!token) rt::throwNullReference();
    return token->line;
}

std::string GNode::toString() const {
    std::string out;
    const int32_t start = lev;
    try {
        dump(out);
    } catch (...) {
        lev = start;
        throw;
    }
    return out;
}

void GNode::dump(std::string& out) const {
    // In a loop: a chain of operators may be as long as its source.
    std::vector<std::pair<const GNode*, int32_t>> todo{{this, lev}};
    while (!todo.empty()) {
        const auto [node, level] = todo.back();
        todo.pop_back();
        if (!node) rt::throwNullReference();
        auto typeName = GNodeType::getName(node->gtype);
        std::string t = typeName ? std::string(*typeName) : "null";
        if (node->token) {
            t += ' ';
            t += node->token->valueText();
            if (node->gtype == GNodeType::VarDecl || node->gtype == GNodeType::FunDecl)
                t = std::string(node->vis) + " " + std::string(node->vartype) + " " + t;
        }
        if (level >= 0 && level <= 16) {
            out += levs[level];
        } else if (level > 16) {  // the depth as a number, so a long chain dumps in linear size
            out += levs[16];
            out += '[' + std::to_string(level) + ']';
        }
        out += t;
        out += '\n';
        for (auto c = node->childs.rbegin(); c != node->childs.rend(); ++c) todo.emplace_back(*c, level + 1);
    }
}

TreeStore::TreeStore(std::shared_ptr<const parse::Lex> lex)
    : lex_(std::move(lex)), memory_(lex_ ? std::min<size_t>(lex_->str().size() * 8 + 512, 1 << 20) : 512) {}

GNode* TreeStore::make(int32_t type, const parse::Token* token) {
    void* at = memory_.allocate(sizeof(GNode), alignof(GNode));
    // Nodes are never destroyed one by one: their children lists live in the same memory,
    // which the store releases as a whole.
    return new (at) GNode(&memory_, type, token);
}

std::string_view TreeStore::keep(std::string text) {
    texts_.push_back(std::move(text));
    return texts_.back();
}

const rt::Value* TreeStore::keepValue(rt::Value value) {
    values_.push_back(std::move(value));
    return &values_.back();
}

const parse::Token* TreeStore::emptyValueToken() {
    static const parse::Token token = [] {
        parse::Token t;
        t.type = parse::TokenType::constant;
        return t;
    }();
    return &token;
}

}  // namespace ascript::parser
