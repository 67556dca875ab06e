// Kelb_Main's start-up: the native start pictures and the door, the two chains and their gate,
// the start assets, the game's start and the automatic login; the content base from the update
// service and the duplicate finder.
#include <cmath>
#include <exception>

#include "Game.h"
#include "Kelb_Main.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "ascript/parser/Script.h"
#include "launcher/UpdateAnswer.h"
#include "launcher/ljsdkLoader.h"
#include "creatures/enumCreature.h"
#include "rt/ByteArray.h"
#include "rt/Application.h"
#include "rt/CodeModule.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "rt/Settings.h"
#include "rt/TimerQueue.h"
#include "sdk/ljSdk.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"
#include "starling/geom/RectangleUtil.h"
#include "starling/native/Stage.h"
#include "starling/rendering/Context.h"
#include "starling/text/BitmapFont.h"
#include "starling/text/FontMap.h"
#include "starling/textures/Texture.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/CRC32.h"
#include "starling/utils/RequestController.h"
#include "starling/utils/StageTimer.h"
#include "starling/utils/SystemUtil.h"
#include "ui/active/downloadfullpackage.h"
#include "ui/active/yunData.h"
#include "ui/copy/Dailydecision.h"
#include "ui/login/NewselectserverDialog.h"

using starling::geom::Rectangle;
using starling::geom::RectangleUtil;
using starling::native::Loader;
using starling::utils::AssetManager;
using starling::utils::SystemUtil;

namespace {

// Files bigger than this are no start picture (the decoder caps pictures as well).
constexpr size_t kMaxPictureBytes = 64u << 20;
constexpr int kLargeTextureSide = 4096;
// Used both for the numbered file names and for turning load progress into a frame index, so the
// two stay in step.
constexpr int kDoorFrames = 9;

// The result is relative, so the same path can be resolved against the application folder or
// passed to storageCopy.
std::string texturesPath(const std::string& file) {
    return "assets/" + SystemUtil::platDir() + "/textures/" + file;
}

// The file of the storage copy of a relative path (documents folder, per-version folder).
rt::File storageCopy(const std::string& rel) {
    return rt::File::documentsDirectory().resolvePath(SystemUtil::userStoragePath() + "/" + rel);
}

// False for a null loader as well as for one whose picture is pending, failed or was never
// requested, such as the placeholders of loadDoorFrames.
bool decoded(const std::shared_ptr<Loader>& l) { return l && l->content(); }

// Content that is missing or no Bitmap is passed over, so this can be called on a list that is
// still partly decoded.
void smooth(const std::shared_ptr<Loader>& l) {
    if (auto b = std::dynamic_pointer_cast<starling::native::Bitmap>(l ? l->content() : nullptr))
        b->smoothing = true;
}

// Starts decoding the file's bytes in a new loader; null when the file cannot be read.
std::shared_ptr<Loader> decodeFile(const rt::File& f) {
    // Callers attach their COMPLETE and IO_ERROR listeners after this returns, so they depend on
    // loadBytes reporting later and not during the call.
    std::vector<uint8_t> bytes;
    try {
        bytes = rt::readFileBytes(f.nativePath(), kMaxPictureBytes);
    } catch (const rt::Error& e) {
        rt::trace("start picture not read:", f.nativePath(), e.message());
        starling::utils::SystemUtil::filelog("error", "start picture not read: " + f.nativePath());
        return nullptr;
    }
    auto loader = std::make_shared<Loader>();
    loader->loadBytes(bytes);
    return loader;
}

}  // namespace

// ---- the design size ----

void Kelb_Main::fitDesignSize(double w, double h) {
    const double sx = w / StageWidth;
    const double sy = h / StageHeight;
    if (sx < sy) {
        StageHeight = static_cast<int>(h / (w / StageWidth));
    } else {
        StageWidth = static_cast<int>(w / (h / StageHeight));
    }
}

starling::native::Stage* Kelb_Main::nativeStage() const { return stage(); }

// ---- the start ----

