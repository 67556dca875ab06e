/*
 * Compiles patterns with PCRE2 and runs exec, match, replace, search and split on UTF-8 text,
 * giving positions in UTF-16 units. compileCode and anyOf build a Code that is read-only
 * afterwards; a Matcher runs it with a match block borrowed from the thread's cache and answers in
 * byte ranges. eachMatch moves a Matcher along the subject for match and replace, while split
 * steps by its own rules. Ranges point into the Matcher, so they must be used before its next
 * find.
 */
#include "rt/RegExp.h"

// Must stand before the include: it makes the unsuffixed PCRE2 names mean the 8-bit library, which
// reads UTF-8 bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <limits>
#include <new>
#include <span>
#include <unordered_set>
#include <utility>

#include "rt/Error.h"
#include "rt/Text.h"

namespace rt {

// The free functions reach the compiled code through this struct, and anyOf wraps its finished
// Code with it. The alias also lets the helpers below name the type before it is defined.
struct RegExpAccess {
    using Code = RegExp::Code;
    static const Code& code(const RegExp& re) { return *re.code_; }
    static RegExp make(std::shared_ptr<const Code> code) { return RegExp(std::move(code)); }
};

namespace {

using Code = RegExpAccess::Code;

// Bounds on one match attempt. Each is far above what any sensible pattern needs on game text;
// reaching one counts as "no match here".
constexpr std::uint32_t kMatchLimit = 5'000'000;   // backtracking steps
constexpr std::uint32_t kDepthLimit = 100'000;     // nested backtracking points
constexpr std::uint32_t kHeapLimitKiB = 8 * 1024;  // interpreter frames
// A longer pattern fails to compile with PCRE2_ERROR_PATTERN_STRING_TOO_LONG, one of the errors
// that anyOf answers by splitting its word list.
constexpr std::size_t kMaxPatternBytes = 1u << 20;

constexpr std::size_t npos = std::string_view::npos;

struct CodeFree {
    void operator()(pcre2_code* c) const noexcept { pcre2_code_free(c); }
};
using CodePtr = std::unique_ptr<pcre2_code, CodeFree>;

pcre2_compile_context* compileContext() {
    // Created once, on the first call, and only read afterwards, so threads can share it. If
    // creation throws, the static stays unset and the next call tries again.
    static const std::unique_ptr<pcre2_compile_context, void (*)(pcre2_compile_context*)> ctx(
        [] {
            pcre2_compile_context* c = pcre2_compile_context_create(nullptr);
            if (!c) throw std::bad_alloc();
            // CR, LF and CRLF each end a line, which decides where ^ and $ match with the m flag
            // and where a dot stops.
            pcre2_set_newline(c, PCRE2_NEWLINE_ANYCRLF);
            pcre2_set_max_pattern_length(c, kMaxPatternBytes);
            return c;
        }(),
        pcre2_compile_context_free);
    return ctx.get();
}

pcre2_match_context* matchContext() {
    static const std::unique_ptr<pcre2_match_context, void (*)(pcre2_match_context*)> ctx(
        [] {
            pcre2_match_context* c = pcre2_match_context_create(nullptr);
            if (!c) throw std::bad_alloc();
            // JIT code heeds only the match limit; the depth and heap limits bind the interpreter.
            pcre2_set_match_limit(c, kMatchLimit);
            pcre2_set_depth_limit(c, kDepthLimit);
            pcre2_set_heap_limit(c, kHeapLimitKiB);
            return c;
        }(),
        pcre2_match_context_free);
    return ctx.get();
}

// One match data block per thread is kept for reuse. A block is taken out while in use, so a
// replacement function that runs another match simply gets a fresh one.
struct MatchDataCache {
    pcre2_match_data* data = nullptr;
    std::uint32_t pairs = 0;
    ~MatchDataCache() { pcre2_match_data_free(data); }
};

MatchDataCache& matchDataCache() {
    thread_local MatchDataCache cache;
    return cache;
}

class MatchData {
public:
    explicit MatchData(std::uint32_t pairs) {
        MatchDataCache& cache = matchDataCache();
        // A cached block may be larger than asked for: one of 4 pairs serves a pattern that needs
        // 3. Its size therefore says nothing about the pattern's capture count.
        if (cache.data && cache.pairs >= pairs) {
            data_ = cache.data;
            pairs_ = cache.pairs;
            cache.data = nullptr;
            cache.pairs = 0;
        } else {
            data_ = pcre2_match_data_create(pairs, nullptr);
            if (!data_) throw std::bad_alloc();
            pairs_ = pairs;
        }
    }
    ~MatchData() {
        // Keep the larger of this block and the cached one; free the other.
        MatchDataCache& cache = matchDataCache();
        // After the swap data_ holds the smaller block that was cached, or null, which the free
        // below accepts. Each thread thus keeps at most one block.
        if (!cache.data || cache.pairs < pairs_) {
            std::swap(cache.data, data_);
            std::swap(cache.pairs, pairs_);
        }
        pcre2_match_data_free(data_);
    }
    // A copy would hand the same block back twice.
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;

