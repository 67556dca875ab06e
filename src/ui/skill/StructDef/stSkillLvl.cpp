/*
 * Holds one skill's wire fields, plain copies of them, its game table rows and its cool-down
 * state. A read from an array and a clone both end in getbase, which refreshes copies and rows;
 * the two flag setters write field and copy together. The cool-down methods share a start time, a
 * duration and a lock, and judge the timed part through remaining.
 */
#include "ui/skill/StructDef/stSkillLvl.h"

#include <string>

#include "mydb_gamecfg.h"
#include "rt/Clock.h"

namespace ui::skill::StructDef {

stSkillLvl::stSkillLvl(const std::shared_ptr<rt::ByteArray>& data)
    : shortcuts(std::make_shared<StructDefines::stShortCuts>()) {
    AddProperty("skillid", TYPE_INT);
    AddProperty("level", TYPE_INT);
    AddProperty("dwexp", TYPE_INT);
    AddProperty("boLocked", TYPE_BOOL);
    AddProperty("boLockChange", TYPE_BOOL);
    AddProperty("boContinuousCasting", TYPE_BOOL);
    AddProperty("boContinuousCastChange", TYPE_BOOL);
    AddProperty("isopen", TYPE_BOOL);
    if (data) {
        // read leaves the position where it was, so it is advanced here: a record starting at 100
        // leaves it at 117.
        const uint32_t at = data->position();
        data->setPosition(at + static_cast<uint32_t>(read(data)));
    }
}

int stSkillLvl::read(const std::shared_ptr<rt::ByteArray>& data) {
    const int n = StructBase::read(data);
    if (data) getbase();
    return n;
}

void stSkillLvl::clone(const std::shared_ptr<rt::ByteArray>& s, int nlen) {
    StructBase::clone(s, nlen);
    getbase();
}

void stSkillLvl::getbase() {
    const int lvl = GetValue("level").toInt();
    if (lvl == 0) SetValue("level", 1);
    const int id = GetValue("skillid").toInt();
    const std::string key = std::to_string(id) + "_" + std::to_string(GetValue("level").toInt());
    m_magicbase = mydb_gamecfg::mydb_magic_map_get(key);
    const auto& descriptions = mydb_gamecfg::clientdb_magic_description_map;
    m_magicdes = descriptions ? descriptions->get(id).instanceAs<magicsystem::stMagicDescription>()
                              : nullptr;
    m_buffinfo = mydb_gamecfg::mydb_magicbuff_tbl_map_get(key);
    // Puts the received level back after the look-ups; otherwise a level 0 skill would carry the
    // borrowed 1 in its field.
    SetValue("level", lvl);

    setIsopen(GetValue("isopen").toBoolean());
    skillid = id;
    level = lvl;
    dwexp = GetValue("dwexp").toInt();
    setBoContinuousCasting(GetValue("boContinuousCasting").toBoolean());
    boContinuousCastChange = GetValue("boContinuousCastChange").toBoolean();
}

void stSkillLvl::setIsopen(bool v) {
    SetValue("isopen", v);
    _isopen = v;
}

void stSkillLvl::setBoContinuousCasting(bool v) {
    SetValue("boContinuousCasting", v);
    _boContinuousCasting = v;
}

namespace {

// Milliseconds of the timed cool-down still to run (0 or less once it has run out). The clock's
// wrap is taken into account: the time since the start is a 32-bit difference. Without a cold
// time nothing runs.
int64_t remaining(int start, int cold) {
    if (cold <= 0) return 0;
    return int64_t{cold} - rt::msSince(start);
}

}  // namespace

void stSkillLvl::SetColdTime(int ms) {
    m_boColdlock = false;
    // Only a longer wait replaces the running one. With 3000 ms started 1000 ms ago, 2000 remain:
    // a call with 1500 changes nothing, one with 2500 restarts from now.
    if (ms > remaining(m_nStartTime, m_nColdTime)) {
        m_nStartTime = rt::getTimer();
        m_nColdTime = ms;
    }
}

bool stSkillLvl::isColdIng() const {
    return m_boColdlock || remaining(m_nStartTime, m_nColdTime) > 0;
}

void stSkillLvl::SetColdLock() {
    // A skill cooling by time takes no lock, so the clock alone ends that cool-down.
    if (!isColdIng()) m_boColdlock = true;
}

void stSkillLvl::SetColdUnLock() {
    if (m_boColdlock && remaining(m_nStartTime, m_nColdTime) <= 0) m_boColdlock = false;
}

}  // namespace ui::skill::StructDef
