// Kelb_Main's reactions to the application going to the background and back, to the hardware
// keys (back, Escape, Enter, the HUD key) and to the window's size.
#include "Kelb_Main.h"

#include "gamemap.h"
#include "component/K3Button.h"
#include "component/K3Dialog.h"
#include "component/K3Edit.h"
#include "component/K3Panel.h"
#include "component/K3UIManager.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "rt/Application.h"
#include "rt/Convert.h"
#include "rt/Log.h"
#include "sdk/ljSdk.h"
#include "starling/core/Starling.h"
#include "starling/geom/RectangleUtil.h"
#include "starling/native/Stage.h"
#include "starling/native/StageText.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/SystemUtil.h"
#include "ui/alertdialogmanager.h"
#include "ui/character/characterDialog.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"
#include "ui/guide/guildManager.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/login/createhero.h"
#include "ui/login/selectrole.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

using starling::geom::Rectangle;
using starling::utils::AssetManager;
using starling::utils::SystemUtil;

namespace {

constexpr uint32_t kEnter = 13;
constexpr uint32_t kEscape = 27;
constexpr uint32_t kHudKey = 79;
constexpr uint32_t kBackKey = 16777238;
constexpr int kChatInput = 30;
constexpr int kChatClose = 1;
constexpr int kChatSend = 3;
constexpr int kServerListPanel = 5;

// Whether a native text input has the keyboard focus (the key belongs to the text then).
bool textInputFocused() {
    // With no current stage, or with the focus on anything but a StageText, the answer is false
    // and the key counts as a command.
    starling::native::Stage* stage = starling::native::Stage::current();
    return stage && std::dynamic_pointer_cast<starling::native::StageText>(stage->focus()) != nullptr;
}

// The key is the back key of this platform: Escape on the desktop, the back key on Android.
bool isBack(uint32_t code) {
    // The platform is checked along with the code, so Escape on Android and the back code on
    // Windows give false. On any other platform neither key is a back key, and onKeyUp stops after
    // its Enter and HUD parts.
    return (code == kEscape && SystemUtil::isWindows()) || (code == kBackKey && SystemUtil::isAndroid());
}

std::string rectText(const Rectangle& r) {
    return "(x=" + rt::numberToString(r.x) + ", y=" + rt::numberToString(r.y) +
           ", w=" + rt::numberToString(r.width) + ", h=" + rt::numberToString(r.height) + ")";
}

}  // namespace

// The login music is started ahead of the isLoadingAssets check, so it also comes back while the
// start assets load. Everything below that check waits until startGame has cleared the flag.
void Kelb_Main::onActivate(rt::Event&) {
    if (g_gameProc == PROG_LOGIN && !isReconnect) AssetManager::getme()->PlayBGSound("bgsound_login", -1);
    if (isLoadingAssets) return;
    SystemUtil::filelog("", "onActivate begin");
    rt::Application::nativeApplication()->setSystemIdleMode(rt::Application::KEEP_AWAKE);
    if (ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->boBGMusic() && g_gameProc == PROG_GAME)
        gamemap::getme()->playBgSound();
    // onDeActivate leaves Starling running on Windows, so there is nothing to restart here and the
    // window is measured again instead. Elsewhere start() undoes the stop(true) made there.
    if (SystemUtil::isWindows()) {
        onResize(nullptr);
    } else if (mStarling) {
        mStarling->start();
    }
    anes::deviceInfo::deviceInfo::onResume();
    SystemUtil::filelog("", "onActivate end");
}

// The sound changes even during loading, but the idle mode and Starling are left alone then, so a
// load begun by loadAssets goes on while the application is in the background.
void Kelb_Main::onDeActivate(rt::Event&) {
    AssetManager::getme()->changeOutSound();
    if (isLoadingAssets) return;
    SystemUtil::filelog("", "onDeActivate begin");
    rt::Application::nativeApplication()->setSystemIdleMode(rt::Application::NORMAL);
    // The argument true suspends rendering too, not just the logic; by default Starling would keep
    // drawing the frozen state.
    if (!SystemUtil::isWindows() && mStarling) mStarling->stop(true);
    SystemUtil::filelog("", "onDeActivate end");
}

// The press is swallowed here and acted upon in onKeyUp, so the platform's own reaction to the key
// does not come first. The back code is swallowed on every platform, which is wider than isBack.
void Kelb_Main::onKeyDown(rt::KeyboardEvent& e) {
    if (e.keyCode == kBackKey || (e.keyCode == kEscape && SystemUtil::isWindows())) {
        e.preventDefault();
        e.stopImmediatePropagation();
    }
}

