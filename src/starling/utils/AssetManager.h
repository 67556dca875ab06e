// The game's asset manager: every texture, atlas, bitmap font, data file, layout and sound the
// client uses passes through it and is kept under a name.
//
// - The load queue: enqueue paths (relative to the application folder; a copy in the per-version
//   storage folder wins) or files, then loadQueue. Up to numConnections elements load at once;
//   progress runs to 0.9 while they load, then atlases and bitmap fonts are built from the layouts
//   collected, one per 1 ms step, and the queue ends with progress 1.
// - Raw processing of one element: zlib files and files with the check trailer are inflated,
//   texture packages give their first member, data files are unwrapped, and the content decides
//   what is stored: a "ATF" texture, a decoded picture, a parsed JSON object, an XML document
//   (atlas and font layouts wait for the end of the queue), a sound, or the bytes.
// - The six stores by name (textures, atlases, sounds, XML, objects, byte arrays), kept in
//   insertion order, and the register of enqueued names (itemsMap) that refuses a name twice
//   until its asset is removed.
// - Usage counts by name and the recycler on Starling's "enterFrame", which frees what nobody
//   has used for a while, sooner when much texture memory is in use.
// - loadBinaryFile: a small data file read at once; the file version table; storage files.
// - loadSyncTexture: the texture a view asks for every frame, answered once its package is read
//   (cached, or split by the load worker), decoded and uploaded, null until then.
// - Downloads of files found nowhere from the content server, in Range chunks checked by CRC,
//   stored under the storage folder and handed to every waiter (null when they fail for good).
// - Restoration after a lost graphics context: every texture the manager made reloads into the
//   same object; "texturesRestored" follows when the reloads have caught up.
// - Music and effect sounds.
//
// An element that cannot be located, read, inflated, decoded or uploaded completes with nothing
// stored (logged), so every queue ends; nothing waits for ever. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/File.h"
#include "rt/Function.h"
#include "rt/URLRequestHeader.h"
#include "rt/Value.h"
#include "rt/Xml.h"
#include "starling/events/EventDispatcher.h"
#include "starling/geom/Point.h"
#include "starling/native/BitmapData.h"
#include "starling/textures/ConcreteTexture.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/textures/TextureOptions.h"
#include "starling/utils/AssetUrlLoader.h"
#include "starling/utils/K3Sound.h"
#include "starling/utils/NamedStore.h"
#include "starling/utils/VNFFile.h"

namespace rt {
class Event;
class Timer;
}  // namespace rt

namespace starling::utils {

// The usage record of a texture or atlas name.
struct TextureStruct {
    int32_t ncount = 0;
    uint32_t lasttime = 0;
    bool isatlas = false;
    uint32_t deletetime = 10000;
};

class AssetManager : public starling::events::EventDispatcher {
public:
    // What a queue entry loads: a path text (relative to the application folder, or a url) or a
    // file.
    using RawAsset = std::variant<std::string, rt::File>;
    struct QueueEntry {
        std::string name;
        RawAsset asset;
        textures::TextureOptions options;
        std::string key;  // the name in itemsMap
    };
    // What loadBinaryFile answers: nothing, a parsed JSON value, an XML document or bytes.
    using BinaryFile = std::variant<std::monostate, rt::Value, rt::Xml, std::shared_ptr<rt::ByteArray>>;

    static constexpr double PROGRESS_PART_ASSETS = 0.9;
    static constexpr double PROGRESS_PART_XMLS = 1.0 - 0.9;
    static constexpr std::string_view HTTP_RESPONSE_STATUS = "httpResponseStatus";
    static constexpr std::string_view PARSE_ERROR = "parseError";
    static constexpr std::string_view TEXTURES_RESTORED = "texturesRestored";
    static constexpr const char* NAME_REGEX = R"(([^\?\/\\]+?)(?:\.([\w\-]+))?(?:\?.*)?$)";
    // Files read into memory are refused above this size.
    static constexpr size_t kMaxFileBytes = size_t{128} << 20;
    // The recycler's graphics-memory figure is bytes times this (about megabytes).
    static constexpr double kMegabytesPerByte = 0.000000954;

    // The one instance, made on first use with scale 1 and no mipmaps. It joins the recycler to
    // Starling's stage as soon as a Starling object exists.
    static std::shared_ptr<AssetManager> getme();
    // Forgets the instance, with every store and queue it holds, the texture use records, the
    // file versions and the content server's address, as a new process would: the next getme()
    // makes a fresh one. Textures others still hold stay theirs.
    static void reset();

