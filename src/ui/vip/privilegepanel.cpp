/*
 * Turns a column number and the player's level into one filled column of rows. create has to come
 * first, because it finds the two child panels that setMsg, through setValue, writes into. Rows
 * are added to whatever the row panel already holds, so a refresh of the table makes new columns
 * instead of filling old ones again.
 */
#include "ui/vip/privilegepanel.h"

#include <algorithm>
#include <cmath>

#include "component/K3Label.h"
#include "rt/Text.h"
#include "rt/Value.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"

namespace ui::vip {

using component::K3Panel;

namespace {
constexpr int kTopLevel = 10;
constexpr double kMarkWidth = 57;
constexpr double kMarkHeight = 59;
constexpr double kTextWidth = 267;
constexpr double kTextHeight = 30;
}  // namespace

std::shared_ptr<privilegepanel> privilegepanel::create(const std::shared_ptr<component::K3Component>& tpl) {
    auto p = std::make_shared<privilegepanel>();
    p->clone(tpl);
    p->m_cNowlvpanel = p->getPanel(kOwnMarker);
    p->m_cBgpannel = p->getPanel(kRows);
    p->setTouchable(false);
    return p;
}

void privilegepanel::setMsg(int column, int own) {
    // The three levels start at the player's own, but no later than 10, so the last column stops
    // at 12. Own level 5 gives columns 1 to 3 the levels 5, 6, 7; own level 11 gives 10, 11, 12
    // with the second one marked. Own level 0 needs its own case to give 1, 2, 3, as the sum would
    // start at 0.
    const int m = std::min(own, kTopLevel);
    m_nLevel = column == 0 ? 0 : m == 0 ? column : column + m - 1;
    // A level without its text gives an empty column.
    const std::string text = starling::utils::BdfManager::globalText("vipprivilge", m_nLevel);
    setValue(text.empty() ? std::vector<std::string>{} : rt::split(text, ","), m_nLevel != 0 && m_nLevel == own);
}

void privilegepanel::setValue(const std::vector<std::string>& entries, bool isOwnLevel) {
    // Set before the early return, so the marker is right for a column without text too.
    if (m_cNowlvpanel) m_cNowlvpanel->setVisible(isOwnLevel);
    if (!m_cBgpannel || entries.empty()) return;
    const uint32_t colour = rt::Value(entries[0]).toUint();
    for (size_t i = 1; i < entries.size(); ++i) {
        const double top = kRowHeight * static_cast<double>(i - 1);
        if (entries[i] == "√") {
            auto mark = std::make_shared<K3Panel>();
            mark->setSize(static_cast<int>(kMarkWidth), static_cast<int>(kMarkHeight));
            mark->setBgImage("vip_tqg", "1");
            // Centred in the 267 wide column and the 74 high row: the first mark lands at 133.5 -
            // 28.5 = 105 and 37 - 29.5 = 7.5, cut to 7.
            mark->setPosition(static_cast<int>(std::trunc(133.5 - kMarkWidth / 2)),
                              static_cast<int>(std::trunc(top + 37 - kMarkHeight / 2)));
            m_cBgpannel->addChild(mark);
        } else {
            auto label = std::make_shared<component::K3Label>();
            label->setSize(static_cast<int>(kTextWidth), static_cast<int>(kTextHeight));
            label->setTextColor(colour);
            label->setFontsize(24);
            label->setNativeFilter({starling::utils::K3Filter::nameNativeFilter()});
            label->setText(entries[i]);
            label->setPosition(0, static_cast<int>(std::trunc(top + 37 - kTextHeight / 2)));
            m_cBgpannel->addChild(label);
        }
    }
}

void privilegepanel::dispose() {
    if (isDisposed()) return;
    if (m_cBgpannel) m_cBgpannel->removeChildren(0, -1, true);
    m_cBgpannel.reset();
    m_cNowlvpanel.reset();
    K3Panel::dispose();
}

}  // namespace ui::vip
