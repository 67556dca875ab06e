/*
 * Runs start-up as a chain of timers and event callbacks on one display object: a step does its
 * part, schedules or subscribes the next and returns. The main path goes from addedToStage through
 * the slides to onStart, onServerPatch and then startMain, whose timer calls onComplete to load
 * the game module. A resource update adds a detour in which the saved file list and the worker's
 * "init" may come in either order and meet in startCheck. Flags such as sdkDone_, checking_ and
 * failed_ let the first of several competing events win. The background bitmap's scale is shared
 * by the notice, the alert and the progress bar, so that they match the picture.
 */
#include "launcher/Qorn_Mobile.h"

#include <algorithm>
#include <cctype>

#include "Kelb_Main.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "launcher/UpdateAnswer.h"
#include "launcher/UpdateRecord.h"
#include "launcher/UpdateWorker.h"
#include "launcher/Utils.h"
#include "launcher/ljsdkLoader.h"
#include "rt/Application.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/Clock.h"
#include "rt/CodeModule.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "rt/NavigateToURL.h"
#include "rt/ProgressEvent.h"
#include "rt/Settings.h"
#include "rt/StageOrientationEvent.h"
#include "rt/TimerQueue.h"
#include "rt/URLLoader.h"
#include "rt/URLLoaderDataFormat.h"
#include "rt/URLRequest.h"
#include "starling/native/BitmapData.h"
#include "starling/native/Stage.h"

