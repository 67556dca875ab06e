// One item cell of a grid: a panel holding one item's record. The server-described dialogs fill
// it with an item description text; the assist settings use cells of type -99 for the chosen
// potions, made from an item base id (a record with that base and its table row). Drawing the
// item joins with the bag.
#pragma once

#include <memory>
#include <string>

#include "StructDefines/stItem.h"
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

    // Shows a record of the item base id (its row of the item table when there is one); 0 shows
    // nothing.
    void setBaseItiemMsg(int id);
    // Shows an item record (a mail's attachment, another player's equipment); null shows nothing.
    void setitem(const std::shared_ptr<StructDefines::stItem>& item) { m_item = item; }
    // The record shown, or none.
    const std::shared_ptr<StructDefines::stItem>& getStitem() const { return m_item; }
    const std::shared_ptr<StructDefines::stItem>& getItem() const { return m_item; }
    // Shows nothing.
    void clearItem();
    // The base id and the count last asked for by setItemIdandCount.
    int m_nItemId = 0;
    int m_nCount = 0;
    void dispose() override;

    // ---- display cells (the demon ornament window's icons) ----
    // Least form until the item cell's drawing lands: the cell keeps what it was asked to show.
    // Shows item icon (a base id) with the count; qh, zl and bing are kept as given.
    void setItemIdandCount(int icon, int count, int qh = 0, int zl = 0, int bing = 0);
    // The count text shown under the icon ("3/2").
    void changeCount2(const std::string& text) { m_strCount = text; }
    const std::string& countText() const { return m_strCount; }
    // The display name of the item shown (empty without one).
    std::string showname() const;
    // false: touching the cell offers no item operations; no tip.
    bool isShowOpera = true;
    bool isShowTip = true;
    // ---- end of the display cells ----

private:
    int m_nType;
    std::string m_strItemXml;
    std::shared_ptr<StructDefines::stItem> m_item;
    std::string m_strCount;
};

}  // namespace ui::item
