// The tokenizer of the script language. It reads the whole source at once, in its constructor,
// into the token list `words`; the parser only reads that list. Lexical errors do not stop it:
// each is traced ("词法分析Error: …") and scanning goes on after it.
//
// The source is scanned by code point over its UTF-8 text (ill-formed bytes read as U+FFFD).
// Positions reported in error texts (`ptr`) count UTF-16 units. Token words are slices of the
// normalised source, or of texts the tokenizer keeps for string literals with escapes, so the
// tokens live as long as the tokenizer (hold it by shared_ptr while its tokens are in use).
//
// Limits: a source longer than "script.maxSourceBytes" (1 MiB) is not tokenized at all
// (`oversized()`; the parser refuses it); a trace line is cut at 4 KiB, and at most
// kMaxTracedErrors lexical errors of one source are traced, the rest counted in one last line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "ascript/parse/Token.h"
#include "ascript/parse/TreeCache.h"
#include "rt/Object.h"

namespace ascript::parse {

class Lex : public rt::Object {
public:
    static constexpr int kMaxTracedErrors = 100;
    static constexpr int kDefaultMaxSourceBytes = 1 << 20;
    // The setting "script.maxSourceBytes" (kDefaultMaxSourceBytes when unset).
    static size_t maxSourceBytes();

    // A null or empty source makes no token list (words() is null). undot: "." counts as a
    // name character, so "a.b" is one name (used for decoding value texts only).
    explicit Lex(std::string_view str = {}, bool undot = false);
    Lex(const Lex&) = delete;
    Lex& operator=(const Lex&) = delete;

    // The token list, or null for a null or empty source.
    const std::vector<Token>* words() const { return hasWords_ ? &words_ : nullptr; }
    // The source after line-end normalisation (CR LF and lone CR read as LF).
    const std::string& str() const { return str_; }
    // The text of line i (counting from 0), "" past the last line.
    std::string_view lineText(size_t i) const;
    size_t lineCount() const { return lineStarts_.size(); }
    // Line feeds counted so far (the line of the last token read).
    int line() const { return line_; }
    // UTF-16 position after the current character.
    uint32_t ptr() const { return u16_; }
    bool undot() const { return undot_; }
    // True when the source was longer than "script.maxSourceBytes" and not tokenized.
    bool oversized() const { return oversized_; }
    // Lexical errors met (traced or not).
    int errorCount() const { return errors_; }

    // The facade's cache of parsed snippets, shared by the process.
    static TreeCache& treecach();

    // The character classes of the language, on one code point.
    static bool isWhiteSpace(char32_t ch);
    static bool isDigit(char32_t ch) { return ch >= '0' && ch <= '9'; }
    bool isAlpha(char32_t c) const;
    static bool isHexDigit(char32_t ch);

private:
    enum class Fault { None, Unterminated, CommentNotClosed, IdSuffix, Unexpected };
    struct Mark {
        size_t cur, pos;
        char32_t ch;
        uint32_t u16;
    };

    void nextChar();
    Mark mark() const { return {cur_, pos_, ch_, u16_}; }
    void reset(const Mark& m);
    char peek() const { return pos_ < str_.size() ? str_[pos_] : '\0'; }
    std::string_view slice(size_t from, size_t to) const {
        return std::string_view(str_).substr(from, to - from);
    }

    // One token from the current character on: true when a token was read; false at the end
    // of the text or on a lexical error (fault_ set).
    bool getNextWord(Token& t);
    void skipIgnored();
    void skipWhite();
    bool skipComments();
    bool readString(Token& t);
    void readHex(Token& t);
    void readName(Token& t, size_t start);
    void readNumber(Token& t, size_t start);
    // The error text of the fault at hand, as the platform error's text form, cut to size.
    std::string faultText() const;
    void report();

    std::string str_;
    std::vector<size_t> lineStarts_;
    std::vector<Token> words_;
    std::deque<std::string> texts_;  // string literals whose escapes changed their text
    bool hasWords_ = false;
    bool undot_ = false;
    bool oversized_ = false;
    int line_ = 0;
    size_t cur_ = 0;  // byte offset of the current character
    size_t pos_ = 0;  // byte offset after it
    char32_t ch_ = 0;
    uint32_t u16_ = 0;
    Fault fault_ = Fault::None;
    int errors_ = 0;
};

}  // namespace ascript::parse
