/*
 * Gives tokens their run-time values and the texts that describe them. valueKind, set by the
 * tokenizer, chooses the form in both value and valueText, so a new kind needs a case in each. The
 * static helpers work on plain text and need no token.
 */
#include "ascript/parse/Token.h"

#include <memory>

#include "rt/Array.h"
#include "rt/Convert.h"

namespace ascript::parse {

rt::Value Token::value() const {
    switch (valueKind) {
        case ValueKind::Word:
            return rt::Value(word);
        case ValueKind::Number:
            return rt::Value(number);
        case ValueKind::Uint:
            // The cast loses nothing, because Lex::readHex has already reduced the number to 32
            // bits.
            return rt::Value(static_cast<uint32_t>(number));
        case ValueKind::True:
            return rt::Value(true);
        case ValueKind::False:
            return rt::Value(false);
        case ValueKind::Null:
            return rt::Value::null();
        case ValueKind::Parts: {
            auto parts = std::make_shared<rt::Array>();
            std::string_view rest = word;
            for (;;) {
                // "a.b" gives the parts "a" and "b"; a word without a dot still gives an array,
                // with the whole word as its one part.
                size_t dot = rest.find('.');
                parts->set(parts->length(), rt::Value(rest.substr(0, dot)));
                if (dot == std::string_view::npos) break;
                rest.remove_prefix(dot + 1);
            }
            return rt::Value(std::move(parts));
        }
    }
    return rt::Value();
}

std::string Token::valueText() const {
    switch (valueKind) {
        case ValueKind::Word:
            return std::string(word);
        case ValueKind::Number:
        case ValueKind::Uint:
            return rt::numberToString(number);
        case ValueKind::True:
            return "true";
        case ValueKind::False:
            return "false";
        case ValueKind::Null:
            return "null";
        case ValueKind::Parts: {
            // An array of the parts joins them with ",".
            std::string out(word);
            for (char& c : out)
                if (c == '.') c = ',';
            return out;
        }
    }
    return "";
}

bool Token::iskeyword(std::string_view str) {
    // wordpatten starts with "|", so a non-empty text without a bar cannot match at 0, and
    // wordpatten[at - 1] below stays in range. Without the bar test "as|is" would also pass as a
    // keyword.
    if (str.empty() || str.find('|') != std::string_view::npos) return false;
    // One hit is not enough: "in" is first found at the start of "instanceof", where no bar
    // follows, and the search goes on until it meets "|in|".
    for (size_t at = wordpatten.find(str); at != std::string_view::npos;
         at = wordpatten.find(str, at + 1)) {
        if (wordpatten[at - 1] == '|' && at + str.size() < wordpatten.size() &&
            wordpatten[at + str.size()] == '|')
            return true;
    }
    return false;
}

std::string Token::getDec(std::string_view str) {
    static constexpr std::pair<std::string_view, std::string_view> names[] = {
        {"(", "LParent"}, {")", "RParent"},  {"{", "LBRACE"}, {"}", "RBRACE"},
        {"[", "LBRACKET"}, {"]", "RBRACKET"}, {".", "DOT"},    {",", "COMMA"},
        {";", "Semicolon"}, {":", "Colon"},
    };
    for (const auto& [text, name] : names)
        if (text == str) return std::string(name);
    return std::string(str);
}

std::string Token::getTypeName(std::string_view str) {
    if (iskeyword(str)) return "TokenType.key" + std::string(str);
    return "TokenType." + getDec(str);
}

}  // namespace ascript::parse