    explicit AssetManager(double scaleFactor = 1, bool useMipmaps = false);
    ~AssetManager() override;
    std::string className() const override { return "starling.utils::AssetManager"; }

    // ---- settings ----
    int32_t numConnections() const { return mNumConnections; }
    void setNumConnections(int32_t n) { mNumConnections = n; }
    bool keepFontXmls() const { return mKeepFontXmls; }
    void setKeepFontXmls(bool b) { mKeepFontXmls = b; }
    bool keepAtlasXmls() const { return mKeepAtlasXmls; }
    void setKeepAtlasXmls(bool b) { mKeepAtlasXmls = b; }
    bool checkPolicyFile() const { return mCheckPolicyFile; }
    void setCheckPolicyFile(bool b) { mCheckPolicyFile = b; }
    bool verbose() const { return mVerbose; }
    void setVerbose(bool b) { mVerbose = b; }
    const std::string& textureFormat() const { return mDefaultTextureOptions.format; }
    void setTextureFormat(std::string f) { mDefaultTextureOptions.format = std::move(f); }
    double scaleFactor() const { return mDefaultTextureOptions.scale; }
    void setScaleFactor(double s) { mDefaultTextureOptions.scale = s; }
    bool useMipMaps() const { return mDefaultTextureOptions.mipMapping; }
    void setUseMipMaps(bool b) { mDefaultTextureOptions.mipMapping = b; }
    bool isLoading() const { return mNumLoadingQueues > 0; }
    int32_t numQueuedAssets() const { return static_cast<int32_t>(mQueue.size()); }
    const std::vector<QueueEntry>& queue() const { return mQueue; }
    // Names enqueued and not removed since.
    const NamedStore<std::string>& itemsMap() const { return mItemsMap; }
    // The file version list (an object with a "files" member at least), read on first use: the
    // first present of the storage folder's "lastversion.json" and "filesversion.json" and the
    // application's "filesversion.json", gb2312 JSON, zlib-packed or not.
    const rt::Value& fileversion();

    // ---- byte arrays ----
    // A new empty byte array; there is no pool.
    static std::shared_ptr<rt::ByteArray> PopByteArray();
    // Empties the array and releases its memory; there is no pool. Null is ignored.
    static void PushByteArray(const std::shared_ptr<rt::ByteArray>& bytes);

    // ---- the queue ----
    // Each input: a file (a folder: its files, recursively; hidden ones skipped; a missing file
    // with an extension is queued under the storage folder) or a path text under the
    // application folder (a folder enqueues the storage folder's copy first, so stored copies
    // win). getName's errors reach the caller.
    void enqueue(const RawAsset& rawAsset);
    void enqueue(const std::vector<RawAsset>& rawAssets);
    // Queues one asset under name (default: getName) and answers the name; "" for ".tps" files,
    // which are skipped. A key already registered queues nothing. A file is queued as its url
    // text, without the "app:/" of application files.
    std::string enqueueWithName(const RawAsset& asset, std::string name = "",
                                const std::optional<textures::TextureOptions>& options = {});
    // Every file below dir, in listing order.
    void enqueueWithDir(const rt::File& dir);
    // Loads everything queued. onProgress(ratio) and onElementComplete(args) are optional.
    // An empty queue reports 1 at once. Throws when no Starling with a render context exists.
    void loadQueue(const rt::Function& onProgress, const rt::Function& onElementComplete = {},
                   std::vector<rt::Value> args = {});
    // Empties the queue (its names may be enqueued again) and cancels the running queues:
    // they start no further element and make no final report.
    void purgeQueue();
    // purgeQueue, dispose, then empty stores, the usage records and the recycler's turn.
    void purge();
    // Disposes every texture and atlas and empties those stores; releases XML and byte arrays
    // (their entries stay, emptied).
    void dispose();

