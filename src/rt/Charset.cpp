#include "rt/Charset.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "rt/Text.h"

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

std::string_view asText(const uint8_t* p, size_t n) { return {reinterpret_cast<const char*>(p), n}; }

size_t asciiPrefix(const uint8_t* p, size_t n) { return rt::asciiPrefix(asText(p, n)); }

// The code point at byte `i` of valid UTF-8 text; moves `i` past it.
uint32_t nextCodePoint(const uint8_t* p, size_t n, size_t& i) {
    return decodeUtf8(asText(p, n), i);
}

// ---- UTF-16 ---------------------------------------------------------------------------------

std::string decodeUtf16(const uint8_t* p, size_t n, bool bigEndian) {
    std::u16string units(n / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        uint8_t hi = p[2 * i + (bigEndian ? 0 : 1)], lo = p[2 * i + (bigEndian ? 1 : 0)];
        units[i] = static_cast<char16_t>((hi << 8) | lo);
    }
    std::string out = fromUtf16(units);
    if (n % 2) out += kReplacementUtf8;  // a dangling odd byte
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

// The first tag character (U+E0000-U+E007F) in valid UTF-8 text, or end.
char* nextTagCharacter(char* from, char* end) {
    for (char* q = from; q < end; ++q) {
        q = static_cast<char*>(std::memchr(q, 0xF3, static_cast<size_t>(end - q)));
        if (!q) break;
        if (end - q >= 4 && static_cast<uint8_t>(q[1]) == 0xA0 &&
            (static_cast<uint8_t>(q[2]) == 0x80 || static_cast<uint8_t>(q[2]) == 0x81))
            return q;
    }
    return end;
}

void appendCp936(std::vector<uint8_t>& out, const WellFormedUtf8& text) {
    iconv_t cd = cp936().encoder;
    size_t base = out.size();
    if (cd == kNoConverter) {
        for (size_t i = 0; i < text.size();) {
            size_t start = i;
            nextCodePoint(text.data(), text.size(), i);
            out.push_back(i - start == 1 ? text.data()[start] : '?');
        }
        return;
    }
    // CP936 never needs more bytes than UTF-8 for the same text.
    out.resize(base + text.size() + 4);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
    char* const end = in + text.size();
    char* dst = reinterpret_cast<char*>(out.data()) + base;
    size_t dstLeft = out.size() - base;
    auto grow = [&] {
        size_t used = static_cast<size_t>(dst - reinterpret_cast<char*>(out.data()));
        out.resize(out.size() * 2 + 16);
        dst = reinterpret_cast<char*>(out.data()) + used;
        dstLeft = out.size() - used;
    };
    auto question = [&] {
        if (dstLeft == 0) grow();
        *dst++ = '?';
        --dstLeft;
    };
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (in < end) {
        // glibc silently drops the tag characters U+E0000-U+E007F (F3 A0 80/81 xx) instead of
        // failing on them, so each segment stops before one, and the tag becomes "?".
        char* stop = nextTagCharacter(in, end);
        size_t inLeft = static_cast<size_t>(stop - in);
        while (inLeft > 0) {
            if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) {
                grow();
                continue;
            }
            // The next character has no CP936 code (EILSEQ), or iconv gave up on it.
            question();
            size_t len = 0;
            nextCodePoint(reinterpret_cast<const uint8_t*>(in), inLeft, len);
            in += len;
            inLeft -= len;
        }
        if (in < end) {
            question();
            in += 4;
        }
    }
    out.resize(static_cast<size_t>(dst - reinterpret_cast<char*>(out.data())));
}

// The UTF-8 of every two-byte CP936 character, one row of trail bytes 0x40-0xFE per lead byte,
// each row filled through the decoder the first time a text holds its lead byte. A short text
// then decodes by looking its characters up, where a call of iconv sets up its conversion steps
// each time (most of the cost of a name or a chat line).
class Cp936Pairs {
public:
    static constexpr uint8_t kFirstTrail = 0x40;
    static constexpr int kTrails = 0xFE - kFirstTrail + 1;
    struct Utf8 {
        uint8_t size = 0;  // 0: the pair is not one character (the decoder refuses it)
        char bytes[3] = {};
    };

