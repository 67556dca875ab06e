/*
 * Splits comma-separated text into a header and rows, which callers read by looking up a column's
 * index once and then asking for cells. The first line that is not blank is the header.
 */
#include "devserver/TableSource.h"

#include <algorithm>
#include <stdexcept>

#include "devserver/ScriptService.h"

namespace devserver {

TableSource::TableSource(std::string_view csv, std::string name) : name_(std::move(name)) {
    bool first = true;
    for (std::string line : splitFields(csv, '\n')) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines are dropped, so a row index counts data rows and need not match the line in
        // the file.
        if (line.empty()) continue;
        if (first) {
            header_ = splitFields(line, ',');
            first = false;
        } else {
            rows_.push_back(splitFields(line, ','));
        }
    }
    if (first) throw std::invalid_argument(name_ + ": no header");
}

std::size_t TableSource::column(std::string_view name) const {
    const auto it = std::find(header_.begin(), header_.end(), name);
    if (it == header_.end()) throw std::invalid_argument(name_ + ": no column " + std::string(name));
    return static_cast<std::size_t>(it - header_.begin());
}

// A short row or an index out of range reads as empty text, which parseGateTable then rejects as
// no number. The static string keeps the returned reference valid.
const std::string& TableSource::cell(std::size_t row, std::size_t column) const {
    static const std::string none;
    if (row >= rows_.size() || column >= rows_[row].size()) return none;
    return rows_[row][column];
}

}  // namespace devserver
