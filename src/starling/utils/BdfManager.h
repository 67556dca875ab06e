// The client's data files: the BDF container, comma-separated table text and the global text
// table.
//
// A BDF data file is one plain byte n (the length of the member's file extension), then the
// extension (".csv", ".xml" or ".txt") and the member's bytes, every byte after the first stored
// through the substitution table NumArr: a plain byte v is written as NumArr[v]. A file that is not
// in this container is used unchanged.
//
// Table text is split into lines at "\r\n" and into cells at ","; the first line names the
// columns. There is no quoting, no escaping and no trimming.
//
// The global text table is a list of records "@node type=<section> id=<number> str=<text>", looked
// up by (section, number); the first record of a pair wins.
//
// Static members only; all of it runs on the main thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/DynamicObject.h"

namespace starling::utils {

class BdfManager {
public:
    // One row of a table: column name to the cell's text, exactly as in the file. A column the
    // line does not reach has no member.
    using Row = std::shared_ptr<rt::DynamicObject>;
    using Rows = std::vector<Row>;

    // One record of the global text table.
    struct bdfstruct {
        bdfstruct(std::string type, int32_t id, std::string str)
            : type(std::move(type)), id(id), str(std::move(str)) {}
        std::string type;  // the section name ("system", "loadingLogo", ...)
        int32_t id;        // the text's number within its section
        std::string str;   // the text
    };

    // The byte substitution of the container: a permutation of 0..255, so that decoding is one to
    // one. Whatever writes data files stores the plain byte v as NumArr[v].
    static constexpr std::array<uint8_t, 256> NumArr = {
        56,  182, 98,  238, 196, 190, 221, 108, 104, 0,   7,   58,  243, 208, 69,  139,
        201, 197, 225, 234, 117, 103, 141, 8,   52,  255, 168, 129, 235, 49,  15,  171,
        148, 9,   216, 22,  88,  191, 125, 215, 200, 90,  137, 21,  23,  33,  112, 193,
        136, 66,  20,  173, 205, 172, 121, 62,  133, 60,  195, 150, 145, 53,  224, 77,
        184, 249, 75,  4,   153, 100, 175, 17,  143, 151, 27,  237, 79,  124, 188, 146,
        132, 65,  217, 233, 24,  220, 127, 48,  46,  101, 113, 31,  240, 34,  99,  230,
        177, 40,  245, 84,  110, 14,  61,  218, 140, 87,  102, 247, 222, 219, 32,  128,
        96,  174, 36,  12,  35,  131, 57,  152, 16,  239, 162, 120, 39,  161, 68,  194,
        232, 226, 13,  95,  149, 107, 92,  179, 45,  6,   186, 156, 209, 169, 91,  251,
        167, 212, 236, 82,  170, 10,  30,  122, 198, 138, 155, 130, 185, 244, 203, 180,
        164, 134, 85,  160, 44,  97,  71,  248, 43,  83,  47,  42,  187, 210, 147, 28,
        178, 199, 213, 154, 250, 59,  105, 55,  81,  51,  135, 176, 158, 1,   74,  181,
        29,  72,  253, 89,  2,   231, 166, 11,  114, 144, 157, 207, 18,  94,  192, 229,
        64,  76,  54,  63,  211, 189, 142, 204, 3,   19,  252, 254, 116, 159, 93,  163,
        41,  26,  80,  223, 78,  126, 242, 206, 119, 214, 115, 202, 228, 241, 246, 227,
        118, 5,   123, 70,  50,  106, 109, 25,  183, 37,  67,  111, 38,  86,  73,  165,
    };

    BdfManager(const BdfManager&) = delete;
    BdfManager& operator=(const BdfManager&) = delete;

    // ---- the container ----

    // Whether `bytes` holds a BDF data file: the first byte is 1 to 5 and the bytes after it
    // decode (through the inverse substitution, as gb2312) to exactly that many characters that
    // read ".csv", ".xml" or ".txt" in any case. Never changes the content; on false the read
    // position is set to 0, on true it is left. Null throws TypeError 1009.
    static bool isBDF(const std::shared_ptr<rt::ByteArray>& bytes);
    // For a BDF file: a new array holding the decoded member with position 0, and `bytes` is
    // emptied. Anything else: `bytes` itself with position 0. Null (or any failure inside)
    // answers null.
    static std::shared_ptr<rt::ByteArray> decodeBDF(const std::shared_ptr<rt::ByteArray>& bytes);

    // ---- table text ----

    // The whole array as text in `charSet`, split into rows. The read starts at the current
    // position and asks for the full length, so a position other than 0 throws EOFError 2030.
    // Null throws TypeError 1009.
    static Rows ReadByteToObjectArr(const std::shared_ptr<rt::ByteArray>& byte,
                                    std::string_view charSet = "gb2312");
    // The same split over text that is already decoded.
    static Rows ReadStringToObjectArr(std::string_view s);
    // The whole array as text in `charSet` (the same read as ReadByteToObjectArr).
    static std::string ReadByteToString(const std::shared_ptr<rt::ByteArray>& byte,
                                        std::string_view charSet = "gb2312");
    // The rows of the byte asset `name` of the asset manager, which then removes and empties the
    // asset: a table can be read by name once. No such asset gives no rows.
    static Rows ReadByteToObjectArrByName(std::string_view name,
                                          std::string_view charSet = "gb2312");

    // ---- the global text table ----

    // Reads the global text table from the byte asset `url` (decoding the container if the
    // asset manager has not), appends its records, then has the asset removed. A missing asset
    // throws TypeError 1009 and changes nothing; a record without "type=", "id=" or "str="
    // throws TypeError 1010 when it is reached, keeping the records before it and the asset.
    static void setGlobalString(std::string_view url);
    // The text of the first record of section `type` (exact, case-sensitive) and number `id`, in
    // load order; none when there is none.
    static std::optional<std::string> getGlobalString(std::string_view type, int32_t id);
    // The same text, or `fallback` when there is none.
    static std::string globalText(std::string_view type, int32_t id,
                                  std::string_view fallback = "");

    // Every record read so far, in load order.
    static const std::vector<bdfstruct>& globalRecords();
    // Forgets every record. The game never does; tools and the fuzzer that install many tables
    // in one process do.
    static void resetGlobalString();

private:
    struct GlobalIndex;

    // Builds the inverse substitution table NumDic from NumArr.
    BdfManager();
    static void ensureNumDic();
    static void appendGlobalRecords(std::string_view text);
    static const std::string* findGlobalString(std::string_view type, int32_t id);
    static GlobalIndex& globalIndex();

    // The records of the global text table in load order; only appended to.
    static std::vector<bdfstruct> bdfarr;
    // The inverse of NumArr: stored byte to plain byte. Absent until first needed.
    static std::optional<std::array<uint8_t, 256>> NumDic;
};

}  // namespace starling::utils
