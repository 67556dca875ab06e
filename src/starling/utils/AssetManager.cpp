// Construction, settings, naming and the stores. The queue and raw processing are in
// AssetManagerQueue.cpp, usage counting and the recycler in AssetManagerRecycle.cpp, files in
// AssetManagerFiles.cpp.
#include "starling/utils/AssetManager.h"

#include <algorithm>
#include <utility>

#include "rt/Charset.h"
#include "rt/Error.h"
#include "rt/Log.h"
#include "rt/RegExp.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"
#include "starling/text/TextField.h"
#include "starling/textures/ConcreteTexture.h"
#include "starling/utils/AssetManagerFonts.h"

namespace starling::utils {

namespace {

// The instance getme() made; the atlas hook reports to it.
std::weak_ptr<AssetManager>& sharedInstance() {
    static std::weak_ptr<AssetManager> instance;
    return instance;
}

// The instance itself. Never destroyed at exit: the textures it holds may outlive the display
// layer's statics.
std::shared_ptr<AssetManager>& instanceSlot() {
    static auto* instance = new std::shared_ptr<AssetManager>();
    return *instance;
}

rt::RegExp& nameRegex() {
    static rt::RegExp re(AssetManager::NAME_REGEX);
    return re;
}

// Zero bytes are skipped along with line breaks and spaces, so in big-endian UTF-16 the pair 00 3C
// is recognised by its 3C.
bool isTextOrByteStart(uint8_t c) { return c != 0 && c != 10 && c != 13 && c != 32; }

}  // namespace

// ---- construction ----

std::shared_ptr<AssetManager> AssetManager::getme() {
    auto& instance = instanceSlot();
    if (!instance) {
        instance = std::make_shared<AssetManager>();
        sharedInstance() = instance;
        // The hook finds the manager through the weak reference on each call. It therefore keeps
        // nothing alive, and does nothing once the manager is gone.
        textures::TextureAtlas::wholeTextureDisposed = [](const std::string& name) {
            if (auto m = sharedInstance().lock()) m->forgetItem(name);
        };
    }
    // Done on every call, not just the first: the stage may not exist yet when the manager is
    // made, or may have been replaced since.
    instance->attachRecycler();
    return instance;
}

std::map<std::string, std::weak_ptr<text::BitmapFont>>& detail::madeFonts() {
    // Weak entries, so this register does not keep a font alive; a reader must lock an entry and
    // check the result.
    static std::map<std::string, std::weak_ptr<text::BitmapFont>> fonts;
    return fonts;
}

void AssetManager::reset() {
    // This drops only the slot's reference. A caller that still holds the manager keeps it alive,
    // while the next getme() builds a new one.
    instanceSlot().reset();
    // The fonts made from its pictures go with it (a font registered since under the same name
    // by someone else stays).
    for (const auto& [name, made] : detail::madeFonts()) {
        const auto font = made.lock();
        if (font && text::TextField::getBitmapFont(name) == font) text::TextField::unregisterBitmapFont(name);
    }
    detail::madeFonts().clear();
    usingTextures_.clear();
    usingTextureAtlas_.clear();
    fileversion_map_.clear();
    szRemoteCDNUrl.clear();
}

AssetManager::AssetManager(double scaleFactor, bool useMipmaps) {
    mDefaultTextureOptions.scale = scaleFactor;
    mDefaultTextureOptions.mipMapping = useMipmaps;
    mDefaultTextureOptions.format = textures::TextureFormat::BGRA;
    mDefaultTextureOptions.premultipliedAlpha = true;
    mDefaultTextureOptions.forcePotTexture = false;
}

AssetManager::~AssetManager() = default;

void AssetManager::attachRecycler() {
    core::Starling* s = core::Starling::current();
    // Without a stage nothing is recorded, so the next getme() tries again.
    if (!s || !s->stage()) return;
    const std::shared_ptr<display::Stage>& stage = s->stage();
    // Attached to this stage already while it lives: compared by owner, without a new
    // reference (every getme asks).
    if (!recyclerStage_.expired() && !recyclerStage_.owner_before(stage) &&
        !stage.owner_before(recyclerStage_))
        return;
    // The listener is created once and reused for later stages, so the same function object is
    // registered each time.
    if (!recycleListener_) recycleListener_ = rt::fn(this, &AssetManager::checkTexturesRecycle);
    s->stage()->addEventListener(events::Event::ENTER_FRAME, recycleListener_);
    // Remembered only after the listener is added, and weakly, so the manager does not prolong the
    // stage's life.
    recyclerStage_ = stage;
}

bool AssetManager::renderContextReady() {
    core::Starling* s = core::Starling::current();
    // The order matters: the instance and its context are checked before context() is dereferenced
    // for the driver name.
    return s && s->isStarted() && s->contextValid() && s->context()->driverInfo() != "Disposed";
}

// ---- byte arrays ----

std::shared_ptr<rt::ByteArray> AssetManager::PopByteArray() {
    // No pool stands behind this pair: each call allocates a new array, and PushByteArray just
    // empties the one it is given. An array handed back must no longer be read for its content.
    return std::make_shared<rt::ByteArray>();
}

void AssetManager::PushByteArray(const std::shared_ptr<rt::ByteArray>& bytes) {
    if (bytes) bytes->clear();
}

// ---- naming ----

std::optional<std::string> AssetManager::getBasenameFromUrl(std::string_view url) {
    auto m = nameRegex().exec(url);
    // The first group of NAME_REGEX is the base name. No match and an unset group both give
    // nullopt, but a group that matched empty text is returned as an empty string, which getName
    // checks for separately.
    if (!m || m->groups.size() < 2 || !m->groups[1]) return std::nullopt;
    return *m->groups[1];
}

std::optional<std::string> AssetManager::getExtensionFromUrl(std::string_view url) {
    size_t dot = url.rfind('.');
    // Takes the text after the last dot, so "a.tar.gz" gives "gz", and a string without a dot is
    // returned whole. The expression's second group is consulted only when nothing follows the
    // dot.
    std::string_view after = dot == std::string_view::npos ? url : url.substr(dot + 1);
    if (!after.empty()) return std::string(after);
    auto m = nameRegex().exec(url);
    if (!m || m->groups.size() < 3 || !m->groups[2]) return std::nullopt;
    return *m->groups[2];
}

std::string AssetManager::getName(const RawAsset& rawAsset) const {
    std::string text;
    if (const auto* s = std::get_if<std::string>(&rawAsset))
        text = *s;
    else
        text = std::get<rt::File>(rawAsset).name();
    // Replaced before the name is extracted, so "my%20pic.png" is stored under a name with a real
    // space. No other escape is decoded.
    text = rt::replaceAll(text, "%20", " ");
    std::optional<std::string> name = getBasenameFromUrl(text);
    if (!name || name->empty())
        throw rt::ArgumentError("Could not extract name from String '" + text + "'");
    return *name;
}

std::optional<std::string> AssetManager::getHttpHeader(
    const std::vector<rt::URLRequestHeader>& headers, std::string_view headerName) {
    for (const auto& h : headers)
        if (h.name == headerName) return h.value;
    return std::nullopt;
}

void AssetManager::sortNames(std::vector<std::string>& names) {
    // A stable sort: names that differ only in case keep the order they arrived in.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return rt::toLowerCase(a) < rt::toLowerCase(b);
    });
}

