/*
 * Walks the format once, copying plain text and turning each conversion into text appended to the
 * output. A conversion is read in a fixed order (flags, width, precision, length letters,
 * conversion letter) into a Conversion, which the format helpers then apply to the next value from
 * Args. Args is the only state that advances between conversions, so the order of the take calls
 * decides which value goes where. An error throws out of the whole call, and the text built so far
 * is lost.
 */
#include "starling/utils/sprintf.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "rt/Array.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Text.h"

namespace starling::utils {

namespace {

// The argument list: the values given, or the array that the first of them names.
class Args {
public:
    // The innermost leading array wins: for [[1, 2], 3] the arguments are 1 and 2, and the 3 is
    // never reached. The other direct arguments are ignored as well once an array is found.
    explicit Args(std::span<const rt::Value> rest) : direct_(rest) {
        // An array as the first argument supplies the arguments, and so on inwards; an array
        // that holds itself first ends the walk instead of looping.
        std::vector<const rt::Array*> seen;
        rt::Value first = direct_.empty() ? rt::Value() : direct_.front();
        while (first.isArray()) {
            const std::shared_ptr<rt::Array>& a = first.asArray();
            if (std::find(seen.begin(), seen.end(), a.get()) != seen.end()) break;
            seen.push_back(a.get());
            array_ = a;
            first = a->get(0);
        }
    }