// Enter, the HUD key and the back key have different codes, so one release sets off at most one of
// the three parts. A focused text input blocks the HUD and back parts but not Enter, which has to
// work from inside the chat input.
void Kelb_Main::onKeyUp(rt::KeyboardEvent& e) {
    const bool typing = textInputFocused();
    if (e.keyCode == kEnter && g_gameProc == PROG_GAME) {
        const auto chat = ui::chatsystem::chatDialog::getme();
        const auto input = chat->getEdit(kChatInput);
        if (!chat->visible()) {
            chat->setVisible(true);
            if (input) input->makeFocus();
        } else if (input) {
            // Focus is dropped before the text is read. An empty input gets it back, so the player
            // can go on typing; with "hi" in it the send button is clicked and the focus is not
            // restored here.
            input->loseFocus();
            if (input->text().empty()) {
                input->makeFocus();
            } else if (auto send = chat->getButton(kChatSend)) {
                send->callclick();
            }
        }
    }
    // The HUD key; typed into a text input it is a letter.
    if (e.keyCode == kHudKey && !typing) {
        const auto hud = ui::control::getme();
        hud->setVisible(!hud->visible());
    }
    if (!isBack(e.keyCode)) return;
    // Returns before preventDefault, so the release stays with the text input and closes no
    // window.
    if (typing) return;
    switch (g_gameProc) {
        case PROG_SELCHAR:
            // The two screens are tried in order and one press reaches one of them: with both
            // visible, createhero gets onBack and selectrole is untouched.
            if (auto d = ui::login::createhero::instance(); d && d->isVisible()) {
                d->onBack(nullptr);
            } else if (auto r = ui::login::selectrole::instance(); r && r->isVisible()) {
                r->onBack(nullptr);
            }
            break;
        case PROG_GAME:
            // A guide mask over the stage covers every window and button: the key leaves it first.
            if (const auto guide = ui::guildManager::self(); !guide || !guide->leaveMask()) backInGame();
            break;
        case PROG_LOGIN: {
            const auto dialog = ui::login::NewselectserverDialog::getme();
            const auto list = dialog->getPanel(kServerListPanel);
            // Back leaves the server list first; a press while that panel is hidden or absent
            // leaves the application through the SDK.
            if (list && list->visible()) {
                dialog->onBackChangeServer(nullptr);
            } else {
                sdk::ljSdk::exit();
            }
            break;
        }
        default:
            break;
    }
    // Reached from each case of the switch, so a back key that found nothing to close is consumed
    // as well.
    e.preventDefault();
    e.stopImmediatePropagation();
}

// Walks the UI root from its front child to the rear, and the first K3Dialog other than the HUD
// decides: its branch either returns, which ends the key's work, or breaks out of the loop to the
// login question. With the HUD at 0, a closable dialog at 1 and a plain sprite at 2, the sprite is
// skipped and the dialog closed. With the HUD alone the loop runs out and the question appears.
void Kelb_Main::backInGame() {
    const auto root = component::K3UIManager::UIRoot();
    const auto hud = ui::control::instance();
    if (root) {
        for (int i = root->numChildren() - 1; i >= 0; --i) {
            const auto dialog = std::dynamic_pointer_cast<component::K3Dialog>(root->getChildAt(i));
            if (!dialog || dialog == hud) continue;
            if (dialog->name() == "alertdialog" || dialog == ui::alertdialogmanager::dialog()) {
                ui::alertdialogmanager::cancel();
            } else if (dialog == ui::chatsystem::chatDialog::instance()) {
                // The chat is closed through its own button's click, and the return skips the
                // background panel call below, which the other closing branches share.
                if (auto close = dialog->getButton(kChatClose)) close->callclick();
                return;
            } else if (dialog->DialogName() == "characterDialog") {
                // This dialog is hidden, not closed, so it can still be among the children on the
                // next press; finding it hidden leads to the login question.
                if (!dialog->visible()) break;
                dialog->setVisible(false);
            } else if (dialog->hasCloseBtn()) {
                dialog->Close();
            } else {
                break;
            }
            ui::control::getme()->setBGpanelVisible(false, 1);
            return;
        }
    }
    askBackToLogin();
}

