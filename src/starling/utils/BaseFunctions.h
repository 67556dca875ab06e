// The client's static helpers: little-endian byte readers and writers, the three forms of a
// 64-bit id, number and text conversions, the eight-way direction between two points, the cut of
// an XML text after its first element, deep copies of values, time texts, text encodings and the
// password digests of the login.
//
// A 64-bit id is held as its 8 little-endian bytes, as the eight-byte decimal text ("1_0_0_0_2_0_
// 0_0", the bytes in decimal joined by "_") or as the two-word hexadecimal text ("1_2", the low
// and the high 32-bit word, unsigned, lower-case, joined by "_").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "rt/Array.h"
#include "rt/ByteArray.h"
#include "rt/DeepCopy.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "rt/Value.h"
#include "starling/geom/Point.h"
#include "starling/geom/Rectangle.h"
#include "starling/native/Graphics.h"

namespace starling::utils {

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// The byte sink behind a reference or a shared pointer (null throws the null-reference error).
template <class S>
decltype(auto) sinkOf(S& s) {
    if constexpr (IsSharedPtr<std::remove_cv_t<S>>::value)
        return rt::deref(s);
    else
        return (s);
}
}  // namespace detail

class BaseFunctions {
public:
    BaseFunctions() = default;

    // Scratch values that callers may overwrite.
    static geom::Rectangle sharerect;
    static geom::Point sharepoint;
    static constexpr double PI18 = 0.39269908169872414;
    static constexpr double PI38 = 1.1780972450961724;
    static constexpr double PI58 = 1.9634954084936207;
    static constexpr double PI78 = 2.748893571891069;

    // ---- writers: one writeByte per byte, lowest byte first (a byte array or a socket) ----
    template <class Sink>
    static void WriteByte(Sink&& outdata, int32_t value) {
        detail::sinkOf(outdata).writeByte(value & 0xFF);
    }
    template <class Sink>
    static void WriteWord(Sink&& outdata, int32_t value) {
        auto& out = detail::sinkOf(outdata);
        out.writeByte(value & 0xFF);
        out.writeByte((value >> 8) & 0xFF);
    }
    template <class Sink>
    static void WriteInt(Sink&& outdata, int32_t value) {
        auto& out = detail::sinkOf(outdata);
        out.writeByte(value & 0xFF);
        out.writeByte((value >> 8) & 0xFF);
        out.writeByte((value >> 16) & 0xFF);
        out.writeByte((value >> 24) & 0xFF);
    }

    // ---- readers: the bytes at the position, by index, so missing bytes read as 0 (or make
    // ReadInt64 NaN); the position moves only with boMove ----
    static int32_t ReadShort(rt::ByteArray& inputdata, bool boMove = false);
    static int32_t ReadInt(rt::ByteArray& inputdata, bool boMove = false);
    // The 8 bytes as a signed two's-complement amount (approximate above 2^53).
    static double ReadInt64(rt::ByteArray& inputdata, bool boMove = false);
    static std::string ReadInt64Str(rt::ByteArray& inputdata, bool boMove = false);
    // The same text of n bytes (a byte past n reads 0).
    static std::string ReadInt64Str(const uint8_t* bytes, size_t n);
    static std::string ReadInt64Str2(rt::ByteArray& inputdata, bool boMove = false);
    static int32_t ReadShort(const std::shared_ptr<rt::ByteArray>& d, bool boMove = false) {
        return ReadShort(rt::deref(d), boMove);
    }
    static int32_t ReadInt(const std::shared_ptr<rt::ByteArray>& d, bool boMove = false) {
        return ReadInt(rt::deref(d), boMove);
    }
    static double ReadInt64(const std::shared_ptr<rt::ByteArray>& d, bool boMove = false) {
        return ReadInt64(rt::deref(d), boMove);
    }
    static std::string ReadInt64Str(const std::shared_ptr<rt::ByteArray>& d, bool boMove = false) {
        return ReadInt64Str(rt::deref(d), boMove);
    }
    static std::string ReadInt64Str2(const std::shared_ptr<rt::ByteArray>& d, bool boMove = false) {
        return ReadInt64Str2(rt::deref(d), boMove);
    }

