// A scrolling list of rows in a touch sheet. Rows are made from a row class (K3Panel unless
// told) with a template object, recycled through a pool, found by position or by a text key,
// laid out end to end (one after the other along the style's axis) at the first stage timer turn
// 100 ms after the last change, and only the rows that overlap the visible window are on the
// display. The list keeps at most maxComCount + 1 rows, dropping (and disposing) its oldest.
//
// A row the list disposes loses its keys; a row only dropped from the bookkeeping (Removecom,
// removeComAt, removeContentsChild) keeps them and stays where it is on the display.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "component/K3TouchSheet.h"
#include "starling/display/Quad.h"

namespace component {

class K3Panel;

class K3ListBox : public K3TouchSheet {
public:
    using RowPtr = std::shared_ptr<K3Component>;

    // The class rows are made from: a maker given the template object (null without one), and a
    // test whether a row is of the class (rows of the class go to the pool on Clear(false)).
    struct RowClass {
        std::function<RowPtr(const RowPtr& tpl)> make;
        std::function<bool(const K3Component&)> isInstance;
    };
    // A class made with the template object as its one argument when it takes one; otherwise
    // with no argument and then clone(template).
    template <class T>
    static RowClass rowClass() {
        RowClass c;
        c.make = [](const RowPtr& tpl) -> RowPtr {
            if constexpr (std::is_constructible_v<T, RowPtr>) {
                if (tpl) return std::make_shared<T>(tpl);
            }
            auto row = std::make_shared<T>();
            if (tpl) row->clone(tpl);
            return row;
        };
        c.isInstance = [](const K3Component& k) { return dynamic_cast<const T*>(&k) != nullptr; };
        return c;
    }

    K3ListBox();

    void setMaxComCount(int nCount = 60) { m_nmaxComCount = nCount; }
    bool selectRectEffect() const { return m_selectRect != nullptr; }
    void setSelectRectEffect(bool value);
    const std::shared_ptr<K3Panel>& selectRectPanel() const { return m_selectRect; }
    void setTemplateClass(RowClass templateclass, RowPtr templateObject);
    template <class T>
    void setTemplateClass(RowPtr templateObject) {
        setTemplateClass(rowClass<T>(), std::move(templateObject));
    }
    int comCount() const { return int(m_allchild.size()); }
    const std::vector<RowPtr>& getAllChild() const { return m_allchild; }
    uint32_t refreshTime() const { return _refreshTime; }
    void setRefreshTime(uint32_t value);

    // Key: none (std::nullopt) stores no key.
    RowPtr Addcom(const std::optional<std::string>& key = std::nullopt);
    RowPtr Addcom2(const RowPtr& k3comp, int idx = -1, const std::optional<std::string>& key = std::nullopt);
    RowPtr getComponentByKey(const std::string& key) const;
    void ScrollToEnd();
    void Removecom(const RowPtr& comp);
    RowPtr getcom(int value) const;
    void removeComAt(int value);
    void refresh();
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double value) { m_rowHeight = value; }
    double rowWidth() const { return m_rowWidth; }
    void setRowWidth(double value) { m_rowWidth = value; }
    void refreshview();
    int poolSize() const { return int(m_ChildPool.size()); }
    // The backing that spans the rows.
    const std::shared_ptr<starling::display::Sprite>& backing() const { return m_bgSprite; }

    int getContentNumChild() const override { return comCount(); }
    DisplayObjectPtr removeContentsChildAt(int index, bool dispose = false) override;
    DisplayObjectPtr removeContentsChild(const DisplayObjectPtr& child, bool dispose = false) override;
    void setchildnumberHeight(int count) override;
    void Clear(bool dispose = false) override;
    void setCross(bool b) override { K3TouchSheet::setCross(b); }
    // Rows enter only through Addcom and Addcom2: anything else is ignored.
    Ptr addChildAt(const Ptr& child, int index) override;
    void dispose() override;

    std::shared_ptr<K3Component> newInstance() const override { return std::make_shared<K3ListBox>(); }

protected:
    void onEnterFrame(rt::Event& e) override;
    void onTouch(rt::Event& event) override;

private:
    void onRefreshTimer();
    void onComResize(rt::Event& e);
    void RemoveAllCom(bool dispose = true);
    void scheduleLayout();
    void trimRows();
    void storeKey(const std::optional<std::string>& key, const RowPtr& row);
    // Drops every key of a row the list disposes.
    void forgetKeys(const K3Component* row);
    void listen(const RowPtr& row, bool on);
    void ensureBacking();

    int m_nmaxComCount = 60;
    uint32_t _refreshTime = 0;
    RowClass m_tempclass;  // K3Panel unless told
    RowPtr m_tempObject;
    std::vector<RowPtr> m_ChildPool;
    std::vector<RowPtr> m_allchild;
    std::unique_ptr<std::unordered_map<std::string, RowPtr>> m_keychilds;
    std::shared_ptr<starling::display::Sprite> m_bgSprite;
    std::shared_ptr<starling::display::Quad> m_bgFill;
    std::shared_ptr<K3Panel> m_selectRect;
    double m_rowHeight = -1;
    double m_rowWidth = -1;
};

}  // namespace component
