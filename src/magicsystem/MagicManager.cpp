#include "magicsystem/MagicManager.h"

#include "starling/utils/AssetManager.h"
#include "starling/utils/XmltoObject.h"
#include "rt/Convert.h"
#include "rt/Xml.h"

namespace magicsystem {

void MagicManager::InitMagicInfo() {
    if (m_boReady) return;
    m_boReady = true;
    const rt::Xml xml = starling::utils::AssetManager::getme()->getXml("magicinfo");
    if (xml.isNull()) return;
    const rt::Value doc = starling::utils::XmltoObject(xml);
    m_MagicFlyInfoXml = doc.get("magicFly");
    m_MagicStartInfoXml = doc.get("magicStart");
    m_MagicBombInfoXml = doc.get("magicBomb");
    m_MagicGroundInfoXml = doc.get("magicGround");
    m_MagicLastInfoXml = doc.get("magicLast");
    m_MagicLockInfoXml = doc.get("magicLock");
}

rt::Value MagicManager::row(const rt::Value& section, std::string_view entry) {
    if (!section.isObject()) return rt::Value();
    rt::Value r = section.get(entry);
    return r.isObject() ? r : rt::Value();
}

rt::Value MagicManager::row(const rt::Value& section, int id) { return row(section, "id_" + std::to_string(id)); }

std::string MagicManager::text(const rt::Value& row, std::string_view col) {
    if (!row.isObject()) return {};
    const rt::Value v = row.get(col);
    return v.isString() ? v.asString() : std::string();
}

int MagicManager::number(const rt::Value& row, std::string_view col) {
    const std::string t = text(row, col);
    return t.empty() ? 0 : rt::toInt32(rt::stringToNumber(t));
}

std::string MagicManager::blend(const rt::Value& row) {
    std::string b = text(row, "blend");
    return b.empty() ? std::string("normal") : b;
}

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
