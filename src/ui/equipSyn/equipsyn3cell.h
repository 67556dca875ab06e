// A need cell of the synthesis window's detail view: a copy of the need template with the item
// icon in panel 29 (made on first use), the hint to choose a piece (label 52) and the lacking
// mark (label 42), both hidden at first. sperda holds the unique id of a picked piece. A cell
// from the window's pool starts blank (blank()).
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"

namespace component {
class K3Label;
}
namespace ui::item {
class itembox;
}

namespace ui::equipSyn {

class equipsyn3cell : public component::K3Panel {
public:
    static constexpr int kIconPanel = 29, kHint = 52, kLacking = 42;

    explicit equipsyn3cell(const std::shared_ptr<component::K3Component>& tmp = nullptr);

    void setinfo(const std::string& ids, int count = 0, const std::string& superdat = "");
    void setcount(const std::string& str);
    void showinput(bool value = true);
    void shownoHave(bool value = true);
    void cleaninfo();
    // As a new cell: no item, nothing picked, hint and mark hidden.
    void blank();
    std::shared_ptr<component::K3Component> newInstance() const override;
    void dispose() override;

    bool hasinfo = false;
    std::shared_ptr<component::K3Label> ptlab;
    std::shared_ptr<component::K3Label> nohavelab;
    std::string sperda;
    std::shared_ptr<item::itembox> ibo;
};

}  // namespace ui::equipSyn
