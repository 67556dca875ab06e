#include "rt/Charset.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace rt {

namespace detail {

namespace {

void stderrSink(std::string_view line) {
    std::string text = "charset: ";
    text += line;
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

std::atomic<CharsetLogSink> g_sink{&stderrSink};

}  // namespace

void charsetLog(std::string_view line) { g_sink.load()(line); }

void setCharsetLogSink(CharsetLogSink sink) { g_sink.store(sink ? sink : &stderrSink); }

}  // namespace detail

namespace {

constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";  // U+FFFD

// ---- UTF-8 ----------------------------------------------------------------------------------

// Length of the UTF-8 sequence at s[0..n): a valid sequence sets ok and gives its length; an
// invalid one gives the length of its maximal ill-formed subpart (at least 1).
size_t utf8Sequence(const uint8_t* s, size_t n, bool& ok) {
    uint8_t b = s[0];
    if (b < 0x80) {
        ok = true;
        return 1;
    }
    size_t need;
    uint8_t lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        need = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need = 2;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        need = 3;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        ok = false;
        return 1;
    }
    for (size_t i = 1; i <= need; ++i) {
        if (i >= n || s[i] < lo || s[i] > hi) {
            ok = false;
            return i;
        }
        lo = 0x80;
        hi = 0xBF;
    }
    ok = true;
    return need + 1;
}

// Length of the leading run of ASCII bytes.
size_t asciiPrefix(const uint8_t* s, size_t n) {
    size_t i = 0;
    while (i + 8 <= n) {
        uint64_t w;
        std::memcpy(&w, s + i, 8);
        if (w & 0x8080808080808080ull) break;
        i += 8;
    }
    while (i < n && s[i] < 0x80) ++i;
    return i;
}

bool validUtf8(const uint8_t* s, size_t n) {
    size_t i = 0;
    while (i < n) {
        i += asciiPrefix(s + i, n - i);
        if (i >= n) break;
        bool ok;
        i += utf8Sequence(s + i, n - i, ok);
        if (!ok) return false;
    }
    return true;
}

void appendSanitizedUtf8(std::string& out, const uint8_t* s, size_t n) {
    size_t i = 0;
    while (i < n) {
        size_t a = asciiPrefix(s + i, n - i);
        out.append(reinterpret_cast<const char*>(s + i), a);
        i += a;
        if (i >= n) break;
        bool ok;
        size_t len = utf8Sequence(s + i, n - i, ok);
        if (ok)
            out.append(reinterpret_cast<const char*>(s + i), len);
        else
            out += kReplacementUtf8;
        i += len;
    }
}

void appendCodePoint(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The code point of the valid UTF-8 sequence at s[0..len).
uint32_t codePointOf(const uint8_t* s, size_t len) {
    switch (len) {
    case 1: return s[0];
    case 2: return (uint32_t(s[0] & 0x1F) << 6) | (s[1] & 0x3F);
    case 3: return (uint32_t(s[0] & 0x0F) << 12) | (uint32_t(s[1] & 0x3F) << 6) | (s[2] & 0x3F);
    default:
        return (uint32_t(s[0] & 0x07) << 18) | (uint32_t(s[1] & 0x3F) << 12) |
               (uint32_t(s[2] & 0x3F) << 6) | (s[3] & 0x3F);
    }
}

// Text that is valid UTF-8: either the caller's view, or a sanitized copy held here.
class ValidUtf8 {
public:
    explicit ValidUtf8(std::string_view text) : view_(text) {
        auto p = reinterpret_cast<const uint8_t*>(text.data());
        if (!validUtf8(p, text.size())) {
            appendSanitizedUtf8(copy_, p, text.size());
            view_ = copy_;
        }
    }
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(view_.data()); }
    size_t size() const { return view_.size(); }
    std::string_view view() const { return view_; }

private:
    std::string copy_;
    std::string_view view_;
};

// ---- UTF-16 ---------------------------------------------------------------------------------

std::string decodeUtf16(const uint8_t* p, size_t n, bool bigEndian) {
    std::string out;
    out.reserve(n + n / 2);
    auto unit = [&](size_t i) -> uint32_t {
        return bigEndian ? (uint32_t(p[i]) << 8) | p[i + 1] : (uint32_t(p[i + 1]) << 8) | p[i];
    };
    size_t i = 0;
    for (; i + 2 <= n; i += 2) {
        uint32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 4 <= n) {
                uint32_t v = unit(i + 2);
                if (v >= 0xDC00 && v <= 0xDFFF) {
                    appendCodePoint(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                    i += 2;
                    continue;
                }
            }
            out += kReplacementUtf8;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            out += kReplacementUtf8;
        } else {
            appendCodePoint(out, u);
        }
    }
    if (i < n) out += kReplacementUtf8;  // a dangling odd byte
    return out;
}

