// Random XML as the effect table "magicinfo": its six sections are read, and a monster takes
// the cast effect and the lasting effect of every entry name "id_<n>" of its start and lasting
// sections (and of a few fixed ids), then is updated and drawn for a while.
// Checks: nothing but the document's own parse errors comes out; a lasting effect is loaded at
// most once per id.
//
// Seeds (fuzz/seeds/fuzz_magicinfo/) are XML files: "world.xml" is the sample world's table
// (assets/tables/magicinfo.xml); "odd.xml", written by hand, repeats an entry, nests sections,
// and gives negative, huge and non-numeric columns.
#include <cstdint>
#include <memory>
#include <string>

#include "MessageFuzz.h"
#include "creatures/Monster.h"
#include "gamemap.h"
#include "magicsystem/MagicManager.h"
#include "magicsystem/stMagicBuffInfo.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto clock = [] {
        fuzzsupport::quietSession();
        auto c = std::make_shared<rt::FakeClock>(5000);
        rt::Clock::install(c);
        return c;
    }();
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
    return 0;
}
