// One line of a test-server scenario file: its word, at most one bare argument and key=value
// pairs. Errors name the kind of scenario and the line.
#pragma once

#include <charconv>
#include <cstdint>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace devserver {

struct ScenarioLine {
    std::string kind;
    std::string verb;
    std::string arg;
    std::map<std::string, std::string> values;
    std::string text;

    static ScenarioLine split(std::string kind, const std::string& text) {
        ScenarioLine l;
        l.kind = std::move(kind);
        l.text = text;
        std::istringstream in(text);
        in >> l.verb;
        for (std::string word; in >> word;) {
            const size_t eq = word.find('=');
            if (eq == std::string::npos) {
                if (!l.arg.empty()) l.fail("unexpected \"" + word + "\"");
                l.arg = word;
            } else {
                l.values[word.substr(0, eq)] = word.substr(eq + 1);
            }
        }
        return l;
    }

    [[noreturn]] void fail(const std::string& why) const {
        throw std::invalid_argument(kind + ": " + why + " in \"" + text + "\"");
    }
    bool has(const std::string& key) const { return values.count(key) != 0; }
    std::int64_t num(const std::string& key, std::int64_t fallback, bool required = false) const {
        auto it = values.find(key);
        if (it == values.end()) {
            if (required) fail("missing " + key);
            return fallback;
        }
        std::int64_t v = 0;
        const std::string& s = it->second;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size()) fail("bad number for " + key);
        return v;
    }
    std::string text_(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
};

}  // namespace devserver
