// One item cell of a grid. Only what the server-described dialogs fill is here so far: the cell
// type (-999 by default) and the item description text it was given; drawing the item joins
// with the bag.
#pragma once

#include <string>

#include "component/K3Panel.h"

namespace ui::item {

class itembox : public component::K3Panel {
public:
    static constexpr int kDefaultType = -999;
    explicit itembox(int type = kDefaultType) : m_nType(type) {}

    // Fills the cell from an item description.
    void setNonpareilByXml(const std::string& xml) { m_strItemXml = xml; }
    const std::string& itemXml() const { return m_strItemXml; }
    int type() const { return m_nType; }

private:
    int m_nType;
    std::string m_strItemXml;
};

}  // namespace ui::item