    // ---- naming ----
    // The name an asset is stored under: the base name of its path or file name, "%20" read as
    // a space. ArgumentError when there is none.
    std::string getName(const RawAsset& rawAsset) const;
    static std::optional<std::string> getBasenameFromUrl(std::string_view url);
    static std::optional<std::string> getExtensionFromUrl(std::string_view url);
    // The value of the first header of that name, or null.
    static std::optional<std::string> getHttpHeader(const std::vector<rt::URLRequestHeader>& headers,
                                                    std::string_view headerName);
    // The names of a store that contain prefix anywhere, appended to result and sorted without
    // regard to case.
    template <class T>
    static std::vector<std::string> getDictionaryKeys(const NamedStore<T>& dictionary,
                                                      std::string_view prefix = "",
                                                      std::vector<std::string> result = {}) {
        for (const auto& e : dictionary)
            if (e.first.find(prefix) != std::string::npos) result.push_back(e.first);
        sortNames(result);
        return result;
    }
    // Whether the first byte after a byte-order mark and white space (0, 10, 13, 32) is the
    // first character of ch.
    static bool ByteArrayStartsWith(const rt::ByteArray& bytes, std::string_view ch);
    static bool StringStartsWith(std::string_view str, std::string_view ch);
    // newCallback then oldCallback (either alone when the other is empty).
    static rt::Function prependCallback(const rt::Function& oldCallback,
                                        const rt::Function& newCallback);
    // A diagnostic hook: does nothing.
    virtual void log(std::string_view message) { (void)message; }
    virtual rt::Value transformData(const rt::Value& data, std::string_view url) {
        (void)url;
        return data;
    }

    // ---- raw assets ----
    // Finds and reads one asset: a copy in the storage folder wins over the application
    // folder's; zlib files are inflated. onComplete(bytes or null, extension or null), at once on
    // the desktop, else once the application is active. onProgress(ratio) may be empty.
    void loadRawAsset(const std::string& name, const RawAsset& rawAsset,
                      const rt::Function& onProgress, const rt::Function& onComplete,
                      bool isRestore = false);
    // Loads and stores one queue element; onComplete() once it is done.
    void processRawAsset(const std::string& name, const RawAsset& rawAsset,
                         const textures::TextureOptions& options,
                         const std::shared_ptr<std::vector<rt::Xml>>& xmls,
                         const rt::Function& onProgress, const rt::Function& onComplete);
    // The bytes to process: a check-trailer file inflated, a texture package's first member
    // (its layout appended to xmls; the member takes the package's bytes over, leaving bytes
    // empty; null for a package without members), else bytes itself. A broken package throws.
    std::shared_ptr<rt::ByteArray> processVmpk(const std::shared_ptr<rt::ByteArray>& bytes,
                                               std::vector<rt::Xml>* xmls, std::string_view name);

    // ---- texture packages ----
    // The package in bytes (set to little-endian), or null when it is none or not version 1.
    // A package whose directory, offsets or lengths lie outside its bytes throws (and nothing
    // of it is kept).
    std::shared_ptr<VNFFile> SyncProcessVmpk(const std::shared_ptr<rt::ByteArray>& bytes);
    // One member's texture bytes, its layout appended to xmlv (when given): the first member
    // for one member or no name, else the member of that key (null when absent).
    static std::shared_ptr<rt::ByteArray> processVNF(VNFFile& vnf,
                                                     const std::optional<std::string>& fileName,
                                                     std::vector<rt::Xml>* xmlv);
    // Disposes every cached package.
    void ClearVNFs();
    // Decoded packages by file url.
    NamedStore<std::shared_ptr<VNFFile>>& mutifileMap() { return mutifileMap_; }

    // ---- stores ----
    // Storing the object a name already holds does nothing; another object replaces (and
    // releases) the one stored, as each store's rule says.
    void addTexture(const std::string& name, const std::shared_ptr<textures::Texture>& texture);
    // Dispatches "textureAdded" with the name.
    void addTextureAtlas(const std::string& name,
                         const std::shared_ptr<textures::TextureAtlas>& atlas);
    void addSound(const std::string& name, const std::shared_ptr<K3Sound>& sound);
    void addXml(const std::string& name, rt::Xml xml);
    void addObject(const std::string& name, rt::Value object);
    // A null array is not kept.
    void addByteArray(const std::string& name, std::shared_ptr<rt::ByteArray> bytes);

    // The stored texture (a name stored with null answers null), else the first atlas (in store
    // order) that has a sub-texture of that name.
    std::shared_ptr<textures::Texture> getTexture(std::string_view name) const;
    std::shared_ptr<textures::Texture> getTextureInAtlas(std::string_view atlasName,
                                                         std::string_view texName) const;
    std::shared_ptr<textures::TextureAtlas> getTextureAtlas(std::string_view name) const;
    std::shared_ptr<K3Sound> getSound(std::string_view name) const;
    // A null XML when absent.
    rt::Xml getXml(std::string_view name) const;
    // Undefined when absent.
    rt::Value getObject(std::string_view name) const;
    // As held (not copied), or null.
    std::shared_ptr<rt::ByteArray> getByteArray(std::string_view name) const;

