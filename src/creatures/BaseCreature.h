// A creature of the current map. Only what the handlers look up so far is here: its temporary id
// and name; position, drawing and behaviour join with the creatures.
#pragma once

#include <string>

#include "rt/EventDispatcher.h"

namespace creatures {

class BaseCreature : public rt::EventDispatcher {
public:
    BaseCreature(int tmpId, std::string name) : m_nTmpID(tmpId), m_szName(std::move(name)) {}

    const int m_nTmpID;
    std::string m_szName;
};

}  // namespace creatures