void Kelb_Main::onAddToStage(rt::Event&) {
    // Being added to the stage again must not send a second request; initElements has its own
    // guard in mStarling.
    if (!cdnRead_) {
        cdnRead_ = true;
        // A "cdn" loader parameter that is neither undefined, null nor empty wins, and the update
        // service is then not asked.
        const rt::Value cdn = loaderParameters.isObject() ? loaderParameters.get("cdn") : rt::Value();
        if (!cdn.isUndefined() && !cdn.isNull() && !cdn.toString().empty()) {
            AssetManager::szRemoteCDNUrl = cdn.toString();
        } else {
            const auto& settings = rt::Settings::current();
            const std::string base =
                settings.getString("update.serviceUrl", settings.getString("sdk.loginHost"));
            // iOS sends "ver=&plat=ios"; every other platform, the desktop included, sends
            // plat=android followed by its appid and appver.
            const std::string query =
                std::string("ver=&plat=") +
                (SystemUtil::isIOS() ? std::string("ios")
                                     : "android&appid=" + anes::deviceInfo::deviceInfo::getAppID() +
                                           "&appver=" + SystemUtil::applicationVersion());
            // The member keeps the request alive until onServerPatch takes it over, and the
            // listener is attached before anything is sent.
            patchRequest_ = std::make_shared<starling::utils::RequestController>("application/json:charset=utf-8");
            patchRequest_->addEventListener(rt::Event::COMPLETE, rt::fn(this, &Kelb_Main::onServerPatch));
            try {
                patchRequest_->requestdata("GET", base + "/getUpdate.php", rt::Value(query));
            } catch (const rt::Error& e) {
                // A request that cannot be sent is logged and dropped, and the start continues
                // with the base it has.
                rt::trace("update request failed:", e.message());
                patchRequest_.reset();
            }
        }
    }
    stageNotice("游戏初始化", true);
    initElements();
    checkStartImages();
}

// Builds Starling, runs the service chain through init and then asks for the start picture. A
// second call returns at once because mStarling exists, so neither the renderer nor the listeners
// are doubled.
void Kelb_Main::initElements() {
    starling::native::Stage* stage = nativeStage();
    if (!stage || mStarling) return;
    const bool desktop = SystemUtil::isDesktop();
    const double w = desktop ? stage->stageWidth() : stage->fullScreenWidth();
    const double h = desktop ? stage->stageHeight() : stage->fullScreenHeight();
    fitDesignSize(w, h);
    const Rectangle viewPort = RectangleUtil::fit(Rectangle(0, 0, StageWidth, StageHeight),
                                                  Rectangle(0, 0, w, h), starling::geom::ScaleMode::SHOW_ALL);
    // Starling reads this static setting when an instance is created, so it has to come before
    // make_shared.
    starling::core::Starling::multitouchEnabled = true;
    mStarling = std::make_shared<starling::core::Starling>(
        [] { return Game::create(); },
        std::static_pointer_cast<starling::native::Stage>(stage->shared_from_this()), viewPort,
        renderMode);
    mStarling->stage()->setStageWidth(StageWidth);
    mStarling->stage()->setStageHeight(StageHeight);
    mStarling->enableErrorChecking = false;
    mStarling->simulateMultitouch = false;
    starling::utils::StageTimer::install(*mStarling);
    // The render context is one of the gate's conditions and can be the last to be met, so the
    // gate is tried again once the root exists.
    mStarling->addEventListener(starling::events::Event::ROOT_CREATED,
                                rt::fn(this, [this](rt::Event&) { checkStartImages(); }));

    init();

    const std::string picture = startPicture();
    std::shared_ptr<Loader> loader = picture.empty() ? nullptr : decodeFile(rt::File(picture));
    if (!loader) {
        rt::trace("no start picture");
        SystemUtil::filelog("error", "no start picture");
        // A missing or unreadable picture takes the same path as one that fails to decode, so the
        // door frames are still requested and the gate can open.
        onBackgroundFailed(*std::make_shared<rt::Event>(rt::Event::IO_ERROR));
        return;
    }
    mBackground = loader;
    mBackground->contentLoaderInfo()->addEventListener(rt::Event::COMPLETE,
                                                       rt::fn(this, &Kelb_Main::onBackgroundLoaded));
    mBackground->contentLoaderInfo()->addEventListener(rt::Event::IO_ERROR,
                                                       rt::fn(this, &Kelb_Main::onBackgroundFailed));
}