    std::vector<std::shared_ptr<textures::Texture>> getTextures(
        std::string_view prefix = "", std::vector<std::shared_ptr<textures::Texture>> result = {});
    std::vector<std::string> getTextureNames(std::string_view prefix = "",
                                             std::vector<std::string> result = {}) const;
    std::vector<std::string> getTextureAtlasNames(std::string_view prefix = "",
                                                  std::vector<std::string> result = {}) const;
    std::vector<std::string> getSoundNames(std::string_view prefix = "",
                                           std::vector<std::string> result = {}) const;
    std::vector<std::string> getXmlNames(std::string_view prefix = "",
                                         std::vector<std::string> result = {}) const;
    std::vector<std::string> getObjectNames(std::string_view prefix = "",
                                            std::vector<std::string> result = {}) const;
    std::vector<std::string> getByteArrayNames(std::string_view prefix = "",
                                               std::vector<std::string> result = {}) const;

    // Each removal also forgets the name in itemsMap.
    void removeTexture(std::string_view name, bool dispose = true);
    // The texture of the same name too, and the names name, name_xml and name_fnt.
    void removeTextureAtlas(std::string_view name, bool dispose = true);
    void removeSound(std::string_view name);
    void removeAllSound();
    void removeXml(std::string_view name, bool dispose = true);
    void removeObject(std::string_view name);
    // Logs "Removing byte array '<name>'", empties the held array when dispose is true.
    void removeByteArray(std::string_view name, bool dispose);

    // ---- usage counting and recycling ----
    static void AddusingTexture(std::string_view name);
    static void AddusingTextureAtlas(std::string_view name);
    // Counts never go below 0; a name never added is ignored.
    static void RemoveusingTexture(std::string_view name, uint32_t nremovetime = 10000);
    // At count 0 with at least 100 MB of texture memory in use, the atlas goes at once.
    static void RemoveusingTextureAtlas(std::string_view name, uint32_t nremovetime = 10000);
    static const NamedStore<TextureStruct>& usingTextures() { return usingTextures_; }
    static const NamedStore<TextureStruct>& usingTextureAtlas() { return usingTextureAtlas_; }
    // One recycling step; runs from Starling's stage "enterFrame". At most one pass every 500 ms,
    // cycling over: registered names, stored atlases, stored textures, decoded packages.
    void checkTexturesRecycle();
    int32_t nRecyleType() const { return nRecyleType_; }
    // The shared placeholder texture (1 x 1, transparent), made on first use.
    const std::shared_ptr<textures::Texture>& badtexture();
    void setBadtexture(std::shared_ptr<textures::Texture> t) { _badtexture = std::move(t); }
    // Texture memory in use in the recycler's megabytes (0 without a render context).
    static double graphicsMemory();
    // Replaces the texture memory figure (bytes) the recycler reads; empty restores the render
    // context's. For tests.
    static void setGraphicsMemoryProbe(std::function<double()> bytes);

    // The file of a url: in the storage folder, else in the application folder (also by its
    // plain path there); none when neither has it.
    static std::optional<rt::File> findFile(std::string_view url);

    // ---- file versions and storage files ----
    // Adds file -> ver of every child element.
    static void InitFileVersionInfo(const rt::Xml& xml);
    // "?" + the version of the file, or "".
    static std::string GetFileVersion(std::string_view sFile);
    static const NamedStore<std::string>& fileversion_map() { return fileversion_map_; }
    // The whole file name under the application storage folder read into data (a new array when
    // null) from offset 0, position 0; null when it does not exist.
    static std::shared_ptr<rt::ByteArray> getStorageFileByte(
        std::string_view name, std::shared_ptr<rt::ByteArray> data = nullptr);

    // ---- direct loading ----
    // A small data file, read at once from the storage folder, else the application folder:
    // JSON (gb2312 inside a data file, else UTF-8) into the object store, XML into the XML
    // store, other bytes into the byte-array store, under the base name. A file found nowhere
    // is remembered and answers nothing from then on.
    BinaryFile loadBinaryFile(std::string_view url);

