// Random XML as the effect table "magicinfo": its six sections are read, and a monster takes
// the cast effect and the lasting effect of every entry name "id_<n>" of its start and lasting
// sections (and of a few fixed ids), then is updated and drawn for a while. Then the spell
// effects the table yields are created between two creatures: flights (with patterns, treasure
// returns and defined loops), beams and ground effects of the ids of the fly, bomb, ground and
// lock sections, advanced and drawn on the clock until they end, and the manager is cleared.
// Checks: nothing but the document's own parse errors comes out; a lasting effect is loaded at
// most once per id; the lists stay bounded, every listed effect
// has its layer as parent, and Clear leaves the lists empty. Every input starts on the clock at
// 5 s.
//
// Seeds (fuzz/seeds/fuzz_magicinfo/) are XML files: "world.xml" is the sample world's table
// (assets/tables/magicinfo.xml); "odd.xml", written by hand, repeats an entry, nests sections,
// and gives negative, huge and non-numeric columns; "effects.xml", by hand, has an effect of
// every kind: two layers, a ground start at a bomb frame, a pattern naming itself with broken
// offsets, zero and negative frame times and a huge lifetime; "pattern-far.xml", by hand, a
// pattern whose offsets put its cells past the map pixels' int range and past the int range of
// cells.
#include <cstdint>
#include <memory>
#include <string>

#include "MessageFuzz.h"
#include "CreatureManager.h"
#include "Game.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "gamemap.h"
#include "magicsystem/MagicManager.h"
#include "magicsystem/stMagicBuffInfo.h"
#include "magicsystem/stMagicInfo.h"
#include "starling/core/Starling.h"
#include "rt/DynamicObject.h"
#include "rt/Error.h"
#include "rt/FakeClock.h"
#include "rt/Xml.h"
#include "starling/utils/AssetManager.h"

namespace {

using fuzzsupport::check;
using magicsystem::MagicManager;

// The ids named by a section's entries "id_<n>".
std::vector<int> idsOf(const rt::Value& section) {
    std::vector<int> ids;
    if (!section.isObject()) return ids;
    for (const auto& key : section.asObject()->keys()) {
        if (key.rfind("id_", 0) != 0 || key.size() > 12) continue;
        try {
            ids.push_back(std::stoi(key.substr(3)));
        } catch (const std::exception&) {
        }
        if (ids.size() >= 16) break;
    }
    return ids;
}

// Creates and runs the effects of the table's ids.
void effects(rt::FakeClock& clock) {
    using magicsystem::stMagicInfo;
    const auto& magic = MagicManager::getme();
    const auto& mp = Game::mainPlayer();
    mp->set_szTmpID("1000");
    mp->m_nDrawX = 300;
    mp->m_nDrawY = 300;
    CreatureManager::Add(mp);
    auto target = std::make_shared<creatures::Monster>();
    target->set_szTmpID("77");
    target->m_nDrawX = 600;
    target->m_nDrawY = 280;
    CreatureManager::Add(target);
    std::vector<int> ids;
    for (const rt::Value* s : {&MagicManager::m_MagicFlyInfoXml, &MagicManager::m_MagicBombInfoXml,
                               &MagicManager::m_MagicGroundInfoXml, &MagicManager::m_MagicLockInfoXml})
        for (int id : idsOf(*s)) ids.push_back(id);
    ids.push_back(21000);
    int k = 0;
    for (int id : ids) {
        ++k;
        if (auto e = magic->CreateMagic(id, k % 2 ? "1000" : "77", k % 3 ? "77" : "", 10, 7, 5, 5, k % 8, k % 4 * 30)) {
            e->boFabao = k % 2 == 0;
            if (k % 5 == 0) {
                e->m_DefineDelay = 700;
                e->m_DefineStartTime = rt::getTimer();
            }
        }
        magic->CreateLockMagic(id, "1000", "77", 10, 7, 5, 5, k % 8);
        magic->CreateGroundMagic(id, k % 20, 3, k % 3, k % 4, k % 2 * 50);
    }
    auto* s = starling::core::Starling::current();
    for (int step = 0; step < 400 && !(magic->m_vMagicList.empty() && magic->m_vGroundMagicList.empty()); ++step) {
        clock.advance(step % 7 == 0 ? 250 : 40);
        if (step == 20) target->m_nDrawX = 900;  // the target moves away
        if (step == 60) CreatureManager::Remove("77");  // and leaves
        magic->UpdateMagic(rt::getTimer());
        if (s) s->nThisFrameTimeBeginAt = rt::getTimer();
        magic->drawMagic();
        check(magic->m_vMagicList.size() + magic->m_vGroundMagicList.size() < 100000);
        for (const auto& e : magic->m_vMagicList) check(e->parent() == nullptr || e->parent() == magic.get());
        for (const auto& e : magic->m_vGroundMagicList)
            check(e->parent() == nullptr || e->parent() == magic->g_GroundMagicSprite.get());
    }
    magic->Clear();
    check(magic->m_vMagicList.empty() && magic->m_vGroundMagicList.empty() && magic->pendingDraws() == 0);
    CreatureManager::Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto clock = [] {
        fuzzsupport::quietSession();
        auto c = std::make_shared<rt::FakeClock>(5000);
        rt::Clock::install(c);
        return c;
    }();
    // Each input starts at the same time with no repeats remembered: what it does depends on it
    // alone, and a long run stays far from the timer's wrap at 2^31 ms.
    clock->set(5000);
    MagicManager::getme()->magicdic.clear();
    rt::Xml doc;
    try {
        doc = rt::Xml::parseBytes(std::span(data, size));
    } catch (const rt::Error&) {
        return 0;
    }
    starling::utils::AssetManager::getme()->addXml("magicinfo", doc);
    for (rt::Value* s : {&MagicManager::m_MagicFlyInfoXml, &MagicManager::m_MagicStartInfoXml,
                         &MagicManager::m_MagicBombInfoXml, &MagicManager::m_MagicGroundInfoXml,
                         &MagicManager::m_MagicLastInfoXml, &MagicManager::m_MagicLockInfoXml})
        *s = rt::Value();
    MagicManager::m_boReady = false;
    MagicManager::InitMagicInfo();
    check(MagicManager::m_boReady);

    auto m = std::make_shared<creatures::Monster>();
    m->m_nMapX = m->m_nMapY = 5;
    gamemap::getme()->AddDrawCreature(m);
    std::vector<int> start = idsOf(MagicManager::m_MagicStartInfoXml);
    std::vector<int> last = idsOf(MagicManager::m_MagicLastInfoXml);
    for (int fixed : {0, 1, 1000, -1}) {
        start.push_back(fixed);
        last.push_back(fixed);
    }
    for (size_t i = 0; i < start.size(); ++i) {
        m->LoadMagicEffect(start[i]);
        if (i < last.size()) {
            m->LoadLastEffect(last[i], i % 2 == 0);
            m->LoadLastEffect(last[i]);
        }
        m->SetMotionFrame(static_cast<int>(i % 12));
        for (int k = 0; k < 4; ++k) {
            clock->advance(45);
            m->update(static_cast<uint32_t>(rt::getTimer()));
            m->m_boNeedToDrawEffect = true;
            m->draw();
        }
    }
    for (size_t i = 0; i < m->m_LastBuffMap.size(); ++i)
        for (size_t j = i + 1; j < m->m_LastBuffMap.size(); ++j)
            check(m->m_LastBuffMap[i]->nBuffId != m->m_LastBuffMap[j]->nBuffId);
    m->dispose();
    effects(*clock);
    return 0;
}