// Order of choice: loading.jpg in the application folder, then the stored background, then the
// packed one. A folder bearing one of these names is passed over, and an empty string means none
// was found.
std::string Kelb_Main::startPicture() const {
    const rt::File app = rt::File::applicationDirectory();
    for (const rt::File& f : {app.resolvePath("loading.jpg"),
                              storageCopy(texturesPath("background.jpg")),
                              app.resolvePath(texturesPath("background.jpg"))}) {
        if (f.exists() && !f.isDirectory()) return f.nativePath();
    }
    return {};
}

// The picture is scaled before it joins the stage, so it is not shown at its raw size. It goes to
// the bottom with the door image directly above it.
void Kelb_Main::onBackgroundLoaded(rt::Event&) {
    smooth(mBackground);
    backgroundDone_ = true;
    if (starling::native::Stage* stage = nativeStage()) {
        if (decoded(mBackground)) onResize(nullptr);
        stage->addChildAt(mBackground, 0);
        stage->addChildAt(mDoorImg, 1);
    }
    rt::setTimeout(rt::fn(this, &Kelb_Main::loadDoorFrames), 10);
    checkStartImages();
}

// A failure still sets backgroundDone_, as the gate would otherwise stay shut. With no picture
// beneath it, the door image takes index 0.
void Kelb_Main::onBackgroundFailed(rt::Event&) {
    rt::trace("the start picture did not decode");
    SystemUtil::filelog("error", "start picture not decoded");
    backgroundDone_ = true;
    mBackground = nullptr;
    if (starling::native::Stage* stage = nativeStage()) stage->addChildAt(mDoorImg, 0);
    rt::setTimeout(rt::fn(this, &Kelb_Main::loadDoorFrames), 10);
    checkStartImages();
}

// Requests the frames once. A loading.jpg in the application folder stands in for the whole door
// as its single frame; otherwise the files numbered 1 to 9 fill places 0 to 8, the stored copy of
// each being preferred to the packed one.
void Kelb_Main::loadDoorFrames() {
    if (doorFramesRequested_) return;
    doorFramesRequested_ = true;
    const rt::File app = rt::File::applicationDirectory();
    std::vector<rt::File> frames;
    if (app.resolvePath("loading.jpg").exists()) {
        frames.push_back(app.resolvePath("loading.jpg"));
    } else {
        for (int i = 1; i <= kDoorFrames; ++i) {
            const std::string rel = texturesPath("kaimentx_" + std::to_string(i) + ".jpg");
            const rt::File stored = storageCopy(rel);
            frames.push_back(stored.exists() ? stored : app.resolvePath(rel));
        }
    }
    for (const rt::File& f : frames) {
        std::shared_ptr<Loader> loader = f.exists() ? decodeFile(f) : nullptr;
        if (!loader) {
            // A frame found nowhere counts as done; its place in the door stays empty.
            rt::trace("door frame missing:", f.nativePath());
            SystemUtil::filelog("error", "door frame missing: " + f.nativePath());
            // onLoadProgress picks frames by position, so a gap must be filled to keep later
            // frames in place. The empty loader also keeps null out of the list, which
            // removeElements walks without a check.
            mDoorImages.push_back(std::make_shared<Loader>());
            ++doorFramesDone_;
            continue;
        }
        mDoorImages.push_back(loader);
        loader->contentLoaderInfo()->addEventListener(rt::Event::COMPLETE,
                                                      rt::fn(this, &Kelb_Main::onDoorFrameLoaded));
        loader->contentLoaderInfo()->addEventListener(rt::Event::IO_ERROR,
                                                      rt::fn(this, &Kelb_Main::onDoorFrameFailed));
    }
    // If no file could be read, no loader event will follow, and this call is what lets the gate
    // open.
    checkStartImages();
}