    // ---- downloads ----
    // The content server's address; file paths are appended to it.
    static std::string szRemoteCDNUrl;
    // Asks for a file of the content server (a path below it, such as "assets/ui/a.vmpk"; a
    // leading "/" is dropped) and answers its download: the one under way for the path, or a new
    // one queued. One file downloads at a time, in chunks, checked against the CRC-32 of the file
    // list (a file the list does not know is stored unchecked), stored under the storage folder
    // and then handed to every waiter. A failed check, a missing size or an empty or unusable
    // answer is fetched again with a new suffix, three times at most. Every waiter is called once:
    // with a copy of the bytes (position 0), or with null when the file cannot be had (marked bad
    // for the rest of the process; a bad or unsafe path answers null on a later turn and nothing).
    std::shared_ptr<AssetUrlLoader> download(std::string_view path,
                                             const rt::Function& onComplete = {});
    // Stops the running chunk and holds the queue; continueDownload resumes from the bytes held.
    void pauseDownload();
    void continueDownload();
    const NamedStore<std::shared_ptr<AssetUrlLoader>>& downloadDic() const { return downloadDic_; }
    // Whether the url (or download path) is known to be bad or missing.
    bool isBadFile(std::string_view url) const;

    // ---- direct texture loading ----
    // A texture or an atlas's sub-texture for a view that asks again every frame: the answer
    // when it is ready, else null while whatever is missing starts or moves on (the package read
    // from the storage or application folder, through the load worker when asked and running,
    // decoded, uploaded, or downloaded when found nowhere). Stored under url + ":" + the atlas
    // name (atlasname, or "" for the texture name with boAtlasNameisTextureName, else the url's
    // base name); atlas mode (boIsAtlas) reads the package member of that name with its layout,
    // single mode the whole file. Unless boForceLoad, one decode or upload at a time: while one
    // runs, other calls answer null. A file that is bad, or that fails to decode or upload,
    // stores the placeholder and answers null from then on.
    std::shared_ptr<textures::Texture> loadSyncTexture(std::string_view url,
                                                       std::string_view atlasname,
                                                       std::string_view name,
                                                       bool boForceLoad = false,
                                                       bool boAsyncFile = false, bool boIsAtlas = true,
                                                       bool boAtlasNameisTextureName = false);
    // The package reader: a member's texture bytes (its layout appended to xmlv) or, without
    // boIsVMPK, the file's inflated bytes; null while not ready (the load worker splits the
    // package when boAsync and it runs) or when the member is missing; the badbytes() marker
    // for a file that cannot be read or is no package. Packages read on this thread stay
    // cached by url.
    std::shared_ptr<rt::ByteArray> loadVMPK(std::string_view url, std::vector<rt::Xml>* xmlv,
                                            bool boAsync = false, bool boIsVMPK = true,
                                            std::string_view texName = "",
                                            std::string_view key = "");
    // The marker loadVMPK answers for a bad file.
    const std::shared_ptr<rt::ByteArray>& badbytes() const { return badbytes_; }
    // Urls whose decode or upload runs now.
    const NamedStore<int32_t>& uploadingTex() const { return uploadingTex_; }
    // Url -> the file it was found in or will be stored at.
    const NamedStore<std::string>& FileUrls() const { return FileUrls_; }
    // Textures whose reload after a lost context started / was handled.
    int32_t numLostTextures() const { return mNumLostTextures; }
    int32_t numRestoredTextures() const { return mNumRestoredTextures; }
    // Split member files of the load worker: the texture bytes (position 0; a whole zlib file
    // inflated first; they begin with "VSF", "ATF" or the PNG signature) and, when the layout
    // text is not empty, its layout appended to xmlv. Null for anything else.
    static std::shared_ptr<rt::ByteArray> decodeSplitMember(std::shared_ptr<rt::ByteArray> bytes,
                                                            std::vector<rt::Xml>* xmlv);
    // The CRC-32 a split folder's "crc2.data" holds, or none when it cannot be read.
    static std::optional<uint32_t> readSplitCrc(const rt::ByteArray& bytes);