bool AssetManager::ByteArrayStartsWith(const rt::ByteArray& bytes, std::string_view ch) {
    // Only the first byte of ch takes part in the test below, so an empty one is turned away
    // before ch[0] is read.
    if (ch.empty()) return false;
    const uint8_t* p = bytes.data();
    const size_t n = bytes.size();
    size_t start = 0;
    auto at = [&](size_t i, std::initializer_list<uint8_t> sig) {
        size_t k = i;
        for (uint8_t c : sig)
            if (k >= n || p[k++] != c) return false;
        return true;
    };
    // The four-byte marks must be tested first: FF FE 00 00 also begins with the two-byte mark FF
    // FE, and would otherwise be skipped only halfway.
    if (n >= 4 && (at(0, {0x00, 0x00, 0xFE, 0xFF}) || at(0, {0xFF, 0xFE, 0x00, 0x00})))
        start = 4;
    else if (n >= 3 && at(0, {0xEF, 0xBB, 0xBF}))
        start = 3;
    else if (n >= 2 && (at(0, {0xFE, 0xFF}) || at(0, {0xFF, 0xFE})))
        start = 2;
    // The first byte that is not filler decides. For EF BB BF 20 3C and "<", start is 3, the space
    // is passed over and 3C matches. Content made only of filler gives false.
    for (size_t i = start; i < n; ++i)
        if (isTextOrByteStart(p[i])) return p[i] == static_cast<uint8_t>(ch[0]);
    return false;
}

bool AssetManager::StringStartsWith(std::string_view str, std::string_view ch) {
    std::shared_ptr<rt::ByteArray> bytes = PopByteArray();
    bytes->writeMultiByte(str, rt::Charset::Cp936);
    // The first str.length (characters) bytes, as the game tests them.
    size_t units = rt::utf16Length(str);
    // Two Chinese characters take four bytes in Cp936 but count as two units, so only the first
    // two bytes are kept.
    if (bytes->size() > units) bytes->setLength(static_cast<uint32_t>(units));
    bool result = ByteArrayStartsWith(*bytes, ch);
    PushByteArray(bytes);
    return result;
}

