// The readable sources of the test server's services, read a line at a time: "#" lines and blank
// lines are skipped, every other line is its verb and the words after it. fail(why) throws
// std::invalid_argument naming the source and the line.
#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

struct SourceWords {
    std::string source;
    int number = 0;
    std::string verb;
    std::vector<std::string> words;

    [[noreturn]] void fail(const std::string& why) const {
        throw std::invalid_argument(source + " source line " + std::to_string(number) + ": " + why);
    }
};

// Calls each(const SourceWords&) for every line that has a verb.
template <class Each>
void eachSourceLine(std::string_view text, const std::string& source, Each&& each) {
    std::istringstream in{std::string(text)};
    std::string line;
    SourceWords l;
    l.source = source;
    while (std::getline(in, line)) {
        ++l.number;
        std::istringstream words(line);
        l.words.clear();
        if (!(words >> l.verb) || l.verb[0] == '#') continue;
        for (std::string w; words >> w;) l.words.push_back(w);
        each(static_cast<const SourceWords&>(l));
    }
}

// One to nine decimal digits.
inline bool plainNumber(const std::string& s) {
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace devserver