    // ---- sound ----
    // Plays the effect "assets/audio/<name>.mp3" (storage folder first, else the application
    // folder, else fetched through the load queue and played once it arrives) from its decoded
    // samples, kept per name. At most one effect request per 100 ms, and one play of a name per
    // 500 ms unless forced. aroundpt gives the left and right gains. Answers the play, or null
    // when nothing starts now.
    std::shared_ptr<K3Sound> PlayEffectSound(std::string_view name, int32_t nLoopTime = 0,
                                             std::optional<geom::Point> aroundpt = std::nullopt,
                                             bool boForce = false);
    // Plays or resumes the music "assets/audio/<name>.mp3": for ever when LoopTime < 0, else
    // once. A paused track resumes where it was (from the start when less than 1000 ms were
    // left); a playing or finished one only takes the music volume.
    std::shared_ptr<K3Sound> PlayBGSound(std::string_view name, int32_t LoopTime = -1);
    // Music on or off and its volume (limited to 0..1); off pauses every sound.
    void setBgSound(bool open, double value);
    void setEffectSoundPower(bool open, double value);
    // Pauses every stored sound that has a channel: the sound keeps the channel's position in
    // nlastPosition, the channel is stopped without its end listeners and dropped.
    void changeOutSound();
    // Stops the sound of that name (its position is not kept).
    void StopSound(std::string_view name);
    // Stops every music track that plays.
    void stopoutBGsound();
    bool soundOpen() const { return m_boSoundOpen; }
    bool effectSoundOpen() const { return m_boEffectSoundOpen; }
    double soundPowerValue() const { return m_nSoundPowerValue; }
    double soundPowerEValue() const { return m_nSoundPowerEValue; }
    // The decoded samples of an effect with the leading silence cut: from the first 8-byte
    // frame with any byte above 0.
    static std::shared_ptr<rt::ByteArray> effectSamples(K3Sound& source);

private:
    struct QueueRun;
    struct Element;
    struct Processed;

    static void sortNames(std::vector<std::string>& names);
    void attachRecycler();
    static bool renderContextReady();
    // A texture package's member count (the array set to little-endian), or none when the bytes
    // are no package of version 1; EOFError when the header is cut short.
    static std::optional<int32_t> packageHeader(rt::ByteArray& bytes);

    // Queue steps.
    void loadNextQueueElement(const std::shared_ptr<QueueRun>& run);
    void loadQueueElement(const std::shared_ptr<QueueRun>& run, size_t index);
    void onElementLoaded(const std::shared_ptr<QueueRun>& run, size_t index);
    void updateAssetProgress(const std::shared_ptr<QueueRun>& run, size_t index, double p);
    void processXmls(const std::shared_ptr<QueueRun>& run);
    void processXml(const std::shared_ptr<QueueRun>& run, size_t i);
    void buildFromLayout(const rt::Xml& xml);
    void finishQueue(const std::shared_ptr<QueueRun>& run);
    void cancelQueue(const std::shared_ptr<QueueRun>& run);

    // Element steps.
    void process(const std::shared_ptr<Element>& el, rt::Value asset,
                 std::optional<std::string> extension);
    void storeProcessed(const std::shared_ptr<Element>& el, Processed p);
    void onLoaderComplete2(const std::shared_ptr<Element>& el,
                           const std::shared_ptr<native::BitmapData>& bitmap);
    void storeImage(const std::shared_ptr<Element>& el,
                    const std::shared_ptr<textures::Texture>& texture);
    void completeElement(const std::shared_ptr<Element>& el, bool stored);
    void endElement(const std::shared_ptr<Element>& el);

    // onComplete(asset, extension), at once on the desktop, else once the application is active.
    static void deliverRawAsset(const rt::Function& onComplete, rt::Value asset,
                                rt::Value extension);
    // The content server's path of a missing storage or application file, or none.
    static std::optional<std::string> downloadPathOf(std::string_view fileUrl);

    // File search.
    static rt::File storageFile(std::string_view url);
    static rt::File applicationFile(std::string_view url);
    // Inflates a zlib stream in place (bytes after its end are ignored); IOError 2058, with
    // bytes unchanged, when it does not inflate or exceeds the inflate cap.
    static void inflate(rt::ByteArray& bytes);
    // The file's bytes, inflated when they are a zlib stream.
    static std::shared_ptr<rt::ByteArray> readWholeFile(const rt::File& file);
    // The text of JSON bytes: gb2312 for a data file's payload, else UTF-8 (a mark skipped).
    static std::string textOf(const rt::ByteArray& bytes, bool gb2312);
    void readFileVersions();

    // Releasing what the stores hold.
    void disposeTexture(const std::shared_ptr<textures::Texture>& texture);
    void disposeAtlas(const std::shared_ptr<textures::TextureAtlas>& atlas);
    void forgetItem(std::string_view key) { mItemsMap.erase(key); }

    // Settings and counters.
    int32_t mNumLostTextures = 0;
    int32_t mNumRestoredTextures = 0;
    int32_t mNumLoadingQueues = 0;
    textures::TextureOptions mDefaultTextureOptions;
    bool mCheckPolicyFile = false;
    bool mKeepAtlasXmls = false;
    bool mKeepFontXmls = false;
    int32_t mNumConnections = 3;
    bool mVerbose = false;
    std::vector<QueueEntry> mQueue;

