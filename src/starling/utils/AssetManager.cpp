#include "starling/utils/AssetManager.h"

#include "rt/Event.h"
#include "rt/Log.h"

namespace starling::utils {

std::shared_ptr<AssetManager> AssetManager::getme() {
    static std::shared_ptr<AssetManager> instance = std::make_shared<AssetManager>();
    return instance;
}

void AssetManager::addByteArray(const std::string& name, std::shared_ptr<rt::ByteArray> bytes) {
    if (!bytes) return;
    byteArrays_.insert_or_assign(name, std::move(bytes));
}

std::shared_ptr<rt::ByteArray> AssetManager::getByteArray(std::string_view name) const {
    auto it = byteArrays_.find(name);
    return it == byteArrays_.end() ? nullptr : it->second;
}

void AssetManager::removeByteArray(std::string_view name, bool dispose) {
    std::string line = "Removing byte array '";
    line += name;
    line += "'";
    rt::trace(line);
    auto it = byteArrays_.find(name);
    if (it == byteArrays_.end()) return;
    if (dispose) it->second->clear();
    byteArrays_.erase(it);
}

std::shared_ptr<rt::ByteArray> AssetManager::PopByteArray() {
    return std::make_shared<rt::ByteArray>();
}

void AssetManager::PushByteArray(const std::shared_ptr<rt::ByteArray>& bytes) {
    if (bytes) bytes->clear();
}

void AssetManager::addXml(const std::string& name, rt::Xml xml) {
    xmls_.insert_or_assign(name, std::move(xml));
}

rt::Xml AssetManager::getXml(std::string_view name) const {
    auto it = xmls_.find(name);
    return it == xmls_.end() ? rt::Xml() : it->second;
}

void AssetManager::removeXml(std::string_view name, bool /*dispose*/) {
    auto it = xmls_.find(name);
    if (it != xmls_.end()) xmls_.erase(it);
}

void AssetManager::addSound(const std::string& name, const std::shared_ptr<K3Sound>& sound) {
    if (!sound) return;
    sounds_.insert_or_assign(name, sound);
}

std::shared_ptr<K3Sound> AssetManager::getSound(std::string_view name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : it->second;
}

void AssetManager::changeOutSound() {
    for (auto& [name, sound] : sounds_) {
        std::shared_ptr<media::SoundChannel> channel = std::move(sound->m_soundchannel);
        if (!channel) continue;
        sound->nlastPosition = channel->position();
        channel->removeEventListeners(rt::Event::SOUND_COMPLETE);
        channel->stop();
    }
}

}  // namespace starling::utils
