// One row of the creatures' talk table: the creature type, the least pause between two bubbles
// (ms) and the lines it may say, the row's text split at "#".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rt/Object.h"

namespace creatures {

class stTalkstruct : public rt::Object {
public:
    // An empty text gives no lines.
    stTalkstruct(int32_t id, int32_t intl, const std::string& strtalk);

    // With fewer than two lines the first (empty without one); else one of the first n - 1 at
    // random (a row's text ends with "#", so its last piece is never said).
    std::string getTalkstr() const;

    int32_t mId = 0;
    int32_t m_nInterval = 0;
    std::string m_strTalk;
    std::vector<std::string> m_ctalkArr;
};

}  // namespace creatures