// The event is not asked which loader finished, so the whole list is smoothed again; frames still
// decoding are skipped and get their turn with a later event.
void Kelb_Main::onDoorFrameLoaded(rt::Event&) {
    for (const auto& l : mDoorImages) smooth(l);
    ++doorFramesDone_;
    checkStartImages();
}

// A failed frame counts as done, or the gate would wait for it for good. Its loader stays in the
// list without content, and onLoadProgress skips it.
void Kelb_Main::onDoorFrameFailed(rt::Event&) {
    rt::trace("a door frame did not decode");
    SystemUtil::filelog("error", "door frame not decoded");
    ++doorFramesDone_;
    checkStartImages();
}

// The gate of the start. Picture, door frames and render context become ready in no fixed order,
// so each handler calls this and whichever comes last gets through.
void Kelb_Main::checkStartImages() {
    if (boStart || !backgroundDone_ || !nativeStage()) return;
    if (!mStarling || !mStarling->context()) return;
    // The door frames are asked for 10 ms after the picture: until then the empty list is no
    // sign that they are all there.
    if (!doorFramesRequested_ || doorFramesDone_ < mDoorImages.size()) return;
    // Set before the timer, so further calls during the 10 ms do not schedule a second start.
    boStart = true;
    rt::setTimeout(rt::fn(this, &Kelb_Main::afterStartImages), 10);
}

void Kelb_Main::afterStartImages() {
    AssetManager::getme()->PlayBGSound("bgsound_login", -1);
    loadFontSwf(kFontModule);
}

void Kelb_Main::loadFontSwf(const std::string& path) {
    // The font module is compiled in: its font is the font map's "msyh". Nothing is read from
    // the file, and the font is registered a turn later, as a module load completes.
    if (rt::hasCodeModule(path)) {
        try {
            rt::loadCodeModule(path, rt::Value());
        } catch (const rt::Error& e) {
            // A module that fails to load is traced and the start goes on; onFontSwfLoaded is
            // scheduled either way.
            rt::trace("font module:", e.message());
        }
    }
    rt::setTimeout(rt::fn(this, &Kelb_Main::onFontSwfLoaded), 0);
}

// Loading the assets has to wait for the SDK. If it is ready the load begins here, otherwise in
// onSDKInited.
void Kelb_Main::onFontSwfLoaded() {
    rt::trace("font msyh:", starling::text::FontMap::resolve("msyh"));
    if (sdk::ljSdk::isInited) {
        SystemUtil::filelog("", "begin loadassets");
        loadAssets(1, rt::fn(this, &Kelb_Main::startGame));
        return;
    }
    // The listener goes on before init(), so an SDK that reports during that call is still heard.
    sdk::ljSdk::getMe()->addEventListener(sdk::ljSdk::SDK_INITED, rt::fn(this, &Kelb_Main::onSDKInited));
    sdk::ljSdk::init();
}

void Kelb_Main::onSDKInited(rt::Event&) {
    // Removed on the first report, so a repeated one cannot start a second asset load.
    sdk::ljSdk::getMe()->removeEventListener(sdk::ljSdk::SDK_INITED, rt::fn(this, &Kelb_Main::onSDKInited));
    anes::deviceInfo::deviceInfo::data_init();
    SystemUtil::filelog("", "begin loadassets");
    loadAssets(1, rt::fn(this, &Kelb_Main::startGame));
}