    pcre2_match_data* get() const noexcept { return data_; }
    const PCRE2_SIZE* ovector() const noexcept { return pcre2_get_ovector_pointer(data_); }

private:
    pcre2_match_data* data_ = nullptr;
    std::uint32_t pairs_ = 0;
};

PCRE2_SPTR pcreText(std::string_view s) noexcept {
    // A default string_view has a null pointer; PCRE2 gets a real address with length zero
    // instead.
    return reinterpret_cast<PCRE2_SPTR>(s.data() ? s.data() : "");
}

// Rewrites \uXXXX escapes naming UTF-16 surrogates, which PCRE2 refuses in UTF mode: a pair
// becomes the character it encodes, a lone surrogate U+FFFD (what such a unit becomes in text).
std::string joinSurrogateEscapes(std::string_view p) {
    // Gives -1 when four hex digits do not follow. That value fails the surrogate range tests
    // below, so an incomplete escape is copied as it stands.
    auto hex4 = [&p](std::size_t at) -> int {
        if (at + 4 > p.size()) return -1;
        int v = 0;
        for (std::size_t k = at; k < at + 4; ++k) {
            const int h = hexDigitValue(p[k]);
            if (h < 0) return -1;
            v = v * 16 + h;
        }
        return v;
    };
    std::string out;
    out.reserve(p.size());
    std::size_t i = 0;
    while (i < p.size()) {
        if (p[i] != '\\' || i + 1 >= p.size()) {
            out += p[i++];
            continue;
        }
        if (p[i + 1] == 'u') {
            const int v = hex4(i + 2);
            if (v >= 0xD800 && v <= 0xDBFF && i + 7 < p.size() && p[i + 6] == '\\' &&
                p[i + 7] == 'u') {
                const int w = hex4(i + 8);
                if (w >= 0xDC00 && w <= 0xDFFF) {
                    appendUtf8(out, 0x10000 + ((static_cast<char32_t>(v) - 0xD800) << 10) +
                                        (static_cast<char32_t>(w) - 0xDC00));
                    i += 12;
                    continue;
                }
            }
            if (v >= 0xD800 && v <= 0xDFFF) {
                appendUtf8(out, 0xFFFD);
                i += 6;
                continue;
            }
        }
        // Any other escape is copied as a pair. An escaped backslash followed by uD800 therefore
        // stays literal text, since its second backslash is never taken as the start of an escape.
        out += p[i];
        out += p[i + 1];
        i += 2;
    }
    return out;
}

struct Flags {
    bool global = false, ignoreCase = false, multiline = false, dotall = false, extended = false;
};

// Unknown letters are ignored rather than refused, and repeated ones change nothing.
Flags parseFlags(std::string_view flags) {
    Flags f;
    for (char c : flags) {
        switch (c) {
        case 'g': f.global = true; break;
        case 'i': f.ignoreCase = true; break;
        case 'm': f.multiline = true; break;
        case 's': f.dotall = true; break;
        case 'x': f.extended = true; break;
        default: break;
        }
    }
    return f;
}

std::uint32_t compileOptions(const Flags& f) {
    std::uint32_t o = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_ALT_BSUX |
                      PCRE2_ALLOW_EMPTY_CLASS | PCRE2_DOLLAR_ENDONLY | PCRE2_MATCH_UNSET_BACKREF |
                      PCRE2_NEVER_BACKSLASH_C;
    if (f.ignoreCase) o |= PCRE2_CASELESS;
    if (f.multiline) o |= PCRE2_MULTILINE;
    if (f.dotall) o |= PCRE2_DOTALL;
    if (f.extended) o |= PCRE2_EXTENDED;
    return o;
}

// Compiles one pattern; on failure gives null and fills `error` and `offset`.
CodePtr compilePart(std::string_view pattern, std::uint32_t options, int& error,
                    PCRE2_SIZE& offset) {
    CodePtr code(pcre2_compile(pcreText(pattern), pattern.size(), options, &error, &offset,
                               compileContext()));
    if (code) pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);  // the interpreter serves if not
    return code;
}

[[noreturn]] void throwBadPattern(std::string_view source, int error, PCRE2_SIZE offset) {
    PCRE2_UCHAR buffer[256];
    // A negative answer means no complete message, so the buffer is emptied before it is read as a
    // string.
    if (pcre2_get_error_message(error, buffer, sizeof buffer) < 0) buffer[0] = 0;
    std::string text = "Invalid regular expression /";
    text += substr(source, 0, 80);
    text += "/: ";
    text += reinterpret_cast<const char*>(buffer);
    text += " at offset ";
    text += std::to_string(offset);
    throw SyntaxError(text, 0);
}

std::uint32_t captureCountOf(const pcre2_code* code) {
    std::uint32_t n = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &n);
    return n;
}