rt::Function AssetManager::prependCallback(const rt::Function& oldCallback,
                                           const rt::Function& newCallback) {
    if (!oldCallback) return newCallback;
    if (!newCallback) return oldCallback;
    // The new callback runs first and the old one second, with the same arguments. Both are
    // captured by value, so the result does not depend on the caller's variables, and it returns
    // nothing from either.
    return rt::fn([oldCallback, newCallback](std::span<const rt::Value> args) {
        newCallback.call(args);
        oldCallback.call(args);
    });
}

// ---- stores: adding ----

void AssetManager::disposeTexture(const std::shared_ptr<textures::Texture>& texture) {
    // _badtexture is a placeholder shared by several names, so removing one of them must not
    // dispose it.
    if (!texture || texture == _badtexture) return;
    texture->dispose();
    // An element waiting for this texture's upload will not hear of it now.
    for (size_t i = 0; i < pendingUploads_.size(); ++i) {
        if (pendingUploads_[i].texture != texture) continue;
        // The element is copied out and its entry erased before completeElement runs, because that
        // call may change pendingUploads_. The loop then stops at once, as the index is no longer
        // reliable.
        std::shared_ptr<Element> el = pendingUploads_[i].element;
        pendingUploads_.erase(pendingUploads_.begin() + static_cast<long>(i));
        completeElement(el, false);
        break;
    }
    // Nor will a direct upload: its url no longer holds the other loads back.
    std::erase_if(directUploads_, [&](const DirectUpload& u) {
        if (u.texture != texture) return false;
        // The url is released while the entry still exists, since erase_if destroys it after the
        // predicate returns true.
        uploadingTex_.erase(u.url);
        return true;
    });
}

void AssetManager::disposeAtlas(const std::shared_ptr<textures::TextureAtlas>& atlas) {
    // An atlas over the shared placeholder holds nothing of its own.
    if (!atlas || (_badtexture && atlas->texture() == _badtexture)) return;
    atlas->dispose();
}

void AssetManager::addTexture(const std::string& name,
                              const std::shared_ptr<textures::Texture>& texture) {
    log("Adding texture '" + name + "'");
    if (auto* old = mTextures.find(name)) {
        // Adding the same object again must stop here: going on would dispose the very texture
        // that is about to be stored.
        if (*old == texture) return;
        log("Warning: name was already in use; the previous texture will be replaced.");
        disposeTexture(*old);
    }
    mTextures.put(name, texture);
}

void AssetManager::addTextureAtlas(const std::string& name,
                                   const std::shared_ptr<textures::TextureAtlas>& atlas) {
    log("Adding texture atlas '" + name + "'");
    if (auto* old = mAtlases.find(name)) {
        if (*old == atlas) return;
        // A null atlas can be stored under a new name, but not over an existing entry. The check
        // also protects the texture comparison that follows.
        if (!atlas) throw rt::ArgumentError("Cannot replace atlas '" + name + "' with null");
        // When both atlases lie over the same texture, the old one is replaced without being
        // disposed, because its disposal would take the texture away from the new one.
        if (*old && (*old)->texture() != atlas->texture()) {
            log("Warning: name was already in use; the previous atlas will be replaced.");
            disposeAtlas(*old);
        }
    }
    mAtlases.put(name, atlas);
    // Sent after the atlas is stored, so a listener that looks the name up finds the new one.
    dispatchEventWith(events::Event::TEXTURE_ADDED, false, rt::Value(name));
}

void AssetManager::addSound(const std::string& name, const std::shared_ptr<K3Sound>& sound) {
    log("Adding sound '" + name + "'");
    if (auto* old = mSounds.find(name); old && *old != sound)
        log("Warning: name was already in use; the previous sound will be replaced.");
    mSounds.put(name, sound);
}

void AssetManager::addXml(const std::string& name, rt::Xml xml) {
    log("Adding XML '" + name + "'");
    if (auto* old = mXmls.find(name)) {
        // Equal XML leaves the store as it is and gives no warning.
        if (*old == xml) return;
        log("Warning: name was already in use; the previous XML will be replaced.");
    }
    mXmls.put(name, std::move(xml));
}

void AssetManager::addObject(const std::string& name, rt::Value object) {
    log("Adding object '" + name + "'");
    if (mObjects.contains(name))
        log("Warning: name was already in use; the previous object will be replaced.");
    mObjects.put(name, std::move(object));
}

