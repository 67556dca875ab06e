/*
 * Picks one family's cases out of a file with one JSON object per line, and converts frames
 * between hex text and bytes: goldenFrame decodes through fromHex, toHex goes back for
 * comparisons.
 */
#include "support/GoldenFrames.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "rt/Json.h"

namespace testsupport {

std::vector<rt::Value> goldenCases(const std::string& family) {
    const char* root = std::getenv("VOMIRA_SOURCE_DIR");
    const std::string path = std::string(root ? root : ".") + "/tests/golden/frames.jsonl";
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<rt::Value> out;
    for (std::string line; std::getline(in, line);) {
        rt::Value c = rt::JSON::parse(line);
        if (c["family"].toString() == family) out.push_back(c);
    }
    return out;
}

std::shared_ptr<rt::ByteArray> goldenFrame(const rt::Value& c) {
    auto b = std::make_shared<rt::ByteArray>(fromHex(c["frame"].toString()));
    b->setPosition(0);
    return b;
}

std::vector<uint8_t> fromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    // Adding to i, not subtracting from the unsigned size, keeps empty text from wrapping round.
    // An unpaired last digit is ignored: "0aff1" gives 0a and ff.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

std::string toHex(const rt::ByteArray& bytes) {
    // Lower case matters, since checks compare the result as text.
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t v : bytes.bytes()) {
        out += digits[v >> 4];
        out += digits[v & 15];
    }
    return out;
}

}  // namespace testsupport