// ---- CP936 through iconv --------------------------------------------------------------------

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(static_cast<intptr_t>(-1));

// The conversion descriptors of one thread, opened on first use and closed at thread exit.
struct Cp936Converters {
    iconv_t encoder = kNoConverter;  // UTF-8 -> CP936
    iconv_t decoder = kNoConverter;  // CP936 -> UTF-8
    Cp936Converters() {
        // glibc's "CP936" holds the euro sign at 0x80 and every GBK extension, and maps each
        // character it can encode back to itself.
        encoder = iconv_open("CP936", "UTF-8");
        decoder = iconv_open("UTF-8", "CP936");
        if (encoder == kNoConverter || decoder == kNoConverter) {
            static std::once_flag logged;
            std::call_once(logged, [] {
                detail::charsetLog("iconv has no CP936 converter: non-ASCII gb2312 text is lost");
            });
        }
    }
    ~Cp936Converters() {
        if (encoder != kNoConverter) iconv_close(encoder);
        if (decoder != kNoConverter) iconv_close(decoder);
    }
    Cp936Converters(const Cp936Converters&) = delete;
    Cp936Converters& operator=(const Cp936Converters&) = delete;
};

Cp936Converters& cp936() {
    thread_local Cp936Converters converters;
    return converters;
}

bool isGbkLead(uint8_t b) { return b >= 0x81 && b <= 0xFE; }

void appendCp936(std::vector<uint8_t>& out, const ValidUtf8& text) {
    iconv_t cd = cp936().encoder;
    size_t base = out.size();
    if (cd == kNoConverter) {
        for (size_t i = 0; i < text.size();) {
            bool ok;
            size_t len = utf8Sequence(text.data() + i, text.size() - i, ok);
            out.push_back(len == 1 ? text.data()[i] : '?');
            i += len;
        }
        return;
    }
    // CP936 never needs more bytes than UTF-8 for the same text.
    out.resize(base + text.size() + 4);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
    size_t inLeft = text.size();
    char* dst = reinterpret_cast<char*>(out.data()) + base;
    size_t dstLeft = out.size() - base;
    auto grow = [&] {
        size_t used = static_cast<size_t>(dst - reinterpret_cast<char*>(out.data()));
        out.resize(out.size() * 2 + 16);
        dst = reinterpret_cast<char*>(out.data()) + used;
        dstLeft = out.size() - used;
    };
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            grow();
            continue;
        }
        // The next character has no CP936 code (EILSEQ), or iconv gave up on it.
        if (dstLeft == 0) grow();
        *dst++ = '?';
        --dstLeft;
        bool ok;
        size_t len = utf8Sequence(reinterpret_cast<const uint8_t*>(in), inLeft, ok);
        in += len;
        inLeft -= len;
    }
    out.resize(static_cast<size_t>(dst - reinterpret_cast<char*>(out.data())));
}

