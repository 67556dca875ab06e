#include "ui/control.h"

#include <algorithm>

#include "starling/utils/setServerGlobalStringMsg.h"

namespace ui {

namespace {

std::shared_ptr<control>& slot() {
    static std::shared_ptr<control> s;
    return s;
}

}  // namespace

std::shared_ptr<control> control::getme() {
    if (!slot()) slot() = std::make_shared<control>();
    return slot();
}

std::shared_ptr<control> control::instance() { return slot(); }

void control::onClose() {
    if (slot().get() == this) slot().reset();
}

// ---- quests, the travel display, the dialog cover and the open function keys ----

void control::addQuest(const std::shared_ptr<questMsg::StructDef::stQuestInfo>& squest, int ntype,
                       bool showAccept, int nfromwhere) {
    m_cQuestPanel->addQuest(squest, ntype, showAccept, nfromwhere);
}

void control::changeQuest(int questid, int queststatus, const std::string& questdis,
                          const std::string& killmsg) {
    m_cQuestPanel->changeQuest(questid, queststatus, questdis, killmsg);
}

void control::StartautoRoad(int type, const std::string& urldine, int isshowbtn) {
    m_boAutoRoad = true;
    m_nAutoRoadType = type;
    m_strAutoRoadUrl = urldine;
    m_nAutoRoadShowBtn = isshowbtn;
}

void control::setBGpanelVisible(bool b, double _alpha) {
    m_boBGpanelVisible = b;
    m_fBGpanelAlpha = _alpha;
}

void control::ClosethisDialog(const std::shared_ptr<component::K3Dialog>& dialog) {
    setBGpanelVisible(false);
    if (dialog) dialog->Close();
}

bool control::isCanOpen(const std::string& serkey, const std::string& msg) {
    if (std::find(openBtnindexLst.begin(), openBtnindexLst.end(), serkey) != openBtnindexLst.end()) {
        return true;
    }
    starling::utils::setServerGlobalStringMsg(msg, 6);
    return false;
}

// ---- end of quests, travel display, cover and function keys ----

}  // namespace ui
