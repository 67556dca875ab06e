// Text encodings: converting UTF-8 text to and from the byte encodings the game names
// ("gb2312", "utf-8", ...), with the runtime's lenient rules:
//   - names are case-insensitive; "gb2312", "gbk" and "cp936" all mean CP936 (GBK), and an
//     unknown name means UTF-8 (logged once per name);
//   - a character the charset cannot hold is written as "?" (one "?" per code point);
//   - every undecodable unit becomes U+FFFD, and decoding never throws.
// CP936 goes through the C library's iconv, with conversion descriptors cached per thread;
// UTF-8, ISO-8859-1 and US-ASCII are mapped directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class Charset : uint8_t { Utf8, Cp936, Latin1, Ascii };

// The charset a name stands for. Unknown names give Utf8 and write one log line per name.
Charset charsetFromName(std::string_view name);
// The canonical name: "utf-8", "gb2312", "iso-8859-1" or "us-ascii".
std::string_view charsetName(Charset cs);

// UTF-8 text to bytes of the charset. Invalid UTF-8 in `utf8` counts as U+FFFD, which only
// UTF-8 can hold.
std::vector<uint8_t> encodeText(std::string_view utf8, Charset cs);
std::vector<uint8_t> encodeText(std::string_view utf8, std::string_view charset);

// Bytes of the charset to UTF-8 text, stopping at the first zero byte (fixed-width fields).
std::string decodeText(const uint8_t* p, size_t n, Charset cs);
std::string decodeText(const uint8_t* p, size_t n, std::string_view charset);
// The same, over all n bytes: zero bytes become U+0000 characters.
std::string decodeTextAll(const uint8_t* p, size_t n, Charset cs);
std::string decodeTextAll(const uint8_t* p, size_t n, std::string_view charset);

// The number of bytes encodeText would give.
size_t byteLength(std::string_view text, Charset cs);
size_t byteLength(std::string_view text, std::string_view charset);

// The encoding of the longest prefix of `text` that fits in maxBytes. A multi-byte character
// is never split: it is left out whole.
std::vector<uint8_t> encodeLimited(std::string_view text, Charset cs, size_t maxBytes);
std::vector<uint8_t> encodeLimited(std::string_view text, std::string_view charset, size_t maxBytes);

// Percent-encodes the bytes of `text` in the charset ("%D6%D0" for "中" in gb2312). The ASCII
// characters A–Z a–z 0–9 - _ . ! ~ * ' ( ) stay as they are, as encodeURIComponent keeps them.
std::string urlEncodeCharset(std::string_view text, std::string_view charset);

// Text from bytes with the byte-order-mark rules: UTF-8 by default with a leading EF BB BF
// skipped; FE FF selects UTF-16 big-endian and FF FE little-endian. All n bytes are decoded.
std::string decodeTextWithBOM(const uint8_t* p, size_t n);


namespace detail {
// Where the charset code writes its log lines. Writes the line to stderr until the logging
// module takes it over; tests install their own sink.
using CharsetLogSink = void (*)(std::string_view line);
void charsetLog(std::string_view line);
void setCharsetLogSink(CharsetLogSink sink);  // nullptr restores the stderr sink
}  // namespace detail

}  // namespace rt