void appendDecodedCp936(std::string& out, const uint8_t* p, size_t n) {
    iconv_t cd = cp936().decoder;
    if (cd == kNoConverter) {
        for (size_t i = 0; i < n; ++i) {
            if (p[i] < 0x80) {
                out += static_cast<char>(p[i]);
            } else {
                out += kReplacementUtf8;
                if (isGbkLead(p[i]) && i + 1 < n && p[i + 1] >= 0x40) ++i;
            }
        }
        return;
    }
    size_t base = out.size();
    // Each byte gives at most three bytes of UTF-8 (0x80 is the euro sign, U+20AC).
    out.resize(base + 3 * n + 4);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(p));
    size_t inLeft = n;
    char* dst = out.data() + base;
    size_t dstLeft = out.size() - base;
    auto grow = [&] {
        size_t used = static_cast<size_t>(dst - out.data());
        out.resize(out.size() * 2 + 16);
        dst = out.data() + used;
        dstLeft = out.size() - used;
    };
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            grow();
            continue;
        }
        // An undecodable unit: a lead byte with a non-ASCII trail byte is one unit of two
        // bytes; otherwise the unit is the one byte, and an ASCII byte after it stands alone.
        if (dstLeft < 3) grow();
        std::memcpy(dst, kReplacementUtf8, 3);
        dst += 3;
        dstLeft -= 3;
        auto b = static_cast<uint8_t>(in[0]);
        size_t skip = (isGbkLead(b) && inLeft >= 2 && static_cast<uint8_t>(in[1]) >= 0x80) ? 2 : 1;
        in += skip;
        inLeft -= skip;
    }
    out.resize(static_cast<size_t>(dst - out.data()));
}

// ---- names ----------------------------------------------------------------------------------

bool equalsIgnoreCase(std::string_view a, std::string_view lower) {
    if (a.size() != lower.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

struct Alias {
    std::string_view name;
    Charset charset;
};

constexpr Alias kAliases[] = {
    {"utf-8", Charset::Utf8},        {"utf8", Charset::Utf8},
    {"gb2312", Charset::Cp936},      {"gbk", Charset::Cp936},
    {"cp936", Charset::Cp936},       {"x-gbk", Charset::Cp936},
    {"iso-8859-1", Charset::Latin1}, {"iso8859-1", Charset::Latin1},
    {"latin1", Charset::Latin1},     {"us-ascii", Charset::Ascii},
    {"ascii", Charset::Ascii},
};

// Logs an unknown name the first time it is seen. The set of names remembered is bounded,
// since names may come from data.
void logUnknownName(std::string_view name) {
    constexpr size_t kMaxRemembered = 32;
    constexpr size_t kMaxShown = 64;
    static std::mutex mutex;
    static std::vector<std::string> seen;
    static bool full = false;
    std::string shown(name.substr(0, kMaxShown));
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& s : seen)
            if (s == shown) return;
        if (seen.size() >= kMaxRemembered) {
            if (full) return;
            full = true;
            detail::charsetLog("too many unknown charset names: no more are logged");
            return;
        }
        seen.push_back(shown);
    }
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    detail::charsetLog("unknown charset \"" + shown + "\", using utf-8");
}

}  // namespace

Charset charsetFromName(std::string_view name) {
    for (const auto& a : kAliases)
        if (equalsIgnoreCase(name, a.name)) return a.charset;
    logUnknownName(name);
    return Charset::Utf8;
}

std::string_view charsetName(Charset cs) {
    switch (cs) {
    case Charset::Utf8: return "utf-8";
    case Charset::Cp936: return "gb2312";
    case Charset::Latin1: return "iso-8859-1";
    case Charset::Ascii: return "us-ascii";
    }
    return "utf-8";
}

