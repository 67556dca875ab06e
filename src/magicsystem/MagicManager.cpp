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

MagicManager::MagicManager() = default;

const std::shared_ptr<MagicManager>& MagicManager::getme() {
    static const auto instance = std::make_shared<MagicManager>();
    return instance;
}

void MagicManager::Clear() {
    g_GroundMagicSprite->removeChildren(0, -1, true);
    g_LayerMagicSprite->removeChildren(0, -1, true);
    removeChildren(0, -1, true);
}

}  // namespace magicsystem