    // The next argument, or undefined when there is none left.
    rt::Value take() {
        // The position moves on even past the end, so every later call also answers undefined. It
        // is compared in 64 bits before being narrowed for the array's index.
        const uint64_t i = next_++;
        if (array_)
            return i < array_->length() ? array_->get(static_cast<uint32_t>(i)) : rt::Value();
        return i < direct_.size() ? direct_[i] : rt::Value();
    }

private:
    std::span<const rt::Value> direct_;
    // Shared ownership keeps the chosen array alive while its elements are being read; direct_
    // only views the caller's values.
    std::shared_ptr<rt::Array> array_;
    uint64_t next_ = 0;
};

struct Conversion {
    bool left = false;   // "-"
    bool plus = false;   // "+"
    bool space = false;  // " "
    bool alt = false;    // "#"
    bool zero = false;   // "0"
    int width = 0;       // 0: none
    int precision = 0;   // 0: none
    // A precision of 0 written as digits (".0"), or taken as 0 from "*".
    bool zeroDigits = false;
    bool zeroStar = false;
    bool shortLength = false;  // "h"
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A width or precision value: negative counts as none, large values as the cap.
int clampWidth(double v) {
    // Written as a negated comparison so that NaN would also end here as 0, before the cast to
    // int.
    if (!(v > 0)) return 0;
    return v > kMaxFormatWidth ? kMaxFormatWidth : static_cast<int>(v);
}

int readDigits(std::string_view f, size_t& i) {
    int v = 0;
    while (i < f.size() && isDigit(f[i])) {
        // Accumulation stops once v is above the cap, while the remaining digits are still
        // consumed. The largest step is 4096 * 10 + 9 = 40969, so v cannot overflow: "99999" stops
        // growing at 9999 and is answered as 4096.
        if (v <= kMaxFormatWidth) v = v * 10 + (f[i] - '0');
        ++i;
    }
    return std::min(v, kMaxFormatWidth);
}

std::string repeat(char c, int n) {
    return n > 0 ? std::string(static_cast<size_t>(n), c) : std::string();
}

// Pads the whole text to the width with the pad character, on the right with "-".
std::string pad(std::string text, const Conversion& s) {
    // A text already as long as the width is returned whole, never cut. With width 5, "42" becomes
    // "   42", or "00042" with the "0" flag.
    const int len = rt::length(text);
    if (s.width <= len) return text;
    const std::string fill = repeat(s.zero ? '0' : ' ', s.width - len);
    return s.left ? text + fill : fill + text;
}

// Puts "0" in front of the text until it has the precision's length.
std::string precisionPad(std::string text, const Conversion& s) {
    const int len = rt::length(text);
    if (s.precision > len) text.insert(0, repeat('0', s.precision - len));
    return text;
}

// Changes ASCII letters only, independent of the locale, which is enough for hexadecimal digits
// and the exponent's "e".
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string formatSigned(char conv, const rt::Value& v, const Conversion& s) {
    int32_t n = v.toInt();
    // "h" keeps the low 16 bits, so 65537 is printed as 1. The cut comes before the zero test and
    // the sign test, and both see the shortened value.
    if (s.shortLength) n &= 0xFFFF;
    if (n == 0 && (s.zeroDigits || s.zeroStar)) return "";
    std::string text = conv == 'o' ? rt::toStringRadix(n, 8) : rt::numberToString(n);
    text = precisionPad(std::move(text), s);
    // The sign goes on after the precision's zeros and is not counted among them: 7 with "%+.3d"
    // becomes "007" and then "+007". When both flags are set, "+" wins over the space.
    if (n > 0) {
        if (s.plus)
            text.insert(0, "+");
        else if (s.space)
            text.insert(0, " ");
    }
    if (s.alt && conv == 'o' && n != 0) text.insert(0, "0");
    return pad(std::move(text), s);
}

// Serves "u" in decimal and "x" and "X" in base 16. The digits are filled up to the precision
// before the prefix is added, so 255 with "%#.4X" goes from "FF" through "00FF" to "0X00FF".
std::string formatUnsigned(char conv, const rt::Value& v, const Conversion& s) {
    uint32_t n = v.toUint();
    if (s.shortLength) n &= 0xFFFF;
    if (n == 0 && s.zeroDigits) return "";
    std::string text = conv == 'u' ? rt::numberToString(n) : rt::toStringRadix(n, 16);
    if (conv == 'X') text = upper(std::move(text));
    text = precisionPad(std::move(text), s);
    if (n != 0) {
        if (s.plus)
            text.insert(0, "+");
        else if (s.space)
            text.insert(0, " ");
        if (s.alt) text.insert(0, conv == 'X' ? "0X" : conv == 'x' ? "0x" : "");
    }
    return pad(std::move(text), s);
}

// The fixed-point digits accept at most 20 places, as the runtime's conversion does.
int fractionDigits(const Conversion& s) {
    return s.precision > 0 ? std::min(s.precision, 20) : 6;
}

// Answers the text without padding, as formatFixed does: "g" compares the bare lengths of the two,
// and the callers for "e" and "f" pad the result themselves.
std::string formatExp(char conv, const rt::Value& v, const Conversion& s) {
    std::string text = rt::toExponential(v.toNumber(), fractionDigits(s));
    if (s.alt && text.find('.') == std::string::npos) text.insert(0, ".000000");
    if (conv == 'E') text = upper(std::move(text));
    return text;
}

std::string formatFixed(const rt::Value& v, const Conversion& s) {
    std::string text = rt::toFixed(v.toNumber(), fractionDigits(s));
    if (s.alt && text.find('.') == std::string::npos) text += ".000000";
    return text;
}

std::string formatString(const rt::Value& v, const Conversion& s) {
    std::string text = v.toString();
    // For a string the precision is a maximum length, applied before the padding: "hello" with
    // "%5.3s" is cut to "hel" and then padded to "  hel".
    if (s.precision > 0) text = rt::substr(text, 0, s.precision);
    return pad(std::move(text), s);
}

[[noreturn]] void malformed(std::string_view format, std::string_view conversion) {
    std::string msg = "Malformed format string \"";
    msg += format;
    msg += "\" at \"";
    msg += conversion;
    msg += "\"";
    throw rt::Error(std::move(msg));
}

// The byte length of the UTF-8 sequence that starts with c (1 for anything unexpected).
size_t sequenceLength(unsigned char c) {
    if (c >= 0xF0 && c < 0xF8) return 4;
    if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::string sprintf(std::string_view f, std::span<const rt::Value> rest) {
    Args args(rest);
    std::string out;
    out.reserve(f.size());
    size_t i = 0;
    while (i < f.size()) {
        const size_t pct = f.find('%', i);
        if (pct == std::string_view::npos) {
            out.append(f.substr(i));
            break;
        }
        out.append(f.substr(i, pct - i));
        i = pct + 1;
        // A doubled percent sign is handled before any flag is read and uses no argument. It must
        // follow directly: "%5%" reaches the switch and throws as malformed.
        if (i < f.size() && f[i] == '%') {
            out += '%';
            ++i;
            continue;
        }

        Conversion s;
        // Flags may come in any order and be repeated. A leading "0" is taken here, so "%05d"
        // gives the zero flag and a width of 5, while the 0 in "%10d" is part of the width.
        for (; i < f.size(); ++i) {
            const char c = f[i];
            if (c == '-')
                s.left = true;
            else if (c == '+')
                s.plus = true;
            else if (c == ' ')
                s.space = true;
            else if (c == '#')
                s.alt = true;
            else if (c == '0')
                s.zero = true;
            else
                break;
        }
        if (i < f.size() && f[i] == '*') {
            // A "*" uses up an argument before the value does, so "%*.*f" takes the width, the
            // precision and the number in that order: 8, 2 and 3.14159 give "3.14" behind four
            // spaces.
            s.width = clampWidth(args.take().toInt());
            ++i;
        } else {
            s.width = readDigits(f, i);
        }
        if (i < f.size() && f[i] == '.') {
            ++i;
            if (i < f.size() && f[i] == '*') {
                const int32_t p = args.take().toInt();
                // Tested before clamping, because clampWidth also turns a negative precision into
                // 0, and that one means none.
                s.zeroStar = p == 0;
                s.precision = clampWidth(p);
                ++i;
            } else {
                const size_t from = i;
                s.precision = readDigits(f, i);
                // At least one digit is needed: "%.0d" sets the flag, "%.d" does not.
                s.zeroDigits = i > from && s.precision == 0;
            }
        }
        // "l" and "L" are accepted and change nothing; only "h" has an effect.
        for (; i < f.size() && (f[i] == 'h' || f[i] == 'l' || f[i] == 'L'); ++i)
            if (f[i] == 'h') s.shortLength = true;

        // The format ended inside a conversion. "50%" throws here, with "%" named as the
        // conversion.
        if (i >= f.size()) malformed(f, f.substr(pct));
        const char conv = f[i];
        // The end covers the whole UTF-8 sequence, so the error message does not cut a character
        // such as "é" in half. It is limited to the format's size in case the sequence is
        // incomplete.
        const size_t convEnd =
            std::min(f.size(), i + sequenceLength(static_cast<unsigned char>(conv)));
        ++i;
        switch (conv) {
            case 'c':
                out += pad(rt::fromCharCode(args.take().toInt() & 0xFF), s);
                break;
            case 'd':
            case 'i':
            case 'o':
                out += formatSigned(conv, args.take(), s);
                break;
            case 'u':
            case 'x':
            case 'X':
                out += formatUnsigned(conv, args.take(), s);
                break;
            case 'e':
            case 'E':
                out += pad(formatExp(conv, args.take(), s), s);
                break;
            case 'f':
                out += pad(formatFixed(args.take(), s), s);
                break;
            case 'g':
            case 'G': {
                // The value is taken once and formatted both ways; a second take would read the
                // next argument. The shorter text is used, and the exponent form when both are
                // equally long.
                const rt::Value v = args.take();
                std::string fixed = formatFixed(v, s);
                std::string exp = formatExp(conv == 'g' ? 'e' : 'E', v, s);
                out += fixed.size() < exp.size() ? fixed : exp;
                break;
            }
            case 's':
                out += formatString(args.take(), s);
                break;
            case 'p':
            // Accepted without output and without taking an argument, so the next conversion gets
            // the value that would have stood here.
            case 'n':
                break;
            default:
                malformed(f, f.substr(pct, convEnd - pct));
        }
    }
    return out;
}

}  // namespace starling::utils
