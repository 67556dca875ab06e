#include "ui/active/ActRankInfoCell.h"

#include "component/K3Label.h"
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

void ActRankInfoCell::setInfo(std::string_view name, int score) {
    if (m_cName) m_cName->setText(getRealName(name));
    if (m_cScore) m_cScore->setText(std::to_string(score));
}

std::string ActRankInfoCell::getRealName(std::string_view name) {
    // Every "[", any ASCII digits, "区", "]" is dropped. UTF-8 keeps a multi-byte character's
    // bytes apart from ASCII ones, so a scan of the bytes finds the same tags as a search on
    // code points, without the cost of a regular expression for each row.
    static constexpr std::string_view kArea = "区";
    std::string out;
    out.reserve(name.size());
    size_t i = 0;
    while (i < name.size()) {
        if (name[i] == '[') {
            size_t j = i + 1;
            while (j < name.size() && name[j] >= '0' && name[j] <= '9') ++j;
            if (name.substr(j, kArea.size()) == kArea && j + kArea.size() < name.size() && name[j + kArea.size()] == ']') {
                i = j + kArea.size() + 1;
                continue;
            }
        }
        out.push_back(name[i++]);
    }
    return out;
}

}  // namespace ui::active
