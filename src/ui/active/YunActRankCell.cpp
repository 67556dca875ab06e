/*
 * Fills a place row from two texts: setInfo takes the stored award text, setState the state and
 * holder that come with an answer. setComTbl has to run before both, since they write into the
 * labels it looks up and skip a label that is missing. Place and holder's name are written
 * separately, so a new state leaves the place number as it is.
 */
#include "ui/active/YunActRankCell.h"

#include <vector>

#include "component/K3Label.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/text/HtmlText.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/Markup.h"

namespace ui::active {

void YunActRankCell::setComTbl(const ComTbl& tbl) {
    m_cRank = getLabel(tbl.rank);
    m_cName = getLabel(tbl.name);
    for (const auto& l : {m_cRank, m_cName})
        if (l) l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    takeParts(tbl.panel, tbl.getBtn, tbl.gotLabel, tbl.cantLabel);
}

void YunActRankCell::setInfo(const std::string& data, const rt::Function& handler) {
    m_fGetHandler = handler;
    showInfo(data);
}

void YunActRankCell::showInfo(const std::string& data) {
    const std::vector<std::string> fields = rt::split(data, "-");
    showAwards(data, fields, kItemPitch, 1);
    const std::string place = fields.empty() ? std::string() : fields[0];
    m_iIndex = rt::toInt32(rt::stringToNumber(place));
    if (m_cRank) m_cRank->setText(place);
}

void YunActRankCell::setState(const std::string& text) {
    const std::vector<std::string> p = rt::split(text, "=");
    showState(p.size() > 1 ? rt::toInt32(rt::stringToNumber(p[1])) : 0);
    using starling::utils::Markup;
    Markup name;
    // More than two parts mean at least two "=", so both finds below succeed: "1=2=a=b" gives
    // state 2 and the name "a=b".
    if (p.size() > 2) {
        // The name is all after the second "=": a name may hold "=" itself.
        const std::string raw = text.substr(text.find('=', text.find('=') + 1) + 1);
        name = raw == "null" ? Markup::trusted(starling::utils::BdfManager::globalText("system", 242)) : Markup::text(raw);
    }
    if (m_cName) m_cName->setHtmlText(name);
}

}  // namespace ui::active