namespace launcher {

namespace {

// Gives null when the loader holds something other than a bitmap, so callers test the result
// before use.
std::shared_ptr<starling::native::BitmapData> pictureOf(const starling::native::Loader& loader) {
    auto bmp = std::dynamic_pointer_cast<starling::native::Bitmap>(loader.content());
    return bmp ? bmp->bitmapData() : nullptr;
}

// The limit passed on is 64 << 20 = 67108864 bytes, that is 64 MiB. The callers run this inside a
// try block for rt::Error.
std::vector<uint8_t> readWhole(const rt::File& f) { return rt::readFileBytes(f.nativePath(), size_t{64} << 20); }

// Divides twice by 1024, so 1572864 bytes become "1.50".
std::string twoDecimals(double bytes) { return rt::toFixed(bytes / 1024 / 1024, 2); }

}  // namespace

std::shared_ptr<Qorn_Mobile> Qorn_Mobile::instance;

// Creates the launcher on first use. The result refers to the static pointer itself, so a caller
// that must keep the object across reset() needs its own copy.
const std::shared_ptr<Qorn_Mobile>& Qorn_Mobile::getme() {
    if (!instance) instance = std::make_shared<Qorn_Mobile>();
    return instance;
}

// Both static holders have to be emptied, since Qorn_ios_ruvex::instance shares the same object. A
// launcher still on a display list lives on until it is removed there.
void Qorn_Mobile::reset() {
    instance.reset();
    Qorn_ios_ruvex::instance.reset();
    updataUrl.clear();
}

Qorn_Mobile::Qorn_Mobile()
    : mBackGroundBmp(std::make_shared<starling::native::Bitmap>()),
      mHbloaderBmp(std::make_shared<starling::native::Bitmap>()),
      mLoadAni(std::make_shared<nativeAnimation>()) {
    mouseEnabled = false;
    const rt::File app = rt::File::applicationDirectory();
    const rt::File hbd = app.resolvePath("start.hbd");
    if (hbd.exists()) {
        // The presence of the file alone selects the channel path; its text can fail to parse
        // without changing that.
        initAtStart = true;
        try {
            const auto bytes = readWhole(hbd);
            const std::string text = rt::decodeTextAll(bytes.data(), bytes.size(), rt::Charset::Cp936);
            // The text "500,0.1" gives TimeNum 500 and TimeAlp 0.1. Without a comma find returns
            // npos, and substr(0, npos) then takes the whole text as the first field.
            const size_t comma = text.find(',');
            // A missing or unreadable field keeps its default.
            const double num = rt::parseInt(text.substr(0, comma), 10);
            if (!std::isnan(num)) TimeNum = static_cast<int>(num);
            if (comma != std::string::npos) {
                const double alp = rt::Value(text.substr(comma + 1)).toNumber();
                // A step of zero or less would never bring a slide's alpha down to 0, and
                // onEnterFrame would never finish the show.
                if (!std::isnan(alp) && alp > 0) TimeAlp = alp;
            }
        } catch (const rt::Error&) {
        }
    }
    // Slides: the accepted pictures of "chameleon/", then every entry of "flash/", each by number.
    auto listing = [&](const char* folder) {
        std::vector<rt::File> l;
        const rt::File dir = app.resolvePath(folder);
        if (dir.isDirectory()) l = dir.getDirectoryListing();
        // The stable sort leaves entries with equal numbers, including those counted as 0, in the
        // order the directory listing gave them.
        std::stable_sort(l.begin(), l.end(), [](const rt::File& a, const rt::File& b) { return sortNum(a, b) < 0; });
        return l;
    };
    for (const rt::File& f : listing("chameleon")) {
        const auto ext = f.extension();
        if (f.exists() && ext && (*ext == "png" || *ext == "jpg")) loaderArr.push_back(f);
    }
    for (const rt::File& f : listing("flash")) loaderArr.push_back(f);
    // The first slide fades in from fully transparent.
    mHbloaderBmp->setAlpha(0);
}

Qorn_Mobile::~Qorn_Mobile() = default;

// Compares by value rather than by text, so "10.jpg" comes after "9.jpg". NaN is turned into 0
// because it compares false with everything, which would break the ordering the sort relies on.
int Qorn_Mobile::sortNum(const rt::File& f1, const rt::File& f2) {
    auto number = [](const rt::File& f) {
        const double d = rt::parseInt(f.name(), 10);
        return std::isnan(d) ? 0.0 : d;
    };
    const double a = number(f1), b = number(f2);
    return b < a ? 1 : a < b ? -1 : 0;
}

starling::native::Stage* Qorn_Mobile::nativeStage() const { return stage(); }

// The listener is added before init() runs, so an event sent during init() is already heard. In
// that case sdkDone_ is set and waitForChannel returns at once. Without "start.hbd" the slide
// delay begins directly.
void Qorn_Mobile::addedToStage() {
    onStage_ = true;
    if (initAtStart) {
        if (sdkDone_) return;
        ljsdkLoader::getMe()->addEventListener(ljsdkLoader::SDK_INITED, rt::fn(this, &Qorn_Mobile::onSdkInited));
        ljsdkLoader::init();
        waitForChannel();
        return;
    }
    onAddHb();
}

// The service's outcome, whatever it is, or the time-out lets the launcher go on.
void Qorn_Mobile::waitForChannel() {
    if (sdkDone_) return;
    // m_OnInit is polled besides listening for the event. channelWaited_ counts nominal timer
    // steps of 100 ms, not measured time: with the default of 10000 the launcher goes on after 100
    // steps.
    if (ljsdkLoader::getMe()->m_OnInit ||
        channelWaited_ >= rt::Settings::current().getInt("launcher.channelTimeoutMs", kDefaultChannelTimeoutMs)) {
        onSdkInited();
        return;
    }
    channelWaited_ += 100;
    rt::setTimeout(rt::fn(this, &Qorn_Mobile::waitForChannel), 100);
}

void Qorn_Mobile::onSdkInited() {
    // Both the event and the polling can lead here; the first call wins, so the slide delay is
    // started once.
    if (sdkDone_) return;
    sdkDone_ = true;
    ljsdkLoader::getMe()->removeEventListener(ljsdkLoader::SDK_INITED, rt::fn(this, &Qorn_Mobile::onSdkInited));
    onAddHb();
}

void Qorn_Mobile::onAddHb() { rt::setTimeout(rt::fn(this, &Qorn_Mobile::onHealthbullstart), TimeNum); }

void Qorn_Mobile::onHealthbullstart() {
    auto* stage = nativeStage();
    // With no slides or no stage there would be no frames to drive the show, so the launcher goes
    // straight to the background.
    if (loaderArr.empty() || !stage) {
        onStartgo();
        return;
    }
    showing_ = true;
    stage->addEventListener(rt::Event::ENTER_FRAME, rt::fn(this, &Qorn_Mobile::onEnterFrame));
}

// Takes back the ++decoding_ made in onEnterFrame, as slideFailed does for a decoding error. The
// show can end only when the count is 0 again, so each loader has to be counted down once.
void Qorn_Mobile::slideDecoded(rt::Event& e) {
    --decoding_;
    auto* info = dynamic_cast<starling::native::LoaderInfo*>(e.currentTargetPtr());
    if (info && info->loader())
        if (auto pic = pictureOf(*info->loader())) images.push_back(pic);
    // Drops the list's hold on the finished loader; the picture lives on in images. If info is
    // null nothing matches, because the list holds no null entries.
    std::erase_if(slideLoaders_, [&](const auto& l) { return l.get() == (info ? info->loader() : nullptr); });
}

void Qorn_Mobile::slideFailed(rt::Event& e) {
    --decoding_;
    auto* info = dynamic_cast<starling::native::LoaderInfo*>(e.currentTargetPtr());
    std::erase_if(slideLoaders_, [&](const auto& l) { return l.get() == (info ? info->loader() : nullptr); });
}

// Reads at most one slide file per frame, which spreads the loading while an earlier slide is
// already showing. Decoded pictures wait in images in the order their decoding finished.
void Qorn_Mobile::onEnterFrame(rt::Event&) {
    auto* stage = nativeStage();
    if (!loaderArr.empty()) {
        const rt::File f = loaderArr.front();
        // The entry leaves the queue before it is read, so a file that fails is not tried again on
        // the next frame.
        loaderArr.erase(loaderArr.begin());
        try {
            const auto bytes = readWhole(f);
            mhealthbullloader = std::make_shared<starling::native::Loader>();
            mhealthbullloader->contentLoaderInfo()->addEventListener(rt::Event::COMPLETE,
                                                                     rt::fn(this, &Qorn_Mobile::slideDecoded));
            mhealthbullloader->contentLoaderInfo()->addEventListener(rt::Event::IO_ERROR,
                                                                     rt::fn(this, &Qorn_Mobile::slideFailed));
            // The loader is stored and counted before loadBytes, so that even an event sent during
            // that call finds its entry and a count to take back.
            slideLoaders_.push_back(mhealthbullloader);
            ++decoding_;
            mhealthbullloader->loadBytes(bytes);
        } catch (const rt::Error&) {
            // An unreadable slide is dropped.
        }
    }
    // The next picture goes up only after the previous one was cleared at the end of its fade-out.
    if (!images.empty() && !mHbloaderBmp->bitmapData()) {
        auto pic = images.front();
        images.erase(images.begin());
        mHbloaderBmp->setBitmapData(pic);
        fitToScreen(*mHbloaderBmp);
        // Index 0 puts the slide beneath everything else on the stage. The parent test avoids
        // adding it again for later slides.
        if (stage && mHbloaderBmp->parent() != stage) stage->addChildAt(mHbloaderBmp, 0);
        mShowTime = rt::getTimer();
    }
    if (!mHbloaderBmp->bitmapData()) {
        // Nothing queued, decoding or shown: the show is over.
        if (loaderArr.empty() && decoding_ == 0 && images.empty()) {
            if (stage) stage->removeEventListener(rt::Event::ENTER_FRAME, rt::fn(this, &Qorn_Mobile::onEnterFrame));
            // Clearing showing_ before onStartgo makes this hand-on happen once.
            if (showing_) {
                showing_ = false;
                onStartgo();
            }
        }
        return;
    }
    // The 2500 ms run from when the slide was put up and include the fade-in. With TimeAlp 0.05
    // the slide needs about 20 frames to appear, holds until 2500 ms, then takes about 20 frames
    // to vanish. With a very small step the fade-out begins from whatever alpha was reached.
    const int d = rt::msSince(mShowTime);
    if (d < 2500) {
        if (mHbloaderBmp->alpha() < 1) mHbloaderBmp->setAlpha(std::min(1.0, mHbloaderBmp->alpha() + TimeAlp));
        return;
    }
    if (mHbloaderBmp->alpha() > 0) mHbloaderBmp->setAlpha(std::max(0.0, mHbloaderBmp->alpha() - TimeAlp));
    if (mHbloaderBmp->alpha() <= 0) {
        // Frees the pixels, then empties the bitmap, which is the sign for a later frame to put up
        // the next picture.
        if (auto pic = mHbloaderBmp->bitmapData()) pic->dispose();
        mHbloaderBmp->setBitmapData(nullptr);
        if (images.empty() && loaderArr.empty() && decoding_ == 0) {
            if (stage) stage->removeEventListener(rt::Event::ENTER_FRAME, rt::fn(this, &Qorn_Mobile::onEnterFrame));
            showing_ = false;
            onStartgo();
        }
    }
}

void Qorn_Mobile::onStartgo() {
    onAddToStage();
    const auto& app = rt::Application::nativeApplication();
    app->addEventListener(rt::Event::ACTIVATE, rt::fn(this, &Qorn_Mobile::onActivate));
    app->addEventListener(rt::Event::DEACTIVATE, rt::fn(this, &Qorn_Mobile::onDeActivate));
}

void Qorn_Mobile::onAddToStage() {
    if (auto* stage = nativeStage())
        stage->addEventListener(rt::StageOrientationEvent::ORIENTATION_CHANGING,
                                rt::fn(this, &Qorn_Mobile::onOrientationChange));
    onResize();
    const rt::File app = rt::File::applicationDirectory();
    rt::File file = app.resolvePath("loading.jpg");
    if (!file.exists()) file = app.resolvePath("assets/" + Utils::platDir() + "/textures/background.jpg");
    // Without a background picture the launcher goes on without one.
    if (file.exists()) {
        try {
            const auto bytes = readWhole(file);
            mBackground = std::make_shared<starling::native::Loader>();
            mBackground->contentLoaderInfo()->addEventListener(rt::Event::COMPLETE,
                                                               rt::fn(this, &Qorn_Mobile::onBackgroundDecoded));
            mBackground->contentLoaderInfo()->addEventListener(rt::Event::IO_ERROR,
                                                               rt::fn(this, &Qorn_Mobile::onBackgroundFailed));
            mBackground->loadBytes(bytes);
        } catch (const rt::Error&) {
            mBackground = nullptr;
        }
    }
    // The version check begins after 200 ms whether or not the picture has been decoded;
    // onBackgroundDecoded centres the notice again when it arrives.
    rt::setTimeout(rt::fn(this, &Qorn_Mobile::onStart), 200);
}

void Qorn_Mobile::onBackgroundDecoded(rt::Event&) {
    if (!mBackground) return;
    if (auto pic = pictureOf(*mBackground)) {
        // The pixels are copied because the loader that owns the decoded content is unloaded
        // below, while the background stays on the screen.
        auto copy = starling::native::BitmapData::fromRGBA(pic->width(), pic->height(), pic->rgba());
        mBackGroundBmp->setBitmapData(copy);
        fitToScreen(*mBackGroundBmp);
        centreNotice();
        if (auto* stage = nativeStage()) stage->addChildAt(mBackGroundBmp, 0);
    }
    mBackground->unloadAndStop();
    mBackground = nullptr;
}

void Qorn_Mobile::onBackgroundFailed(rt::Event&) { mBackground = nullptr; }

// Gives 0 by 0 when there is no stage and no usable device size.
std::pair<double, double> Qorn_Mobile::screenSize() const {
    auto* stage = nativeStage();
    // The desktop window is the launcher's screen.
    double w = stage ? stage->stageWidth() : 0, h = stage ? stage->stageHeight() : 0;
    if (Utils::isAndroid() && anes::deviceInfo::deviceInfo::isSupported()) {
        const int dw = anes::deviceInfo::deviceInfo::Width(), dh = anes::deviceInfo::deviceInfo::Height();
        // Both device values must be positive; otherwise the stage size is kept as a pair and
        // never mixed with one device value.
        if (dw > 0 && dh > 0) {
            w = dw;
            h = dh;
        }
    }
    return {w, h};
}

// Each axis is scaled on its own, so the picture fills the screen without keeping its proportions:
// 1000 by 500 on a screen of 2000 by 1500 gives scaleX 2 and scaleY 3. An empty bitmap is left
// alone, which lets onResize call this before the background is decoded.
void Qorn_Mobile::fitToScreen(starling::native::Bitmap& bmp) const {
    const auto& pic = bmp.bitmapData();
    if (!pic) return;
    const auto [w, h] = screenSize();
    bmp.scaleX = w / pic->width();
    bmp.scaleY = h / pic->height();
}

void Qorn_Mobile::centreNotice() {
    const auto [w, h] = screenSize();
    // Both axes take the background's scaleX, so the notice keeps its proportions even where the
    // picture is stretched.
    mLoadAni->scaleX = mLoadAni->scaleY = mBackGroundBmp->bitmapData() ? mBackGroundBmp->scaleX : 1;
    mLoadAni->x = w * 0.5 - mLoadAni->width() * 0.5;
    mLoadAni->y = h * 0.5 - mLoadAni->height() * 0.5;
}

void Qorn_Mobile::onResize() {
    if (!nativeStage()) return;
    fitToScreen(*mBackGroundBmp);
    centreNotice();
}

// Hiding ignores the text. Showing without a stage tries again every 100 ms with a copy of the
// text, since centring needs the stage size.
void Qorn_Mobile::stageNotice(const std::string& notice, bool show) {
    if (!show) {
        mLoadAni->stop();
        return;
    }
    addChild(mLoadAni);
    if (!nativeStage()) {
        rt::setTimeout(rt::fn(this, [this, notice] { stageNotice(notice, true); }), 100);
        return;
    }
    centreNotice();
    mLoadAni->setMessage(notice);
}

// Cancels the turn while it is still pending, which is why the listener is on
// ORIENTATION_CHANGING. Other target orientations pass through untouched.
void Qorn_Mobile::onOrientationChange(const std::shared_ptr<rt::Event>& e) {
    auto* o = dynamic_cast<const rt::StageOrientationEvent*>(e.get());
    if (o && (o->afterOrientation == "default" || o->afterOrientation == "upsideDown" ||
              o->afterOrientation == "unknown"))
        e->preventDefault();
}

void Qorn_Mobile::onActivate(rt::Event&) {
    rt::Application::nativeApplication()->setSystemIdleMode(rt::Application::KEEP_AWAKE);
}

void Qorn_Mobile::onDeActivate(rt::Event&) {
    rt::Application::nativeApplication()->setSystemIdleMode(rt::Application::NORMAL);
}

// ---- the version check ----

std::string Qorn_Mobile::updateQuery(const std::string& ver) const {
    // The mere presence of this file fills spCom; without it the field is still sent, but empty.
    const bool test = Utils::documentsDirectory().resolvePath(Utils::userStoragePath() + "/h1h1r1a1n1g1l1u1w.txt").exists();
    // Every platform other than iOS, the desktop included, reports itself as "android".
    return "ver=" + ver + "&plat=" + (Utils::isIOS() ? "ios" : "android") +
           "&appid=" + anes::deviceInfo::deviceInfo::getAppID() + "&spCom=" + (test ? "com.ad.qorn.test" : "") +
           "&appver=" + Utils::applicationVersion();
}

void Qorn_Mobile::sendVersionRequest(const std::string& ver) {
    const auto& settings = rt::Settings::current();
    std::string base = settings.getString("update.serviceUrl", settings.getString("sdk.loginHost"));
    // Each request gets a new controller. All three outcomes go to onServerPatch, which tells them
    // apart by the event type.
    HttpRequest = std::make_shared<LoadRequestController>("");
    for (auto type : {rt::Event::COMPLETE, rt::Event::IO_ERROR, rt::Event::SECURITY_ERROR})
        HttpRequest->addEventListener(type, rt::fn(this, &Qorn_Mobile::onServerPatch));
    try {
        HttpRequest->requestdata("GET", base + "/getUpdate.php", updateQuery(ver));
    } catch (const rt::Error& e) {
        // No hand-over is needed here: with no answer coming, checkUpdateStatus sends a new
        // request once its 10 s have passed.
        rt::trace("update request failed:", e.message());
    }
}

void Qorn_Mobile::onStart() {
    std::string ver;
    // Without a record ver stays empty. The recorded content base matters even when nothing
    // changes, because onComplete passes mThisCDN to the game.
    try {
        // An unreadable record counts as absent.
        if (const auto record = UpdateRecord::read(Utils::storageFile("update.info").nativePath())) {
            ver = record->ver;
            mThisCDN = record->cdn;
        }
    } catch (const rt::Error&) {
        // No storage folder: no record.
    }
    sendVersionRequest(ver);
    stageNotice("检查更新中", true);
    mStartCheckTime = static_cast<uint32_t>(rt::getTimer());
    checking_ = true;
    rt::setTimeout(rt::fn(this, &Qorn_Mobile::checkUpdateStatus), 1000);
}

// Looks once a second and re-arms itself until onServerPatch clears checking_.
void Qorn_Mobile::checkUpdateStatus() {
    if (!checking_) return;
    // The unsigned subtraction stays right when the 32-bit count wraps: a start of 4294967000 and
    // a current value of 704 give 1000.
    if (static_cast<uint32_t>(rt::getTimer()) - mStartCheckTime > 10000) {
        for (const char* name : {"filesversion.json", "lastversion.json", "update.info"}) {
            // Each file has its own try, so one that cannot be deleted does not keep the others.
            try {
                const rt::File f = Utils::storageFile(name);
                if (f.exists()) f.deleteFile();
            } catch (const rt::Error&) {
            }
        }
        if (HttpRequest) HttpRequest->dispose();
        sendVersionRequest("");
        // Starts a new 10 s window for the repeated request, which may itself be repeated.
        mStartCheckTime = static_cast<uint32_t>(rt::getTimer());
    }
    rt::setTimeout(rt::fn(this, &Qorn_Mobile::checkUpdateStatus), 1000);
}

void Qorn_Mobile::onServerPatch(const std::shared_ptr<rt::Event>& e) {
    // Clearing checking_ below ends the polling and makes later outcomes, such as that of an
    // earlier request, return here.
    if (!checking_) return;
    checking_ = false;
    mStartCheckTime = 0;
    // The local pointer keeps the controller and its data alive until the dispose at the end,
    // whatever happens to the member.
    auto request = HttpRequest;
    try {
        onResize();
        // A failed request does not hold the player up. The null event tells onUpdateComplete that
        // nothing was installed, so "update.info" is not rewritten.
        if (e->type() != rt::Event::COMPLETE) {
            onUpdateComplete(nullptr);
        } else {
            const rt::Value data = request ? request->data() : rt::Value();
            const UpdateAnswer answer =
                UpdateAnswer::parse(data.isBytes() ? data.asBytes()->toString() : data.toString());
            if (answer.nochange) {
                onUpdateComplete(nullptr);
            } else {
                updataUrl = answer.appstoreurl;
                // A store address takes priority: resources are updated only when the answer
                // carries none, and then the answer must have a content base.
                if (updataUrl.empty()) {
                    if (!answer.content) throw rt::Error("no content");
                    auto worker = UpdateWorker::getMe();
                    worker->init();
                    worker->addEventListener("init", rt::fn(this, &Qorn_Mobile::onUpdateInit));
                    worker->addEventListener("error", rt::fn(this, &Qorn_Mobile::onUpdateError));
                    for (const char* t : {"begin", "next", "progress"})
                        worker->addEventListener(t, rt::fn(this, &Qorn_Mobile::onProgress));
                    worker->addEventListener("complete", rt::fn(this, &Qorn_Mobile::onUpdateComplete));
                    mThisUpdateVer = answer.Ver;
                    mThisCDN = *answer.content;
                    // File names are appended directly, so the base has to end in a slash: "res/a"
                    // becomes "res/a/".
                    if (mThisCDN.empty() || mThisCDN.back() != '/') mThisCDN += "/";
                    fileVersionLoader_ = std::make_shared<rt::URLLoader>();
                    fileVersionLoader_->dataFormat = rt::URLLoaderDataFormat::BINARY;
                    for (auto type : {rt::Event::COMPLETE, rt::Event::IO_ERROR, rt::Event::SECURITY_ERROR})
                        fileVersionLoader_->addEventListener(type, rt::fn(this, &Qorn_Mobile::onDownLoadFileVersionEvent));
                    // With the version after the question mark the address differs from one
                    // version to the next, so a cached list of another version does not match it.
                    fileVersionLoader_->load(rt::URLRequest::make(mThisCDN + "filesversion.json?" + mThisUpdateVer));
                } else {
                    if (!mAlert) mAlert = std::make_shared<simplealertbox>();
                    mAlert->alert(Utils::isIOS()
                                      ? "有新版本需要更新,前往App Store下载更新,若更新请确认,取消将退出游戏."
                                      : "有新版本需要更新,前往更新,若更新请确认,取消将退出游戏.",
                                  rt::fn(this, &Qorn_Mobile::comeAppStoreDownload),
                                  rt::fn(this, &Qorn_Mobile::cancleDownload));
                    placeAlert();
                }
            }
        }
    } catch (const std::exception& ex) {
        // A std::exception from parsing the answer or starting the update ends in the hand-over
        // with the recorded version unchanged.
        rt::trace("update answer not usable:", ex.what());
        onUpdateComplete(nullptr);
    }
    if (request) request->dispose();
}

// Needs mAlert to exist and to have its text already, because its width and height decide the
// position. The box is centred on the background if there is one, otherwise on the screen: a box
// 600 wide on a width of 2000 goes to x 700.
void Qorn_Mobile::placeAlert() {
    const double scale = mBackGroundBmp->bitmapData() ? mBackGroundBmp->scaleX : 1;
    mAlert->scaleX = mAlert->scaleY = scale;
    const auto [sw, sh] = screenSize();
    const double bw = mBackGroundBmp->bitmapData() ? mBackGroundBmp->width() : sw;
    const double bh = mBackGroundBmp->bitmapData() ? mBackGroundBmp->height() : sh;
    mAlert->x = (bw - mAlert->width()) * 0.5;
    mAlert->y = (bh - mAlert->height()) * 0.5;
    addChild(mAlert);
    mAlert->visible = true;
}

// Called from onDownLoadFileVersionEvent and from onUpdateInit, each of which tests the other's
// flag, so the one that comes second starts the check. The content base is set before checkfile.
void Qorn_Mobile::startCheck() {
    if (checkStarted_) return;
    checkStarted_ = true;
    UpdateWorker::getMe()->setcdn(mThisCDN);
    UpdateWorker::getMe()->checkfile();
}

void Qorn_Mobile::onDownLoadFileVersionEvent(const std::shared_ptr<rt::Event>& e) {
    // Empties the member at once, while the local pointer keeps the loaded data alive until it has
    // been written.
    auto loader = std::exchange(fileVersionLoader_, nullptr);
    // A list that could not be downloaded leads to the hand-over without an alert, unlike one that
    // arrived but could not be saved.
    if (e->type() != rt::Event::COMPLETE) {
        onUpdateComplete(nullptr);
        return;
    }
    // Without the newest list saved the worker could compare nothing and would call the
    // update done: the update has failed.
    try {
        if (!loader || !loader->data.isBytes()) throw rt::Error("no list received");
        rt::writeFileAtomic(Utils::storageFile("filesversion.json").nativePath(), loader->data.asBytes()->bytes());
    } catch (const rt::Error& ex) {
        rt::trace("update failed: file list not saved:", ex.message());
        updateFailed();
        return;
    }
    mFileVersionLoaded = true;
    if (mWorkerInited) startCheck();
}

void Qorn_Mobile::onUpdateInit(rt::Event&) {
    mWorkerInited = true;
    // The list is saved: the check starts whichever came first, with or without a version (else
    // an answer without one would leave the launcher waiting for ever).
    if (mFileVersionLoaded) startCheck();
}

// The worker's events share one event type with different meanings: "begin" carries the total
// bytes to fetch, "next" carries file counts, and "progress" carries bytes.
void Qorn_Mobile::onProgress(const std::shared_ptr<rt::Event>& e) {
    auto* p = dynamic_cast<const rt::ProgressEvent*>(e.get());
    if (!p) return;
    if (e->type() == "begin") {
        stageNotice("", false);
        if (!mAlert) mAlert = std::make_shared<simplealertbox>();
        mAlert->alert("有必要的资源文件需要更新,更新的数据为" + twoDecimals(p->bytesTotal) + "MB,若更新请确认,取消将退出游戏.",
                      rt::fn(this, &Qorn_Mobile::confirmDownload), rt::fn(this, &Qorn_Mobile::cancleDownload));
        placeAlert();
        // Unattended runs (the settings say so) give their consent as the OK button would.
        if (rt::Settings::current().getBool("launcher.acceptUpdates")) mAlert->onYes(nullptr);
    } else if (e->type() == "next") {
        // The count is capped at the total, so 13 of 12 is still shown as "(12/12)".
        mFileProgress = "(" + rt::numberToString(std::min(p->bytesLoaded, p->bytesTotal)) + "/" +
                        rt::numberToString(p->bytesTotal) + ")";
    } else {
        mDataProgress = twoDecimals(p->bytesLoaded) + "MB/" + twoDecimals(p->bytesTotal) + "MB";
        // The bar exists once the player has agreed; until then the texts are just kept for it.
        if (mProgressBar) {
            mProgressBar->setMaxValue(p->bytesTotal);
            mProgressBar->setValue(p->bytesLoaded);
        }
    }
    if (mProgressBar) mProgressBar->setText(mFileProgress + mDataProgress);
}

// The bar is placed before download() is called, so the first progress event finds it. barWidth()
// is multiplied by the scale by hand: for a width of 645, scale 2 and a background 2000 wide, x is
// (2000 - 1290) * 0.5 = 355. A background height of 1000 puts y at 800.
void Qorn_Mobile::confirmDownload() {
    if (!mProgressBar) mProgressBar = std::make_shared<ProgressBar>(645, 62);
    addChild(mProgressBar);
    const double scale = mBackGroundBmp->bitmapData() ? mBackGroundBmp->scaleX : 1;
    mProgressBar->scaleX = mProgressBar->scaleY = scale;
    const auto [sw, sh] = screenSize();
    const double bw = mBackGroundBmp->bitmapData() ? mBackGroundBmp->width() : sw;
    const double bh = mBackGroundBmp->bitmapData() ? mBackGroundBmp->height() : sh;
    mProgressBar->x = (bw - mProgressBar->barWidth() * scale) * 0.5;
    mProgressBar->y = bh / 5 * 4;
    UpdateWorker::getMe()->download();
}

void Qorn_Mobile::cancleDownload() { rt::Application::nativeApplication()->exit(0); }

// Uses the address that onServerPatch stored before showing the alert. This does not go on to
// startMain, so an outdated build does not enter the game from here.
void Qorn_Mobile::comeAppStoreDownload() { rt::navigateToURL(rt::URLRequest::make(updataUrl), "_blank"); }

void Qorn_Mobile::onUpdateError(rt::Event&) {
    rt::trace("onUpdateError");
    updateFailed();
}

// Reached from the worker's "error" and from a list that could not be saved. failed_ keeps a
// second report from putting up another alert.
void Qorn_Mobile::updateFailed() {
    if (failed_) return;
    failed_ = true;
    // The worker's own work ends here; "update.info" keeps the installed version, so the next
    // start updates again.
    UpdateWorker::getMe()->stop();
    stageNotice("", false);
    // A box of its own: the consent's box may still be fading out.
    if (mAlert) mAlert->removeFromParent();
    mAlert = std::make_shared<simplealertbox>();
    mAlert->alert(kUpdateFailedText, rt::fn(this, &Qorn_Mobile::startMain), rt::fn(this, &Qorn_Mobile::cancleDownload));
    placeAlert();
    // Unattended runs go on as the OK button would.
    if (rt::Settings::current().getBool("launcher.acceptUpdates")) mAlert->onYes(nullptr);
}

// A non-null event means the worker finished, and only then are the new version and content base
// recorded. If the record cannot be written the game still starts.
void Qorn_Mobile::onUpdateComplete(const std::shared_ptr<rt::Event>& e) {
    rt::trace("onUpdateComplete");
    if (e) {
        try {
            rt::writeFileAtomic(Utils::storageFile("update.info").nativePath(),
                                UpdateRecord{mThisUpdateVer, mThisCDN}.encode());
        } catch (const rt::Error& ex) {
            rt::trace("update.info not written:", ex.message());
        }
    }
    startMain();
}

// ---- the hand-over ----

void Qorn_Mobile::fatal(const std::string& text) {
    rt::trace("launcher:", text);
    if (!mAlert) mAlert = std::make_shared<simplealertbox>();
    mAlert->alert(text, rt::Function(), rt::Function());
    placeAlert();
    rt::Application::nativeApplication()->exit(1);
}

// The common end of the update path, whether nothing changed, the update finished or the player
// accepted a failed one. It clears the notice, the worker and the bar before the game is looked
// up.
void Qorn_Mobile::startMain() {
    stageNotice("", false);
    UpdateWorker::getMe()->stop();
    if (mProgressBar) {
        mProgressBar->removeFromParent();
        mProgressBar->dispose();
        mProgressBar = nullptr;
    }
    // The game module is compiled in: a file of its name in storage is data, never run.
    if (!rt::hasCodeModule(kGameModule)) {
        fatal(std::string("the game module is missing: ") + kGameModule);
        return;
    }
    // The zero delay lets the current callback finish first. This method can run inside
    // onServerPatch, which still has its request to dispose of.
    rt::setTimeout(rt::fn(this, &Qorn_Mobile::onComplete), 0);
}

void Qorn_Mobile::onComplete() {
    rt::Value parameters = rt::Value::newObject();
    parameters.set("cdn", rt::Value(mThisCDN));
    try {
        main = rt::loadCodeModule(kGameModule, parameters);
    } catch (const rt::Error& e) {
        rt::trace("the game module did not load:", e.message());
        return;
    }
    // The game root joins the stage itself rather than the launcher, so it stays when cleanUp
    // removes the launcher.
    if (auto root = std::dynamic_pointer_cast<starling::native::DisplayObject>(main))
        if (auto* stage = nativeStage()) stage->addChild(root);
    // The channel loader is handed over only if this launcher started it.
    if (initAtStart)
        if (auto game = std::dynamic_pointer_cast<Kelb_Main>(main)) game->setLjsdkLoader(ljsdkLoader::getMe());
    rt::setTimeout(rt::fn(this, &Qorn_Mobile::cleanUp), 2000);
}

// The background was added to the stage directly, so removing the launcher does not take it along.
// Its pixels are freed by hand because the static instance keeps this object, and with it the
// bitmap, alive.
void Qorn_Mobile::cleanUp() {
    removeFromParent();
    mBackGroundBmp->removeFromParent();
    if (auto pic = mBackGroundBmp->bitmapData()) pic->dispose();
    mBackGroundBmp->setBitmapData(nullptr);
}

// ---- the document class and the modules ----

Qorn_ios_ruvex::Qorn_ios_ruvex() {
    mouseEnabled = false;
    // Shares the launcher that getme() returns, so this pointer and the singleton are one object.
    instance = Qorn_Mobile::getme();
    addChild(instance);
}

// The document goes on the stage before addedToStage is called, because the launcher is its child
// and gets its stage through it.
std::shared_ptr<Qorn_ios_ruvex> Qorn_ios_ruvex::start(starling::native::Stage& stage) {
    auto doc = std::make_shared<Qorn_ios_ruvex>();
    stage.addChild(doc);
    Qorn_Mobile::getme()->addedToStage();
    return doc;
}

// Has to run before startMain, which ends in fatal when no module is registered under kGameModule.
// The functions given here run when a module is loaded, not at registration.
void registerCodeModules() {
    rt::registerCodeModule(Qorn_Mobile::kGameModule, [](const rt::Value& parameters) {
        auto game = Kelb_Main::getme();
        // The parameters are stored before the game is returned, so they are in place when
        // onComplete adds it to the stage.
        game->loaderParameters = parameters;
        return std::static_pointer_cast<rt::Object>(game);
    });
    // The font module only carries its font; the game registers it.
    rt::registerCodeModule("assets/fonts/font_AdobeHeitiStd.swf", [](const rt::Value&) {
        // An empty sprite stands for the module, so loading it yields a valid object.
        return std::static_pointer_cast<rt::Object>(std::make_shared<starling::native::Sprite>());
    });
}

}  // namespace launcher
