// The launcher: the first screen of the client. In order it starts the channel service when
// "start.hbd" is present (and waits for it, at most the settings' "launcher.channelTimeoutMs"),
// shows the notice slides of "chameleon/" and "flash/", puts up the background with a busy
// notice, asks the update service whether the build and its resources are current, updates the
// resources through the update-files worker with the player's consent, and hands over to the
// game module "Kelb_Main.swf" with the content base `cdn` (and the channel service when it
// started it), removing itself and its background 2000 ms after the module has loaded.
//
// The update service is "GET <update.serviceUrl or sdk.loginHost>/getUpdate.php" with the query
// ver, plat, appid, spCom and appver in that order. "update.info" in the storage folder keeps
// the installed resource version and content base. A request unanswered for 10 s is repeated
// with an empty version after "filesversion.json", "lastversion.json" and "update.info" were
// deleted. A store answer shows an alert whose OK opens the store page (when the settings allow)
// and whose Cancel leaves the application with 0; so does Cancel on the update consent. With
// the settings' "launcher.acceptUpdates" true the consent is given as OK gives it, for unattended
// runs; the alert still shows. An update that does not complete (the newest list not saved, the
// worker's "error") keeps "update.info" as it was and shows kUpdateFailedText before the
// hand-over: OK goes on, Cancel leaves with 0 (acceptUpdates answers OK here too).
//
// The launcher keeps the screen in the landscape orientations and the device awake while the
// application is active. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "launcher/LoadRequestController.h"
#include "launcher/ProgressBar.h"
#include "launcher/nativeAnimation.h"
#include "launcher/simplealertbox.h"
#include "rt/Event.h"
#include "rt/File.h"
#include "rt/Value.h"
#include "starling/native/Bitmap.h"
#include "starling/native/Loader.h"
#include "starling/native/Sprite.h"

namespace rt {
class URLLoader;
}
namespace starling::native {
class Stage;
}

namespace launcher {

class Qorn_Mobile : public starling::native::Sprite {
public:
    static constexpr const char* kGameModule = "Kelb_Main.swf";
    static constexpr int kDefaultChannelTimeoutMs = 10000;
    // The alert of an update that did not complete: OK goes on with the files as they are,
    // Cancel leaves the application.
    static constexpr const char* kUpdateFailedText = "资源文件更新失败,下次启动将再次更新,若继续请确认,取消将退出游戏.";

    static const std::shared_ptr<Qorn_Mobile>& getme();
    // Forgets the singleton and the store address (tests).
    static void reset();
    static inline std::string updataUrl;

    Qorn_Mobile();
    ~Qorn_Mobile() override;

    // The document class put the launcher on the stage.
    void addedToStage();
    // The native stage the launcher is on, or null.
    starling::native::Stage* nativeStage() const;

    void stageNotice(const std::string& notice, bool show = true);
    void startMain();

    // ---- fields ----
    std::shared_ptr<starling::native::Loader> mBackground;
    std::shared_ptr<starling::native::Bitmap> mBackGroundBmp;
    std::shared_ptr<starling::native::Loader> mhealthbullloader;
    std::shared_ptr<starling::native::Bitmap> mHbloaderBmp;
    std::shared_ptr<ProgressBar> mProgressBar;
    std::shared_ptr<simplealertbox> mAlert;
    std::shared_ptr<nativeAnimation> mLoadAni;
    std::vector<rt::File> loaderArr;
    int TimeNum = 300;
    double TimeAlp = 0.05;
    std::vector<std::shared_ptr<starling::native::BitmapData>> images;
    bool initAtStart = false;
    int mShowTime = 0;
    std::string mThisUpdateVer;
    std::string mThisCDN;
    bool mFileVersionLoaded = false;
    bool mWorkerInited = false;
    std::string mFileProgress;
    std::string mDataProgress;
    uint32_t mStartCheckTime = 0;
    std::shared_ptr<LoadRequestController> HttpRequest;
    std::shared_ptr<rt::Object> main;

    // The slide order: by the leading number of the names (0 without one).
    static int sortNum(const rt::File& f1, const rt::File& f2);
    // The query text of the version request.
    std::string updateQuery(const std::string& ver) const;

    // ---- steps (public for the tests that drive them) ----
    void onStart();
    void checkUpdateStatus();
    void onServerPatch(const std::shared_ptr<rt::Event>& e);
    void onDownLoadFileVersionEvent(const std::shared_ptr<rt::Event>& e);
    void onUpdateInit(rt::Event& e);
    void onUpdateError(rt::Event& e);
    void onProgress(const std::shared_ptr<rt::Event>& e);
    void onUpdateComplete(const std::shared_ptr<rt::Event>& e);
    void confirmDownload();
    void cancleDownload();
    void comeAppStoreDownload();
    void onResize();

private:
    static std::shared_ptr<Qorn_Mobile> instance;
    void onSdkInited();
    void waitForChannel();
    void onAddHb();
    void onHealthbullstart();
    void onEnterFrame(rt::Event& e);
    void onStartgo();
    void onAddToStage();
    void onBackgroundDecoded(rt::Event& e);
    void onBackgroundFailed(rt::Event& e);
    void onOrientationChange(const std::shared_ptr<rt::Event>& e);
    void onActivate(rt::Event& e);
    void onDeActivate(rt::Event& e);
    void onComplete();
    void cleanUp();
    void sendVersionRequest(const std::string& ver);
    void placeAlert();
    // The screen size, with the device's own on Android when it reports one.
    std::pair<double, double> screenSize() const;
    void fitToScreen(starling::native::Bitmap& bmp) const;
    void centreNotice();
    void startCheck();
    void slideDecoded(rt::Event& e);
    void slideFailed(rt::Event& e);
    void fatal(const std::string& text);
    // An update that did not complete: the alert above, then the hand-over on OK.
    void updateFailed();

    bool waitingForStage_ = false;
    bool onStage_ = false;
    bool sdkDone_ = false;
    bool checking_ = false;
    bool showing_ = false;
    bool checkStarted_ = false;
    bool failed_ = false;
    int decoding_ = 0;
    int channelWaited_ = 0;
    std::vector<std::shared_ptr<starling::native::Loader>> slideLoaders_;
    std::shared_ptr<rt::URLLoader> fileVersionLoader_;
};

// The document class: puts the launcher on itself and itself on the stage.
class Qorn_ios_ruvex : public starling::native::Sprite {
public:
    static inline std::shared_ptr<Qorn_Mobile> instance;
    Qorn_ios_ruvex();
    // Makes the document class on the stage and starts the launcher.
    static std::shared_ptr<Qorn_ios_ruvex> start(starling::native::Stage& stage);
};

// Registers the compiled-in code modules: the game module and the font module.
void registerCodeModules();

}  // namespace launcher
