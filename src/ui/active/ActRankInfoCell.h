// One row of the activity rank window: a player's name (label 17) and score (label 18), built
// from the window's row template. Names are other players' names: shown as plain text, with the
// server's area tags ("[12区]") removed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "component/K3Panel.h"

namespace component {
class K3Label;
}

namespace ui::active {

class ActRankInfoCell : public component::K3Panel {
public:
    explicit ActRankInfoCell(const std::shared_ptr<component::K3Component>& tpl = nullptr);
    std::shared_ptr<component::K3Component> newInstance() const override;

    void setInfo(std::string_view name, int score);
    // The name without any "[<digits>区]" tag.
    static std::string getRealName(std::string_view name);

    std::shared_ptr<component::K3Label> m_cName;
    std::shared_ptr<component::K3Label> m_cScore;
};

}  // namespace ui::active
