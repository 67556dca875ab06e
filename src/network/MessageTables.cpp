#include "network/MessageTables.h"

namespace network {

const std::vector<const MessageTable*>& MessageTables::all() {
    static const std::vector<const MessageTable*> tables = {&login(),    &cret(), &quest(),
                                                            &relation(), &market(), &team()};
    return tables;
}

}  // namespace network
