// One row of the request list: a copy of the row template whose label 8 tells the request
// (the other players' names escaped, so their markup shows as text) and whose buttons agree
// (9) and refuse (10). Either button answers as the request's kind needs, removes the request
// and has the list rebuilt.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "component/K3Panel.h"
#include "rt/DynamicObject.h"

namespace ui {

class mainiconalertcell : public component::K3Panel {
public:
    static constexpr int kText = 8;
    static constexpr int kAgree = 9;
    static constexpr int kRefuse = 10;

    explicit mainiconalertcell(const std::shared_ptr<component::K3Component>& tpl = nullptr);
    std::shared_ptr<component::K3Component> newInstance() const override;

    void setinfo(int type, const std::shared_ptr<rt::DynamicObject>& data, int index);
    // The row's text of a request of that type; none for another type.
    static std::optional<std::string> rowText(int type, const std::string& name1, const std::string& name2);
    void onAgree(rt::Event& e);
    void oncancel(rt::Event& e);

    int cur_type = 0;
    int cur_index = 0;
    std::shared_ptr<rt::DynamicObject> cur_data;

private:
    void answer(bool agree);
};

}  // namespace ui
