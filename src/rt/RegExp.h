// Regular expressions of the runtime, on PCRE2.
//
// Patterns run on code points (UTF mode), so a match never splits a character, and invalid UTF-8
// in a subject never breaks a match: it is read as U+FFFD, as everywhere in rt/Text.h. Positions
// (index, lastIndex, search) count UTF-16 units.
//
// The pattern dialect is the runtime's: \d \w \s are ASCII classes, "." excludes only LF and CR
// unless the "s" flag is given, "$" without "m" matches only at the very end, \uXXXX and \xXX
// name characters, "[]" matches nothing and "[^]" any character, and a back reference to a group
// that did not take part matches the empty text. "i" folds case for all of Unicode.
//
// Matching is bounded: a pattern that backtracks beyond fixed step, depth and memory limits
// counts as not matching at that point, so data can never hang or exhaust the client.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct RegExpMatch {
    int index = 0;  // start of the match in UTF-16 units
    // groups[0] is the whole match, groups[i] capture i; a capture that took no part is nullopt.
    std::vector<std::optional<std::string>> groups;
    std::string input;  // the subject (repaired to well-formed UTF-8 when it was not)

    const std::string& text() const { return *groups.front(); }
    // Capture i as a text, "" when unset or absent.
    std::string group(std::size_t i) const;
};

class RegExp {
public:
    // The empty pattern, which matches everywhere.
    RegExp();
    // Flags: g (global, with lastIndex), i, m, s, x; other letters are ignored.
    // A bad pattern throws SyntaxError.
    explicit RegExp(std::string_view source, std::string_view flags = "");

    // A pattern matching `text` literally.
    static std::string escape(std::string_view text);
    // One matcher for any of `words` (each taken literally; empty words are skipped). Longer
    // words are tried first, so a word is never cut short by another that starts it. An empty
    // list matches nothing.
    static RegExp anyOf(const std::vector<std::string>& words, std::string_view flags = "g");

    const std::string& source() const;
    std::string flags() const;
    bool global() const;
    bool ignoreCase() const;
    bool multiline() const;
    bool dotall() const;
    bool extended() const;
    // Number of capturing groups.
    int captureCount() const;

    // Where the next global exec or test starts, in UTF-16 units.
    int lastIndex() const { return lastIndex_; }
    void setLastIndex(int index) { lastIndex_ = index; }

    // The first match at or after lastIndex (global) or from the start. A global match moves
    // lastIndex to its end; a failed one resets it to 0.
    std::optional<RegExpMatch> exec(std::string_view subject);
    bool test(std::string_view subject);

private:
    struct Code;  // the compiled pattern, shared by copies
    friend struct RegExpAccess;
    explicit RegExp(std::shared_ptr<const Code> code) : code_(std::move(code)) {}

    std::shared_ptr<const Code> code_;
    int lastIndex_ = 0;
};

// String operations with a regular expression. Those taking a RegExp& also leave a global
// expression's lastIndex at 0, as the runtime does; they never read it.

// With g, the texts of all matches (none: empty). Without g, the match and its captures
// (unset captures as ""), or empty when there is no match.
std::vector<std::string> match(std::string_view s, const RegExp& re);
std::vector<std::string> match(std::string_view s, RegExp& re);

// Replaces the first match, or every match with g. `with` may hold $$ $& $` $' and $1-$99.
std::string replace(std::string_view s, const RegExp& re, std::string_view with);
std::string replace(std::string_view s, RegExp& re, std::string_view with);

// The same with a function giving the text for each match, inserted as it is.
using RegExpReplacer = std::function<std::string(const RegExpMatch&)>;
std::string replace(std::string_view s, const RegExp& re, const RegExpReplacer& fn);
std::string replace(std::string_view s, RegExp& re, const RegExpReplacer& fn);

// Position of the first match in UTF-16 units, or -1; ignores g and lastIndex.
int search(std::string_view s, const RegExp& re);

// Fields between the matches; the captures of each match are inserted after the field before
// it (unset captures as ""). An empty match splits between characters, never at the ends.
std::vector<std::string> split(std::string_view s, const RegExp& re);

}  // namespace rt
