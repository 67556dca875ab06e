// The effect table "magicinfo" from an XML text, in place of the loaded one.
#pragma once

#include <string_view>

#include "magicsystem/MagicManager.h"
#include "rt/Xml.h"
#include "starling/utils/XmltoObject.h"

namespace creaturetest {

inline void useMagicTable(std::string_view xml) {
    using magicsystem::MagicManager;
    const rt::Value doc = starling::utils::XmltoObject(rt::Xml::parse(xml));
    MagicManager::m_boReady = true;
    MagicManager::m_MagicFlyInfoXml = doc.get("magicFly");
    MagicManager::m_MagicStartInfoXml = doc.get("magicStart");
    MagicManager::m_MagicBombInfoXml = doc.get("magicBomb");
    MagicManager::m_MagicGroundInfoXml = doc.get("magicGround");
    MagicManager::m_MagicLastInfoXml = doc.get("magicLast");
    MagicManager::m_MagicLockInfoXml = doc.get("magicLock");
}

}  // namespace creaturetest
