// One NPC talk entry: what the NPC says and how often.
#pragma once

#include <cstdint>
#include <string>

#include "rt/Object.h"

namespace creatures {

class stTalkstruct : public rt::Object {
public:
    stTalkstruct(int32_t id, int32_t intl, std::string strtalk)
        : mId(id), m_nInterval(intl), m_strTalk(std::move(strtalk)) {}

    int32_t mId = 0;
    int32_t m_nInterval = 0;
    std::string m_strTalk;
};

}  // namespace creatures