    // The stores and the register of enqueued names.
    NamedStore<std::shared_ptr<textures::Texture>> mTextures;
    NamedStore<std::shared_ptr<textures::TextureAtlas>> mAtlases;
    NamedStore<std::shared_ptr<K3Sound>> mSounds;
    NamedStore<rt::Xml> mXmls;
    NamedStore<rt::Value> mObjects;
    NamedStore<std::shared_ptr<rt::ByteArray>> mByteArrays;
    NamedStore<std::string> mItemsMap;

    // Recycling.
    int32_t lastChecktime = 0;
    int32_t nRecyleType_ = 0;
    std::shared_ptr<textures::Texture> _badtexture;
    std::weak_ptr<rt::Object> recyclerStage_;
    rt::Function recycleListener_;

    rt::Value fileversion_;
    bool fileversionRead_ = false;
    NamedStore<std::shared_ptr<VNFFile>> mutifileMap_;
    // Urls loadBinaryFile found nowhere.
    NamedStore<int> badfile;
    // Elements whose "ATF" upload is under way, so that one whose texture is disposed before
    // the upload lands still completes.
    struct PendingUpload {
        std::shared_ptr<textures::Texture> texture;
        std::shared_ptr<Element> element;
    };
    std::vector<PendingUpload> pendingUploads_;
    // Direct textures whose "ATF" upload is under way, by the url they hold in uploadingTex_:
    // one disposed before its upload lands lets the url go with it.
    struct DirectUpload {
        std::shared_ptr<textures::Texture> texture;
        std::string url;
    };
    std::vector<DirectUpload> directUploads_;

    // Direct loading.
    std::shared_ptr<textures::Texture> makeDirectTexture(const std::string& url,
                                                         const std::string& key,
                                                         const std::string& member,
                                                         const std::string& parkingKey,
                                                         const std::string& name,
                                                         std::shared_ptr<rt::ByteArray> bytes,
                                                         std::vector<rt::Xml> layouts,
                                                         bool boForceLoad, bool boIsAtlas);
    // The placeholder under key, as an atlas in atlas mode: the url is not loaded again.
    void storeBadTexture(const std::string& key, bool atlas);
    void onDirectImageDecoded(const std::string& url, const std::string& key,
                              const std::string& member, const std::string& parkingKey,
                              const std::optional<rt::Xml>& layout, bool boIsAtlas,
                              const std::shared_ptr<native::BitmapData>& bitmap);
    void installDirectAtfRestore(const std::shared_ptr<textures::Texture>& texture,
                                 const std::string& url, const std::string& key,
                                 const std::string& member, const std::string& parkingKey,
                                 bool boIsAtlas);
    void installDirectImageRestore(const std::shared_ptr<textures::Texture>& texture,
                                   const std::string& url, const std::string& key,
                                   const std::string& member, const std::string& parkingKey,
                                   bool boIsAtlas);
    // The load worker's side of loadVMPK: the split folder's member, or null while it is split.
    std::shared_ptr<rt::ByteArray> loadSplit(std::string_view url, std::vector<rt::Xml>* xmlv,
                                             bool boIsVMPK, std::string_view texName,
                                             std::string_view key);
    // The CRC-32 the file list gives for a package url, or none.
    std::optional<uint32_t> listedCrc(std::string_view url);
    // Whether the package's split folder was split from that CRC.
    bool splitFolderHolds(std::string_view url, uint32_t crc);
    void onVMPKSplited(rt::Event& e);
    // Drops a decoded package of one member once its texture exists.
    void dropSingleMemberPackage(std::string_view url);
    // Keeps an emptied array for member reads.
    void recycleTexBytes(const std::shared_ptr<rt::ByteArray>& bytes);
    std::shared_ptr<rt::ByteArray> readSplitMember(std::string_view url, std::string_view texName,
                                                   std::vector<rt::Xml>* xmlv, bool fallback);
    // Decodes picture bytes on a later turn: done(bitmap data), or done(null) when they are no
    // picture. The bitmap data lives for the call only.
    void decodeImage(std::span<const uint8_t> bytes,
                     std::function<void(const std::shared_ptr<native::BitmapData>&)> done);

    // Restoration after a lost context.
    using RootRef = std::weak_ptr<textures::ConcreteTexture>;
    // Installs the texture root's restore handler: it counts a lost texture, then reload runs.
    void restoreWith(const std::shared_ptr<textures::Texture>& texture,
                     std::function<void(const RootRef&)> reload);
    // Decodes the picture and uploads it into the root; counts the reload either way.
    void uploadDecoded(const RootRef& root, std::span<const uint8_t> bytes, const std::string& name);
    // The reload reads name and raw as the first load did (it keeps only these).
    void installAtfRestore(const std::string& name, const RawAsset& raw,
                           const std::shared_ptr<textures::Texture>& texture);
    void installImageRestore(const std::string& name, const RawAsset& raw,
                             const std::shared_ptr<textures::Texture>& texture);
    // One reload handled: "texturesRestored" once every reload started is.
    void countRestored();

