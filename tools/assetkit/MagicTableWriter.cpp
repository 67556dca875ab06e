/*
 * Checks a magic table in XML against a fixed schema of sections and columns, and works out the
 * sound names such a table refers to. The two jobs are independent: listing sounds parses the text
 * anew and does not run the check, so unknown columns go unnoticed there. Both share the rule for
 * entry names, and both report a bad one by throwing.
 */
#include "assetkit/MagicTableWriter.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include "rt/Error.h"
#include "rt/Xml.h"

namespace assetkit {

namespace {

// The kinds differ in what `valid` accepts: Flag1 takes 0 or 1, FlagTrue takes true or false, and
// Blend a fixed list of words. FlagAny and Text both let every value through.
enum class Kind { Number, Flag1, FlagTrue, FlagAny, Blend, Text };

using Columns = std::map<std::string, Kind, std::less<>>;

// The schema that `check` enforces: section, then column, then kind of value. A section added here
// also becomes mandatory in every table checked, while a new column stays optional. Names are
// matched with their case.
const std::map<std::string, Columns, std::less<>>& sections() {
    using K = Kind;
    static const std::map<std::string, Columns, std::less<>> s = {
        {"magicFly",
         {{"frame", K::Number}, {"interval", K::Number}, {"blend", K::Blend}, {"nofile", K::Flag1},
          {"nofly", K::Flag1}, {"dir", K::Flag1}, {"alldir", K::Flag1}, {"soundid", K::Number}, {"nosound", K::Flag1}}},
        {"magicBomb",
         {{"frame", K::Number}, {"interval", K::Number}, {"blend", K::Blend}, {"nofile", K::Flag1},
          {"alldir", K::Flag1}, {"soundid", K::Number}, {"nosound", K::Flag1}, {"islayer", K::FlagTrue},
          {"layup", K::Number}, {"laydown", K::Number}, {"islayerdown", K::FlagTrue}, {"offsetx", K::Number},
          {"offsety", K::Number}, {"color", K::FlagAny}, {"creategroundframe", K::Number},
          {"isClonepcells", K::FlagTrue}, {"islocalstart", K::FlagAny}, {"cellsid", K::Number}, {"locals", K::Text},
          {"randomDelay", K::Number}, {"num", K::Number}, {"range", K::Number}}},
        {"magicGround",
         {{"sframe", K::Number}, {"frame", K::Number}, {"eframe", K::Number}, {"bframe", K::Number},
          {"btime", K::Number}, {"interval", K::Number}, {"blend", K::Blend}}},
        {"magicLock",
         {{"frame", K::Number}, {"interval", K::Number}, {"blend", K::Blend}, {"nofly", K::Flag1}, {"dir", K::Flag1}}},
        {"magicStart",
         {{"useOther", K::Number}, {"blend", K::Blend}, {"atlow", K::Flag1}, {"soundid", K::Number},
          {"nofile", K::Flag1}, {"interval", K::Number}, {"frame", K::Number}, {"empty", K::Number},
          {"atype", K::Number}, {"dir", K::Flag1}, {"autoRota", K::Number}, {"pivotX", K::Number},
          {"pivotY", K::Number}}},
        {"magicLast",
         {{"dir", K::Flag1}, {"frame", K::Number}, {"interval", K::Number}, {"nobeaten", K::Flag1},
          {"once", K::Flag1}, {"blend", K::Blend}}},
    };
    return s;
}

// True only if the whole text is one decimal number that fits: "12" and "-3" pass, while "",
// "12a", " 12" and "+12" fail, as does an overflow. On failure `out` keeps its old value, which
// callers may rely on.
bool integer(std::string_view v, long long* out = nullptr) {
    long long n = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || end != v.data() + v.size() || v.empty()) return false;
    if (out) *out = n;
    return true;
}

// An empty value passes for a blend but not for a number or for the two strict flags.
bool valid(Kind k, const std::string& v) {
    switch (k) {
    case Kind::Number: return integer(v);
    case Kind::Flag1: return v == "0" || v == "1";
    case Kind::FlagTrue: return v == "true" || v == "false";
    case Kind::Blend:
        return v.empty() || v == "normal" || v == "add" || v == "multiply" || v == "screen" || v == "erase" ||
               v == "none" || v == "auto";
    case Kind::FlagAny:
    case Kind::Text: return true;
    }
    return false;
}

// The id of an entry name, or -1 for "id_default".
long long entryId(const std::string& section, const std::string& name) {
    if (section == "magicStart" && name == "id_default") return -1;
    long long id = 0;
    // Searching from position 0 tests the prefix alone. "id_12" gives 12; "id_-1" parses but is
    // refused as negative, which keeps -1 free to mean the default entry.
    if (name.rfind("id_", 0) != 0 || !integer(std::string_view(name).substr(3), &id) || id < 0)
        throw rt::ArgumentError(section + ": the entry " + name + " is not id_<number>");
    return id;
}

rt::Xml root(std::string_view text) {
    rt::Xml r = rt::Xml::parse(text);
    if (!r.isElement()) throw rt::ArgumentError("magicinfo: no root element");
    return r;
}

}  // namespace

