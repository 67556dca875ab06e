// The node types of the syntax tree, as int constants (nodes are compared by type value), and
// their display names.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ascript::parser {

class GNodeType {
public:
    static constexpr int32_t FunDecl = 0;
    static constexpr int32_t VarDecl = 1;
    static constexpr int32_t Params = 2;
    static constexpr int32_t MOP = 3;
    static constexpr int32_t LOP = 4;
    static constexpr int32_t COP = 5;
    static constexpr int32_t Stms = 6;
    static constexpr int32_t AssignStm = 7;
    static constexpr int32_t IfElseStm = 8;
    static constexpr int32_t WhileStm = 9;
    static constexpr int32_t ForStm = 10;
    static constexpr int32_t ReturnStm = 11;
    static constexpr int32_t FunCall = 12;
    static constexpr int32_t VarID = 13;
    static constexpr int32_t ConstID = 14;
    static constexpr int32_t EXPS = 15;
    static constexpr int32_t newClass = 17;
    static constexpr int32_t ERROR = 18;
    static constexpr int32_t importStm = 19;
    static constexpr int32_t CLASS = 20;
    static constexpr int32_t LOPNot = 22;
    static constexpr int32_t Nagtive = 23;
    static constexpr int32_t IDENT = 24;
    static constexpr int32_t ForInStm = 25;
    static constexpr int32_t newArray = 26;
    static constexpr int32_t newObject = 27;
    static constexpr int32_t Index = 28;
    static constexpr int32_t SWITCH = 29;
    static constexpr int32_t CASE = 30;
    static constexpr int32_t DEFAULT = 31;
    static constexpr int32_t TRY = 32;
    static constexpr int32_t CATCH = 33;
    static constexpr int32_t FINALLY = 34;
    static constexpr int32_t BREAK = 35;
    static constexpr int32_t CONTINUE = 36;
    static constexpr int32_t ELSEIF = 37;
    static constexpr int32_t PREINCREMENT = 38;
    static constexpr int32_t INCREMENT = 39;
    static constexpr int32_t ForEACHStm = 40;

    // Display names by type value, 0 to 39 (16 and 21 name no type and hold "").
    static constexpr std::string_view names[40] = {
        "FunDecl", "VarDecl", "Params",   "MOP",       "LOP",       "COP",     "Stms",
        "AssignStm", "IfElseStm", "WhileStm", "ForStm", "ReturnStm", "FunCall", "VarID",
        "ConstID", "EXPS",    "",         "newClass",  "ERROR",     "importStm", "CLASS",
        "",        "LOPNot",  "Nagtive",  "IDENT",     "ForInStm",  "newArray", "newObject",
        "Index",   "SWITCH",  "CASE",     "DEFAULT",   "TRY",       "CATCH",   "FINALLY",
        "BREAK",   "CONTINUE", "ELSEIF",  "PREINCREMENT", "INCREMENT",
    };

    // The name of type i, or none for a value without an entry (40 and anything outside).
    static std::optional<std::string_view> getName(int32_t i) {
        if (i < 0 || i >= 40) return std::nullopt;
        return names[i];
    }
};

}  // namespace ascript::parser
