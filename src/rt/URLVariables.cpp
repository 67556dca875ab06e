/*
 * Converts between a query string and the members of a dynamic object. decode() cuts the text at
 * "&", splits each piece at its first "=" and stores the decoded halves, gathering repeated names
 * into arrays; toString() walks the members and writes arrays back as repeated pairs. Decoding
 * adds to what the object already holds.
 */
#include "rt/URLVariables.h"

#include "rt/Array.h"
#include "rt/Error.h"
#include "rt/Text.h"

namespace rt {

namespace {

constexpr std::string_view kKeep = "-_.!~*'()";

// "+" is a space and %XX a byte; a "%" without two hex digits stays as it is.
std::string formDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < s.size() && hexDigitValue(s[i + 1]) >= 0 &&
                   hexDigitValue(s[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A, and i then moves past both digits.
            out += static_cast<char>(hexDigitValue(s[i + 1]) * 16 + hexDigitValue(s[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

void appendPair(std::string& out, const std::string& name, const Value& v) {
    if (!out.empty()) out += '&';
    out += percentEncode(name, kKeep);
    out += '=';
    out += percentEncode(v.toString(), kKeep);
}

}  // namespace

URLVariables::URLVariables(std::string_view source) {
    if (!source.empty()) decode(source);
}

void URLVariables::decode(std::string_view source) {
    size_t start = 0;
    // start may equal the size: after a trailing "&" that gives one empty piece, which is skipped,
    // and end + 1 then ends the loop.
    while (start <= source.size()) {
        size_t end = source.find('&', start);
        if (end == std::string_view::npos) end = source.size();
        std::string_view piece = source.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        size_t eq = piece.find('=');
        if (eq == std::string_view::npos) {
            throw runtimeError<Error>(2101,
                                      "The String passed to URLVariables.decode() must be a "
                                      "URL-encoded query string containing name/value pairs.");
        }
        std::string name = formDecode(piece.substr(0, eq));
        Value value(formDecode(piece.substr(eq + 1)));
        // "a=1&a=2&a=3" first stores the text "1", then an array of "1" and "2", then pushes "3"
        // onto it.
        const Value* old = find(name);
        if (!old) {
            set(name, std::move(value));
        } else if (old->isArray()) {
            old->asArray()->push(std::move(value));
        } else {
            set(name, Value(Array::make({*old, std::move(value)})));
        }
    }
}

std::string URLVariables::toString() const {
    std::string out;
    forEach([&](const std::string& name, const Value& v) {
        if (v.isArray()) {
            // An empty array sends nothing, not even its name.
            const auto& a = v.asArray();
            for (uint32_t i = 0; i < a->length(); ++i) appendPair(out, name, a->get(i));
        } else {
            appendPair(out, name, v);
        }
    });
    return out;
}

}  // namespace rt