// Tests the texture size first because the answer chooses the font folder: assets/fonts/4096/ if
// the large texture is accepted, assets/fonts/ if not. mStarling must exist, which the gate has
// made sure of.
void Kelb_Main::loadAssets(int, const rt::Function& onComplete) {
    // Whether the render context takes a 4096 x 4096 texture.
    try {
        // A missing context is thrown as an error so that it ends in the same catch as a refused
        // texture and selects the smaller fonts.
        if (!mStarling->context()) throw rt::Error("no render context");
        starling::rendering::Context::checkTextureSize(kLargeTextureSide, kLargeTextureSide);
        starling::text::BitmapFont::boCanLargeTexture = true;
    } catch (const std::exception&) {
        starling::text::BitmapFont::boCanLargeTexture = false;
    }
    mStarling->setShowStats(false);
    mStarling->start();
    const auto assets = AssetManager::getme();
    const std::string fonts = std::string("assets/fonts/") +
                              (starling::text::BitmapFont::boCanLargeTexture ? "4096/" : "");
    assets->enqueue(std::vector<AssetManager::RawAsset>{
        AssetManager::RawAsset(texturesPath("ui_login.vmpk")),
        AssetManager::RawAsset(texturesPath("ui_base.vmpk")),
        AssetManager::RawAsset(fonts + "adobeblack_0.png"),
        AssetManager::RawAsset(fonts + "adobeblack.fnt"),
        AssetManager::RawAsset(std::string("assets/config/"))});
    stageNotice("", false);
    // Stored before loadQueue, as onLoadProgress takes the callback from here when progress
    // reaches 1.
    loadComplete_ = onComplete;
    assets->loadQueue(rt::fn(this, &Kelb_Main::onLoadProgress));
}

void Kelb_Main::onLoadProgress(double p) {
    SystemUtil::filelog("", "loadassets", rt::numberToString(p));
    if (p == 0.9) return;
    if (p >= 0.5) {
        // The latch lets the door sound start at the first report of 0.5 or more and not with each
        // one after it.
        if (!playOpenDoor) {
            playOpenDoor = true;
            AssetManager::getme()->PlayBGSound("bgsound_openDoor", 1);
        }
        // The second half of the load is spread over the frames, rounded to the nearest: 0.5 gives
        // 0, 0.75 gives 4.5, rounded to 5, and 1 gives 9. With nine frames 9 lies past the end, so
        // the size check leaves the last shown frame in place. A lone loading.jpg is used for
        // index 0 alone.
        const auto i = static_cast<size_t>(std::floor((p - 0.5) * 2 * kDoorFrames + 0.5));
        if (i < mDoorImages.size() && decoded(mDoorImages[i])) {
            // Progress comes several times per frame; a frame already shown is not uploaded again.
            auto b = std::dynamic_pointer_cast<starling::native::Bitmap>(mDoorImages[i]->content());
            if (b && mDoorImg->bitmapData() != b->bitmapData()) mDoorImg->setBitmapData(b->bitmapData());
            mDoorImg->x = 0;
            mDoorImg->y = 0;
        }
    }
    if (p == 1) {
        // Both steps wait for the finished queue and come before the callback, so startGame finds
        // them done.
        starling::utils::BdfManager::setGlobalString("string");
        creatures::enumCreature::readTints();
        const rt::Function done = loadComplete_;
        // Emptied before the call, so a load begun inside the callback can store its own without
        // having it wiped afterwards.
        loadComplete_ = {};
        done.call({});
    }
}

// From here on onActivate and onDeActivate do their full work, as isLoadingAssets is cleared
// first. The script engine is set up before names are registered with it and before the game
// starts.
void Kelb_Main::startGame() {
    isLoadingAssets = false;
    SystemUtil::filelog("", "startGame");
    if (starling::native::Stage* stage = nativeStage()) {
        ascript::parser::Script::init(rt::Value(std::static_pointer_cast<rt::Object>(stage->shared_from_this())));
        scriptsStarted_ = true;
        // The game's only names server scripts may reach.
        ui::active::downloadfullpackage::registerScriptNames();
        ui::active::yunData::registerScriptNames();
        ui::copy::Dailydecision::registerScriptNames();
    }
    // The cast gives null for a missing root or one of another type, and the game is then not
    // started.
    if (auto game = std::dynamic_pointer_cast<Game>(mStarling->root())) game->start(*mStarling);
    rt::setTimeout(rt::fn(this, &Kelb_Main::removeElements), 150);
}