std::string_view rangeText(std::string_view s, std::span<const std::size_t> ranges,
                           std::size_t g) {
    const std::size_t b = ranges[2 * g];
    const std::size_t e = ranges[2 * g + 1];
    // An unset capture has npos at both ends, the same all-ones value as PCRE2_UNSET. A start
    // beyond its end can come from \K inside a lookahead. Both read as empty text, where e - b
    // would otherwise wrap around.
    if (b == npos || b > e || e > s.size()) return {};
    return s.substr(b, e - b);
}

}  // namespace

// Filled by compileCode or anyOf and then held through a pointer to const, so sharing it needs no
// lock. captures leaves out the whole match and stays 0 for word lists, whose escaped words
// contain no groups.
struct RegExp::Code {
    std::vector<CodePtr> parts;  // one, but for large word lists: the leftmost match of any
    std::string source;
    Flags flags;
    std::uint32_t captures = 0;
};

namespace {

// Finds matches of a compiled pattern in a well-formed subject.
class Matcher {
public:
    // One pair more than the captures, for the whole match.
    explicit Matcher(const Code& code) : code_(code), data_(code.captures + 1) {}

    // The first match at or after byte `start`.
    bool find(std::string_view s, std::size_t start) {
        // A start equal to the size is allowed, so that an empty match at the end of the text can
        // be found.
        if (start > s.size()) return false;
        if (code_.parts.size() == 1) {
            if (!run(*code_.parts.front(), s, start)) return false;
            const PCRE2_SIZE* ov = data_.ovector();
            // Sized by the pattern's captures, not by the block, which may be larger. PCRE2 marks
            // captures that took no part as unset, so every pair in the span is defined.
            ranges_ = std::span<const std::size_t>(ov, 2 * (code_.captures + 1));
            setBounds(s, start, ov[0], ov[1]);
            return true;
        }
        bool found = false;
        for (const CodePtr& part : code_.parts) {
            if (!run(*part, s, start)) continue;
            const PCRE2_SIZE* ov = data_.ovector();
            // The leftmost start wins, then the longest. If one part holds "foobar" and another
            // "foo", both start at 1 in "xfoobar" with ends 7 and 4, and the 7 is taken, as a
            // single pattern with the longest word first would do. The pair is copied because the
            // next run overwrites the block.
            if (!found || ov[0] < best_[0] || (ov[0] == best_[0] && ov[1] > best_[1])) {
                best_[0] = ov[0];
                best_[1] = ov[1];
                found = true;
            }
        }
        if (!found) return false;
        ranges_ = std::span<const std::size_t>(best_, 2);
        setBounds(s, start, best_[0], best_[1]);
        return true;
    }

