// Writes the client's comma-separated tables: a header line of column names, then one line per
// row, lines joined by "\r\n", cells by ",", in gb2312. The format has no quoting, so a cell may
// not hold "," or "\r\n"; a character gb2312 cannot hold is written as "?".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assetkit {

struct Table {
    std::vector<std::string> header;
    // A row may be shorter than the header (the client then has no value for the rest); an
    // empty row is an empty line, which the client skips.
    std::vector<std::vector<std::string>> rows;
    // Whether the text ends with "\r\n" after the last row.
    bool finalLineBreak = true;
};

class TableWriter {
public:
    // The table's text (UTF-8). A cell or name holding ",", "\r\n" or a zero character throws
    // rt::ArgumentError naming its line and column.
    static std::string toText(const Table& table);
    // The table's text in gb2312.
    static std::vector<uint8_t> encode(const Table& table);
    // A table from readable source text: UTF-8 (a leading byte-order mark skipped), lines ending
    // in "\n" or "\r\n", cells separated by ",", the first line the header. Blank lines in the
    // middle stay as empty rows.
    static Table fromSource(std::string_view utf8);
};

}  // namespace assetkit
