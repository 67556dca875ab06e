// A drop-down list: a label showing the chosen item and, on a completed tap, a list box of all
// items opened on the top UI layer, below the label or above it when there is no room below
// (in stage units). Tapping an item shows it, sends the item's "triggered" on from the combo box
// and closes the list. selectIndex sends "triggered" on every accepted call; text and selectItem
// choose without an event.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Component.h"
#include "component/interfaces/ITextComponent.h"

namespace component {

class K3Label;
class K3ListBox;

class K3ComboBox : public K3Component, public interfaces::ITextComponent {
public:
    K3ComboBox();

    void setView(std::vector<std::string> items);
    const std::vector<std::string>& items() const { return m_items; }
    // -1 clears; an index outside the items or of an empty item changes nothing and sends
    // nothing; otherwise shows the item. Both accepted cases send "triggered".
    void setSelectIndex(int value);
    int selectIndex() const { return _index; }
    // An item chooses it, "" clears, anything else changes nothing; no event.
    void selectItem(const std::string& value);

    uint32_t fontsize() const override;
    void setFontsize(uint32_t value) override;
    std::string fontName() const override;
    void setFontName(std::string_view value) override;
    uint32_t textColor() const override;
    void setTextColor(uint32_t value) override;
    std::string text() const override;
    // The item's position becomes the index (-1 when absent, the label then empty); no event.
    void setText(std::string_view value) override;

    void setWidth(double v) override;
    void setHeight(double v) override;
    void dispose() override;

    const std::shared_ptr<K3ListBox>& listBox() const { return m_listbox; }
    const std::shared_ptr<K3Label>& label() const { return m_label; }
    bool isOpen() const;

    void clone(const std::shared_ptr<K3Component>& tpl) override;
    std::shared_ptr<K3Component> newInstance() const override { return std::make_shared<K3ComboBox>(); }

protected:
    void onTouch(rt::Event& event) override;
    bool isOwnPart(const K3Component& child) const override;

private:
    void refresh();
    void onItemTouch(rt::Event& event);
    void open();

    int _index = -1;
    std::shared_ptr<K3ListBox> m_listbox;
    std::shared_ptr<K3Label> m_label;
    std::vector<std::string> m_items;
};

}  // namespace component
