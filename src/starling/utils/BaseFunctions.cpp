#include "starling/utils/BaseFunctions.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "rt/Charset.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Date.h"
#include "rt/Text.h"
#include "starling/utils/CRC32.h"
#include "starling/utils/MD5.h"
#include "starling/utils/TimeText.h"
#include "starling/utils/sprintf.h"

namespace starling::utils {

geom::Rectangle BaseFunctions::sharerect;
geom::Point BaseFunctions::sharepoint;

namespace {

constexpr int32_t kMaxPad = 4096;

// Moves the position by n when asked; positions past 2^32 wrap as the array's position does.
void advance(rt::ByteArray& a, bool boMove, uint32_t n) {
    if (boMove) a.setPosition(a.position() + n);
}

uint32_t word(const rt::ByteArray& a, int64_t p) {
    return static_cast<uint32_t>(a.getInt(p)) | static_cast<uint32_t>(a.getInt(p + 1)) << 8 |
           static_cast<uint32_t>(a.getInt(p + 2)) << 16 |
           static_cast<uint32_t>(a.getInt(p + 3)) << 24;
}

// The 16 bytes that 32 hexadecimal digits stand for, each pair read by the lenient hex rule.
std::vector<uint8_t> digestBytes(const std::string& hex) {
    std::vector<uint8_t> out(16);
    for (size_t i = 0; i < 16; ++i)
        out[i] = static_cast<uint8_t>(
            rt::toInt32(rt::parseIntHex(std::string_view(hex).substr(2 * i, 2))));
    return out;
}

std::string clockText(const rt::Date& d) {
    return sprintf("%.2d:%.2d:%.2d", d.hours(), d.minutes(), d.seconds());
}

std::string dateTimeText(const rt::Date& d) {
    return sprintf("%.4d-%.2d-%.2d %.2d:%.2d:%.2d", d.fullYear(), d.month() + 1, d.date(),
                   d.hours(), d.minutes(), d.seconds());
}

}  // namespace

int32_t BaseFunctions::ReadShort(rt::ByteArray& d, bool boMove) {
    const int64_t p = d.position();
    const int32_t v = d.getInt(p) | d.getInt(p + 1) << 8;
    advance(d, boMove, 2);
    return v;
}

int32_t BaseFunctions::ReadInt(rt::ByteArray& d, bool boMove) {
    const auto v = static_cast<int32_t>(word(d, d.position()));
    advance(d, boMove, 4);
    return v;
}

double BaseFunctions::ReadInt64(rt::ByteArray& d, bool boMove) {
    // Taken as the exact two's-complement integer, rounded once to a double: summing the bytes
    // as doubles would round FF FF FF FF FF FF FF FF up to 2^64 and give 0 instead of -1.
    const int64_t p = d.position();
    double result;
    if (p + 8 > static_cast<int64_t>(d.size())) {
        result = std::nan("");
    } else {
        uint64_t u = 0;
        for (int i = 7; i >= 0; --i) u = u << 8 | static_cast<uint64_t>(d.getInt(p + i));
        result = static_cast<double>(static_cast<int64_t>(u));
    }
    advance(d, boMove, 8);
    return result;
}

std::string BaseFunctions::ReadInt64Str(const uint8_t* bytes, size_t n) {
    // Eight numbers of at most three digits and the seven separators.
    char text[31];
    size_t len = 0;
    for (size_t i = 0; i < 8; ++i) {
        if (i) text[len++] = '_';
        const int v = i < n ? bytes[i] : 0;
        if (v >= 100) text[len++] = static_cast<char>('0' + v / 100);
        if (v >= 10) text[len++] = static_cast<char>('0' + v / 10 % 10);
        text[len++] = static_cast<char>('0' + v % 10);
    }
    return std::string(text, len);
}

std::string BaseFunctions::ReadInt64Str(rt::ByteArray& d, bool boMove) {
    const int64_t p = d.position();
    uint8_t bytes[8];
    // A missing byte reads 0.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(d.getInt(p + i));
    advance(d, boMove, 8);
    return ReadInt64Str(bytes, 8);
}

std::string BaseFunctions::ReadInt64Str2(rt::ByteArray& d, bool boMove) {
    const int64_t p = d.position();
    std::string s = rt::toStringRadix(word(d, p), 16) + "_" + rt::toStringRadix(word(d, p + 4), 16);
    advance(d, boMove, 8);
    return s;
}

std::shared_ptr<rt::ByteArray> BaseFunctions::ReadStrToInt64(std::string_view str, bool) {
    const std::vector<std::string> parts = rt::split(str, "_");
    auto out = std::make_shared<rt::ByteArray>();
    for (int k = 7; k >= 0; --k) {
        const auto i = static_cast<size_t>(k);
        out->setNumber(k, i < parts.size() ? rt::stringToNumber(parts[i]) : 0.0);
    }
    out->setPosition(0);
    return out;
}

std::shared_ptr<rt::ByteArray> BaseFunctions::ReadStrInt642(std::string_view s) {
    const std::vector<std::string> parts = rt::split(s, "_");
    auto out = std::make_shared<rt::ByteArray>();
    if (parts.size() != 2) return out;
    WriteInt(*out, rt::toInt32(rt::parseIntHex(parts[0])));
    out->setPosition(4);
    WriteInt(*out, rt::toInt32(rt::parseIntHex(parts[1])));
    out->setPosition(0);
    return out;
}

std::shared_ptr<rt::ByteArray> BaseFunctions::IntToInt64(uint32_t num) {
    auto out = std::make_shared<rt::ByteArray>();
    for (int k = 0; k < 4; ++k) out->writeByte(static_cast<int32_t>((num >> (8 * k)) & 0xFF));
    for (int k = 0; k < 4; ++k) out->writeByte(0);
    out->setPosition(0);
    return out;
}

uint32_t BaseFunctions::Int64toLoDword(rt::ByteArray& n) {
    n.setByteOrder(rt::ByteOrder::LittleEndian);
    n.setPosition(0);
    return n.readUnsignedInt();
}

uint32_t BaseFunctions::Int64toHiDword(rt::ByteArray& n) {
    n.setByteOrder(rt::ByteOrder::LittleEndian);
    n.setPosition(4);
    return n.readUnsignedInt();
}

uint32_t BaseFunctions::NumbertoLoDword(double n) {
    return static_cast<uint32_t>(std::bit_cast<uint64_t>(n));
}

uint32_t BaseFunctions::NumbertoHiDword(double n) {
    return static_cast<uint32_t>(std::bit_cast<uint64_t>(n) >> 32);
}

std::string BaseFunctions::inttoip(const rt::ByteArray& nIp) {
    if (nIp.size() < 4) rt::throwUndefinedTerm();
    std::string s;
    for (int i = 0; i < 4; ++i) {
        if (i) s += '.';
        s += rt::numberToString(nIp.getInt(i));
    }
    return s;
}

int32_t BaseFunctions::StrtoInt(std::string_view s) {
    const int32_t r = rt::parseIntLenient(s);
    if (rt::numberToString(r) == s) return r;
    std::string digits;
    for (size_t pos = 0; pos < s.size();) {
        const char32_t cp = rt::decodeUtf8(s, pos);
        if (cp >= U'0' && cp <= U'9')
            digits += static_cast<char>(cp);
        else if (cp >= 0xFF10 && cp <= 0xFF19)
            digits += static_cast<char>('0' + (cp - 0xFF10));
    }
    return rt::parseIntLenient(digits);
}

std::string BaseFunctions::ExtInt(int32_t n, int32_t nLen) {
    std::string s = rt::numberToString(n);
    const auto want = static_cast<size_t>(std::clamp(nLen, 0, kMaxPad));
    if (s.size() < want) s.insert(0, want - s.size(), '0');
    return s;
}

void BaseFunctions::drawrect(native::Graphics& graphics, int32_t nstartx, int32_t nstarty,
                             int32_t nwidth, int32_t nheight, int32_t ncolor) {
    // In doubles: the far corner of any int rectangle is exact there, and no sum overflows.
    const double x = nstartx, y = nstarty;
    const double r = x + nwidth, b = y + double(nheight);
    graphics.lineStyle(1, uint32_t(ncolor), 1);
    graphics.moveTo(x, y);
    graphics.lineTo(r, y);
    graphics.lineTo(r, b);
    graphics.lineTo(x, b);
    graphics.lineTo(x, y);
    graphics.lineStyle(std::nan(""), 0, 1);
    graphics.moveTo(0, 0);
}

int32_t BaseFunctions::CalcTitleDir(int32_t nStartX, int32_t nStartY, int32_t nTargetX,
                                    int32_t nTargetY) {
    const double dx = static_cast<double>(nTargetX) - nStartX;
    const double dy = static_cast<double>(nTargetY) - nStartY;
    const double dist = std::sqrt(dx * dx + dy * dy);
    double a = std::acos((static_cast<double>(nStartY) - nTargetY) / dist);
    if (std::isnan(a)) return 0;
    if (nTargetX < nStartX) a = -a;
    if (a > -PI18 && a <= PI18) return 0;
    if (a > PI18 && a <= PI38) return 1;
    if (a > PI38 && a <= PI58) return 2;
    if (a > PI58 && a <= PI78) return 3;
    if (a > PI78 || a <= -PI78) return 4;
    if (a > -PI78 && a <= -PI58) return 5;
    if (a > -PI58 && a <= -PI38) return 6;
    return 7;
}

std::string BaseFunctions::TransformXMLData(std::string_view data) {
    // Works on UTF-16 units, with `rest` kept as an offset into the text instead of a copy.
    const std::u16string text = rt::toUtf16(data);
    const auto len = static_cast<int64_t>(text.size());
    auto find = [&](char16_t ch, int64_t from) -> int64_t {
        const size_t at = text.find(ch, static_cast<size_t>(from));
        return at == std::u16string::npos ? -1 : static_cast<int64_t>(at) - from;
    };
    // rest.slice(c + 1, d) with rest starting at `off`.
    auto slice = [&](int64_t off, int64_t a, int64_t b) {
        const int64_t restLen = len - off;
        if (a < 0) a = std::max<int64_t>(restLen + a, 0);
        if (b < 0) b = std::max<int64_t>(restLen + b, 0);
        a = std::min(a, restLen);
        b = std::min(b, restLen);
        if (a >= b) return std::u16string();
        return text.substr(static_cast<size_t>(off + a), static_cast<size_t>(b - a));
    };

    int64_t off = 0;
    int64_t c = find(u'<', off);
    int64_t d = find(u'>', off);
    std::u16string tag = slice(off, c + 1, d);
    while (!tag.empty() && (tag[0] == u'?' || tag[0] == u'!')) {
        off += d + 1;
        c = find(u'<', off);
        d = find(u'>', off);
        tag = slice(off, c + 1, d);
        if (c == -1 || d == -1) break;
    }
    const std::u16string close = u"</" + tag + u">";
    const size_t m = text.find(close);
    const int64_t keep = (m == std::u16string::npos ? -1 : static_cast<int64_t>(m)) +
                         static_cast<int64_t>(close.size());
    return rt::fromUtf16(std::u16string_view(text).substr(
        0, static_cast<size_t>(std::clamp<int64_t>(keep, 0, len))));
}

rt::Value BaseFunctions::cloneObject(const rt::Value& o) {
    rt::Value v = rt::deepCopy(o);
    return v.isUndefined() ? rt::Value::null() : v;
}

std::string BaseFunctions::aliasFor(const std::type_info& type, const std::string& name) {
    if (rt::registeredAlias(type) == name) return "";
    if (rt::makeRegistered(name)) return name + ":/:" + name;
    return name;
}

rt::Value BaseFunctions::deepClone(const rt::Value& obj) {
    try {
        return rt::deepCopy(obj);
    } catch (const std::exception& e) {
        rt::trace("deepClone", e.what());
        return rt::Value::null();
    }
}

std::string BaseFunctions::secondtominutetime(int32_t nTime) {
    const uint32_t t = static_cast<uint32_t>(nTime);
    return t == 0 ? "" : TimeText::minutesClock(t);
}

std::string BaseFunctions::secondtofulltime(int32_t nTime) {
    const uint32_t t = static_cast<uint32_t>(nTime);
    return t == 0 ? "" : TimeText::clock(t);
}

std::string BaseFunctions::time_toString24hours(uint32_t ntime) {
    return clockText(rt::Date(rt::wallClockMs() + static_cast<double>(ntime) * 1000.0));
}

std::string BaseFunctions::futuretime_toString(uint32_t ntime) {
    return dateTimeText(rt::Date(static_cast<double>(ntime) * 1000.0));
}

std::string BaseFunctions::time_toString(uint32_t ntime) {
    return futuretime_toString(ntime);
}

std::string BaseFunctions::daytime_toString(uint32_t ntime) {
    const rt::Date d(static_cast<double>(ntime) * 1000.0);
    return sprintf("%.4d-%.2d-%.2d", d.fullYear(), d.month() + 1, d.date());
}

std::string BaseFunctions::gettimestr() {
    return dateTimeText(rt::Date(rt::wallClockMs()));
}

std::string BaseFunctions::gettimestr2() {
    const rt::Date d(rt::wallClockMs());
    return sprintf("%.4d%.2d%.2d%.2d%.2d%.2d", d.fullYear(), d.month() + 1, d.date(), d.hours(),
                   d.minutes(), d.seconds());
}

std::string BaseFunctions::stringtoutf8(std::string_view s) {
    const std::vector<uint8_t> b = rt::encodeText(s, rt::Charset::Cp936);
    return rt::decodeTextAll(b.data(), b.size(), rt::Charset::Utf8);
}

std::string BaseFunctions::stringtogb2312(std::string_view s) {
    return rt::toWellFormed(s);
}

std::string BaseFunctions::urlencodeGB2312(std::string_view str) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : str) {
        const auto b = static_cast<unsigned char>(ch);
        const bool keep = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                          (b >= '0' && b <= '9') || b == '@' || b == '*' || b == '_' || b == '+' ||
                          b == '-' || b == '.' || b == '/';
        if (keep) {
            out += ch;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

uint32_t BaseFunctions::passwordCrc32(std::string_view passwd) {
    rt::ByteArray bytes(passwd.data(), passwd.size());
    CRC32 crc;
    crc.update(bytes, {0, static_cast<int32_t>(bytes.length())});
    bytes.clear();
    return crc.getValue();
}

std::string BaseFunctions::passwordCypto(std::string_view szStr) {
    return MD5::hashBinary(rt::ByteArray(digestBytes(MD5::hash(szStr))));
}

std::shared_ptr<rt::ByteArray> BaseFunctions::passwdCypto(std::string_view passwd,
                                                          const rt::ByteArray& passkey) {
    const std::vector<uint8_t> d = digestBytes(MD5::hash(passwd));
    rt::ByteArray m(passkey.bytes());
    m.setPosition(m.length());
    m.writeRaw(d.data(), d.size());
    const std::vector<uint8_t> h2 = digestBytes(MD5::hashBinary(m));
    auto out = std::make_shared<rt::ByteArray>();
    out->writeRaw(h2.data(), h2.size());
    return out;
}

}  // namespace starling::utils
