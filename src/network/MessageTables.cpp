/*
 * Gathers the family tables into one list, built on the first call and kept for the later ones.
 */
#include "network/MessageTables.h"

namespace network {

const std::vector<const MessageTable*>& MessageTables::all() {
    static const std::vector<const MessageTable*> tables = {
        &login(), &cret(), &item(), &trade(), &mall(), &mail(), &quest(), &relation(), &market(), &top(),
        &team(), &guild(), &guildBag(), &battleTeam()};
    return tables;
}

}  // namespace network