    // ---- builders and converters ----
    // The 8 bytes of an eight-byte decimal text (missing or non-numeric parts give 0, each
    // part keeps its low 8 bits). boMove is not used.
    static std::shared_ptr<rt::ByteArray> ReadStrToInt64(std::string_view str, bool boMove = false);
    // The 8 bytes of a two-word hexadecimal text; anything but two parts gives an empty array.
    static std::shared_ptr<rt::ByteArray> ReadStrInt642(std::string_view s);
    static std::shared_ptr<rt::ByteArray> IntToInt64(uint32_t num);
    // Set the array little-endian and read one unsigned word at offset 0 (low) or 4 (high).
    static uint32_t Int64toLoDword(rt::ByteArray& n);
    static uint32_t Int64toHiDword(rt::ByteArray& n);
    static uint32_t Int64toLoDword(const std::shared_ptr<rt::ByteArray>& n) {
        return Int64toLoDword(rt::deref(n));
    }
    static uint32_t Int64toHiDword(const std::shared_ptr<rt::ByteArray>& n) {
        return Int64toHiDword(rt::deref(n));
    }
    // The low or the high 32 bits of the number's IEEE-754 binary64 encoding.
    static uint32_t NumbertoLoDword(double n);
    static uint32_t NumbertoHiDword(double n);
    // "10.20.30.40" from the first four bytes; a shorter array throws TypeError 1010.
    static std::string inttoip(const rt::ByteArray& nIp);
    static std::string inttoip(const std::shared_ptr<rt::ByteArray>& nIp) {
        return inttoip(rt::deref(nIp));
    }
    // A number the player typed: ASCII and full-width digits, everything else dropped.
    static int32_t StrtoInt(std::string_view s);
    // The decimal text of n with "0" in front up to nLen characters (at most 4096).
    static std::string ExtInt(int32_t n, int32_t nLen);
    // The direction 0 to 7 (0 towards smaller y, clockwise on screen) from start to target.
    static int32_t CalcTitleDir(int32_t nStartX, int32_t nStartY, int32_t nTargetX,
                                int32_t nTargetY);
    // The text up to and including the closing tag of its first element.
    static std::string TransformXMLData(std::string_view data);
    // The outline of the rectangle in one-pixel lines of ncolor (opaque); afterwards the line
    // style is none and the pen is at (0, 0).
    static void drawrect(native::Graphics& graphics, int32_t nstartx, int32_t nstarty,
                         int32_t nwidth, int32_t nheight, int32_t ncolor);

    // ---- deep copies ----
    // A deep copy in which typed objects come back as plain objects (no value gives null).
    static rt::Value cloneObject(const rt::Value& o);
    // Registers the class of obj under its qualified name, or under name + ":/:" + name when
    // another class already holds the name; nothing when the class already holds it.
    template <class T>
    requires std::is_base_of_v<rt::Object, T>
    static void registerClass(const T& obj) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_base_of_v<rt::Array, T> &&
                      !std::is_base_of_v<rt::DynamicObject, T> &&
                      !std::is_base_of_v<rt::ByteArray, T>) {
            if (typeid(obj) != typeid(T)) return;  // only the exact class can be made anew
            const std::string alias = aliasFor(typeid(T), obj.className());
            if (!alias.empty()) rt::registerClass<T>(alias);
        }
    }
    // A deep copy in which obj keeps its class; any error gives null (and a trace line).
    template <class T>
    requires std::is_base_of_v<rt::Object, T>
    static rt::Value deepClone(const std::shared_ptr<T>& obj) {
        try {
            if (obj) registerClass(*obj);
            return rt::deepCopy(rt::Value(obj));
        } catch (const std::exception& e) {
            rt::trace("deepClone", e.what());
            return rt::Value::null();
        }
    }
    static rt::Value deepClone(const rt::Value& obj);

    // ---- time texts (local time of the installed clock) ----
    // "mm:ss" and "hh:mm:ss" of a duration in seconds (taken as unsigned); "" for 0.
    static std::string secondtominutetime(int32_t nTime);
    static std::string secondtofulltime(int32_t nTime);
    // The local clock time ntime seconds from now, "hh:mm:ss".
    static std::string time_toString24hours(uint32_t ntime);
    // The local date and time of a time stamp in seconds, "YYYY-MM-DD hh:mm:ss".
    static std::string futuretime_toString(uint32_t ntime);
    static std::string time_toString(uint32_t ntime);
    // The local date of a time stamp, "YYYY-MM-DD".
    static std::string daytime_toString(uint32_t ntime);
    // Now, as "YYYY-MM-DD hh:mm:ss" and as "YYYYMMDDhhmmss".
    static std::string gettimestr();
    static std::string gettimestr2();

    // ---- encodings ----
    // The text's GBK bytes read as UTF-8 (undoes UTF-8 that was read as GBK).
    static std::string stringtoutf8(std::string_view s);
    // The text itself (read through UTF-8, so ill-formed bytes are repaired).
    static std::string stringtogb2312(std::string_view s);
    // The UTF-8 bytes percent-encoded; letters, digits and @*_+-./ stay as they are.
    static std::string urlencodeGB2312(std::string_view str);

    // ---- password digests of the login ----
    // The CRC-32 of the password's UTF-8 bytes.
    static uint32_t passwordCrc32(std::string_view passwd);
    // The hexadecimal MD5 of the 16-byte MD5 of the text.
    static std::string passwordCypto(std::string_view szStr);
    // The 16-byte MD5 of the key's bytes (all of them, whatever its position) followed by the
    // 16-byte MD5 of the password; length and position 16.
    static std::shared_ptr<rt::ByteArray> passwdCypto(std::string_view passwd,
                                                      const rt::ByteArray& passkey);
    static std::shared_ptr<rt::ByteArray> passwdCypto(
        std::string_view passwd, const std::shared_ptr<rt::ByteArray>& passkey) {
        return passwdCypto(passwd, rt::deref(passkey));
    }

private:
    // The alias to register a class under, or "" when it already holds name.
    static std::string aliasFor(const std::type_info& type, const std::string& name);
};

}  // namespace starling::utils