// toSelectServer runs from the confirm button; no handler is passed for the cancel button.
void Kelb_Main::askBackToLogin() {
    ui::alertdialogmanager::setAlertDialog(nullptr, "是否返回登录界面", "确 定",
                                           rt::fn(this, &Kelb_Main::toSelectServer), "取 消");
}

// The event is not used, so onActivate and onBackgroundLoaded can pass null. The design size is
// restored first because fitDesignSize works from the current StageWidth and StageHeight and would
// otherwise build on the previous result.
void Kelb_Main::onResize(rt::Event*) {
    StageWidth = kDesignWidth;
    StageHeight = kDesignHeight;
    starling::native::Stage* stage = nativeStage();
    if (!stage) return;
    if (SystemUtil::isDesktop()) {
        // The first desktop call gives the window its design size and ends there; later calls read
        // the size the window really has.
        if (!boInit) {
            boInit = true;
            stage->setStageWidth(kDesignWidth);
            stage->setStageHeight(kDesignHeight);
            return;
        }
        stagefullwidth = stage->stageWidth();
        stagefullheight = stage->stageHeight();
    } else if (stagefullwidth == 0 && stagefullheight == 0) {
        using anes::deviceInfo::deviceInfo;
        // Off the desktop the screen is measured once and kept, as the sizes are no longer zero
        // afterwards. Android's deviceInfo is used if both of its sides are at least 1, else the
        // stage's full-screen size.
        if (SystemUtil::isAndroid() && deviceInfo::isSupported() && deviceInfo::Width() >= 1 &&
            deviceInfo::Height() >= 1) {
            stagefullwidth = deviceInfo::Width();
            stagefullheight = deviceInfo::Height();
        } else {
            stagefullwidth = stage->fullScreenWidth();
            stagefullheight = stage->fullScreenHeight();
        }
    }
    // The desktop keeps the design proportions, so SHOW_ALL leaves bars: a 1000 x 600 stage in a
    // 1500 x 1200 window is scaled by 1.5 to 1500 x 900 and centred at y=150. Elsewhere one side
    // is lengthened first, so hardly any bar remains.
    if (!SystemUtil::isDesktop()) fitDesignSize(stagefullwidth, stagefullheight);
    if (StageWidth == 0 || StageHeight == 0) {
        StageWidth = kDesignWidth;
        StageHeight = kDesignHeight;
        return;
    }
    const Rectangle stageSize(0, 0, StageWidth, StageHeight);
    const Rectangle screenSize(0, 0, stagefullwidth, stagefullheight);
    rt::trace("stageSize", rectText(stageSize));
    rt::trace("screenSize", rectText(screenSize));
    const Rectangle viewPort =
        starling::geom::RectangleUtil::fit(stageSize, screenSize, starling::geom::ScaleMode::SHOW_ALL);
    if (mStarling) {
        // Stage size and viewport belong together: the first is in design units, the second in
        // screen units, and changing one alone would distort the picture.
        mStarling->stage()->setStageWidth(StageWidth);
        mStarling->stage()->setStageHeight(StageHeight);
        mStarling->setViewPort(viewPort);
    }
    rt::trace("viewPort", rectText(viewPort));
    if (mBackground && mBackground->content()) {
        const auto own = mBackground->content()->bounds();
        if (own.width > 0 && own.height > 0) {
            // The native pictures lie outside Starling's viewport and are stretched to the whole
            // screen, each axis for itself. The scale is assigned from the content's own size, not
            // multiplied, so repeated resizes do not add up.
            mBackground->scaleX = stagefullwidth / own.width;
            mBackground->scaleY = stagefullheight / own.height;
        }
        if (mDoorImg) {
            mDoorImg->scaleX = mBackground->scaleX;
            mDoorImg->scaleY = mBackground->scaleY;
        }
    }
}

int Kelb_Main::getFps() const {
    starling::native::Stage* stage = mStarling ? mStarling->nativeStage().get() : nativeStage();
    return stage ? static_cast<int>(stage->frameRate()) : FRAMERATEMAX;
}

// Whole numbers are compared, so a rate of 30.5 counts as 30 and is not rewritten for setFps(30).
// Without a stage the request is dropped.
void Kelb_Main::setFps(int fps) {
    starling::native::Stage* stage = mStarling ? mStarling->nativeStage().get() : nativeStage();
    if (stage && static_cast<int>(stage->frameRate()) != fps) stage->setFrameRate(fps);
}