    // The character of lead byte `lead` (0x81-0xFE) and `trail`, or one of size 0.
    const Utf8& at(iconv_t cd, uint8_t lead, uint8_t trail) {
        static constexpr Utf8 kNone{};
        if (trail < kFirstTrail || trail > 0xFE) return kNone;
        const int row = lead - 0x81;
        if (!built_[row].load(std::memory_order_acquire)) build(cd, row);
        return rows_[row][trail - kFirstTrail];
    }

private:
    void build(iconv_t cd, int row) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (built_[row].load(std::memory_order_relaxed)) return;
        for (int t = 0; t < kTrails; ++t) {
            char in[2] = {static_cast<char>(0x81 + row), static_cast<char>(kFirstTrail + t)};
            char outBytes[8];
            char* src = in;
            size_t srcLeft = 2;
            char* dst = outBytes;
            size_t dstLeft = sizeof outBytes;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            const bool whole = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1) &&
                               srcLeft == 0;
            const size_t size = static_cast<size_t>(dst - outBytes);
            Utf8& e = rows_[row][t];
            if (whole && size >= 1 && size <= 3) {
                e.size = static_cast<uint8_t>(size);
                std::memcpy(e.bytes, outBytes, size);
            }
        }
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        built_[row].store(true, std::memory_order_release);
    }

    std::mutex mutex_;
    std::atomic<bool> built_[0xFE - 0x81 + 1] = {};
    Utf8 rows_[0xFE - 0x81 + 1][kTrails];
};

Cp936Pairs& cp936Pairs() {
    static Cp936Pairs pairs;
    return pairs;
}

// The text decoded through the table of pairs into `out` from `base` on: false (out as it was
// given) when a byte is not ASCII nor the lead of a known pair, which the decoder then handles.
bool appendDecodedCp936Pairs(std::string& out, iconv_t cd, const uint8_t* p, size_t n) {
    const size_t base = out.size();
    out.resize(base + 3 * n / 2 + n % 2);
    char* dst = out.data() + base;
    Cp936Pairs& pairs = cp936Pairs();
    for (size_t i = 0; i < n;) {
        const uint8_t b = p[i];
        if (b < 0x80) {
            *dst++ = static_cast<char>(b);
            ++i;
            continue;
        }
        const Cp936Pairs::Utf8* c = isGbkLead(b) && i + 1 < n ? &pairs.at(cd, b, p[i + 1]) : nullptr;
        if (!c || c->size == 0) {
            out.resize(base);
            return false;
        }
        std::memcpy(dst, c->bytes, 3);
        dst += c->size;
        i += 2;
    }
    out.resize(static_cast<size_t>(dst - out.data()));
    return true;
}

void appendDecodedCp936(std::string& out, const uint8_t* p, size_t n) {
    iconv_t cd = cp936().decoder;
    if (cd != kNoConverter && appendDecodedCp936Pairs(out, cd, p, n)) return;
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
        if (equalsIgnoreAsciiCase(name, a.name)) return a.charset;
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

std::vector<uint8_t> encodeText(std::string_view utf8, Charset cs) {
    WellFormedUtf8 text(utf8);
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
            uint32_t cp = nextCodePoint(text.data(), text.size(), i);
            out.push_back(cp <= top ? static_cast<uint8_t>(cp) : '?');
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
        out.append(WellFormedUtf8(asText(p, n)).view());
        break;
    case Charset::Cp936:
        if (asciiPrefix(p, n) == n)
            out.assign(reinterpret_cast<const char*>(p), n);
        else
            appendDecodedCp936(out, p, n);
        break;
    case Charset::Latin1:
        out.reserve(n + n / 4);
        for (size_t i = 0; i < n; ++i) appendUtf8(out, p[i]);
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
    if (cs == Charset::Utf8) return WellFormedUtf8(text).size();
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
    const std::vector<uint8_t> bytes = encodeText(text, charset);
    return percentEncode(asText(bytes.data(), bytes.size()), "-_.!~*'()");
}

std::string decodeTextWithBOM(const uint8_t* p, size_t n) {
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        return decodeTextAll(p + 3, n - 3, Charset::Utf8);
    if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF) return decodeUtf16(p + 2, n - 2, true);
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) return decodeUtf16(p + 2, n - 2, false);
    return decodeTextAll(p, n, Charset::Utf8);
}

}  // namespace rt