    std::size_t begin() const noexcept { return begin_; }
    std::size_t end() const noexcept { return end_; }
    // Byte pairs of the match and each capture, unset captures as npos.
    std::span<const std::size_t> ranges() const noexcept { return ranges_; }

private:
    bool run(const pcre2_code& code, std::string_view s, std::size_t start) {
        int rc = pcre2_match(&code, pcreText(s), s.size(), start, 0, data_.get(), matchContext());
        // JIT code works on a small fixed stack that a long subject can exhaust. The interpreter
        // uses the heap instead, so a match is not lost for that reason alone.
        if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
            rc = pcre2_match(&code, pcreText(s), s.size(), start, PCRE2_NO_JIT, data_.get(),
                             matchContext());
        // Zero would mean too few pairs for the captures, which the size given to data_ rules out.
        return rc > 0;  // errors, including a limit reached, count as no match
    }
    void setBounds(std::string_view s, std::size_t start, std::size_t b, std::size_t e) {
        // \K in a lookaround can move the reported start before the search position or past the
        // end. Clamping keeps start <= begin_ <= end_ <= size, which the substr calls and the
        // advance of the loops rely on. ranges() keeps the values unclamped.
        begin_ = std::clamp(b, start, s.size());
        end_ = std::clamp(e, begin_, s.size());
    }

    const Code& code_;
    MatchData data_;
    std::size_t best_[2] = {0, 0};
    std::span<const std::size_t> ranges_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

// Calls f(matcher) for the first match, or for every match when `all`. After an empty match
// the search goes on one character further, so it always ends.
template <class F>
void eachMatch(const Code& code, std::string_view s, bool all, F&& f) {
    // On "baac" the pattern a* gives an empty match at 0, "aa" at 1, and empty matches at 3 and 4,
    // where the text ends.
    Matcher m(code);
    std::size_t pos = 0;
    while (m.find(s, pos)) {
        f(m);
        if (!all) return;
        std::size_t next = m.end();
        if (next == m.begin()) {
            if (next >= s.size()) return;
            // Steps over a whole character, not a byte, so the next search never starts inside a
            // UTF-8 sequence.
            decodeUtf8(s, next);
        }
        pos = next;
    }
}

// Converts byte offsets to UTF-16 positions for offsets that only grow.
class UnitCounter {
public:
    explicit UnitCounter(std::string_view s) : s_(s) {}
    std::size_t at(std::size_t byte) {
        // An offset that goes back is still answered correctly, by counting again from the start
        // of the text.
        if (byte < byte_) byte_ = unit_ = 0;
        // Only the bytes since the last call are counted. In "é1é2", at(2) gives 1, and at(5) adds
        // the two units of "1é" to give 3. Many matches in a long text thus cost one pass in
        // total.
        unit_ += byteToUtf16Index(s_.substr(byte_), byte - byte_);
        byte_ = byte;
        return unit_;
    }

private:
    std::string_view s_;
    std::size_t byte_ = 0;
    std::size_t unit_ = 0;
};

// Stops at the largest int instead of turning negative.
int toInt(std::size_t v) noexcept {
    return v > static_cast<std::size_t>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max()
               : static_cast<int>(v);
}

void fillGroups(RegExpMatch& m, std::string_view s, std::span<const std::size_t> ranges) {
    const std::size_t n = ranges.size() / 2;
    m.groups.resize(n);
    for (std::size_t g = 0; g < n; ++g) {
        // The replacer loop reuses one RegExpMatch, so an unset group has to be reset or it would
        // still show the text of the match before.
        if (ranges[2 * g] == npos)
            m.groups[g].reset();
        else
            m.groups[g].emplace(rangeText(s, ranges, g));
    }
}

std::shared_ptr<const Code> compileCode(std::string_view source, std::string_view flags) {
    auto code = std::make_shared<Code>();
    code->source = toWellFormed(source);
    code->flags = parseFlags(flags);
    // Only the compiled copy is rewritten; source() keeps returning the escapes as they were
    // written.
    const std::string pattern = joinSurrogateEscapes(code->source);
    int error = 0;
    PCRE2_SIZE offset = 0;
    CodePtr part = compilePart(pattern, compileOptions(code->flags), error, offset);
    if (!part) throwBadPattern(code->source, error, offset);
    code->captures = captureCountOf(part.get());
    code->parts.push_back(std::move(part));
    return code;
}

}  // namespace

// ---- RegExpMatch ------------------------------------------------------------------------------

std::string RegExpMatch::group(std::size_t i) const {
    // An index past the end and a group that took no part both read as empty; groups itself tells
    // them apart from a group that matched empty text.
    if (i >= groups.size() || !groups[i]) return {};
    return *groups[i];
}

// ---- RegExp -----------------------------------------------------------------------------------

RegExp::RegExp() {
    // Compiled once and shared by every default-constructed RegExp. The empty pattern matches
    // empty text at any position.
    static const std::shared_ptr<const Code> empty = compileCode("", "");
    code_ = empty;
}

RegExp::RegExp(std::string_view source, std::string_view flags)
    : code_(compileCode(source, flags)) {}

std::string RegExp::escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::string s = toWellFormed(text);
    std::string out;
    out.reserve(s.size() * 2);
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The blanks beyond ASCII that an extended pattern skips (NEL, the left-to-right and
        // right-to-left marks, the line and paragraph separators) are written by their code.
        const std::string_view rest = std::string_view(s).substr(i);
        if (rest.starts_with("\xC2\x85")) {
            out += "\\u0085";
            // The loop's own increment takes the other byte of the sequence.
            i += 1;
            continue;
        }
        if (rest.size() >= 3 && rest.starts_with("\xE2\x80")) {
            const unsigned char last = static_cast<unsigned char>(rest[2]);
            if (last == 0x8E || last == 0x8F || last == 0xA8 || last == 0xA9) {
                out += "\\u20";
                out += kHex[(last & 0x3F) >> 4];
                out += kHex[last & 0xF];
                i += 2;
                continue;
            }
        }
        // Letters and digits must stay bare, since a backslash would give many of them a meaning,
        // as in \d. Bytes from 0x80 up are copied as they are, which keeps longer sequences whole.
        const bool plain = c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_';
        if (plain) {
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += '\\';
            out += static_cast<char>(c);
        }
    }
    return out;
}

