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

std::shared_ptr<stMagicInfo> MagicManager::keep(std::shared_ptr<stMagicInfo> effect) {
    if (effects_.size() >= kKept) effects_.erase(effects_.begin());
    effects_.push_back(effect);
    return effect;
}

namespace {

std::shared_ptr<stMagicInfo> effectOf(int type, int id, const std::string& src, const std::string& target, int nX,
                                      int nY, int startX, int startY, int dir) {
    auto e = std::make_shared<stMagicInfo>();
    e->nType = type;
    e->nMagicId = id;
    e->szSrcId = src;
    e->szTargetId = target;
    e->nTargetX = nX;
    e->nTargetY = nY;
    e->nStartX = startX;
    e->nStartY = startY;
    e->nDir = dir;
    return e;
}

}  // namespace

std::shared_ptr<stMagicInfo> MagicManager::CreateMagic(int nMagicId, const std::string& src, const std::string& target,
                                                       int nX, int nY, int startX, int startY, int dir) {
    return keep(effectOf(stMagicInfo::TYPE_FLY, nMagicId, src, target, nX, nY, startX, startY, dir));
}

std::shared_ptr<stMagicInfo> MagicManager::CreateLockMagic(int nMagicId, const std::string& src,
                                                           const std::string& target, int nX, int nY, int startX,
                                                           int startY, int dir) {
    return keep(effectOf(stMagicInfo::TYPE_LOCK, nMagicId, src, target, nX, nY, startX, startY, dir));
}

void MagicManager::Clear() {
    effects_.clear();
    g_GroundMagicSprite->removeChildren(0, -1, true);
    g_LayerMagicSprite->removeChildren(0, -1, true);
    removeChildren(0, -1, true);
}

}  // namespace magicsystem
