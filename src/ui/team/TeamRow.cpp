/*
 * Builds the nearby-player rows by copying values out of the creatures in range, in the order the
 * creature manager lists them.
 */
#include "ui/team/TeamRow.h"

#include <algorithm>

#include "CreatureManager.h"
#include "creatures/Player.h"

namespace ui::team {

std::vector<NearbyRow> playersInSight(int range) {
    std::vector<NearbyRow> rows;
    for (const auto& c : CreatureManager::GetNearByPlayerLst(range)) {
        const auto player = std::dynamic_pointer_cast<creatures::Player>(c);
        NearbyRow row;
        row.m_szName = c->m_szName();
        // Clamped before the cast, since a level of -1 would otherwise turn into 4294967295.
        row.m_nLevel = static_cast<uint32_t>(std::max(0, c->m_nLevel()));
        // A creature that is not a Player still gets a row, with job 0, sex 0 and no guild name.
        if (player) {
            row.m_nJob = player->m_nJob;
            row.m_szGuildName = player->m_szGuildName();
            row.m_nSex = player->m_nSex;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace ui::team