    std::string keyScratch_;
    NamedStore<std::string> FileUrls_;
    NamedStore<int32_t> uploadingTex_;
    // Package url -> split state: 1 splitting in the load worker, 2 split folder ready.
    NamedStore<int32_t> mSplitMap;
    // Package urls whose split failed: read on this thread for the rest of the process.
    NamedStore<int> splitFailed_;
    std::shared_ptr<rt::ByteArray> crcBytes = std::make_shared<rt::ByteArray>();
    // Whole-file worker reads under way (url -> the caller's layouts) and their results by
    // parking key; nothing starts such reads, so both stay empty.
    NamedStore<std::shared_ptr<std::vector<rt::Xml>>> loadedFile;
    struct ParkedRead {
        std::shared_ptr<rt::ByteArray> data;
        std::vector<rt::Xml> xml;
        std::string url;
    };
    NamedStore<ParkedRead> temploaddic;
    std::vector<std::shared_ptr<rt::ByteArray>> mTexBytePool;
    std::shared_ptr<rt::ByteArray> badbytes_ = std::make_shared<rt::ByteArray>();

    // Sound.
    // The play of an effect from its source sound.
    std::shared_ptr<K3Sound> playEffect(const std::string& name,
                                        const std::shared_ptr<K3Sound>& source, int32_t nLoopTime,
                                        const std::optional<geom::Point>& aroundpt);
    // A new play fed from the samples of the sound stored under name.
    std::shared_ptr<K3Sound> startEffect(const std::string& name, int32_t nLoopTime,
                                         const std::optional<geom::Point>& aroundpt);
    void OnSampleData(rt::Event& e);
    void soundCompleteHandler(rt::Event& e);
    void onPlayEnd(rt::Event& e);
    void onMusicLoaded(const std::string& name);
    // Starts a play of music M from startMs at the music volume.
    void playMusic(const std::shared_ptr<K3Sound>& m, double startMs);
    // The sound file of a name: the storage copy, else the application's; none when missing or
    // when the name would leave the folder.
    static std::optional<rt::File> soundFile(std::string_view name);
    bool m_boSoundOpen = true;
    bool m_boEffectSoundOpen = true;
    int32_t mlastSoundTime = 0;
    NamedStore<int32_t> m_savesoundhash;
    double m_nSoundPowerValue = 1.0;
    double m_nSoundPowerEValue = 1.0;

    // Downloads.
    void onDownLoadTimer();
    void download_onDownLoadEvent(rt::Event& e);
    void download_onIoError(rt::Event& e);
    void download_onSecurityError(rt::Event& e);
    void download_onBadAnswer(rt::Event& e);
    // A connection or security failure: the path is bad and the download ends.
    void downloadFailed(rt::Event& e, std::string_view what);
    // Another attempt with a new suffix, or the end after the fourth.
    void retryDownload(const std::shared_ptr<AssetUrlLoader>& loader, const std::string& why);
    // The download's end: it leaves the registers and every waiter gets the bytes or null.
    void finishDownload(const std::shared_ptr<AssetUrlLoader>& loader,
                        const std::shared_ptr<rt::ByteArray>& bytes);
    void queueDownload(const std::shared_ptr<AssetUrlLoader>& loader);
    // The name a path has in the file list and the download registers: no leading "/".
    static std::string listName(std::string_view path);
    // Where a download path is stored, or none for a path that would leave the storage folder.
    static std::optional<rt::File> downloadTarget(std::string_view listName);
    std::deque<std::shared_ptr<AssetUrlLoader>> downloadQueue;
    NamedStore<std::shared_ptr<AssetUrlLoader>> downloadDic_;
    std::shared_ptr<AssetUrlLoader> mCurrDownload;
    bool mboPauseDownload = false;
    std::shared_ptr<rt::Timer> mDownLoadTimer;

    static NamedStore<TextureStruct> usingTextureAtlas_;
    static NamedStore<TextureStruct> usingTextures_;
    static NamedStore<std::string> fileversion_map_;
    static std::function<double()> graphicsMemoryProbe_;
};

}  // namespace starling::utils
