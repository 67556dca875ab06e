/*
 * Turns script text into tokens in one forward pass driven by the constructor. The source is first
 * copied into str_ in normalised form; str_ must not change afterwards, since token words and line
 * texts are views into it. The scanner keeps one current character, ch_, with cur_ and pos_ as its
 * byte bounds. getNextWord skips white space and comments, picks a reader by that character and
 * leaves the cursor just past the token. A failure is left in fault_, which the constructor
 * reports and clears before going on.
 */
#include "ascript/parse/Lex.h"

#include <cstring>

#include "ascript/parse/TokenType.h"
#include "ascript/parse/Trace.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "rt/Settings.h"
#include "rt/Text.h"

namespace ascript::parse {

namespace {

// Lies above every Unicode code point, so no source character, a NUL included, can pass for the
// end. The character classes all reject it, which stops the loops that read names and digits.
constexpr char32_t kEnd = 0xFFFFFFFF;

// The kind of a keyword, or 0 for any other word.
int keywordType(std::string_view w) {
    struct Key {
        std::string_view word;
        int type;
    };
    // Holds the same words as Token::wordpatten, so a keyword added here belongs there too. No
    // type in the table may be 0, because readName takes 0 to mean an ordinary name.
    static constexpr Key keys[] = {
        {"as", TokenType::COP},
        {"is", TokenType::COP},
        {"in", TokenType::COP},
        {"instanceof", TokenType::COP},
        {"extends", TokenType::keyextends},
        {"package", TokenType::keypackage},
        {"for", TokenType::keyfor},
        {"var", TokenType::keyvar},
        {"new", TokenType::keynew},
        {"class", TokenType::keyclass},
        {"function", TokenType::keyfunction},
        {"if", TokenType::keyif},
        {"else", TokenType::keyelse},
        {"while", TokenType::keywhile},
        {"return", TokenType::keyreturn},
        {"import", TokenType::keyimport},
        {"public", TokenType::keypublic},
        {"private", TokenType::keyprivate},
        {"protected", TokenType::keyprotected},
        {"switch", TokenType::keyswitch},
        {"case", TokenType::keycase},
        {"break", TokenType::keybreak},
        {"continue", TokenType::keycontinue},
        {"default", TokenType::keydefault},
        {"try", TokenType::keytry},
        {"catch", TokenType::keycatch},
        {"finally", TokenType::keyfinally},
        {"each", TokenType::keyeach},
    };
    // The bounds come from the table: "as" is among the shortest words, "instanceof" is the
    // longest with 10 letters, and first letters run from "a" to the "w" of "while". A keyword
    // outside them would never be found. The length test comes first so that w[0] is not read from
    // an empty word.
    if (w.size() < 2 || w.size() > 10 || w[0] < 'a' || w[0] > 'w') return 0;
    for (const Key& k : keys)
        if (k.word.size() == w.size() && k.word[0] == w[0] && k.word == w) return k.type;
    return 0;
}

// Copies no more than max + 4 bytes before the cut, so an error early in a long source does not
// copy all the rest for one trace line.
std::string cutCopy(std::string_view s, size_t max) {
    std::string out(s.substr(0, std::min(s.size(), max + 4)));
    cutUtf8(out, max);
    return out;
}

}  // namespace

TreeCache& Lex::treecach() {
    static TreeCache cache;
    return cache;
}

size_t Lex::maxSourceBytes() {
    // The floor of 1 matters because of the cast: a setting of -1 would otherwise become a huge
    // size_t and lift the limit.
    return static_cast<size_t>(
        std::max(1, rt::Settings::current().getInt("script.maxSourceBytes", kDefaultMaxSourceBytes)));
}

Lex::Lex(std::string_view src, bool undot) : undot_(undot) {
    if (src.empty()) return;
    hasWords_ = true;
    // hasWords_ is already set, so an oversized source gives an empty token list, not a null one;
    // only oversized() tells it from a source that holds nothing but comments.
    if (src.size() > maxSourceBytes()) {
        oversized_ = true;
        return;
    }

    // Well-formed UTF-8 with LF line ends only.
    std::string repaired;
    if (!rt::isValidUtf8(src)) {
        repaired = rt::toWellFormed(src);
        src = repaired;
    }
    str_.reserve(src.size());
    // Copies whole runs between carriage returns. "a\r\nb\rc" becomes "a\nb\nc": the line feed
    // right after a carriage return is skipped, so the pair counts as one line end.
    for (size_t i = 0; i < src.size();) {
        const void* cr = std::memchr(src.data() + i, '\r', src.size() - i);
        size_t end = cr ? static_cast<size_t>(static_cast<const char*>(cr) - src.data()) : src.size();
        str_.append(src, i, end - i);
        if (!cr) break;
        str_ += '\n';
        i = end + 1;
        if (i < src.size() && src[i] == '\n') ++i;
    }
    lineStarts_.push_back(0);
    for (const char* p = str_.data(); (p = static_cast<const char*>(
                                           std::memchr(p, '\n', str_.data() + str_.size() - p)));) {
        ++p;
        lineStarts_.push_back(static_cast<size_t>(p - str_.data()));
    }
    words_.reserve(str_.size() / 5 + 4);

    nextChar();
    while (ch_ != kEnd) {
        const size_t before = cur_;
        Token t;
        if (getNextWord(t)) {
            t.line = line_;
            t.index = static_cast<int>(words_.size());
            t.linestr = lineText(static_cast<size_t>(line_));
            words_.push_back(t);
            continue;
        }
        if (fault_ == Fault::None) {
            if (ch_ != kEnd && cur_ == before) nextChar();  // never stand still
            continue;
        }
        report();
        const bool unexpected = fault_ == Fault::Unexpected;
        fault_ = Fault::None;
        // The other faults have already moved on: an open string or comment has run to the end of
        // the text, and a name with a trailing dot has been consumed. An unexpected character is
        // still current and would be met again without end.
        if (unexpected) nextChar();  // resume after the offending character
    }
    if (errors_ > kMaxTracedErrors)
        traceLine("词法分析: " + std::to_string(errors_ - kMaxTracedErrors) +
                  " further lexical errors not traced");
}

std::string_view Lex::lineText(size_t i) const {
    if (i >= lineStarts_.size()) return {};
    size_t start = lineStarts_[i];
    size_t end = i + 1 < lineStarts_.size() ? lineStarts_[i + 1] - 1 : str_.size();
    return slice(start, end);
}

bool Lex::isWhiteSpace(char32_t ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == 0xA0 || ch == 0x3000;
}

bool Lex::isAlpha(char32_t c) const {
    if (c == '.') return undot_;
    if (c < 127) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    return c >= 0x4E00 && c <= 0x9FA5;
}

bool Lex::isHexDigit(char32_t ch) {
    return isDigit(ch) || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
}

// Steps to the next code point: cur_ takes over the old end and pos_ moves past the new character.
// At the end of the text cur_ settles at the text's size, so slice(start, cur_) still covers a
// last token whole. u16_ rises by 2 for a code point above 0xFFFF, which UTF-16 writes as a
// surrogate pair.
void Lex::nextChar() {
    cur_ = pos_;
    ++u16_;
    if (pos_ >= str_.size()) {
        ch_ = kEnd;
        return;
    }
    const auto b = static_cast<unsigned char>(str_[pos_]);
    if (b < 0x80) {
        ch_ = b;
        ++pos_;
        return;
    }
    ch_ = rt::decodeUtf8(str_, pos_);
    if (ch_ > 0xFFFF) ++u16_;
}

// Takes the cursor back to a mark. line_ is not part of the mark, so a step back must not cross a
// line feed that has been counted.
void Lex::reset(const Mark& m) {
    cur_ = m.cur;
    pos_ = m.pos;
    ch_ = m.ch;
    u16_ = m.u16;
}

void Lex::skipIgnored() {
    skipWhite();
    if (!skipComments() || fault_ != Fault::None) return;
    // At most 40 further comments, each with the white space before it.
    for (int i = 0; i < 40; ++i) {
        skipWhite();
        if (!skipComments() || fault_ != Fault::None) return;
    }
}

void Lex::skipWhite() {
    while (isWhiteSpace(ch_)) {
        if (ch_ == '\n') ++line_;
        nextChar();
    }
}

bool Lex::skipComments() {
    if (ch_ != '/') return false;
    bool skipped = false;
    for (;;) {
        const Mark slash = mark();
        nextChar();
        if (ch_ == '/') {
            while (ch_ != '\n' && ch_ != '\r' && ch_ != kEnd) nextChar();
        } else if (ch_ == '*') {
            nextChar();
            for (;;) {
                if (ch_ == kEnd) {
                    fault_ = Fault::CommentNotClosed;
                    return skipped;
                }
                if (ch_ == '*') {
                    nextChar();
                    if (ch_ == '/') break;
                    continue;  // the character after "*" may itself be "*"
                }
                // Block comments count their own line feeds. A line comment leaves its line feed
                // in place for skipWhite to count.
                if (ch_ == '\n') ++line_;
                nextChar();
            }
            nextChar();
        } else {
            reset(slash);  // a lone "/" is the operator
            return skipped;
        }
        skipped = true;
        if (ch_ != '/') return true;
    }
}

bool Lex::getNextWord(Token& t) {
    skipIgnored();
    if (fault_ != Fault::None || ch_ == kEnd) return false;
    const size_t start = cur_;
    auto one = [&](int type) {
        t.type = type;
        t.word = slice(start, start + 1);
        nextChar();
        return true;
    };
    auto two = [&](int type) {
        t.type = type;
        t.word = slice(start, start + 2);
        nextChar();
        nextChar();
        return true;
    };
    switch (ch_) {
        case '{': return one(TokenType::LBRACE);
        case '}': return one(TokenType::RBRACE);
        case '(': return one(TokenType::LParent);
        case ')': return one(TokenType::RParent);
        case '.': return one(TokenType::DOT);
        case ';': return one(TokenType::Semicolon);
        case ',': return one(TokenType::COMMA);
        case '+':
        case '-':
            // Two-character forms are tried before the single one, so "+++" reads as "++" and "+".
            // A sign is not part of a number: "-5" gives the operator "-" and the constant 5.
            if (peek() == '=') return two(TokenType::Assign);
            if (peek() == static_cast<char>(ch_)) return two(TokenType::INCREMENT);
            return one(TokenType::MOP);
        case '*':
        case '/':
        case '%':
            if (peek() == '=') return two(TokenType::Assign);
            return one(TokenType::MOP);
        case '&':
            if (peek() == '&') return two(TokenType::LOP);
            return one(TokenType::MOP);
        case '|':
            if (peek() == '|') return two(TokenType::LOP);
            return one(TokenType::MOP);
        case '[': return one(TokenType::LBRACKET);
        case ']': return one(TokenType::RBRACKET);
        case ':': return one(TokenType::Colon);
        case '!':
            if (peek() == '=') return two(TokenType::COP);
            return one(TokenType::LOPNot);
        case '=':
            if (peek() == '=') return two(TokenType::COP);
            return one(TokenType::Assign);
        case '>':
            if (peek() == '=') return two(TokenType::COP);
            if (peek() == '>') return two(TokenType::MOP);
            return one(TokenType::COP);
        case '<':
            if (peek() == '=') return two(TokenType::COP);
            if (peek() == '<') return two(TokenType::MOP);
            return one(TokenType::COP);
        case '"':
        case '\'':
            return readString(t);
        case '#':
            nextChar();
            readHex(t);
            return true;
        default:
            break;
    }
    if (isDigit(ch_)) {
        readNumber(t, start);
        return true;
    }
    if (isAlpha(ch_)) {
        readName(t, start);
        return fault_ == Fault::None;
    }
    fault_ = Fault::Unexpected;
    return false;
}

// Hands over to readHex after "0x"; otherwise takes the whole run of digits, dots and underscores.
// "1.5" becomes a constant with the number 1.5, while "1_2" becomes an ident whose value is its
// text, as valueKind keeps its default.
void Lex::readNumber(Token& t, size_t start) {
    const char32_t first = ch_;
    nextChar();
    if (first == '0' && ch_ == 'x') {
        nextChar();
        readHex(t);
        return;
    }
    bool underscore = false;
    while (isDigit(ch_) || ch_ == '.' || ch_ == '_') {
        underscore |= ch_ == '_';
        nextChar();
    }
    t.word = slice(start, cur_);
    if (underscore) {
        t.type = TokenType::ident;
        return;
    }
    t.type = TokenType::constant;
    t.valueKind = Token::ValueKind::Number;
    t.number = rt::stringToNumber(t.word);
}

// The digits after "#" or "0x" (the prefix already skipped), read in base 16 modulo 2^32.
void Lex::readHex(Token& t) {
    const size_t from = cur_;
    while (isHexDigit(ch_)) nextChar();
    t.type = TokenType::constant;
    t.word = slice(from, cur_);
    t.valueKind = Token::ValueKind::Uint;
    // The digits "100000001" stand for 4294967297 and so yield 1. With no digits, as after a bare
    // "#", the word is empty and the value 0.
    t.number = rt::toUint32(t.word.empty() ? 0.0 : rt::parseInt(t.word, 16));
}

void Lex::readName(Token& t, size_t start) {
    while (isAlpha(ch_) || isDigit(ch_) || ch_ == '_') nextChar();
    t.word = slice(start, cur_);
    if (t.word.back() == '.') {  // only with undot
        fault_ = Fault::IdSuffix;
        return;
    }
    if (int key = keywordType(t.word)) {
        t.type = key;
        t.valueKind = Token::ValueKind::Parts;
        return;
    }
    t.type = TokenType::ident;
    t.valueKind = Token::ValueKind::Parts;
    if (t.word == "true" || t.word == "false" || t.word == "null") {
        t.type = TokenType::constant;
        t.valueKind = t.word[0] == 't'   ? Token::ValueKind::True
                      : t.word[0] == 'f' ? Token::ValueKind::False
                                         : Token::ValueKind::Null;
    }
}

// Starts with the opening quote as the current character. Text is copied only when an escape
// changes it: seg marks the start of the part not yet copied, and each recognised escape appends
// that part and its replacement. "a\tb" is built from "a", a tab and, at the closing quote, "b".
// Otherwise the word stays a slice of the source.
bool Lex::readString(Token& t) {
    const char32_t quote = ch_;
    nextChar();
    size_t seg = cur_;
    std::string built;
    bool changed = false;
    for (;;) {
        if (ch_ == kEnd) {
            fault_ = Fault::Unterminated;
            return false;
        }
        if (ch_ == quote) break;
        if (ch_ != '\\') {
            nextChar();
            continue;
        }
        const size_t backslash = cur_;
        nextChar();
        if (ch_ == kEnd) {
            fault_ = Fault::Unterminated;
            return false;
        }
        char with = 0;
        switch (ch_) {
            case '"': with = '"'; break;
            case '/': with = '/'; break;
            case '\\': with = '\\'; break;
            case 'b': with = '\b'; break;
            case 'f': with = '\f'; break;
            case 'n': with = '\n'; break;
            case 'r': with = '\r'; break;
            case 't': with = '\t'; break;
            default: break;  // any other escape keeps the backslash and the character
        }
        // Steps over the escaped character whether it was recognised or not, so an escaped quote
        // does not close the literal.
        nextChar();
        if (with) {
            built.append(str_, seg, backslash - seg);
            built += with;
            seg = cur_;
            changed = true;
        }
    }
    if (changed) {
        built.append(str_, seg, cur_ - seg);
        // A deque does not move its elements when it grows at the end, so views held by earlier
        // tokens stay valid; a vector could move short strings together with their characters.
        texts_.push_back(std::move(built));
        t.word = texts_.back();
    } else {
        t.word = slice(seg, cur_);
    }
    nextChar();  // past the closing quote
    // valueKind stays Word, so the value is text even when the literal reads "12" or "true".
    t.type = TokenType::constant;
    return true;
}

std::string Lex::faultText() const {
    std::string message;
    switch (fault_) {
        case Fault::Unterminated: message = "Unterminated string literal"; break;
        case Fault::CommentNotClosed: message = "Multi-line comment not closed"; break;
        case Fault::IdSuffix: message = "ID不允许后后缀"; break;
        case Fault::Unexpected:
            message = std::to_string(u16_) + "Unexpected " +
                      cutCopy(std::string_view(str_).substr(std::min(pos_, str_.size())),
                              kMaxTraceBytes) +
                      " encountered";
            break;
        case Fault::None: break;
    }
    std::string text = "Error: " + cutCopy(lineText(static_cast<size_t>(line_)), kMaxTraceBytes);
    text += "词法分析出错:";
    text += message;
    text += "当前位置=";
    text += std::to_string(u16_);
    return text;
}

void Lex::report() {
    // Counted before the limit is tested, so errorCount() and the constructor's closing trace line
    // take in the untraced errors.
    ++errors_;
    if (errors_ > kMaxTracedErrors) return;
    traceLine("词法分析" + faultText());
}

}  // namespace ascript::parse
