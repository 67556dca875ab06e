// The parser of the script language and the parsed form of one script class: a recursive-descent
// parser over a tokenizer's token list, without error recovery (the first syntax error ends the
// parse with an rt::Error naming the class, the line and the word). A class keeps each method
// and field as its own subtree; the static registry Branch holds every parsed class by name.
//
// A parse either succeeds as a whole or changes nothing: methods, fields and imports are entered
// into the class only once the whole text has parsed.
//
// Limits on outside text (from the settings): nesting of expressions, statements and blocks
// deeper than "script.maxNesting" (200) stops the parse (a chain of operators, which nests to
// the left, counts as one level); the registry holds at most "script.maxClasses" (1024)
// classes, a new name beyond that is refused (replacing a class is always allowed); sources
// longer than "script.maxSourceBytes" are refused (see Lex). A limit ends the parse with a
// ScriptLimitError in the syntax error's form that names the limit ("nesting deeper than 200",
// "source larger than 1 MiB").
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ascript/parser/GNode.h"
#include "ascript/parser/OrderedMap.h"
#include "rt/DynamicObject.h"
#include "rt/Object.h"

namespace ascript::parse {
class Lex;
class Token;
}  // namespace ascript::parse

namespace ascript::parser {

class GenTree : public rt::Object {
public:
    static constexpr int kDefaultMaxNesting = 200;
    static constexpr int kDefaultMaxClasses = 1024;

    // An empty class: empty tables, no name, no package.
    GenTree();

    // Parses code as a whole source file (an optional package around one class) and registers
    // the class in Branch under its name, replacing a class of that name. Empty code only makes
    // the empty tables (nothing is registered). Text after the class is ignored.
    static std::shared_ptr<GenTree> make(std::string_view code);

    // Parses one declaration or statement of lex into this class and answers its node (null
    // for a statement that is a stray operator). Tokens after it are ignored.
    NodeRef declare(const std::shared_ptr<parse::Lex>& lex);
    // Parses declarations and statements up to the end of lex's tokens into this class:
    // functions become methods, variables fields, and the answer is a Stms node of the rest.
    NodeRef declares(const std::shared_ptr<parse::Lex>& lex);

    // True when a class of that name is registered, after trying once to load it from the
    // script folder (see Script::scriptdir).
    static bool hasScript(std::string_view scname);

    // The registry of classes by name.
    static OrderedMap<std::shared_ptr<GenTree>>& Branch();

    // A debug text of the class (CR line ends, "protected" removed).
    std::string toString() const;
    void dumpTree() const {}

    // The parse state of the last parse.
    const parse::Token* tok = nullptr;
    std::shared_ptr<parse::Lex> lex;
    int32_t index = 0;

    // The class.
    std::optional<std::string> name;
    std::shared_ptr<rt::DynamicObject> API;      // imported names (and the host names, at run time)
    std::shared_ptr<rt::DynamicObject> imports;  // full dotted name of each import, to true
    OrderedMap<NodeRef> motheds;                 // methods: FunDecl nodes
    OrderedMap<NodeRef> fields;                  // fields: VarDecl or AssignStm nodes
    std::string Package;

private:
    struct Entry {
        enum Kind { Field, Method, Api, Import } kind;
        std::string_view key;
        GNode* node = nullptr;
        rt::Value value;
    };
    class Nesting;

    // Parse state.
    void begin(const std::shared_ptr<parse::Lex>& lex);
    void commit();
    GNode* make(int32_t type, const parse::Token* t = nullptr);
    GNode* make(int32_t type, std::string_view word);
    GNode* constant(const parse::Token* t);
    void enterField(std::string_view key, GNode* n) { pending_.push_back({Entry::Field, key, n, {}}); }
    void enterMethod(GNode* n);
    void enterField(GNode* n);

    // The token cursor.
    void nextToken();
    bool is(int type) const;
    void match(int type);
    void match(int type, std::string_view word);
    [[noreturn]] void error() const;
    // A limit of the parse: a ScriptLimitError in the form of the syntax error, naming the limit
    // in place of the word.
    [[noreturn]] void limitError(std::string_view limit) const;
    std::string errorText(std::string_view what) const;
    bool operandStart() const;
    GNode* stray() const;
    void typeAnnotation(std::string_view* into);

    // Expressions.
    GNode* EXP();
    GNode* Term();
    GNode* facter();
    GNode* MopFactor();
    GNode* gene();
    GNode* IDENT(bool* calledLast = nullptr);
    GNode* memberCall(GNode* chain);
    GNode* EXPList();
    static int32_t priority(const GNode* node);

    // Statements and functions.
    GNode* st();
    GNode* stlist();
    GNode* varst();
    GNode* func();
    GNode* ParamList();
    GNode* doImport();
    GNode* forStatement();
    GNode* switchStatement();

    // Classes and packages.
    void PACKAGE();
    void CLASS();
    void DeclareList();
    std::string_view dottedName();

    std::shared_ptr<TreeStore> store_;
    const std::vector<parse::Token>* words_ = nullptr;
    std::vector<Entry> pending_;
    int depth_ = 0;
    int maxDepth_ = kDefaultMaxNesting;
};

}  // namespace ascript::parser
