// The load queue, raw asset loading and processing, and the texture package decoder.
#include <algorithm>
#include <cstring>
#include <utility>

#include "component/K3Dialog.h"
#include "rt/Array.h"
#include "rt/Charset.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/ProgressEvent.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "starling/core/Starling.h"
#include "starling/native/Bitmap.h"
#include "starling/native/Loader.h"
#include "starling/text/BitmapFont.h"
#include "starling/text/TextField.h"
#include "starling/textures/AtfData.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/AssetManagerFonts.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/SystemUtil.h"

namespace starling::utils {

// The state of one running queue.
struct AssetManager::QueueRun {
    // Also set at a normal finish, so it tells that the run is over, not why.
    bool canceled = false;
    // Shared with the elements of the run, which append atlas and font layouts as they load;
    // processXmls takes them up after the last element.
    std::shared_ptr<std::vector<rt::Xml>> xmls = std::make_shared<std::vector<rt::Xml>>();
    std::vector<QueueEntry> assetInfos;
    int64_t assetCount = 0;
    std::vector<double> assetProgress;
    // The next entry to start; those from here on have not been taken up, which is why a cancel
    // frees their keys.
    size_t assetIndex = 0;
    rt::Function onProgress;
    rt::Function onElementComplete;
    std::vector<rt::Value> args;
    rt::Function cancelListener;
};

// The state of one element being loaded and stored.
struct AssetManager::Element {
    std::string name;
    RawAsset rawAsset;
    textures::TextureOptions options;
    std::shared_ptr<std::vector<rt::Xml>> xmls;
    rt::Function onProgress;
    rt::Function onComplete;
    std::string key;
    bool canceled = false;
    bool completed = false;
    rt::Function cancelListener;
};

// What processing made of an element's bytes.
struct AssetManager::Processed {
    // Says which field below is filled. None means nothing is left to store, as after an image
    // went to its decoder.
    enum class Kind { None, Bytes, Object, Xml, Sound };
    Kind kind = Kind::None;
    std::shared_ptr<rt::ByteArray> bytes;
    rt::Value object;
    rt::Xml xml;
    std::shared_ptr<K3Sound> sound;
};

namespace {

constexpr std::string_view kCancel = "cancel";

// A path has an extension when its last "." stands after the first character and after the
// last "/".
bool hasExtension(std::string_view url) {
    // In a.b/c the last dot comes before the slash, so there is no extension, and .png alone has
    // none either; ui/a.png has one.
    size_t dot = url.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    size_t slash = url.rfind('/');
    return slash == std::string_view::npos || dot > slash;
}

// At least 5 bytes, bytes 1 to 3 "PNG".
bool carriesPngSignature(const rt::ByteArray& b) {
    return b.size() >= 5 && b.data()[1] == 'P' && b.data()[2] == 'N' && b.data()[3] == 'G';
}

std::string assetText(const AssetManager::RawAsset& raw) {
    if (const auto* s = std::get_if<std::string>(&raw)) return *s;
    return std::get<rt::File>(raw).url();
}

// Layouts get a key of their own, so a picture and a layout of the same name can both be queued:
// hero with png gives hero, hero with xml gives hero_xml. Two pictures named hero share one key,
// and enqueueWithName drops the second. processRawAsset builds the key again with this function,
// and the two results must agree for forgetItem to free the right entry.
std::string itemKey(const std::string& name, const std::optional<std::string>& ext) {
    if (ext && (*ext == "xml" || *ext == "fnt")) return name + "_" + *ext;
    return name;
}

void createFolder(const rt::File& f) {
    try {
        f.createDirectory();
    } catch (const rt::Error& e) {
        rt::trace("Cannot create folder " + f.url() + ": " + e.message());
    }
}

}  // namespace

// ---- enqueuing ----

void AssetManager::enqueue(const std::vector<RawAsset>& rawAssets) {
    for (const RawAsset& a : rawAssets) enqueue(a);
}

// Turns a file, a folder or a path into queue entries. A missing path that has an extension is
// queued all the same, under the user's storage, and loadRawAsset tries to download it when its
// turn comes; a missing path without one is taken for a folder and created.
void AssetManager::enqueue(const RawAsset& rawAsset) {
    if (const auto* file = std::get_if<rt::File>(&rawAsset)) {
        if (!file->exists()) {
            std::string url =
                rt::replace(file->url(), "app:/", SystemUtil::userStoragePath() + "/");
            rt::File resolved = SystemUtil::documentsDirectory().resolvePath(url);
            if (hasExtension(url))
                enqueueWithName(resolved);
            else
                createFolder(resolved);
            return;
        }
        if (file->isHidden()) return;
        if (file->isDirectory()) {
            for (const rt::File& f : file->getDirectoryListing()) enqueue(f);
        } else {
            enqueueWithName(*file);
        }
        return;
    }
    const std::string& s = std::get<std::string>(rawAsset);
    const rt::File app = rt::File::applicationDirectory();
    if (s.find("..") != std::string::npos) {
        std::string native = app.resolvePath(s).nativePath();
        if (!native.empty()) {
            if (auto parent = rt::File(native).parent()) {
                rt::File target = parent->resolvePath(rt::replace(s, "..", "."));
                if (target.exists()) {
                    if (target.isDirectory())
                        enqueueWithDir(target);
                    else
                        enqueueWithName(target);
                    return;
                }
            }
        }
    }
    rt::File inApp = app.resolvePath(s);
    if (inApp.exists()) {
        if (inApp.isDirectory()) {
            // The stored folder goes in first: enqueueWithName ignores a key that is already
            // queued, so a stored file takes the place of the shipped one with the same name.
            rt::File stored = storageFile(s);
            if (stored.exists() && stored.isDirectory()) enqueueWithDir(stored);
            enqueueWithDir(inApp);
        } else {
            enqueueWithName(inApp);
        }
        return;
    }
    rt::File stored = storageFile(s);
    if (stored.exists()) {
        if (stored.isDirectory())
            enqueueWithDir(stored);
        else
            enqueueWithName(stored);
    } else if (hasExtension(s)) {
        enqueueWithName(stored);
    } else {
        createFolder(stored);
    }
}

void AssetManager::enqueueWithDir(const rt::File& dir) {
    for (const rt::File& f : dir.getDirectoryListing()) {
        if (f.isDirectory())
            enqueueWithDir(f);
        else
            enqueueWithName(f);
    }
}

// Returns the name even when its key was already taken and nothing was added; a tps file is left
// out and gives an empty text.
std::string AssetManager::enqueueWithName(const RawAsset& asset, std::string name,
                                          const std::optional<textures::TextureOptions>& options) {
    std::string text;
    if (const auto* file = std::get_if<rt::File>(&asset))
        text = rt::unescape(file->url());
    else
        text = std::get<std::string>(asset);
    // Without the prefix loadRawAsset looks in the user's storage before the application
    // directory; with it, the shipped file would be opened directly.
    if (text.starts_with("app:/")) text = rt::replace(text, "app:/", "");
    const std::optional<std::string> ext = getExtensionFromUrl(text);
    if (name.empty()) name = getName(asset);
    textures::TextureOptions opts = options ? *options : mDefaultTextureOptions;
    std::string key = itemKey(name, ext);
    if (ext && *ext == "tps") return "";
    if (mItemsMap.contains(key)) return name;
    // The value does not matter, the key's presence does. A successful load leaves it in place, so
    // the asset is not queued twice; a failure or a purge takes it out through forgetItem.
    mItemsMap.put(key, "1");
    log("Enqueuing '" + name + "'");
    mQueue.push_back(QueueEntry{name, text, std::move(opts), std::move(key)});
    return name;
}

// ---- loading a queue ----

void AssetManager::loadQueue(const rt::Function& onProgress, const rt::Function& onElementComplete,
                             std::vector<rt::Value> args) {
    // An empty queue reports full progress at once, without asking for a render context and
    // without calling onElementComplete.
    if (mQueue.empty()) {
        if (onProgress) onProgress(1.0);
        return;
    }
    core::Starling* s = core::Starling::current();
    if (!s || !s->context())
        throw rt::Error("The Starling instance needs to be ready before assets can be loaded.");
    attachRecycler();
    auto run = std::make_shared<QueueRun>();
    run->assetInfos = mQueue;
    run->assetCount = static_cast<int64_t>(run->assetInfos.size());
    run->assetProgress.assign(run->assetInfos.size(), 0.0);
    run->onProgress = onProgress;
    run->onElementComplete = onElementComplete;
    run->args = std::move(args);
    // Each call starts one entry, and each entry that ends starts the next through
    // onElementLoaded. With 10 entries and 3 connections, entries 0 to 2 start here and entry 3
    // follows when one of them is done; with fewer entries than connections the surplus calls
    // return at once.
    for (int32_t i = 0; i < mNumConnections; ++i) loadNextQueueElement(run);
    mQueue.clear();
    ++mNumLoadingQueues;
    std::weak_ptr<QueueRun> weakRun = run;  // the run holds its listener
    run->cancelListener = rt::fn(this, [this, weakRun]() {
        auto run = weakRun.lock();
        if (!run) return;
        // Entries that never started will not load: their names may be enqueued again.
        for (size_t i = run->assetIndex; i < run->assetInfos.size(); ++i)
            forgetItem(run->assetInfos[i].key);
        cancelQueue(run);
    });
    if (!run->canceled) addEventListener(kCancel, run->cancelListener);
}

void AssetManager::loadNextQueueElement(const std::shared_ptr<QueueRun>& run) {
    if (run->assetIndex >= run->assetInfos.size()) return;
    size_t index = run->assetIndex++;
    loadQueueElement(run, index);
}

void AssetManager::loadQueueElement(const std::shared_ptr<QueueRun>& run, size_t index) {
    if (run->canceled) return;
    const QueueEntry& entry = run->assetInfos[index];
    // Reading fills up to 0.8 of the element's share and onElementLoaded the rest, so a file read
    // halfway counts 0.4.
    rt::Function progress = rt::fn(this, [this, run, index](double p) {
        updateAssetProgress(run, index, p * 0.8);
    });
    rt::Function loaded = rt::fn(this, [this, run, index]() { onElementLoaded(run, index); });
    processRawAsset(entry.name, entry.asset, entry.options, run->xmls, progress, loaded);
}

// Runs for stored and failed elements alike, since completeElement calls back in both cases; a
// failed asset therefore does not hold up the run. The last element leads on to the layouts. The
// others start the next entry from a timer, so a row of assets that load at once does not nest
// deeper and deeper on the stack.
void AssetManager::onElementLoaded(const std::shared_ptr<QueueRun>& run, size_t index) {
    updateAssetProgress(run, index, 1);
    --run->assetCount;
    if (run->assetCount <= 0)
        processXmls(run);
    else
        rt::setTimeout(rt::fn(this, [this, run]() { loadNextQueueElement(run); }), 1);
    if (run->onElementComplete) run->onElementComplete(rt::Value(rt::Array::make(run->args)));
}

// Averages the ratios of the whole run and scales them to the assets' part of the progress. Four
// entries at 1, 0.4, 0 and 0 give 0.35 times PROGRESS_PART_ASSETS. The divisor is not zero because
// loadQueue returns early for an empty queue.
void AssetManager::updateAssetProgress(const std::shared_ptr<QueueRun>& run, size_t index,
                                       double p) {
    run->assetProgress[index] = p;
    double sum = 0;
    for (double v : run->assetProgress) sum += v;
    if (run->onProgress)
        run->onProgress(sum / static_cast<double>(run->assetProgress.size()) *
                        PROGRESS_PART_ASSETS);
}

void AssetManager::processXmls(const std::shared_ptr<QueueRun>& run) {
    // Moves the atlases ahead of the fonts, so when a font asks getTexture for its page, the run's
    // atlases have all had their turn. The stable form keeps the loading order within both groups.
    std::stable_partition(run->xmls->begin(), run->xmls->end(), [](const rt::Xml& x) {
        return x.localName() == "TextureAtlas";
    });
    log("processXmls:" + std::to_string(run->xmls->size()));
    rt::setTimeout(rt::fn(this, [this, run]() { processXml(run, 0); }), 1);
}

// Handles one layout per timer call, then sets the timer for the next, which lets other work run
// in between. Past the end, or with no layouts at all, it goes to finishQueue. The canceled test
// comes first because a timer set before a purge still fires after it.
void AssetManager::processXml(const std::shared_ptr<QueueRun>& run, size_t i) {
    if (run->canceled) return;
    const size_t n = run->xmls->size();
    if (i >= n) {
        finishQueue(run);
        return;
    }
    try {
        buildFromLayout((*run->xmls)[i]);
    } catch (const std::exception& e) {
        // A layout the queue cannot use costs only that layout.
        log(e.what());
        rt::trace(std::string("Cannot use layout: ") + e.what());
    }
    // The divisor is n + 1, so 3 layouts report a quarter, a half and three quarters of
    // PROGRESS_PART_XMLS; the final 1.0 is left to finishQueue.
    if (run->onProgress)
        run->onProgress(PROGRESS_PART_ASSETS +
                        PROGRESS_PART_XMLS * static_cast<double>(i + 1) / static_cast<double>(n + 1));
    rt::setTimeout(rt::fn(this, [this, run, i]() { processXml(run, i + 1); }), 1);
}

// The texture is found by the image name inside the layout, not by the layout's own file name, and
// must have been stored before. If it is missing, the layout is logged and dropped; an unknown
// root throws, and processXml catches that and goes on.
void AssetManager::buildFromLayout(const rt::Xml& xml) {
    const std::string rootNode = xml.localName();
    if (rootNode == "TextureAtlas") {
        std::string name = getName(xml.attribute("imagePath"));
        std::shared_ptr<textures::Texture> texture = getTexture(name);
        if (!texture) {
            log("Cannot create atlas: texture '" + name + "' is missing.");
            return;
        }
        addTextureAtlas(name, std::make_shared<textures::TextureAtlas>(texture, xml));
        if (mKeepAtlasXmls) addXml(name, xml);
    } else if (rootNode == "font") {
        std::string name = getName(xml.child("pages").child("page").attribute("file"));
        std::shared_ptr<textures::Texture> texture = getTexture(name);
        if (!texture) {
            log("Cannot create bitmap font: texture '" + name + "' is missing.");
            return;
        }
        log("Adding bitmap font '" + name + "'");
        auto font = std::make_shared<text::BitmapFont>(texture, xml.toXMLString());
        text::TextField::registerCompositor(font, name);
        detail::madeFonts()[name] = font;
        if (mKeepFontXmls) addXml(name, xml);
    } else {
        throw rt::Error("XML contents not recognized: " + rootNode);
    }
}

void AssetManager::finishQueue(const std::shared_ptr<QueueRun>& run) {
    rt::setTimeout(rt::fn(this, [this, run]() {
        if (run->canceled) return;
        cancelQueue(run);
        if (run->onProgress) run->onProgress(1.0);
    }), 1);
}

// Ends a run for either reason, finish or cancel. The flag makes a second call do nothing, so the
// increment of mNumLoadingQueues in loadQueue is taken back exactly once; timers of the run that
// are still pending see the flag and stop.
void AssetManager::cancelQueue(const std::shared_ptr<QueueRun>& run) {
    if (run->canceled) return;
    removeEventListener(kCancel, run->cancelListener);
    --mNumLoadingQueues;
    run->canceled = true;
}

// Waiting entries are freed here. Running queues and elements are reached through the event: a
// queue frees the entries it has not started and ends, an element just marks itself canceled.
void AssetManager::purgeQueue() {
    for (const QueueEntry& e : mQueue) forgetItem(e.key);
    mQueue.clear();
    dispatchEventWith(kCancel);
}

// ---- one element ----

void AssetManager::processRawAsset(const std::string& name, const RawAsset& rawAsset,
                                   const textures::TextureOptions& options,
                                   const std::shared_ptr<std::vector<rt::Xml>>& xmls,
                                   const rt::Function& onProgress, const rt::Function& onComplete) {
    auto el = std::make_shared<Element>();
    el->name = name;
    el->rawAsset = rawAsset;
    el->options = options;
    el->xmls = xmls ? xmls : std::make_shared<std::vector<rt::Xml>>();
    el->onProgress = onProgress;
    el->onComplete = onComplete;
    el->key = itemKey(name, getExtensionFromUrl(assetText(rawAsset)));
    std::weak_ptr<Element> weakEl = el;  // the element holds its listener
    el->cancelListener = rt::fn(this, [weakEl]() {
        if (auto el = weakEl.lock()) el->canceled = true;
    });
    addEventListener(kCancel, el->cancelListener);
    rt::Function progress = rt::fn(this, [el](double ratio) {
        if (!el->canceled && el->onProgress) el->onProgress(ratio);
    });
    rt::Function done = rt::fn(this, [this, el](const rt::Value& asset, const rt::Value& ext) {
        process(el, asset, ext.isString() ? std::optional<std::string>(ext.asString())
                                          : std::nullopt);
    });
    loadRawAsset(name, rawAsset, progress, done, false);
}

// Reports the end of the element once. The key of an element that stored nothing is freed before
// the callback, so the callback may enqueue the same name again. The cancel listener is left to
// endElement.
void AssetManager::completeElement(const std::shared_ptr<Element>& el, bool stored) {
    if (el->completed) return;
    el->completed = true;
    std::erase_if(pendingUploads_, [&](const PendingUpload& p) { return p.element == el; });
    if (!stored) forgetItem(el->key);
    if (el->onComplete) el->onComplete();
}

// From here a purge no longer reaches the element. An image being decoded or a texture being
// uploaded therefore runs to its end and still completes.
void AssetManager::endElement(const std::shared_ptr<Element>& el) {
    removeEventListener(kCancel, el->cancelListener);
}

void AssetManager::process(const std::shared_ptr<Element>& el, rt::Value asset,
                           std::optional<std::string> extension) {
    // Failing still completes the element, because the queue counts on one completion for each.
    auto failed = [&](const std::string& why) {
        log(why);
        rt::trace(why);
        completeElement(el, false);
        endElement(el);
    };
    // Null means there was nothing to load. A canceled element frees its key without calling back,
    // as the queue it belonged to is over.
    if (asset.isNullish()) {
        if (!el->canceled)
            completeElement(el, false);
        else
            forgetItem(el->key);
        endElement(el);
        return;
    }
    Processed p;
    if (asset.isBytes()) {
        const std::shared_ptr<rt::ByteArray> original = asset.asBytes();
        std::shared_ptr<rt::ByteArray> bytes;
        bool boIsBDF = false;
        try {
            bytes = processVmpk(original, el->xmls.get(), el->name);
        } catch (const std::exception& e) {
            PushByteArray(original);
            failed("Could not read package '" + el->name + "': " + e.what());
            return;
        }
        if (!bytes) {
            PushByteArray(original);
            failed("Package '" + el->name + "' holds no member");
            return;
        }
        // processVmpk returns the same array when it found no package. Only a new array means that
        // the original is no longer needed; giving it back in the other case would release bytes
        // still in use here.
        if (bytes != original) PushByteArray(original);
        // The content tests work on what the step before produced: unpacked first, then decoded,
        // then judged by its leading bytes. A decoded file can thus be a texture, JSON or XML.
        if (BdfManager::isBDF(bytes)) {
            bytes = BdfManager::decodeBDF(bytes);
            boIsBDF = true;
            if (!bytes) {
                failed("Could not decode data file '" + el->name + "'");
                return;
            }
        }
        if (textures::AtfData::isAtfData(bytes.get())) {
            if (mTextures.contains(el->name)) {
                PushByteArray(bytes);
                completeElement(el, true);
                endElement(el);
                return;
            }
            rt::Function ready = rt::fn(this, [this, el, bytes]() {
                PushByteArray(bytes);
                completeElement(el, true);
            });
            el->options.onReady = prependCallback(el->options.onReady, ready);
            std::shared_ptr<textures::Texture> texture;
            try {
                texture = textures::Texture::fromData(bytes->bytes(), el->options, true);
            } catch (const std::exception& e) {
                // The element holds its options, the options hold ready and ready holds the
                // element; a failed creation has to break that ring too.
                el->options.onReady = {};
                PushByteArray(bytes);
                failed("Could not create texture '" + el->name + "': " + e.what());
                return;
            }
            // The upload holds its own copy; the element must not hold itself.
            el->options.onReady = {};
            if (!texture) {
                PushByteArray(bytes);
                failed("Could not create texture '" + el->name + "'");
                return;
            }
            // Held until the upload lands, so the element ends even if the texture goes.
            pendingUploads_.push_back({texture, el});
            installAtfRestore(el->name, el->rawAsset, texture);
            addTexture(el->name, texture);
            // Ended but not completed: that is left to ready.
            endElement(el);
            return;
        }
        if (ByteArrayStartsWith(*bytes, "{") || ByteArrayStartsWith(*bytes, "[")) {
            std::string text = textOf(*bytes, boIsBDF);
            PushByteArray(bytes);
            try {
                p.object = rt::JSON::parse(text);
                p.kind = Processed::Kind::Object;
            } catch (const rt::Error& e) {
                log("Could not parse JSON: " + e.message());
                dispatchEventWith(PARSE_ERROR, false, rt::Value(el->name));
                failed("Could not parse JSON: " + e.message());
                return;
            }
        } else if (ByteArrayStartsWith(*bytes, "<")) {
            try {
                p.xml = rt::Xml::parseBytes(bytes->bytes());
                p.kind = Processed::Kind::Xml;
                PushByteArray(bytes);
            } catch (const rt::Error& e) {
                PushByteArray(bytes);
                log("Could not parse XML: " + e.message());
                dispatchEventWith(PARSE_ERROR, false, rt::Value(el->name));
                failed("Could not parse XML: " + e.message());
                return;
            }
        } else {
            p.kind = Processed::Kind::Bytes;
            p.bytes = bytes;
            // The content outranks the extension, so a PNG that came without one, or with an
            // unrelated one, is still decoded as an image.
            if (carriesPngSignature(*bytes)) extension = "png";
        }
    } else {
        p.kind = Processed::Kind::Object;
        p.object = asset;
    }

    if (p.kind == Processed::Kind::Bytes && extension) {
        const std::string& ext = *extension;
        if (ext == "mpeg" || ext == "mp3") {
            std::shared_ptr<K3Sound> sound = getSound(el->name);
            if (!sound) sound = std::make_shared<K3Sound>();
            try {
                sound->loadCompressedDataFromByteArray(*p.bytes, p.bytes->length());
            } catch (const std::exception& e) {
                PushByteArray(p.bytes);
                failed("Could not decode sound '" + el->name + "': " + e.what());
                return;
            }
            PushByteArray(p.bytes);
            p.bytes = nullptr;
            p.sound = sound;
            p.kind = Processed::Kind::Sound;
        } else if (ext == "jpg" || ext == "jpeg" || ext == "png" || ext == "gif") {
            decodeImage(p.bytes->bytes(),
                        [this, el](const std::shared_ptr<native::BitmapData>& bitmap) {
                            onLoaderComplete2(el, bitmap);
                        });
            PushByteArray(p.bytes);
            // Kind falls back to None, so storeProcessed below just ends the element;
            // onLoaderComplete2 completes it.
            p = Processed{};
        }
    }
    storeProcessed(el, std::move(p));
}

void AssetManager::storeProcessed(const std::shared_ptr<Element>& el, Processed p) {
    switch (p.kind) {
        case Processed::Kind::Sound:
            addSound(el->name, p.sound);
            completeElement(el, true);
            break;
        case Processed::Kind::Xml: {
            // Atlas and font layouts need a texture that may still be loading, so they wait in the
            // shared list for processXmls. Other documents are stored right away.
            const std::string root = p.xml.localName();
            if (root == "TextureAtlas" || root == "font")
                el->xmls->push_back(p.xml);
            else
                addXml(el->name, p.xml);
            completeElement(el, true);
            break;
        }
        case Processed::Kind::Bytes:
        case Processed::Kind::Object:
            // Tried again by timer until the context is back. The return skips endElement, so the
            // cancel listener stays until the retry gets through.
            if (!renderContextReady()) {
                log("Context lost while processing assets, retrying ...");
                // Resumes here with what was processed: the bytes the element was given may
                // have been released already.
                rt::setTimeout(rt::fn(this, [this, el, p]() { storeProcessed(el, p); }), 1);
                return;
            }
            if (p.kind == Processed::Kind::Bytes)
                addByteArray(el->name, p.bytes);
            else
                addObject(el->name, p.object);
            completeElement(el, true);
            break;
        case Processed::Kind::None:
            break;
    }
    endElement(el);
}

void AssetManager::onLoaderComplete2(const std::shared_ptr<Element>& el,
                                     const std::shared_ptr<native::BitmapData>& bitmap) {
    if (!bitmap) {
        std::string why = "Could not decode image '" + el->name + "'";
        log(why);
        rt::trace(why);
        completeElement(el, false);
        return;
    }
    std::shared_ptr<textures::Texture> texture;
    try {
        texture = textures::Texture::fromData(bitmap, el->options, true);
    } catch (const std::exception& e) {
        std::string why = "Could not create texture '" + el->name + "': " + e.what();
        log(why);
        rt::trace(why);
    }
    if (!texture) {
        completeElement(el, false);
        return;
    }
    installImageRestore(el->name, el->rawAsset, texture);
    storeImage(el, texture);
    completeElement(el, true);
}

void AssetManager::decodeImage(
    std::span<const uint8_t> bytes,
    std::function<void(const std::shared_ptr<native::BitmapData>&)> done) {
    auto loader = std::make_shared<native::Loader>();
    // The listeners below belong to the loader, so holding it strongly from them would make a
    // cycle that keeps it alive.
    std::weak_ptr<native::Loader> weakLoader = loader;
    auto shared = std::make_shared<decltype(done)>(std::move(done));
    // The info is this loader's alone: its listeners go by type.
    auto finish = [weakLoader, shared](bool decoded) {
        auto l = weakLoader.lock();
        if (!l) return;
        // Both listeners go before the callback runs, so an image is reported once even if another
        // event follows.
        l->contentLoaderInfo()->removeEventListeners(rt::Event::COMPLETE);
        l->contentLoaderInfo()->removeEventListeners(rt::Event::IO_ERROR);
        auto bitmap = decoded ? std::dynamic_pointer_cast<native::Bitmap>(l->content()) : nullptr;
        (*shared)(bitmap ? bitmap->bitmapData() : nullptr);
        l->unloadAndStop(true);
    };
    loader->contentLoaderInfo()->addEventListener(rt::Event::COMPLETE,
                                                  rt::fn(this, [finish]() { finish(true); }));
    loader->contentLoaderInfo()->addEventListener(rt::Event::IO_ERROR,
                                                  rt::fn(this, [finish]() { finish(false); }));
    loader->loadBytes(bytes, native::LoaderContext(mCheckPolicyFile));
}

void AssetManager::storeImage(const std::shared_ptr<Element>& el,
                              const std::shared_ptr<textures::Texture>& texture) {
    if (component::K3Dialog::useVMPK) {
        addTexture(el->name, texture);
        return;
    }
    // Loose pictures of one folder form one atlas named after the folder.
    std::vector<std::string> parts = rt::split(assetText(el->rawAsset), "/");
    // assets/ui/a.png has three parts and goes into the atlas ui; ui/a.png has two and is stored
    // as a texture of its own.
    if (parts.size() < 3) {
        addTexture(el->name, texture);
        return;
    }
    const std::string& folder = parts[parts.size() - 2];
    std::shared_ptr<textures::TextureAtlas> atlas = getTextureAtlas(folder);
    if (!atlas) {
        // The atlas has no sheet of its own, as each picture brings its own texture.
        atlas = std::make_shared<textures::TextureAtlas>(nullptr);
        addTextureAtlas(folder, atlas);
    }
    atlas->addSubTexture(el->name, texture);
}

// ---- reading one asset ----

void AssetManager::deliverRawAsset(const rt::Function& onComplete, rt::Value asset,
                                   rt::Value extension) {
    // On Windows the callback runs before this method returns, elsewhere possibly later, so code
    // that calls loadRawAsset must not count on either order.
    if (SystemUtil::isWindows())
        onComplete(asset, extension);
    else
        SystemUtil::executeWhenApplicationIsActive(onComplete, {asset, extension});
}

// Maps a local url to the path to fetch: app:/ui/a.png gives /ui/a.png, and a url in the user's
// storage gives what follows the storage path. Other places have no counterpart, and the nullopt
// makes loadRawAsset report a missing file.
std::optional<std::string> AssetManager::downloadPathOf(std::string_view fileUrl) {
    std::string prefix = SystemUtil::documentsDirectory().url();
    if (!prefix.ends_with('/')) prefix += '/';
    prefix += SystemUtil::userStoragePath();
    if (fileUrl.starts_with(prefix)) return std::string(fileUrl.substr(prefix.size()));
    if (fileUrl.starts_with("app:/")) return std::string(fileUrl.substr(4));
    return std::nullopt;
}

void AssetManager::loadRawAsset(const std::string& name, const RawAsset& rawAsset,
                                const rt::Function& onProgress, const rt::Function& onComplete,
                                bool isRestore) {
    (void)name;
    (void)onProgress;  // local files are read at once; downloads report progress
    (void)isRestore;
    // Captures by reference and so serves only until this method returns; the download, which can
    // end later, captures its own copies.
    auto complete = [&](rt::Value asset, rt::Value extension) {
        deliverRawAsset(onComplete, std::move(asset), std::move(extension));
    };
    const std::string* urlText = std::get_if<std::string>(&rawAsset);
    std::optional<std::string> ext;
    std::optional<rt::File> file;
    try {
        if (urlText) {
            const std::string& url = *urlText;
            ext = getExtensionFromUrl(url);
            // A url that names its place is opened there. A bare one is looked for in the user's
            // storage first, so a stored file hides the shipped one.
            if (url.find("app:") != std::string::npos ||
                url.find(SystemUtil::userStoragePath()) != std::string::npos) {
                file = rt::File(url);
            } else {
                rt::File stored = storageFile(url);
                file = stored.exists() ? stored : applicationFile(url);
            }
        } else {
            file = std::get<rt::File>(rawAsset);
            ext = getExtensionFromUrl(file->url());
        }
    } catch (const rt::Error& e) {
        std::string why = "Cannot locate '" + assetText(rawAsset) + "': " + e.message();
        log(why);
        rt::trace(why);
        complete(rt::Value::null(), rt::Value::null());
        return;
    }
    if (!file->exists()) {
        const std::string url = file->url();
        if (!hasExtension(url)) {
            createFolder(*file);
            complete(rt::Value::null(), rt::Value::null());
            return;
        }
        std::optional<std::string> path = downloadPathOf(url);
        if (!path) {
            std::string why = "Cannot load '" + url + "': no such file";
            log(why);
            rt::trace(why);
            complete(rt::Value::null(), rt::Value::null());
            return;
        }
        // Fetched from the content server, then handed on as a file read would be.
        const rt::Value extension = ext ? rt::Value(rt::toLowerCase(*ext)) : rt::Value::null();
        rt::Function arrived = rt::fn(this, [onComplete, extension](const rt::Value& got) {
            std::shared_ptr<rt::ByteArray> bytes = got.isBytes() ? got.asBytes() : nullptr;
            if (bytes && !bytes->empty() && bytes->data()[0] == 0x78) {
                try {
                    inflate(*bytes);
                } catch (const rt::Error& e) {
                    rt::trace("Could not inflate a download: " + e.message());
                }
            }
            if (bytes) bytes->setPosition(0);
            deliverRawAsset(onComplete, bytes ? rt::Value(bytes) : rt::Value::null(),
                            bytes ? extension : rt::Value::null());
        });
        std::shared_ptr<AssetUrlLoader> loader = download(*path, arrived);
        if (loader && onProgress)
            loader->addEventListener(rt::ProgressEvent::PROGRESS,
                                     rt::fn(this, [onProgress](rt::ProgressEvent& e) {
                                         if (e.bytesTotal > 0)
                                             onProgress(e.bytesLoaded / e.bytesTotal);
                                     }));
        return;
    }
    std::shared_ptr<rt::ByteArray> bytes;
    try {
        // Throwing here sends a folder down the same path as a failed read: a log line, the
        // IO_ERROR event and a null asset.
        if (file->isDirectory()) throw rt::IOError("cannot read the folder " + file->url(), 3007);
        bytes = readWholeFile(*file);
    } catch (const rt::Error& e) {
        log("IO error: " + e.message());
        rt::trace("IO error: " + e.message());
        dispatchEventWith(rt::Event::IO_ERROR, false,
                          urlText ? rt::Value(*urlText) : rt::Value::null());
        complete(rt::Value::null(), rt::Value::null());
        return;
    }
    if (ext) ext = rt::toLowerCase(*ext);
    complete(rt::Value(bytes), ext ? rt::Value(*ext) : rt::Value::null());
}

// Gives back the same array when it holds no package, a new one with the texture of the first
// member when it does, and null for null input or a package without entries. The input changes on
// the way: a trailer is cut off, the rest is inflated, and a package loses its memory to the
// result.
std::shared_ptr<rt::ByteArray> AssetManager::processVmpk(const std::shared_ptr<rt::ByteArray>& bytes,
                                                         std::vector<rt::Xml>* xmls,
                                                         std::string_view name) {
    (void)name;
    if (!bytes) return nullptr;
    if (bytes->size() >= 16) {
        const uint8_t* tail = bytes->data() + bytes->size() - 16;
        std::string trailer = rt::decodeText(tail, 16, rt::Charset::Cp936);
        // The text before the first underscore decides: crc_ followed by 12 more bytes counts as a
        // trailer.
        if (trailer.substr(0, trailer.find('_')) == "crc") {
            // Copied before setLength cuts them off; inflate leaves the rest untouched when it
            // fails, so appending these 16 bytes restores the file.
            const std::vector<uint8_t> kept(tail, tail + 16);
            bytes->setLength(bytes->length() - 16);
            try {
                inflate(*bytes);
            } catch (const rt::Error& e) {
                // Not a packed file after all: it stays whole.
                rt::trace("Could not inflate package: " + e.message());
                bytes->setPosition(bytes->length());
                bytes->writeRaw(kept);
            }
        }
    }
    bytes->setPosition(0);
    std::optional<int32_t> count = packageHeader(*bytes);
    if (!count) return bytes;
    // Only the first member is wanted: it takes the package's memory over instead of a copy,
    // after every entry was checked as the decoder checks it.
    std::vector<VNFFile::Entry> entries = VNFFile::scan(*bytes, *count);
    if (entries.empty()) return nullptr;
    const std::string first = entries.front().key;
    const VNFFile::Entry* member = nullptr;
    rt::Xml layout;
    // With entries a, b, a the third supplies the texture. The layout comes from the last a that
    // has one, so a third entry without a layout leaves that of the first in force.
    for (const VNFFile::Entry& e : entries) {
        if (e.key != first) continue;
        member = &e;  // a later entry of the key replaces the texture
        if (!e.layout.isNull()) layout = e.layout;
    }
    if (xmls && !layout.isNull()) xmls->push_back(layout);
    std::vector<uint8_t> content = bytes->takeBytes();
    // Source and target lie in the same buffer and may overlap, which memcpy would not allow.
    // member points into entries, so taking the bytes away did not affect it.
    std::memmove(content.data(), content.data() + member->textureAt, member->textureLength);
    content.resize(member->textureLength);
    if (content.capacity() > 2 * content.size()) content.shrink_to_fit();
    return std::make_shared<rt::ByteArray>(std::move(content));
}

// Tells three cases apart: nullopt for bytes that are not a package of this form, the entry count
// for a package, and an end-of-file error for a header that is cut short. The count is read lowest
// byte first, so 02 01 00 00 gives 258, and scan and decode get it as read.
std::optional<int32_t> AssetManager::packageHeader(rt::ByteArray& bytes) {
    if (!textures::AtfData::isVNFData(&bytes)) return std::nullopt;
    bytes.setByteOrder(rt::ByteOrder::LittleEndian);
    if (bytes.size() < 4) rt::throwEndOfFile();
    if (bytes.data()[3] != 1) return std::nullopt;
    if (bytes.size() < VNFFile::kHeaderSize) rt::throwEndOfFile();
    const uint8_t* c = bytes.data() + 4;
    return static_cast<int32_t>(uint32_t{c[0]} | uint32_t{c[1]} << 8 | uint32_t{c[2]} << 16 |
                                uint32_t{c[3]} << 24);
}

// ---- texture packages ----

std::shared_ptr<VNFFile> AssetManager::SyncProcessVmpk(const std::shared_ptr<rt::ByteArray>& bytes) {
    if (!bytes) return nullptr;
    std::optional<int32_t> count = packageHeader(*bytes);
    if (!count) return nullptr;
    auto vnf = std::make_shared<VNFFile>();
    vnf->data = bytes;
    vnf->filecount = *count;
    try {
        vnf->decode();
    } catch (...) {
        vnf->data = nullptr;  // the caller's bytes stay as they are
        vnf->dispose();
        throw;
    }
    return vnf;
}

// Looks up one member of a decoded package. A package with a single member returns that one
// whatever name was asked for; without a name the first in map order is taken. An empty package or
// an unknown name gives null and leaves xmlv as it was. The array returned is still shared with
// the package.
std::shared_ptr<rt::ByteArray> AssetManager::processVNF(VNFFile& vnf,
                                                        const std::optional<std::string>& fileName,
                                                        std::vector<rt::Xml>* xmlv) {
    std::string key;
    if (vnf.filemap.size() == 1 || !fileName) {
        if (vnf.filemap.empty()) return nullptr;
        key = vnf.filemap.begin()->first;
    } else {
        key = *fileName;
    }
    const auto* bytes = vnf.filemap.find(key);
    if (!bytes) return nullptr;
    if (xmlv)
        if (const rt::Xml* layout = vnf.xmlmap.find(key)) xmlv->push_back(*layout);
    return *bytes;
}

void AssetManager::ClearVNFs() {
    for (const std::string& key : mutifileMap_.names()) {
        std::shared_ptr<VNFFile>* slot = mutifileMap_.find(key);
        // An earlier round may have erased this name, as the url of the package it removed.
        if (!slot) continue;
        // Moved out before the erase, because slot points into the map. This also keeps the
        // package alive while its url is read and dispose runs.
        std::shared_ptr<VNFFile> vnf = std::move(*slot);
        mutifileMap_.erase(key);
        if (vnf) {
            mutifileMap_.erase(vnf->url);
            vnf->dispose();
        }
    }
}

}  // namespace starling::utils