RegExp RegExp::anyOf(const std::vector<std::string>& words, std::string_view flags) {
    std::vector<std::string> escaped;
    std::unordered_set<std::string> seen;
    for (const std::string& w : words) {
        // An empty word would match at every position.
        if (w.empty()) continue;
        std::string e = escape(w);
        if (seen.insert(e).second) escaped.push_back(std::move(e));
    }
    // Alternation takes the first branch that fits, so with "foo" before "foobar" the longer word
    // would never be found. Escaping goes character by character, so a word that begins with
    // another is also the longer one once escaped.
    std::stable_sort(escaped.begin(), escaped.end(),
                     [](const std::string& a, const std::string& b) {
                         return a.size() > b.size();
                     });

    auto code = std::make_shared<Code>();
    code->flags = parseFlags(flags);
    const std::uint32_t options = compileOptions(code->flags);
    auto join = [&escaped](std::size_t from, std::size_t to) {
        std::string p;
        for (std::size_t k = from; k < to; ++k) {
            if (k > from) p += '|';
            p += escaped[k];
        }
        return p;
    };
    // With no words left the pattern is a lookahead that always fails, so it matches nowhere;
    // joining an empty list would give the empty pattern, which matches everywhere.
    code->source = escaped.empty() ? "(?!)" : join(0, escaped.size());

    // A compiled pattern has a size limit, so a long list is compiled in parts, halving a
    // part until it fits.
    std::vector<std::pair<std::size_t, std::size_t>> todo;
    // Used as a stack of half-open index ranges. When 0 to 4 is too large, 2 to 4 is pushed first
    // and 0 to 2 on top, so the parts come out in word order.
    todo.emplace_back(0, escaped.size());
    while (!todo.empty()) {
        const auto [from, to] = todo.back();
        todo.pop_back();
        const std::string pattern = escaped.empty() ? "(?!)" : join(from, to);
        int error = 0;
        PCRE2_SIZE offset = 0;
        CodePtr part = compilePart(pattern, options, error, offset);
        if (part) {
            code->parts.push_back(std::move(part));
        } else if (to - from > 1 && (error == PCRE2_ERROR_PATTERN_TOO_LARGE ||
                                     error == PCRE2_ERROR_PATTERN_TOO_COMPLICATED ||
                                     error == PCRE2_ERROR_PATTERN_STRING_TOO_LONG)) {
            const std::size_t mid = from + (to - from) / 2;
            todo.emplace_back(mid, to);
            todo.emplace_back(from, mid);
        } else {
            // A range of one word cannot be halved, so a word that is too large by itself throws,
            // as does any error unrelated to size.
            throwBadPattern(pattern, error, offset);
        }
    }
    return RegExpAccess::make(std::move(code));
}

