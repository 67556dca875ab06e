#include "magicsystem/MagicManager.h"

#include "starling/utils/AssetManager.h"
#include "starling/utils/XmltoObject.h"

namespace magicsystem {

namespace {

rt::Value& table() {
    static rt::Value t;
    return t;
}

}  // namespace

void MagicManager::InitMagicInfo() {
    if (m_boReady) return;
    const rt::Xml xml = starling::utils::AssetManager::getme()->getXml("magicinfo");
    if (xml.isNull()) return;
    table() = starling::utils::XmltoObject(xml);
    m_boReady = true;
}

const rt::Value& MagicManager::m_MagicInfo() { return table(); }

}  // namespace magicsystem