// Stops at the first problem with a message naming the place. Sections and entries may come in any
// order but must not repeat.
void MagicTableWriter::check(std::string_view xmlText) {
    const rt::Xml r = root(xmlText);
    std::set<std::string> seen;
    for (const rt::Xml& s : r.elements()) {
        const std::string name = s.localName();
        const auto it = sections().find(name);
        if (it == sections().end()) throw rt::ArgumentError("magicinfo: unknown section " + name);
        if (!seen.insert(name).second) throw rt::ArgumentError("magicinfo: the section " + name + " repeats");
        std::set<std::string> entries;
        for (const rt::Xml& e : s.elements()) {
            const std::string entry = e.localName();
            // Called for its exception only; the number is not needed here.
            entryId(name, entry);
            if (!entries.insert(entry).second)
                throw rt::ArgumentError(name + ": the entry " + entry + " repeats");
            if (!e.elements().empty()) throw rt::ArgumentError(name + "." + entry + ": an entry has no children");
            for (const auto& [col, value] : e.attributes()) {
                const auto c = it->second.find(col);
                if (c == it->second.end()) throw rt::ArgumentError(name + "." + entry + ": unknown column " + col);
                if (!valid(c->second, value))
                    throw rt::ArgumentError(name + "." + entry + ": bad " + col + " \"" + value + "\"");
            }
        }
    }
    // `seen` holds only known names, each once, so equal sizes prove that no section is missing.
    // The loop merely finds a name for the message.
    if (seen.size() != sections().size()) {
        for (const auto& [name, cols] : sections())
            if (!seen.contains(name)) throw rt::ArgumentError("magicinfo: the section " + name + " is missing");
    }
}

std::vector<std::string> MagicTableWriter::sounds(std::string_view xmlText) {
    const rt::Xml r = root(xmlText);
    std::set<std::string> out;
    // These are the three sections whose schema has a `soundid` column; the suffix keeps their
    // sounds apart when the ids are equal.
    const std::pair<const char*, const char*> kinds[] = {
        {"magicStart", "_start"}, {"magicFly", "_fly"}, {"magicBomb", "_bomb"}};
    for (const auto& [section, suffix] : kinds) {
        for (const rt::Xml& e : r.child(section).elements()) {
            const long long id = entryId(section, e.localName());
            // The default entry has no id from which a name could be formed, and `nosound`
            // silences an entry even if it also gives a `soundid`.
            if (id < 0 || e.attribute("nosound") == "1") continue;
            long long sid = 0;
            // Without a positive number in `soundid` the entry's own id is used: in magicFly,
            // id_12 gives sound_magic_12_fly, but with soundid 5 it gives sound_magic_5_fly.
            if (!integer(e.attribute("soundid"), &sid) || sid <= 0) sid = id;
            out.insert("sound_magic_" + std::to_string(sid) + suffix);
        }
    }
    // The set has dropped duplicates from entries sharing a sound. The order is that of text, so
    // sound_magic_10_fly comes before sound_magic_9_fly.
    return {out.begin(), out.end()};
}

}  // namespace assetkit
