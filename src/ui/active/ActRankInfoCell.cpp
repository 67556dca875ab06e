#include "ui/active/ActRankInfoCell.h"

#include "component/K3Label.h"
#include "rt/RegExp.h"
#include "starling/utils/K3Filter.h"

namespace ui::active {

namespace {
constexpr int kNameLabel = 17;
constexpr int kScoreLabel = 18;
}  // namespace

ActRankInfoCell::ActRankInfoCell(const std::shared_ptr<component::K3Component>& tpl) {
    if (tpl) clone(tpl);
    m_cName = getLabel(kNameLabel);
    m_cScore = getLabel(kScoreLabel);
    for (const auto& l : {m_cName, m_cScore}) {
        if (!l) continue;
        l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
        l->setHAlign("left");
        l->setAutoSize("horizontal");
    }
}

std::shared_ptr<component::K3Component> ActRankInfoCell::newInstance() const { return std::make_shared<ActRankInfoCell>(nullptr); }

void ActRankInfoCell::setInfo(const std::string& name, int score) {
    if (m_cName) m_cName->setText(getRealName(name));
    if (m_cScore) m_cScore->setText(std::to_string(score));
}

std::string ActRankInfoCell::getRealName(std::string_view name) {
    static const rt::RegExp serverTag("\\[\\d*区\\]", "gi");
    return rt::replace(std::string(name), serverTag, "");
}

}  // namespace ui::active
