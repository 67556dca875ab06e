// What the sea realm's rows share: the set-up of a row label and a column of a sea-realm table row.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "component/K3Label.h"
#include "rt/Value.h"
#include "starling/utils/K3Filter.h"

namespace ui::seafantasy {

// Left aligned, sized to its text across, with the name filter.
inline void setUpRowLabel(const std::shared_ptr<component::K3Label>& label) {
    if (!label) return;
    label->setHAlign("left");
    label->setAutoSize("horizontal");
    label->setNativeFilter({starling::utils::K3Filter::nameNativeFilter()});
}

// A column of the row as text; "" without a row or without the column.
inline std::string column(const rt::Value& row, std::string_view name) {
    if (!row.isObject()) return "";
    const rt::Value v = row.get(name);
    return v.isNullish() ? "" : v.toString();
}

}  // namespace ui::seafantasy
