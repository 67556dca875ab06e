// One token of the script language: its kind, its text, the value the evaluator uses and where it
// stands. Tokens live in their tokenizer's list (Lex::words); the text of a token is a slice of
// the tokenizer's source (or of a text it keeps), so a token must not outlive its tokenizer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rt/Value.h"

namespace ascript::parse {

class Token {
public:
    // What `value` holds, by the kind of token.
    enum class ValueKind : uint8_t {
        Word,    // the text itself: operators, punctuation, strings, digit-led words with "_"
        Number,  // a decimal number
        Uint,    // a hexadecimal number, an unsigned 32-bit integer
        True,
        False,
        Null,
        Parts,   // names and keywords: the word split at "."
    };

    int type = 0;          // a TokenType constant
    std::string_view word; // the text as read (strings without quotes, hex without its prefix)
    int line = 0;          // line feeds skipped before the token, counting from 0
    int index = 0;         // position in the token list
    std::string_view linestr;  // the text of that line
    ValueKind valueKind = ValueKind::Word;
    double number = 0;     // the number of a Number or Uint token

    rt::Value value() const;
    // The value's text form (ToString), without building the value.
    std::string valueText() const;
    std::string_view getLine() const { return linestr; }

    static constexpr std::string_view wordpatten =
        "|as|is|instanceof|extends|in|package|for|var|new|class|function|if|else|while|return|"
        "import|public|private|protected|switch|case|break|continue|default|try|catch|finally|"
        "each|";
    static bool iskeyword(std::string_view str);
    // The constant name of a punctuation text ("(" gives "LParent"); other texts unchanged.
    static std::string getDec(std::string_view str);
    // "TokenType.key" + a keyword, else "TokenType." + getDec(str).
    static std::string getTypeName(std::string_view str);
};

}  // namespace ascript::parse
