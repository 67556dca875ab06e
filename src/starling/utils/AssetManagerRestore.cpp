// Textures of the load queue coming back after a lost graphics context: each root reads its
// asset again as on first load (storage folder, application folder or download) and uploads it
// into the same texture object. Every reload counts once, whatever its outcome, so
// "texturesRestored" follows each catch-up of the handled reloads with the started ones.
#include <utility>

#include "rt/Error.h"
#include "rt/Log.h"
#include "starling/textures/AtfData.h"
#include "starling/textures/ConcreteTexture.h"
#include "starling/utils/AssetManager.h"

namespace starling::utils {

void AssetManager::countRestored() {
    ++mNumRestoredTextures;
    if (mNumRestoredTextures != mNumLostTextures) return;
    // Nothing decodes or uploads for the textures any more.
    uploadingTex_.clear();
    directUploads_.clear();
    dispatchEventWith(TEXTURES_RESTORED);
}

void AssetManager::restoreWith(const std::shared_ptr<textures::Texture>& texture,
                               std::function<void(const RootRef&)> reload) {
    std::shared_ptr<textures::ConcreteTexture> root = texture ? texture->rootShared() : nullptr;
    if (!root) return;
    RootRef weakRoot = root;
    root->onRestore = rt::fn(this, [this, weakRoot, reload = std::move(reload)]() {
        ++mNumLostTextures;
        reload(weakRoot);
    });
}

void AssetManager::installAtfRestore(const std::string& name, const RawAsset& raw,
                                     const std::shared_ptr<textures::Texture>& texture) {
    restoreWith(texture, [this, name, raw](const RootRef& weakRoot) {
        rt::Function reload = rt::fn(this, [this, weakRoot, name](const rt::Value& asset) {
            if (asset.isBytes()) {
                try {
                    std::shared_ptr<rt::ByteArray> bytes = processVmpk(asset.asBytes(), nullptr, name);
                    auto root = weakRoot.lock();
                    if (root && bytes && textures::AtfData::isAtfData(bytes.get())) {
                        root->uploadAtfData(bytes->bytes(), 0, rt::fn([]() {}));
                        log("Texture restoration : " + name);
                    }
                    PushByteArray(bytes);
                } catch (const std::exception& e) {
                    log(std::string("Texture restoration failed: ") + e.what());
                    rt::trace(std::string("Texture restoration failed: ") + e.what());
                }
                PushByteArray(asset.asBytes());
            }
            countRestored();
        });
        loadRawAsset(name, raw, {}, reload, true);
    });
}

void AssetManager::installImageRestore(const std::string& name, const RawAsset& raw,
                                       const std::shared_ptr<textures::Texture>& texture) {
    restoreWith(texture, [this, name, raw](const RootRef& weakRoot) {
        rt::Function reload = rt::fn(this, [this, weakRoot, name](const rt::Value& asset) {
            std::shared_ptr<rt::ByteArray> bytes;
            try {
                if (asset.isBytes()) bytes = processVmpk(asset.asBytes(), nullptr, name);
            } catch (const std::exception& e) {
                log(std::string("Texture restoration failed: ") + e.what());
            }
            if (!bytes) {
                countRestored();
                return;
            }
            // Any picture decodes again (PNG, JPEG, GIF); one that does not still counts.
            uploadDecoded(weakRoot, bytes->bytes(), name);
            PushByteArray(bytes);
        });
        loadRawAsset(name, raw, {}, reload, false);
    });
}

void AssetManager::uploadDecoded(const RootRef& weakRoot, std::span<const uint8_t> bytes,
                                 const std::string& name) {
    decodeImage(bytes, [this, weakRoot, name](const std::shared_ptr<native::BitmapData>& bitmap) {
        try {
            if (!bitmap) throw rt::IOError("the picture does not decode");
            auto root = weakRoot.lock();
            if (root && !root->isDisposed()) root->uploadBitmapData(*bitmap);
            log("Texture restoration : " + name);
        } catch (const std::exception& e) {
            log(std::string("Texture restoration failed: ") + e.what());
            rt::trace("Texture restoration failed: " + name + " " + e.what());
        }
        countRestored();
    });
}

}  // namespace starling::utils
