#include "questMsg/questpanel.h"

namespace questMsg {

void questpanel::addQuest(const std::shared_ptr<StructDef::stQuestInfo>& squest, int ntype,
                          bool showAccept, int nfromwhere) {
    if (!squest) return;
    auto copy = std::make_shared<StructDef::stQuestInfo>();
    copy->cloneValue(*squest);
    Row r{copy, ntype, showAccept, nfromwhere, copy->queststatus, {}, {}};
    for (Row& old : m_rows) {
        if (old.info->id == copy->id) {
            old = std::move(r);
            return;
        }
    }
    m_rows.push_back(std::move(r));
}

void questpanel::changeQuest(int questid, int queststatus, const std::string& questdis,
                             const std::string& killmsg) {
    for (Row& r : m_rows) {
        if (r.info->id != questid) continue;
        r.queststatus = queststatus;
        r.info->queststatus = queststatus;
        r.questdis = questdis;
        r.killmsg = killmsg;
        return;
    }
}

const questpanel::Row* questpanel::row(int questid) const {
    for (const Row& r : m_rows) {
        if (r.info->id == questid) return &r;
    }
    return nullptr;
}

}  // namespace questMsg

namespace questMsg {

std::shared_ptr<starling::utils::HashMap> questpanel::getNowQuest() const {
    auto quests = std::make_shared<starling::utils::HashMap>();
    for (const Row& r : m_rows)
        if (r.info) quests->put(rt::Value(r.info->id), rt::Value(r.info));
    return quests;
}

int questpanel::indextask2(int type) const {
    for (size_t i = 0; i < shownTypes.size(); ++i)
        if (shownTypes[i] == type) return static_cast<int>(i);
    return -1;
}

}  // namespace questMsg