const std::string& RegExp::source() const { return code_->source; }

// Rebuilt from the parsed flags in a fixed order, so a RegExp made with "zig" answers "gi".
std::string RegExp::flags() const {
    std::string f;
    if (code_->flags.global) f += 'g';
    if (code_->flags.ignoreCase) f += 'i';
    if (code_->flags.multiline) f += 'm';
    if (code_->flags.dotall) f += 's';
    if (code_->flags.extended) f += 'x';
    return f;
}

bool RegExp::global() const { return code_->flags.global; }
bool RegExp::ignoreCase() const { return code_->flags.ignoreCase; }
bool RegExp::multiline() const { return code_->flags.multiline; }
bool RegExp::dotall() const { return code_->flags.dotall; }
bool RegExp::extended() const { return code_->flags.extended; }
int RegExp::captureCount() const { return static_cast<int>(code_->captures); }

// Every operation matches a well-formed copy of an ill-formed subject, so that matches,
// positions and texts are consistent with rt/Text.

std::optional<RegExpMatch> RegExp::exec(std::string_view subject) {
    const WellFormedUtf8 subj(subject);
    const std::string_view s = subj.view();
    std::size_t start = 0;
    if (code_->flags.global) {
        // lastIndex counts UTF-16 units, and one equal to the length is still searched. Anything
        // outside the text fails and sets it to 0, so the next call starts from the beginning.
        if (lastIndex_ < 0 || static_cast<std::size_t>(lastIndex_) > utf16Length(s)) {
            lastIndex_ = 0;
            return std::nullopt;
        }
        const auto index = static_cast<std::size_t>(lastIndex_);
        start = utf16IndexToByte(s, index);
        // An index between the two units of a character above U+FFFF can come back as that
        // character's first byte. The search then begins after it: with an emoji followed by "a",
        // index 1 starts at byte 4.
        if (start < s.size() && byteToUtf16Index(s, start) < index) decodeUtf8(s, start);
    }
    Matcher m(*code_);
    if (!m.find(s, start)) {
        // A failed search resets lastIndex even without the global flag, while a successful one
        // leaves it alone there.
        lastIndex_ = 0;
        return std::nullopt;
    }
    RegExpMatch result;
    const std::size_t index = byteToUtf16Index(s, m.begin());
    result.index = toInt(index);
    fillGroups(result, s, m.ranges());
    result.input.assign(s);
    // Only the matched text is counted again, not the whole subject. An empty match leaves
    // lastIndex at its own position, so a loop over exec must move it on itself if the pattern can
    // match empty.
    if (code_->flags.global)
        lastIndex_ = toInt(index + utf16Length(s.substr(m.begin(), m.end() - m.begin())));
    return result;
}

bool RegExp::test(std::string_view subject) {
    // Skips building the groups and the input copy that exec makes, with the same effect on
    // lastIndex.
    if (!code_->flags.global) {
        const WellFormedUtf8 subj(subject);
        Matcher m(*code_);
        if (m.find(subj.view(), 0)) return true;
        lastIndex_ = 0;
        return false;
    }
    return exec(subject).has_value();
}

// ---- String operations ------------------------------------------------------------------------

std::vector<std::string> match(std::string_view subject, const RegExp& re) {
    const Code& code = RegExpAccess::code(re);
    const WellFormedUtf8 subj(subject);
    const std::string_view s = subj.view();
    std::vector<std::string> out;
    // On "a1b2" the pattern (\w)(\d) gives "a1", "b2" with the global flag, and "a1", "a", "1"
    // without it. No match gives an empty list, and an unset group an empty text.
    if (code.flags.global) {
        eachMatch(code, s, true, [&](const Matcher& m) {
            out.emplace_back(s.substr(m.begin(), m.end() - m.begin()));
        });
    } else {
        eachMatch(code, s, false, [&](const Matcher& m) {
            const std::size_t n = m.ranges().size() / 2;
            for (std::size_t g = 0; g < n; ++g) out.emplace_back(rangeText(s, m.ranges(), g));
        });
    }
    return out;
}

