// The avatar handler's ground spell effects: laid on a cell (0x029E) and taken away (0x029F).
#include "MsgProc_Cret.h"

#include "MsgDefines/AvatarMsgs/MapMagicEventAdd.h"
#include "MsgDefines/AvatarMsgs/MapMagicEventDel.h"
#include "magicsystem/MagicManager.h"

void MsgProc_Cret::onMapMagicAdd(const std::shared_ptr<rt::ByteArray>& pbuf) {
    MsgDefines::AvatarMsgs::MapMagicEventAdd m(pbuf);
    int id = m.GetInt("dwId");
    if (id == 304) id = 303;
    // Effects of kind 1 are known by their cell and last 10 s.
    if (id == 1) {
        m.SetValue("dwTime", 10);
        m.SetValue("dwTmpId", m.GetInt("wX") * 1000 + m.GetInt("wY"));
    }
    magicsystem::MagicManager::getme()->CreateGroundMagic(id, m.GetInt("wX"), m.GetInt("wY"), m.GetInt("dwTime"),
                                                         m.GetInt("dwTmpId"), 0);
    m.Clear();
}

void MsgProc_Cret::onMapMagicDel(const std::shared_ptr<rt::ByteArray>& pbuf) {
    MsgDefines::AvatarMsgs::MapMagicEventDel m(pbuf);
    const int tmp = m.GetInt("dwTmpId");
    for (const auto& e : magicsystem::MagicManager::getme()->m_vGroundMagicList) {
        if (e->nID != tmp) continue;
        e->SetToGroundOut();
        break;
    }
    m.Clear();
}