bool isValidUtf8(std::string_view text) {
    return validUtf8(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string sanitizeUtf8(std::string_view text) {
    auto p = reinterpret_cast<const uint8_t*>(text.data());
    if (validUtf8(p, text.size())) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    appendSanitizedUtf8(out, p, text.size());
    return out;
}

std::vector<uint8_t> encodeText(std::string_view utf8, Charset cs) {
    ValidUtf8 text(utf8);
    std::vector<uint8_t> out;
    switch (cs) {
    case Charset::Utf8:
        out.assign(text.data(), text.data() + text.size());
        break;
    case Charset::Cp936:
        if (asciiPrefix(text.data(), text.size()) == text.size())
            out.assign(text.data(), text.data() + text.size());
        else
            appendCp936(out, text);
        break;
    case Charset::Latin1:
    case Charset::Ascii: {
        uint32_t top = cs == Charset::Latin1 ? 0xFF : 0x7F;
        out.reserve(text.size());
        for (size_t i = 0; i < text.size();) {
            bool ok;
            size_t len = utf8Sequence(text.data() + i, text.size() - i, ok);
            uint32_t cp = codePointOf(text.data() + i, len);
            out.push_back(cp <= top ? static_cast<uint8_t>(cp) : '?');
            i += len;
        }
        break;
    }
    }
    return out;
}

std::vector<uint8_t> encodeText(std::string_view utf8, std::string_view charset) {
    return encodeText(utf8, charsetFromName(charset));
}

std::string decodeTextAll(const uint8_t* p, size_t n, Charset cs) {
    std::string out;
    if (n == 0) return out;
    switch (cs) {
    case Charset::Utf8:
        if (validUtf8(p, n)) {
            out.assign(reinterpret_cast<const char*>(p), n);
        } else {
            out.reserve(n + 8);
            appendSanitizedUtf8(out, p, n);
        }
        break;
    case Charset::Cp936:
        if (asciiPrefix(p, n) == n)
            out.assign(reinterpret_cast<const char*>(p), n);
        else
            appendDecodedCp936(out, p, n);
        break;
    case Charset::Latin1:
        out.reserve(n + n / 4);
        for (size_t i = 0; i < n; ++i) appendCodePoint(out, p[i]);
        break;
    case Charset::Ascii:
        out.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            if (p[i] < 0x80)
                out += static_cast<char>(p[i]);
            else
                out += kReplacementUtf8;
        }
        break;
    }
    return out;
}

std::string decodeTextAll(const uint8_t* p, size_t n, std::string_view charset) {
    return decodeTextAll(p, n, charsetFromName(charset));
}

std::string decodeText(const uint8_t* p, size_t n, Charset cs) {
    if (n == 0) return {};
    if (const void* z = std::memchr(p, 0, n)) n = static_cast<size_t>(static_cast<const uint8_t*>(z) - p);
    return decodeTextAll(p, n, cs);
}

std::string decodeText(const uint8_t* p, size_t n, std::string_view charset) {
    return decodeText(p, n, charsetFromName(charset));
}

size_t byteLength(std::string_view text, Charset cs) {
    auto p = reinterpret_cast<const uint8_t*>(text.data());
    if (asciiPrefix(p, text.size()) == text.size()) return text.size();
    if (cs == Charset::Utf8) return ValidUtf8(text).size();
    return encodeText(text, cs).size();
}

size_t byteLength(std::string_view text, std::string_view charset) {
    return byteLength(text, charsetFromName(charset));
}

std::vector<uint8_t> encodeLimited(std::string_view text, Charset cs, size_t maxBytes) {
    std::vector<uint8_t> out = encodeText(text, cs);
    if (out.size() <= maxBytes) return out;
    size_t cut = maxBytes;
    switch (cs) {
    case Charset::Utf8:
        while (cut > 0 && (out[cut] & 0xC0) == 0x80) --cut;
        break;
    case Charset::Cp936: {
        // Walk whole characters: the encoder writes only complete codes, and a lead byte
        // always starts a two-byte code.
        size_t i = 0;
        while (i < out.size()) {
            size_t len = isGbkLead(out[i]) ? 2 : 1;
            if (i + len > maxBytes) break;
            i += len;
        }
        cut = i;
        break;
    }
    case Charset::Latin1:
    case Charset::Ascii:
        break;
    }
    out.resize(cut);
    return out;
}

std::vector<uint8_t> encodeLimited(std::string_view text, std::string_view charset, size_t maxBytes) {
    return encodeLimited(text, charsetFromName(charset), maxBytes);
}

std::string urlEncodeCharset(std::string_view text, std::string_view charset) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::vector<uint8_t> bytes = encodeText(text, charset);
    std::string out;
    out.reserve(bytes.size() * 3);
    for (uint8_t b : bytes) {
        bool keep = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                    std::strchr("-_.!~*'()", b) != nullptr;
        if (keep && b != 0) {
            out += static_cast<char>(b);
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
    return out;
}

std::string decodeTextWithBOM(const uint8_t* p, size_t n) {
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        return decodeTextAll(p + 3, n - 3, Charset::Utf8);
    if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF) return decodeUtf16(p + 2, n - 2, true);
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) return decodeUtf16(p + 2, n - 2, false);
    return decodeTextAll(p, n, Charset::Utf8);
}

}  // namespace rt
