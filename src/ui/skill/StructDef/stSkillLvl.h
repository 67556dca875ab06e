// One skill of the player (17 bytes): id, level, experience and five flags (locked, lock
// changed, continuous casting, its change, open). Reading refreshes the plain copies and the
// skill's rows of the game tables (getbase); the record also keeps the skill's cool-down and a
// short-cut record for the skill bar.
//
// Made over a received array, it reads its 17 bytes from the position and moves the position
// past them, so consecutive records read one after another.
//
// Cool-down, on the runtime clock (milliseconds): a skill cools while now − start < cold time,
// and while a lock holds. SetColdTime starts a cool-down unless a longer one is running, and
// releases the lock; SetColdLock locks a skill that is not cooling; SetColdUnLock releases a
// lock once the timed cool-down has run out.
#pragma once

#include <cstdint>
#include <memory>

#include "StructDefines/stShortCuts.h"
#include "magicsystem/stBuffInfoData.h"
#include "magicsystem/stMagicBase.h"
#include "magicsystem/stMagicDescription.h"
#include "network/StructBase.h"
#include "rt/ByteArray.h"

namespace ui::skill::StructDef {

class stSkillLvl : public network::StructBase {
public:
    static constexpr int kSize = 17;

    explicit stSkillLvl(const std::shared_ptr<rt::ByteArray>& data = nullptr);

    // The codec's read from the position (which stays), then getbase. Answers 17.
    int read(const std::shared_ptr<rt::ByteArray>& data) override;
    // The codec's clone, then getbase.
    void clone(const std::shared_ptr<rt::ByteArray>& s, int nlen = 0) override;
    // Refreshes the members from the fields, and the rows from the game tables under the key
    // "<skillid>_<level>"; a skill of level 0 is looked up as level 1 and keeps level 0.
    void getbase();

    bool isopen() const { return _isopen; }
    void setIsopen(bool v);
    bool boContinuousCasting() const { return _boContinuousCasting; }
    void setBoContinuousCasting(bool v);
    const std::shared_ptr<magicsystem::stMagicBase>& magicbase() const { return m_magicbase; }
    const std::shared_ptr<magicsystem::stMagicDescription>& magicdes() const { return m_magicdes; }
    const std::shared_ptr<magicsystem::stBuffInfoData>& buffInfobase() const { return m_buffinfo; }

    void SetColdTime(int ms);
    bool isColdIng() const;
    void SetColdLock();
    void SetColdUnLock();

    // Copies of the fields, as of the last getbase.
    int skillid = 0;
    int level = 0;
    int dwexp = 0;
    bool boContinuousCastChange = false;

    int m_nStartTime = 0;
    int m_nColdTime = 0;
    bool m_boColdlock = false;
    bool m_boColding = false;
    int m_nShineTime = 0;

    std::shared_ptr<StructDefines::stShortCuts> shortcuts;

private:
    bool _isopen = false;
    bool _boContinuousCasting = false;
    std::shared_ptr<magicsystem::stMagicBase> m_magicbase;
    std::shared_ptr<magicsystem::stMagicDescription> m_magicdes;
    std::shared_ptr<magicsystem::stBuffInfoData> m_buffinfo;
};

}  // namespace ui::skill::StructDef
