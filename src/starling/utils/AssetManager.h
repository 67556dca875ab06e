// The game's asset manager: every loaded resource by name. This is its byte-array store, which
// the data-file reader and the game tables use, its XML store and its sound store with the
// pause of the playing sounds; loading, textures, playing and downloads join it later.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "rt/ByteArray.h"
#include "rt/Object.h"
#include "rt/Xml.h"
#include "starling/utils/K3Sound.h"

namespace starling::utils {

class AssetManager : public rt::Object {
public:
    // The one instance, made on first use.
    static std::shared_ptr<AssetManager> getme();

    AssetManager() = default;

    // Keeps `bytes` under `name`, replacing what was there. A null array is not kept.
    void addByteArray(const std::string& name, std::shared_ptr<rt::ByteArray> bytes);
    // The array held under `name`, as held (not copied), or null.
    std::shared_ptr<rt::ByteArray> getByteArray(std::string_view name) const;
    // Logs "Removing byte array '<name>'", empties the held array when `dispose` is true, and
    // forgets the name. A name that is not held is no error.
    void removeByteArray(std::string_view name, bool dispose);
    // A new empty byte array (there is no pool).
    static std::shared_ptr<rt::ByteArray> PopByteArray();
    // Empties the array and releases its memory (there is no pool). Null is ignored.
    static void PushByteArray(const std::shared_ptr<rt::ByteArray>& bytes);

    // Keeps the XML document `xml` under `name`, replacing what was there.
    void addXml(const std::string& name, rt::Xml xml);
    // The XML held under `name`, or a null XML.
    rt::Xml getXml(std::string_view name) const;
    // Forgets the XML held under `name`. A name that is not held is no error.
    void removeXml(std::string_view name, bool dispose = true);

    // Keeps the sound under `name`, replacing what was there. A null sound is not kept.
    void addSound(const std::string& name, const std::shared_ptr<K3Sound>& sound);
    // The sound held under `name`, or null.
    std::shared_ptr<K3Sound> getSound(std::string_view name) const;
    // Pauses every stored sound that has a channel: the sound keeps the channel's position in
    // nlastPosition, the channel is stopped without its end listeners and dropped.
    void changeOutSound();

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, std::shared_ptr<rt::ByteArray>, NameHash, std::equal_to<>>
        byteArrays_;
    std::unordered_map<std::string, rt::Xml, NameHash, std::equal_to<>> xmls_;
    std::unordered_map<std::string, std::shared_ptr<K3Sound>, NameHash, std::equal_to<>> sounds_;
};

}  // namespace starling::utils
