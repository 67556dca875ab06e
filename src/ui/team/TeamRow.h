// A row of the team window's nearby lists: a team (shown by its captain) or a player. The
// values are copied when the list is filled, so a creature that leaves sight later changes no
// row.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/team/StructDef/stSendSingleMemberInfoBase.h"

namespace ui::team {

using Member = std::shared_ptr<StructDef::stSendSingleMemberInfoBase>;
using Members = std::vector<Member>;

struct NearbyRow {
    std::string m_szName;
    int m_nJob = 0;
    uint32_t m_nLevel = 0;
    // The guild name of a player; for a team its member count followed by "/15".
    std::string m_szGuildName;
    // A team's members.
    Members datamem;
    int m_nSex = 0;
};

// The players in sight within the squared cell distance (CreatureManager::GetNearByPlayerLst),
// each copied as a player row: name, job, level, guild and sex.
std::vector<NearbyRow> playersInSight(int range);

}  // namespace ui::team
