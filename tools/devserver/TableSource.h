// A game table's readable source (assets/tables/*.csv), as the test server reads it for itself:
// a header line of column names, then one row a line, cells separated by commas (no quoting;
// a "\r" before the line's end is dropped, blank lines are skipped).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class TableSource {
public:
    // Throws std::invalid_argument naming the table when it has no header line.
    TableSource(std::string_view csv, std::string name);

    // The position of a column; throws std::invalid_argument naming the table and the column
    // when the header has none of that name.
    std::size_t column(std::string_view name) const;
    std::size_t rows() const { return rows_.size(); }
    // The cell of a row (from 0, after the header) and column; "" where the row is shorter.
    const std::string& cell(std::size_t row, std::size_t column) const;

private:
    std::string name_;
    std::vector<std::string> header_;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace devserver