std::vector<std::string> match(std::string_view s, RegExp& re) {
    // as_const picks the overload above; without it this function would call itself forever. The
    // same holds for both replace overloads that take a RegExp by plain reference.
    std::vector<std::string> out = match(s, std::as_const(re));
    if (re.global()) re.setLastIndex(0);
    return out;
}

std::string replace(std::string_view subject, const RegExp& re, std::string_view with) {
    const Code& code = RegExpAccess::code(re);
    const WellFormedUtf8 subj(subject);
    const WellFormedUtf8 replacement(with);
    const std::string_view s = subj.view();
    std::string out;
    std::size_t last = 0;
    eachMatch(code, s, code.flags.global, [&](const Matcher& m) {
        // m.begin() is never below last, because each search starts at or after the end of the
        // previous match and the bounds are clamped to that start.
        out.append(s.substr(last, m.begin() - last));
        appendReplacement(out, replacement.view(), s, m.ranges());
        last = m.end();
    });
    // With no match last is still 0, so the whole subject comes back in its well-formed form.
    out.append(s.substr(last));
    return out;
}

std::string replace(std::string_view s, RegExp& re, std::string_view with) {
    std::string out = replace(s, std::as_const(re), with);
    if (re.global()) re.setLastIndex(0);
    return out;
}

std::string replace(std::string_view subject, const RegExp& re, const RegExpReplacer& fn) {
    const Code& code = RegExpAccess::code(re);
    const WellFormedUtf8 subj(subject);
    const std::string_view s = subj.view();
    std::string out;
    std::size_t last = 0;
    RegExpMatch match;
    match.input.assign(s);
    UnitCounter units(s);
    eachMatch(code, s, code.flags.global, [&](const Matcher& m) {
        out.append(s.substr(last, m.begin() - last));
        match.index = toInt(units.at(m.begin()));
        fillGroups(match, s, m.ranges());
        // fn may run other patterns, as this Matcher keeps its own block out of the cache. The
        // match object is filled anew for each call, so a reference to it is only good during the
        // call.
        out += fn(match);
        last = m.end();
    });
    out.append(s.substr(last));
    return out;
}

std::string replace(std::string_view s, RegExp& re, const RegExpReplacer& fn) {
    std::string out = replace(s, std::as_const(re), fn);
    if (re.global()) re.setLastIndex(0);
    return out;
}

// Searches from the start whatever the global flag or lastIndex say, and changes neither.
int search(std::string_view subject, const RegExp& re) {
    const WellFormedUtf8 subj(subject);
    Matcher m(RegExpAccess::code(re));
    if (!m.find(subj.view(), 0)) return -1;
    return toInt(byteToUtf16Index(subj.view(), m.begin()));
}

std::vector<std::string> split(std::string_view subject, const RegExp& re) {
    const Code& code = RegExpAccess::code(re);
    const WellFormedUtf8 subj(subject);
    const std::string_view s = subj.view();
    std::vector<std::string> out;
    Matcher m(code);
    if (s.empty()) {
        // An empty subject gives no pieces when the pattern matches empty text, and otherwise one
        // empty piece.
        if (!m.find(s, 0)) out.emplace_back();
        return out;
    }
    std::size_t p = 0;  // end of the last separator
    std::size_t q = 0;  // where the next search starts
    while (q < s.size() && m.find(s, q) && m.begin() < s.size()) {
        // Splitting "ab" by an empty pattern: the match at 0 equals p, so q moves to 1; the match
        // there yields "a" and sets p to 1; the next one equals p again, q reaches 2 and the loop
        // ends, leaving "b".
        if (m.end() == p) {  // an empty separator right after the last one splits nothing
            q = m.begin();
            decodeUtf8(s, q);
            continue;
        }
        out.emplace_back(s.substr(p, m.begin() - p));
        const std::size_t n = m.ranges().size() / 2;
        // Captures go between the pieces: "a1b" split by (\d) gives "a", "1", "b".
        for (std::size_t g = 1; g < n; ++g) out.emplace_back(rangeText(s, m.ranges(), g));
        p = m.end();
        q = p;
    }
    // Added even when empty, so a text that ends with a separator has an empty last piece: "a,"
    // split by a comma gives "a" and "".
    out.emplace_back(s.substr(p));
    return out;
}

}  // namespace rt
