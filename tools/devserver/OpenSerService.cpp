/*
 * Turns the source text into an OpenSerSource and registers the window's answers on the script
 * service. Parsing offers each line to the page parsers in turn and handles the list, dots and hud
 * lines itself. The constructor builds the three command strings once, then creates the page
 * objects, which answer their own calls from their part of the source.
 */
#include "devserver/OpenSerService.h"

#include <sstream>
#include <stdexcept>

#include "devserver/ScriptService.h"

namespace devserver {

namespace {

bool isNumber(const std::string& s) {
    // Nine digits at most, so a value that passes fits a 32-bit integer; signs are refused.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string joined(const std::vector<std::string>& fields) {
    std::string out;
    for (const auto& f : fields) out += "+" + f;
    return out;
}

}  // namespace

OpenSerSource parseOpenSer(std::string_view text) {
    OpenSerSource out;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        // The "\r" counts as blank, so an empty line with a Windows line end is skipped too.
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        // Each parser returns false for a verb that isn't its own, and the first to accept the
        // line ends the search.
        if (parseOpenSerContestLine(line, out.contests)) continue;
        if (parseOpenSerFundLine(line, out.fund)) continue;
        if (parseOpenSerGiftLine(line, out.gifts)) continue;
        if (parseOpenSerConsumeLine(line, out.consume)) continue;
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        auto fail = [&](const std::string& why) { throw std::invalid_argument("openSer: " + why + " in \"" + line + "\""); };
        for (std::string w; words >> w;) {
            if (verb == "list") {
                if (!isNumber(w)) fail("an activity is its id");
                out.list.push_back(w);
            } else if (verb == "dots" || verb == "hud") {
                const size_t eq = w.find('=');
                // The split is at the first "=", so "3=1=2" fails because "1=2" isn't a number.
                if (eq == std::string::npos || !isNumber(w.substr(0, eq)) || !isNumber(w.substr(eq + 1)))
                    fail("a dot is <key>=<flag>");
                (verb == "dots" ? out.dots : out.hud).push_back(w);
            } else {
                fail("unknown word \"" + verb + "\"");
            }
        }
        // Catches an unknown verb standing alone, which the loop above never sees. A bare "list",
        // "dots" or "hud" passes and adds nothing.
        if (verb != "list" && verb != "dots" && verb != "hud") fail("unknown word \"" + verb + "\"");
    }
    return out;
}

// A list of 3 and 2 gives "opendialog`yunOpenserDialog`1+3+2".
std::string OpenSerService::listCommand(const OpenSerSource& s) { return "opendialog`yunOpenserDialog`1" + joined(s.list); }
std::string OpenSerService::dotsCommand(const OpenSerSource& s) {
    return "opendialog`yunOpenserDialog`21+0+0" + joined(s.dots);
}
std::string OpenSerService::hudDotsCommand(const OpenSerSource& s) {
    return "opendialog`control`21" + joined(s.hud.empty() ? s.dots : s.hud);
}

OpenSerService::OpenSerService(ScriptService& scripts, OpenSerSource source) : source_(std::move(source)) {
    // These three answers are fixed strings: claims made later on the pages don't alter the dots.
    scripts.answer({"huodong_KaiQu", "yunOpenserDialog`1", {listCommand(source_)}});
    scripts.answer({"shifouyoujianglingqu", "yunOpenserDialog`21,1", {dotsCommand(source_)}});
    scripts.answer({"shifouyoujianglingqu", "control`21,1", {hudDotsCommand(source_)}});
    contests_ = std::make_unique<OpenSerContests>(scripts, source_.contests);
    fund_ = std::make_unique<OpenSerFund>(scripts, source_.fund);
    gifts_ = std::make_unique<OpenSerGifts>(scripts, source_.gifts);
    consume_ = std::make_unique<OpenSerConsume>(scripts, source_.consume);
}

}  // namespace devserver
