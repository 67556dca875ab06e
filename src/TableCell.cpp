#include "TableCell.h"

#include <cmath>

#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/Value.h"

std::optional<std::string> TableCell::textOf(const rt::DynamicObject& row, std::string_view col) {
    rt::Value v = row.get(col);
    if (v.isNullish()) return std::nullopt;
    if (v.isString()) return v.asString();
    return v.toString();
}

std::string TableCell::textOr(const rt::DynamicObject& row, std::string_view col) {
    return textOf(row, col).value_or(std::string());
}

int32_t TableCell::intOf(const rt::Value& cell) {
    if (cell.isNullish()) return 0;
    return rt::toInt32(cell.toNumber());
}

int32_t TableCell::intOf(const rt::DynamicObject& row, std::string_view col) {
    return intOf(row.get(col));
}

bool TableCell::isOne(const rt::DynamicObject& row, std::string_view col) {
    const rt::Value v = row.get(col);
    return !v.isNullish() && v.toNumber() == 1.0;
}

std::optional<int32_t> TableCell::exactInt(const rt::Value& cell) {
    if (!cell.isString() && !cell.isNumeric() && !cell.isBoolean()) return std::nullopt;
    const double d = cell.toNumber();
    if (!std::isfinite(d) || d < -2147483648.0 || d > 2147483647.0) return std::nullopt;
    if (std::trunc(d) != d) return std::nullopt;
    return static_cast<int32_t>(d);
}

int32_t TableCell::leadingInt(std::string_view text) {
    return rt::parseIntLenient(text, 10);
}
