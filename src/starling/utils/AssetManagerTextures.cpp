// Direct texture loading: the package reader (loadVMPK), split member files, loadSyncTexture with
// its decode, upload and download states, and the restore handlers of its textures.
#include <algorithm>
#include <utility>

#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/FileUtil.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/SafePath.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "starling/textures/AtfData.h"
#include "starling/textures/ConcreteTexture.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/SystemUtil.h"
#include "worker/LoadWorker.h"
#include "worker/LoadWorkerEvent.h"
#include "worker/MessageVO.h"
#include "worker/loadworker.h"

namespace starling::utils {

namespace {

// Upper bound for recycleTexBytes: an array handed back while eight are kept is emptied but not
// stored.
constexpr size_t kTexBytePoolSize = 8;
// Container textures at least this large upload asynchronously (unless forced).
constexpr size_t kAsyncUploadIOS = 0x80000;
// The test is "at least", so a container of exactly 0x100000 (1048576) bytes already counts as
// large.
constexpr size_t kAsyncUploadOther = 0x100000;

uint32_t now32() { return static_cast<uint32_t>(rt::getTimer()); }

// The folder a package is split into: the url without "app:" and ".vmpk", no leading "/".
std::string packageDir(std::string_view url) {
    // "app:/ui/main.vmpk" becomes "/ui/main" and then "ui/main". The slash goes so that the result
    // is relative to the storage folder; a lone "/" is kept.
    std::string dir = rt::replaceAll(rt::replaceAll(url, "app:", ""), ".vmpk", "");
    if (dir.size() >= 2 && dir.front() == '/') dir.erase(0, 1);
    return dir;
}

// High byte first: 00 00 01 2C gives 300. The caller must make sure that four bytes are readable
// at p.
uint32_t be32At(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

bool isTextureMember(const rt::ByteArray& b) {
    return textures::AtfData::isVSFData(&b) || textures::AtfData::isAtfData(&b) ||
           textures::AtfData::isPngData(&b);
}

// The whole file, or null when it cannot be read.
std::shared_ptr<rt::ByteArray> readFile(const rt::File& f, size_t cap) {
    // A missing file and a folder give null silently; a failing read is traced as well. loadVMPK
    // turns this null into badbytes_, readSplitMember passes it on.
    try {
        if (!f.exists() || f.isDirectory()) return nullptr;
        return std::make_shared<rt::ByteArray>(rt::readFileBytes(f.nativePath(), cap));
    } catch (const rt::Error& e) {
        rt::trace("Cannot read " + f.url() + ": " + e.message());
        return nullptr;
    }
}

}  // namespace

// ---- split member files ----

std::shared_ptr<rt::ByteArray> AssetManager::decodeSplitMember(std::shared_ptr<rt::ByteArray> bytes,
                                                               std::vector<rt::Xml>* xmlv) {
    if (!bytes) return nullptr;
    try {
        // 0x78 is the usual first byte of a zlib stream. A member that starts otherwise is taken
        // as already unpacked.
        if (!bytes->empty() && bytes->data()[0] == 0x78) inflate(*bytes);
        // The size test must come before the trailer is read: be32At needs four bytes at the end.
        if (bytes->size() < 4 || !isTextureMember(*bytes)) return nullptr;
        const size_t n = bytes->size();
        // A member is the picture, then an optional layout text, then four bytes holding the
        // offset where the picture ends. With n = 1000 and x = 700 the picture is bytes 0 to 699,
        // the text 700 to 995 and the trailer 996 to 999.
        const uint32_t x = be32At(bytes->data() + n - 4);
        // A larger offset would point into or past the trailer, and the unsigned n - 4 - x below
        // would wrap to a huge length.
        if (x > n - 4) return nullptr;
        // x equal to n - 4 means that there is no text between picture and trailer; xmlv then
        // stays as it was.
        if (x < n - 4) {
            std::string text = rt::decodeTextAll(bytes->data() + x, n - 4 - x, rt::Charset::Cp936);
            rt::Xml layout = rt::Xml::parse(text);
            // The text is parsed even when nobody wants the layout, so a malformed one rejects the
            // member either way.
            if (xmlv) xmlv->push_back(layout);
        }
        // Cuts off text and trailer: callers hand the whole array to the texture code and compare
        // its size with the upload threshold.
        bytes->setLength(x);
        bytes->setPosition(0);
        return bytes;
    } catch (const std::exception& e) {
        rt::trace(std::string("Bad split member: ") + e.what());
        return nullptr;
    }
}

std::optional<uint32_t> AssetManager::readSplitCrc(const rt::ByteArray& bytes) {
    try {
        // Reading moves the position, so it is done on a copy. readUTF expects a two-byte length
        // before the text.
        rt::ByteArray copy(bytes.bytes());
        const std::string text = copy.readUTF();
        const double v = rt::parseInt(text, 10);
        if (!(v == v)) return std::nullopt;  // no digits
        // listedCrc converts with toUint as well, so the saved text and the listed number are
        // compared in the same form.
        return rt::Value(v).toUint();
    } catch (const rt::Error&) {
        return std::nullopt;
    }
}

// Reads one member from the folder of an already split package. Null covers a missing file, a
// failed read and a member that decodeSplitMember rejects.
std::shared_ptr<rt::ByteArray> AssetManager::readSplitMember(std::string_view url,
                                                             std::string_view texName,
                                                             std::vector<rt::Xml>* xmlv,
                                                             bool fallback) {
    const rt::File storage = rt::File::applicationStorageDirectory();
    const std::string dir = packageDir(url);
    std::optional<rt::File> file = rt::resolveInside(storage, dir + "/" + std::string(texName) + ".atfxxx");
    // Asking for "b" in a folder whose one member is "a.atfxxx" gives "a.atfxxx". loadSplit allows
    // this; the direct call in loadVMPK insists on the exact name.
    if (fallback && (!file || !file->exists())) {
        // A folder of one member (and its two companions) serves whatever the name.
        if (std::optional<rt::File> folder = rt::resolveInside(storage, dir);
            folder && folder->isDirectory()) {
            std::vector<rt::File> listing = folder->getDirectoryListing();
            // With a second member the folder would hold more than three entries and the choice
            // would be unclear, so the name must match then.
            if (listing.size() == 3)
                for (const rt::File& f : listing)
                    if (f.extension() == "atfxxx") file = f;
        }
    }
    if (!file) return nullptr;
    std::shared_ptr<rt::ByteArray> bytes = readFile(*file, kMaxFileBytes);
    if (!bytes) return nullptr;
    if (!mTexBytePool.empty()) {
        // A kept array takes the bytes, as the pool is for.
        std::shared_ptr<rt::ByteArray> kept = std::move(mTexBytePool.front());
        // The array leaves the pool while it is in use; it comes back through recycleTexBytes.
        mTexBytePool.erase(mTexBytePool.begin());
        *kept = std::move(*bytes);
        bytes = kept;
    }
    return decodeSplitMember(bytes, xmlv);
}

// Call this when nobody needs the content any more: the array is emptied for everyone who shares
// it, and a later readSplitMember may fill it with another member. Arrays owned by the byte array
// store must not come here, which is what storeOwned guards in the callers.
void AssetManager::recycleTexBytes(const std::shared_ptr<rt::ByteArray>& bytes) {
    if (!bytes) return;
    bytes->clear();
    if (mTexBytePool.size() < kTexBytePoolSize) mTexBytePool.push_back(bytes);
}

// ---- the package reader ----

std::shared_ptr<rt::ByteArray> AssetManager::loadVMPK(std::string_view url,
                                                      std::vector<rt::Xml>* xmlv, bool boAsync,
                                                      bool boIsVMPK, std::string_view texName,
                                                      std::string_view key) {
    // Tries the sources in order: the worker's split, a folder split earlier, the cached package,
    // then the file itself. Null means nothing to show for this call, while badbytes_, recognised
    // by its pointer, makes loadSyncTexture store the bad texture for good.
    try {
        if (boAsync && !splitFailed_.contains(url) && worker::LoadWorker::getMe()->isWorking())
            return loadSplit(url, xmlv, boIsVMPK, texName, key);
        // Reached by synchronous reads, or when the worker is not working, for a package that has
        // an entry in the split map.
        if (mSplitMap.contains(url)) return readSplitMember(url, texName, xmlv, false);
        if (boIsVMPK) {
            if (std::shared_ptr<VNFFile>* cached = mutifileMap_.find(url); cached && *cached) {
                // A reference of its own: the map entry is erased below, and the package must
                // still exist for dispose.
                std::shared_ptr<VNFFile> vnf = *cached;
                vnf->lasttime = now32();
                std::shared_ptr<rt::ByteArray> r = processVNF(*vnf, std::string(texName), xmlv);
                // Null is passed on as it is; an empty array is what leads to reading the file
                // again.
                if (!r) return nullptr;
                if (!r->empty()) return r;
                // A member used up by an upload: the package is read again.
                mutifileMap_.erase(url);
                vnf->dispose();
            }
        }
        const std::string* path = FileUrls_.find(url);
        if (!path) return nullptr;
        std::shared_ptr<rt::ByteArray> w = readFile(rt::File(*path), kMaxFileBytes);
        if (!w) return badbytes_;
        try {
            // The last 16 bytes may be a check mark. Text such as "crc_000000000000" has "crc"
            // before its first underscore, so it is cut off before inflate sees the data. The cut
            // remains even if inflate then throws.
            if (w->size() >= 16) {
                std::string trailer =
                    rt::decodeText(w->data() + w->size() - 16, 16, rt::Charset::Cp936);
                if (trailer.substr(0, trailer.find('_')) == "crc")
                    w->setLength(static_cast<uint32_t>(w->size() - 16));
            }
            inflate(*w);
        } catch (const rt::Error&) {
            // Not packed: used as read.
        }
        w->setPosition(0);
        // A plain file is returned whole; texName and xmlv play no part in it.
        if (!boIsVMPK) return w;
        std::shared_ptr<VNFFile> vnf = SyncProcessVmpk(w);
        if (!vnf) return badbytes_;
        vnf->url = std::string(url);
        vnf->lasttime = now32();
        // The replaced package has to be disposed before put overwrites the last map reference to
        // it.
        if (std::shared_ptr<VNFFile>* old = mutifileMap_.find(url); old && *old) (*old)->dispose();
        PushByteArray(w);
        // Stored before the member is taken out, so the next member of this url is served from
        // memory.
        mutifileMap_.put(url, vnf);
        return processVNF(*vnf, std::string(texName), xmlv);
    } catch (const std::exception& e) {
        // A broken package is bad for good.
        rt::trace("Cannot read package " + std::string(url) + ": " + e.what());
        return badbytes_;
    }
}

// Runs a small state machine per url in mSplitMap: no entry, 1 while the worker splits, 2 once the
// folder can be read. Calls made during state 1 get null, so the caller has to ask again later.
// onVMPKSplited ends state 1.
std::shared_ptr<rt::ByteArray> AssetManager::loadSplit(std::string_view url,
                                                       std::vector<rt::Xml>* xmlv, bool boIsVMPK,
                                                       std::string_view texName,
                                                       std::string_view key) {
    if (const int32_t* state = mSplitMap.find(url)) {
        if (*state == 1) return nullptr;  // the split is under way
        return readSplitMember(url, texName, xmlv, true);
    }
    // Without a listed crc a finished split could not be checked, so none is requested.
    std::optional<uint32_t> crc = listedCrc(url);
    if (!crc) return nullptr;
    // A folder from an earlier split with the same crc is used as it is, without asking the
    // worker.
    if (splitFolderHolds(url, *crc)) {
        mSplitMap.put(url, 2);
        return readSplitMember(url, texName, xmlv, true);
    }
    const std::string* path = FileUrls_.find(url);
    if (!path || !rt::File(*path).exists()) return nullptr;
    auto request = std::make_shared<worker::MessageVO>();
    request->filepath = *path;
    request->resolvepath = std::string(url);
    request->key = std::string(key);
    request->isVmpk = boIsVMPK;
    request->data = rt::Value(*crc);
    request->addEventListener(worker::LoadWorkerEvent::LOADCOMPLETE,
                              rt::fn(this, &AssetManager::onVMPKSplited));
    // State and listener are in place before the request goes out. If the completion came during
    // splitvmpk, setting 1 afterwards would overwrite its result and leave the url waiting.
    mSplitMap.put(url, 1);
    worker::LoadWorker::getMe()->splitvmpk(request);
    return nullptr;
}

// Walks "files", then the listed name, then "crc". A missing level, or one that is not an object,
// ends in no value instead of an error.
std::optional<uint32_t> AssetManager::listedCrc(std::string_view url) {
    std::string name = rt::replace(url, "app:", "");
    name = listName(name);
    const rt::Value& list = fileversion();
    const rt::Value* files = list.isObject() ? list.asObject()->find("files") : nullptr;
    const rt::Value* entry = files && files->isObject() ? files->asObject()->find(name) : nullptr;
    const rt::Value* crc = entry && entry->isObject() ? entry->asObject()->find("crc") : nullptr;
    if (!crc) return std::nullopt;
    return crc->toUint();
}

// Compares the listed crc with the one saved in the folder. A missing, unreadable or digitless
// crc2.data counts as no match, so a stale folder leads to a new split.
bool AssetManager::splitFolderHolds(std::string_view url, uint32_t crc) {
    std::shared_ptr<rt::ByteArray> saved;
    try {
        if (rt::safeRelative(packageDir(url) + "/crc2.data"))
            saved = getStorageFileByte(packageDir(url) + "/crc2.data", crcBytes);
    } catch (const rt::Error& e) {
        rt::trace("Cannot read the split check of " + std::string(url) + ": " + e.message());
    }
    if (!saved) return false;
    std::optional<uint32_t> held = readSplitCrc(*saved);
    saved->clear();
    return held && *held == crc;
}

void AssetManager::onVMPKSplited(rt::Event& e) {
    auto request = e.targetAs<worker::MessageVO>();
    if (!request) return;
    const std::string url = request->resolvepath;
    // State 1 goes first in every case; left behind, it would make loadSplit answer null for this
    // url on each call.
    mSplitMap.erase(url);
    const bool failed = request->data.isString() &&
                        request->data.asString() == worker::loadworker::kSplitFailed;
    std::optional<uint32_t> crc = listedCrc(url);
    // The completion alone is not enough: the saved crc must also match the list as it is now.
    // Otherwise the url goes to splitFailed_, which makes loadVMPK bypass loadSplit.
    if (!failed && crc && splitFolderHolds(url, *crc)) {
        mSplitMap.put(url, 2);
        rt::verbose(url, "splited");
        return;
    }
    // Read on this thread from now on.
    splitFailed_.put(url, 1);
    rt::trace("The split of " + url + " failed; it is read whole from now on");
}

// Called once an upload is done with the member's bytes. A package of one member has nothing left
// to serve then; one with more stays cached for the others.
void AssetManager::dropSingleMemberPackage(std::string_view url) {
    std::shared_ptr<VNFFile>* cached = mutifileMap_.find(url);
    if (!cached || !*cached || (*cached)->filecount != 1) return;
    std::shared_ptr<VNFFile> vnf = std::move(*cached);
    mutifileMap_.erase(url);
    vnf->dispose();
}

// ---- loadSyncTexture ----

void AssetManager::storeBadTexture(const std::string& key, bool atlas) {
    // The shared bad texture under the key acts as a marker: loadSyncTexture finds it, answers
    // null and does not read the broken file again.
    removeTextureAtlas(key, true);
    if (atlas)
        addTextureAtlas(key, std::make_shared<textures::TextureAtlas>(badtexture()));
    else
        addTexture(key, badtexture());
}

std::shared_ptr<textures::Texture> AssetManager::loadSyncTexture(
    std::string_view url, std::string_view atlasname, std::string_view name, bool boForceLoad,
    bool boAsyncFile, bool boIsAtlas, bool boAtlasNameisTextureName) {
    // Made to be called repeatedly: null may mean waiting, downloading, uploading or broken, and a
    // texture is handed out once it can be shown. The cached answers come first, then the checks
    // that hold a load back, then the read.
    core::Starling* s = core::Starling::current();
    if (!s || !s->isStarted()) return nullptr;
    std::string_view member = atlasname;
    // member is only a view, so a computed name needs this string to live as long as the function.
    std::string defaultMember;
    if (member.empty()) {
        if (boAtlasNameisTextureName)
            member = name;
        else
            member = defaultMember = getBasenameFromUrl(url).value_or("");
    }
    // The store key, built without a new text on the frequent cached answers.
    std::string& cachedKey = keyScratch_;
    // Url "app:/ui/main.vmpk" with member "icons" gives "app:/ui/main.vmpk:icons". Textures,
    // atlases, layouts and data of this member are stored under that key.
    cachedKey.assign(url);
    cachedKey += ':';
    cachedKey += member;

    std::shared_ptr<rt::ByteArray> bytes;
    if (boIsAtlas) {
        if (const auto* held = mAtlases.find(cachedKey); held && *held) {
            const std::shared_ptr<textures::TextureAtlas>& atlas = *held;
            if (atlas->texture() && atlas->texture() == _badtexture) return nullptr;
            atlas->lastusetime = now32();
            std::shared_ptr<textures::Texture> t = atlas->getTexture(name);
            if (!t) return nullptr;
            // The dead entry is removed and this call answers null; a later call finds nothing
            // stored and loads again.
            if (t->isDisposed()) {
                removeTextureAtlas(std::string(cachedKey), true);
                return nullptr;
            }
            return t->isReady() ? t : nullptr;
        }
    } else {
        if (std::shared_ptr<textures::Texture> t = getTexture(cachedKey)) {
            if (t->isDisposed()) {
                removeTexture(std::string(cachedKey), true);
                return nullptr;
            }
            if (t == _badtexture) return nullptr;
            t->lastusetime = now32();
            return t->isReady() ? t : nullptr;
        }
        // Bytes stored under the key replace the file read. They still belong to the store, which
        // makeDirectTexture finds out by comparing pointers.
        if (std::shared_ptr<rt::ByteArray> stored = getByteArray(cachedKey)) {
            stored->setPosition(0);
            bytes = stored;
        }
    }
    // From here on listeners may run (and ask again): the key is a text of its own.
    const std::string key = cachedKey;
    const std::string urlText(url);
    std::vector<rt::Xml> layouts;
    if (isBadFile(urlText)) return nullptr;
    // One pending upload or decode, of whatever url, holds back all unforced loads. Entries in
    // uploadingTex_ must therefore be erased on failure too.
    if (!boForceLoad && !uploadingTex_.empty()) return nullptr;
    const std::string parkingKey = key + "_" + std::string(name);

    if (!bytes) {
        if (ParkedRead* parked = temploaddic.find(parkingKey)) {
            // A parked read is used once: its data moves out and the entry goes, so a later load
            // reads anew.
            bytes = std::move(parked->data);
            layouts = std::move(parked->xml);
            temploaddic.erase(parkingKey);
        } else {
            if (downloadDic_.contains(listName(urlText))) return nullptr;
            const std::string* fileUrl = FileUrls_.find(urlText);
            if (!boForceLoad && fileUrl && loadedFile.contains(*fileUrl)) return nullptr;
            // An unknown url is first looked for among the local files. If that fails, the
            // download starts and its storage address is noted already, so later calls skip the
            // search.
            if (!fileUrl) {
                if (std::optional<rt::File> found = findFile(urlText)) {
                    FileUrls_.put(urlText, found->url());
                } else {
                    download(urlText);
                    FileUrls_.put(urlText, storageFile(urlText).url());
                    return nullptr;
                }
            }
            // boIsAtlas also decides how the file is read: as a package with members for an atlas,
            // whole for a single texture.
            bytes = loadVMPK(urlText, &layouts, boAsyncFile, boIsAtlas, member, parkingKey);
            if (!bytes) return nullptr;
        }
    }
    if (bytes == badbytes_) {
        storeBadTexture(key, boIsAtlas);
        return nullptr;
    }
    return makeDirectTexture(urlText, key, std::string(member), parkingKey, std::string(name),
                             bytes, std::move(layouts), boForceLoad, boIsAtlas);
}

std::shared_ptr<textures::Texture> AssetManager::makeDirectTexture(
    const std::string& url, const std::string& key, const std::string& member,
    const std::string& parkingKey, const std::string& name, std::shared_ptr<rt::ByteArray> bytes,
    std::vector<rt::Xml> layouts, bool boForceLoad, bool boIsAtlas) {
    textures::TextureOptions options = mDefaultTextureOptions;
    // True when the array is the very one kept in the store. Recycling it would empty the stored
    // data.
    const bool storeOwned = getByteArray(key) == bytes;
    // An atlas needs its layout; a package without one is as bad as a broken one.
    std::optional<rt::Xml> layout;
    // The first layout counts, and only with the root "TextureAtlas"; anything else is treated as
    // no layout.
    if (!layouts.empty() && layouts.front().localName() == "TextureAtlas") layout = layouts.front();

    if (textures::AtfData::isAtfData(bytes.get())) {
        if (boIsAtlas && !layout) {
            storeBadTexture(key, true);
            return nullptr;
        }
        const size_t threshold = SystemUtil::isIOS() ? kAsyncUploadIOS : kAsyncUploadOther;
        // A forced load uploads within the call so that the texture can be returned right away.
        // Unforced, a container of 600000 bytes uploads asynchronously on iOS (limit 524288) and
        // directly elsewhere (limit 1048576).
        const bool async = !boForceLoad && bytes->size() >= threshold;
        if (async) {
            // Entered before the texture is created, since the ready callback may run inside
            // fromData and must find the entry to erase.
            uploadingTex_.put(url, 1);
            // Holding bytes in the callback keeps the data alive until the upload has finished;
            // only then may it be recycled and its package dropped.
            rt::Function uploaded = rt::fn(this, [this, url, bytes, storeOwned]() {
                if (!storeOwned) recycleTexBytes(bytes);
                uploadingTex_.erase(url);
                std::erase_if(directUploads_, [&](const DirectUpload& u) { return u.url == url; });
                dropSingleMemberPackage(url);
            });
            options.onReady = prependCallback(options.onReady, uploaded);
        }
        std::shared_ptr<textures::Texture> texture;
        try {
            texture = textures::Texture::fromData(bytes->bytes(), options, true);
        } catch (const std::exception& e) {
            rt::trace("Could not create texture '" + key + "': " + e.what());
        }
        if (!async) {
            if (!storeOwned) recycleTexBytes(bytes);
            dropSingleMemberPackage(url);
        }
        if (!texture) {
            // No ready callback comes for a texture that was not created, so the entry is removed
            // here; otherwise it would block unforced loads.
            uploadingTex_.erase(url);
            storeBadTexture(key, boIsAtlas);
            return nullptr;
        }
        // If the callback has already run, the entry is gone and nothing is in flight to be
        // listed.
        if (async && uploadingTex_.contains(url)) directUploads_.push_back({texture, url});
        installDirectAtfRestore(texture, url, key, member, parkingKey, boIsAtlas);
        addTexture(key, texture);
        if (boIsAtlas) {
            auto atlas = std::make_shared<textures::TextureAtlas>(texture, *layout);
            addTextureAtlas(key, atlas);
            if (mKeepAtlasXmls) addXml(key, *layout);
            atlas->lastusetime = now32();
            // While the upload runs the caller gets null; the atlas is stored, and a later call
            // finds it through mAtlases.
            return texture->isReady() ? getTextureInAtlas(key, name) : nullptr;
        }
        texture->lastusetime = now32();
        return texture->isReady() ? texture : nullptr;
    }

    std::string ext = rt::toLowerCase(getExtensionFromUrl(url).value_or(""));
    int32_t width = 0;
    int32_t height = 0;
    // The signature outranks the extension, so a PNG under another name still decodes. A JPG is
    // recognised by its extension alone and keeps the size 0 by 0.
    if (textures::AtfData::isPngData(bytes.get())) {
        ext = "png";
        width = textures::AtfData::getPngWidth(bytes.get());
        height = textures::AtfData::getPngHeight(bytes.get());
        bytes->setPosition(0);
    }
    if (ext == "png" || ext == "jpg") {
        if (boIsAtlas && !layout) {
            storeBadTexture(key, true);
            return nullptr;
        }
        // onDirectImageDecoded erases this entry, so it has to exist before the decode is started.
        uploadingTex_.put(url, rt::getTimer());
        decodeImage(bytes->bytes(), [this, url, key, member, parkingKey, layout, boIsAtlas](
                                        const std::shared_ptr<native::BitmapData>& bitmap) {
            onDirectImageDecoded(url, key, member, parkingKey, layout, boIsAtlas, bitmap);
        });
        if (!storeOwned) recycleTexBytes(bytes);
        // A PNG's size is known at once: a transparent texture of it shows until the decode.
        if (width < 1 || height <= 0 || width > textures::Texture::maxSize() ||
            height > textures::Texture::maxSize())
            return nullptr;
        std::shared_ptr<textures::Texture> placeholder = textures::Texture::empty(
            width, height, options.premultipliedAlpha, options.mipMapping,
            options.optimizeForRenderToTexture, options.scale, options.format,
            options.forcePotTexture, true);
        addTexture(key, placeholder);
        if (!boIsAtlas) return nullptr;
        auto atlas = std::make_shared<textures::TextureAtlas>(placeholder, *layout);
        addTextureAtlas(key, atlas);
        if (mKeepAtlasXmls) addXml(key, *layout);
        atlas->lastusetime = now32();
        // The region belongs to the placeholder; the decoded picture is uploaded into the same
        // texture, so the region need not be replaced.
        return getTextureInAtlas(key, name);
    }

    // Any other file: data, stored under the key.
    bool boIsBDF = false;
    // Decoded before the first character is tested, so the choice between JSON, XML and raw bytes
    // rests on the real content.
    if (BdfManager::isBDF(bytes)) {
        bytes = BdfManager::decodeBDF(bytes);
        boIsBDF = true;
        if (!bytes) return nullptr;
    }
    if (ByteArrayStartsWith(*bytes, "{") || ByteArrayStartsWith(*bytes, "[")) {
        try {
            addObject(key, rt::JSON::parse(textOf(*bytes, boIsBDF)));
        } catch (const rt::Error& e) {
            log("Could not parse JSON: " + e.message());
            // Broken JSON is announced to listeners with the asked name, while broken XML is just
            // logged. Neither stores anything.
            dispatchEventWith(PARSE_ERROR, false, rt::Value(name));
        }
    } else if (ByteArrayStartsWith(*bytes, "<")) {
        try {
            addXml(key, rt::Xml::parseBytes(bytes->bytes()));
        } catch (const rt::Error& e) {
            log("Could not parse XML: " + e.message());
        }
    } else {
        addByteArray(key, bytes);
    }
    // Data has no texture to return; callers fetch it from the store by its key.
    return nullptr;
}

void AssetManager::onDirectImageDecoded(const std::string& url, const std::string& key,
                                        const std::string& member, const std::string& parkingKey,
                                        const std::optional<rt::Xml>& layout, bool boIsAtlas,
                                        const std::shared_ptr<native::BitmapData>& bitmap) {
    // Comes before anything that can fail: a broken picture must not keep blocking unforced loads.
    uploadingTex_.erase(url);
    std::shared_ptr<textures::Texture> texture;
    try {
        // Thrown so that a failed decode takes the same way as a failed upload: trace, then bad
        // texture.
        if (!bitmap) throw rt::IOError("the picture does not decode");
        const auto* held = mTextures.find(key);
        // A live placeholder is filled in place, because atlas regions already handed out refer to
        // it. If it is absent, disposed or the bad texture, a new texture takes the key.
        if (held && *held && !(*held)->isDisposed() && *held != _badtexture) {
            texture = *held;
            texture->root()->uploadBitmapData(*bitmap);
        } else {
            texture = textures::Texture::fromData(bitmap, mDefaultTextureOptions, true);
            addTexture(key, texture);
        }
    } catch (const std::exception& e) {
        rt::trace("Could not create texture '" + key + "': " + e.what());
        storeBadTexture(key, boIsAtlas);
        return;
    }
    installDirectImageRestore(texture, url, key, member, parkingKey, boIsAtlas);
    // A picture whose size was not known first gets its atlas now.
    if (boIsAtlas && layout && !getTextureAtlas(key)) {
        addTextureAtlas(key, std::make_shared<textures::TextureAtlas>(texture, *layout));
        if (mKeepAtlasXmls) addXml(key, *layout);
    }
}

// ---- restoring direct textures ----

void AssetManager::installDirectAtfRestore(const std::shared_ptr<textures::Texture>& texture,
                                           const std::string& url, const std::string& key,
                                           const std::string& member,
                                           const std::string& parkingKey, bool boIsAtlas) {
    // The handler keeps names instead of bytes, so the data is read again when needed. The read is
    // synchronous (boAsyncFile false), as the upload follows in the same call.
    restoreWith(texture, [this, url, key, member, parkingKey, boIsAtlas](const RootRef& weakRoot) {
        std::shared_ptr<rt::ByteArray> bytes = getByteArray(key);
        const bool storeOwned = bytes != nullptr;
        std::vector<rt::Xml> layouts;
        if (!bytes) bytes = loadVMPK(url, &layouts, false, boIsAtlas, member, parkingKey);
        if (!bytes || bytes == badbytes_) {
            rt::trace("Restore Failed", url);
        } else {
            try {
                bytes->setPosition(0);
                // The weak reference does not keep the texture alive for the handler; if its root
                // is gone, the upload is skipped.
                auto root = weakRoot.lock();
                if (root && textures::AtfData::isAtfData(bytes.get())) {
                    root->uploadAtfData(bytes->bytes(), 0);
                    log("Texture restoration : " + key);
                }
            } catch (const std::exception& e) {
                log(std::string("Texture restoration failed: ") + e.what());
                rt::trace(std::string("Texture restoration failed: ") + e.what());
            }
            if (!storeOwned) recycleTexBytes(bytes);
        }
        // Reached after success, a failed read and a failed upload alike, so one broken texture
        // does not hold up the count.
        countRestored();
    });
}

void AssetManager::installDirectImageRestore(const std::shared_ptr<textures::Texture>& texture,
                                             const std::string& url, const std::string& key,
                                             const std::string& member,
                                             const std::string& parkingKey, bool boIsAtlas) {
    restoreWith(texture, [this, url, key, member, parkingKey, boIsAtlas](const RootRef& weakRoot) {
        std::vector<rt::Xml> layouts;
        std::shared_ptr<rt::ByteArray> bytes =
            loadVMPK(url, &layouts, false, boIsAtlas, member, parkingKey);
        // A failed read is counted here, since uploadDecoded is not reached on this path.
        if (!bytes || bytes == badbytes_) {
            rt::trace("Restore Failed", url);
            countRestored();
            return;
        }
        uploadDecoded(weakRoot, bytes->bytes(), key);
    });
}

}  // namespace starling::utils