// The background may be null after a failed decode, hence the checks. The door image goes before
// the frames are unloaded, because the bitmap data it shows belongs to one of them.
void Kelb_Main::removeElements() {
    SystemUtil::filelog("", "removeElements");
    if (mBackground && mBackground->parent()) {
        mBackground->removeFromParent();
        mBackground = nullptr;
    }
    if (mDoorImg && mDoorImg->parent()) {
        mDoorImg->removeFromParent();
        mDoorImg = nullptr;
    }
    for (const auto& l : mDoorImages) l->unloadAndStop();
    mDoorImages.clear();
    rt::setTimeout(rt::fn(this, &Kelb_Main::Autologin), 1);
}

// Tries again every 10 ms until the server dialog is visible, then opens its door once. For the
// application id kNoAutoLoginApp it ends at once and no timer is left running.
void Kelb_Main::Autologin() {
    if (anes::deviceInfo::deviceInfo::getAppID() == kNoAutoLoginApp) return;
    const auto dialog = ui::login::NewselectserverDialog::getme();
    if (!dialog->visible()) {
        rt::setTimeout(rt::fn(this, &Kelb_Main::Autologin), 10);
        return;
    }
    dialog->setOpenDoor();
}

// Takes over the caller's pointer; passing null clears the loader, and no SDK is handed on then.
void Kelb_Main::setLjsdkLoader(std::shared_ptr<launcher::ljsdkLoader> loader) {
    _ljsdkLoader = std::move(loader);
    if (_ljsdkLoader) _ljsdkLoader->set_ljsdk(sdk::ljSdk::getMe());
}

// ---- the service chain ----

void Kelb_Main::init() {
    // The service chain runs once, so the old version files are not cleared a second time.
    if (initStarted_) return;
    initStarted_ = true;
    SystemUtil::deleteOldVersionFiles();
    appVersion = SystemUtil::applicationVersion();
    // Other versions' storage folders go only through deleteOldVersionFiles' own rule: a wider
    // match on the application id would reach other applications' folders.
    rt::Application::nativeApplication()->setSystemIdleMode(rt::Application::KEEP_AWAKE);
    checkWorkerUpdate();
}

void Kelb_Main::checkWorkerUpdate() {
    // The load worker is compiled in; a newer module on the content server is never fetched.
    continueInit();
}

// Replaces the content base if the answer carries one. An answer that does not parse, or has no
// content entry, leaves the base as it was.
void Kelb_Main::onServerPatch(rt::Event& e) {
    // The local copy keeps the request alive to the end of the handler after the member is
    // released; dispose() follows once its text has been read, including when parsing threw.
    const auto request = patchRequest_;
    patchRequest_.reset();
    try {
        if (e.type() == rt::Event::COMPLETE && request) {
            const launcher::UpdateAnswer answer = launcher::UpdateAnswer::parse(request->dataText());
            if (answer.content) AssetManager::szRemoteCDNUrl = *answer.content;
        }
    } catch (const std::exception& ex) {
        rt::trace("update answer not read:", ex.what());
    }
    if (request) request->dispose();
}

// Finds duplicates by checksum, going down through folders. The first file with a given CRC is
// stored in map1, and each later one adds its size to totlesize: three equal files of 1000 bytes
// give 2000. Neither is reset here, so results add up over calls. A read error passes to the
// caller and ends the walk.
void Kelb_Main::getfilecrc(const rt::File& f) {
    if (f.isDirectory()) {
        for (const rt::File& entry : f.getDirectoryListing()) getfilecrc(entry);
        return;
    }
    rt::ByteArray bytes(rt::readFileBytes(f.nativePath(), kMaxPictureBytes));
    starling::utils::CRC32 crc;
    // The size cap passed to the read is far below the int32_t range, so the cast keeps the
    // length.
    crc.update(bytes, {0, static_cast<int32_t>(bytes.length())});
    // A double holds any 32-bit checksum exactly, so different checksums cannot merge into one
    // key.
    const rt::Value key(static_cast<double>(crc.getValue()));
    if (map1->containsKey(key)) {
        totlesize += static_cast<int>(bytes.length());
        rt::trace(f.nativePath());
    } else {
        map1->put(key, rt::Value(f.nativePath()));
    }
    bytes.clear();
}