void AssetManager::addByteArray(const std::string& name, std::shared_ptr<rt::ByteArray> bytes) {
    if (!bytes) return;
    log("Adding byte array '" + name + "'");
    if (auto* old = mByteArrays.find(name)) {
        if (*old == bytes) return;
        log("Warning: name was already in use; the previous byte array will be replaced.");
        // The old array is emptied, not just released, so other holders of it see it empty too.
        // The identity check above keeps this from wiping an array that is added twice.
        if (*old) (*old)->clear();
    }
    mByteArrays.put(name, std::move(bytes));
}

// ---- stores: reading ----

std::shared_ptr<textures::Texture> AssetManager::getTexture(std::string_view name) const {
    // Textures stored directly take precedence over those in atlases. If several atlases know the
    // name, the first one in the store's order supplies it.
    if (const auto* t = mTextures.find(name)) return *t;
    for (const auto& [atlasName, atlas] : mAtlases) {
        if (!atlas) continue;
        if (auto t = atlas->getTexture(name)) return t;
    }
    return nullptr;
}

std::shared_ptr<textures::Texture> AssetManager::getTextureInAtlas(std::string_view atlasName,
                                                                   std::string_view texName) const {
    auto atlas = getTextureAtlas(atlasName);
    return atlas ? atlas->getTexture(texName) : nullptr;
}

std::shared_ptr<textures::TextureAtlas> AssetManager::getTextureAtlas(std::string_view name) const {
    const auto* a = mAtlases.find(name);
    return a ? *a : nullptr;
}

std::shared_ptr<K3Sound> AssetManager::getSound(std::string_view name) const {
    const auto* s = mSounds.find(name);
    return s ? *s : nullptr;
}

rt::Xml AssetManager::getXml(std::string_view name) const {
    const auto* x = mXmls.find(name);
    // An absent name gives a null Xml rather than an error, and the other getters likewise return
    // an empty value.
    return x ? *x : rt::Xml();
}

rt::Value AssetManager::getObject(std::string_view name) const {
    const auto* o = mObjects.find(name);
    return o ? *o : rt::Value();
}

std::shared_ptr<rt::ByteArray> AssetManager::getByteArray(std::string_view name) const {
    const auto* b = mByteArrays.find(name);
    return b ? *b : nullptr;
}

std::vector<std::shared_ptr<textures::Texture>> AssetManager::getTextures(
    std::string_view prefix, std::vector<std::shared_ptr<textures::Texture>> result) {
    // Appends to the list passed in, in the sorted order of the names. Each name goes through
    // getTexture, so its precedence rules apply here as well.
    for (const std::string& name : getTextureNames(prefix)) result.push_back(getTexture(name));
    return result;
}

std::vector<std::string> AssetManager::getTextureNames(std::string_view prefix,
                                                       std::vector<std::string> result) const {
    // In this store the text may stand anywhere in a name, whereas the atlases below match it only
    // at the start: "ico" finds a direct texture "big_icon" but not an atlas region of that name.
    for (const auto& e : mTextures)
        if (e.first.find(prefix) != std::string::npos) result.push_back(e.first);
    for (const auto& [name, atlas] : mAtlases) {
        if (!atlas) continue;
        for (std::string& n : atlas->getNames(prefix)) result.push_back(std::move(n));
    }
    // Sorts the whole list, including names the caller passed in.
    sortNames(result);
    return result;
}

std::vector<std::string> AssetManager::getTextureAtlasNames(std::string_view prefix,
                                                            std::vector<std::string> result) const {
    return getDictionaryKeys(mAtlases, prefix, std::move(result));
}

std::vector<std::string> AssetManager::getSoundNames(std::string_view prefix,
                                                     std::vector<std::string> result) const {
    return getDictionaryKeys(mSounds, prefix, std::move(result));
}

std::vector<std::string> AssetManager::getXmlNames(std::string_view prefix,
                                                   std::vector<std::string> result) const {
    return getDictionaryKeys(mXmls, prefix, std::move(result));
}

std::vector<std::string> AssetManager::getObjectNames(std::string_view prefix,
                                                      std::vector<std::string> result) const {
    return getDictionaryKeys(mObjects, prefix, std::move(result));
}

std::vector<std::string> AssetManager::getByteArrayNames(std::string_view prefix,
                                                         std::vector<std::string> result) const {
    return getDictionaryKeys(mByteArrays, prefix, std::move(result));
}

// ---- stores: removing ----

