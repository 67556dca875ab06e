/*
 * Splits readable source text into a Table and joins a Table back into the client's format.
 * Reading cannot yield a cell with a comma, since it splits there, but tables built in code can,
 * so toText checks each cell before anything is encoded.
 */
#include "assetkit/TableWriter.h"

#include "rt/Charset.h"
#include "rt/Error.h"

namespace assetkit {

namespace {

// Takes the line counted from 1 but the column from 0, and adds one for the message. Only the pair
// "\r\n" is refused as a line break; a lone "\r" or "\n" passes.
void checkCell(std::string_view cell, size_t line, size_t column) {
    const char* problem = nullptr;
    if (cell.find(',') != std::string_view::npos)
        problem = "a comma";
    else if (cell.find("\r\n") != std::string_view::npos)
        problem = "a line break";
    else if (cell.find('\0') != std::string_view::npos)
        problem = "a zero character";
    if (!problem) return;
    std::string text = "table line " + std::to_string(line) + ", column " +
                       std::to_string(column + 1) + " holds " + problem +
                       ", which the table format cannot carry";
    throw rt::ArgumentError(text);
}

void appendLine(std::string& out, const std::vector<std::string>& cells, size_t line) {
    for (size_t j = 0; j < cells.size(); ++j) {
        checkCell(cells[j], line, j);
        if (j) out += ',';
        out += cells[j];
    }
}

// Gives at least one cell, and keeps empty ones: "a,,b" is three cells and "a," is two.
std::vector<std::string> splitCells(std::string_view line) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
        size_t at = line.find(',', start);
        cells.emplace_back(line.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) return cells;
        start = at + 1;
    }
}

}  // namespace

std::string TableWriter::toText(const Table& table) {
    std::string out;
    appendLine(out, table.header, 1);
    for (size_t i = 0; i < table.rows.size(); ++i) {
        out += "\r\n";
        appendLine(out, table.rows[i], i + 2);
    }
    if (table.finalLineBreak) out += "\r\n";
    return out;
}

std::vector<uint8_t> TableWriter::encode(const Table& table) {
    return rt::encodeText(toText(table), rt::Charset::Cp936);
}

Table TableWriter::fromSource(std::string_view utf8) {
    if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);
    Table table;
    std::vector<std::string_view> lines;
    size_t start = 0;
    // A line break at the very end opens no further line: "a\nb\n" gives two lines.
    while (start < utf8.size()) {
        size_t end = utf8.find('\n', start);
        std::string_view line =
            utf8.substr(start, end == std::string_view::npos ? end : end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (lines.empty()) return table;
    table.header = splitCells(lines[0]);
    for (size_t i = 1; i < lines.size(); ++i) {
        // splitCells would give one empty cell here; a row without cells marks a blank line.
        if (lines[i].empty())
            table.rows.emplace_back();
        else
            table.rows.push_back(splitCells(lines[i]));
    }
    return table;
}

}  // namespace assetkit
