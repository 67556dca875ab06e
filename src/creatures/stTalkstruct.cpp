/*
 * Splits a creature's talk text into lines and picks one at random to say.
 */
#include "creatures/stTalkstruct.h"

#include "rt/Random.h"
#include "rt/Text.h"

namespace creatures {

stTalkstruct::stTalkstruct(int32_t id, int32_t intl, const std::string& strtalk) : mId(id), m_nInterval(intl) {
    if (strtalk.empty()) return;
    m_ctalkArr = rt::split(strtalk, "#");
    m_strTalk = strtalk;
}

std::string stTalkstruct::getTalkstr() const {
    if (m_ctalkArr.size() < 2) return m_ctalkArr.empty() ? std::string() : m_ctalkArr.front();
    const auto n = static_cast<double>(m_ctalkArr.size());
    auto i = static_cast<size_t>(rt::mathRandom() * (n - 1));
    // "a#b#" gives three pieces, so i is 0 or 1; the clamp keeps the last piece out even if the
    // random number reached 1.
    if (i >= m_ctalkArr.size() - 1) i = m_ctalkArr.size() - 2;
    return m_ctalkArr[i];
}

}  // namespace creatures