void AssetManager::removeTexture(std::string_view name, bool dispose) {
    log("Removing texture '" + std::string(name) + "'");
    if (auto* t = mTextures.find(name)) {
        // Taken out and erased before disposal, because disposeTexture can complete a waiting
        // element, and code reached from there should no longer find the name.
        std::shared_ptr<textures::Texture> texture = std::move(*t);
        mTextures.erase(name);
        if (dispose) disposeTexture(texture);
    }
    // Runs even when no texture was stored under the name, so a leftover record of the load is
    // dropped too.
    forgetItem(name);
}

void AssetManager::removeTextureAtlas(std::string_view name, bool dispose) {
    log("Removing texture atlas '" + std::string(name) + "'");
    // A texture stored directly under the atlas's name goes first, with the same dispose choice.
    removeTexture(name, dispose);
    if (auto* a = mAtlases.find(name)) {
        std::shared_ptr<textures::TextureAtlas> atlas = std::move(*a);
        mAtlases.erase(name);
        if (dispose) disposeAtlas(atlas);
    }
    std::string key(name);
    forgetItem(key);
    // The atlas's description and font files are recorded under the name with these suffixes, so
    // "ui" also forgets "ui_xml" and "ui_fnt".
    forgetItem(key + "_xml");
    forgetItem(key + "_fnt");
}

void AssetManager::removeSound(std::string_view name) {
    log("Removing sound '" + std::string(name) + "'");
    if (auto* s = mSounds.find(name)) {
        std::shared_ptr<K3Sound> sound = std::move(*s);
        mSounds.erase(name);
        if (sound) {
            // The channel is stopped and let go before the sound is disposed, so nothing is still
            // playing from it.
            if (sound->m_soundchannel) sound->m_soundchannel->stop();
            sound->m_soundchannel = nullptr;
            sound->dispose();
        }
    }
    forgetItem(name);
}

void AssetManager::removeAllSound() {
    // Walks the names rather than the store, because removeSound erases entries as it goes.
    for (const std::string& name : mSounds.names()) removeSound(name);
}

void AssetManager::removeXml(std::string_view name, bool dispose) {
    (void)dispose;  // XML needs no release
    log("Removing xml '" + std::string(name) + "'");
    mXmls.erase(name);
    forgetItem(name);
}

void AssetManager::removeObject(std::string_view name) {
    log("Removing object '" + std::string(name) + "'");
    mObjects.erase(name);
    forgetItem(name);
}

void AssetManager::removeByteArray(std::string_view name, bool dispose) {
    std::string line = "Removing byte array '";
    line += name;
    line += "'";
    rt::logLine(rt::LogLevel::Verbose, line);
    if (auto* b = mByteArrays.find(name)) {
        // Clearing affects everyone who shares the array. With dispose false, the store only lets
        // go of its reference and other holders keep the content.
        if (dispose && *b) (*b)->clear();
        mByteArrays.erase(name);
    }
    forgetItem(name);
}

// ---- whole stores ----

void AssetManager::dispose() {
    // The store is moved out and reset first, so code reached during disposal sees it empty and
    // cannot disturb the loop. Atlases are handled the same way below.
    NamedStore<std::shared_ptr<textures::Texture>> textures = std::move(mTextures);
    mTextures = {};
    for (auto& [name, texture] : textures) {
        disposeTexture(texture);
        forgetItem(name);
    }
    // A whole texture an atlas held reports its own name through the atlas hook.
    NamedStore<std::shared_ptr<textures::TextureAtlas>> atlases = std::move(mAtlases);
    mAtlases = {};
    for (auto& [name, atlas] : atlases) {
        disposeAtlas(atlas);
        forgetItem(name);
        forgetItem(name + "_xml");
        forgetItem(name + "_fnt");
    }
    // XML needs no release; the byte arrays are emptied and stay stored.
    for (auto& [name, bytes] : mByteArrays)
        if (bytes) bytes->clear();
}

void AssetManager::purge() {
    log("Purging all assets, emptying queue");
    // The queue goes first, so that queued work is dropped before the stores it would fill are
    // emptied.
    purgeQueue();
    dispose();
    // dispose() has already forgotten the textures and atlases. The names of the other stores must
    // be read here, before the clear() calls below remove them.
    auto forgetAll = [this](const auto& store) {
        for (const auto& e : store) forgetItem(e.first);
    };
    forgetAll(mSounds);
    forgetAll(mXmls);
    forgetAll(mObjects);
    forgetAll(mByteArrays);
    mTextures.clear();
    mAtlases.clear();
    mSounds.clear();
    mXmls.clear();
    mObjects.clear();
    mByteArrays.clear();
    usingTextureAtlas_.clear();
    usingTextures_.clear();
    lastChecktime = 0;
    nRecyleType_ = 0;
}

}  // namespace starling::utils
