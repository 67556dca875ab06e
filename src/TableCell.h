// How the game tables read one cell of a table row. Cells are texts; a column the line did not
// reach has no value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rt/Forward.h"

class TableCell {
public:
    TableCell() = delete;

    // The cell's text, or none when the cell has no value.
    static std::optional<std::string> textOf(const rt::DynamicObject& row, std::string_view col);
    // The cell's text, or "" when it has no value.
    static std::string textOr(const rt::DynamicObject& row, std::string_view col);
    // The cell read as a number and truncated toward zero to 32 bits; 0 when it is empty, has
    // no value or is not a number.
    static int32_t intOf(const rt::DynamicObject& row, std::string_view col);
    static int32_t intOf(const rt::Value& cell);
    // Whether the cell read as a number equals 1.
    static bool isOne(const rt::DynamicObject& row, std::string_view col);
    // The cell as an exact 32-bit integer when, read as a number, it is one (the cells that a
    // numeric comparison with an integer can match); none otherwise.
    static std::optional<int32_t> exactInt(const rt::Value& cell);
    // The leading decimal integer of a text (an optional sign, then digits); 0 without digits.
    static int32_t leadingInt(std::string_view text);
};
