// The festival window's fuzz targets: a quiet session with the kit's "festival" layout and its
// activity rows, the UI layers and the game made, in game, the sent calls kept; answers given
// through the bridge's dispatcher and the window shown once laid out. The target defines
// VOMIRA_LAYOUT_DIR (the kit's layout folder).
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ActWindowSession.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgProc.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/Error.h"
#include "rt/FrameDriver.h"
#include "rt/Text.h"
#include "starling/display/Sprite.h"
#include "starling/utils/HashMap.h"
#include "ui/active/YunFestivalDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace fuzzsupport {

struct FestivalSession {
    FestivalSession() {
        quietSession();
        installLayout("festival");
        festivalRows();
        MsgProc::Init();
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        Kelb_Main::ClientMapchangeComplete = true;
        Game::mainPlayer()->m_nJob = 1;
        ui::control::getme();
        ui::lua::LuaScript::keepSentCalls(true);
    }

    // The kit's festival rows, read from its table source beside the layouts.
    static void festivalRows() {
        mydb_gamecfg::mydb_yunFestival_map = fuzzsupport::kitTableRows("clientdb_yunFestival_tbl", false);
        check(mydb_gamecfg::mydb_yunFestival_map->size() == 30);
    }

    // The server's answer on the window's route.
    static void reply(const std::string& text) {
        try {
            ui::lua::LuaScript::script("opendialog`YunFestivalDialog`" + text);
        } catch (const rt::Error&) {
            // The runtime's own errors are the dispatcher's answer to a malformed command.
        }
    }

    // The window, made or found, shown and laid out.
    std::shared_ptr<ui::active::YunFestivalDialog> shown() {
        auto d = ui::active::YunFestivalDialog::getme();
        d->setVisible(true);
        driver.runUntil([&] { return d->m_cActiveOp != nullptr; }, 50);
        check(d->m_cActiveOp != nullptr);
        return d;
    }

    // The window as a new one is before its list answer: the one kept from the input before, put
    // back as reopenedWithRevelry says, or a new one.
    std::shared_ptr<ui::active::YunFestivalDialog> opened() {
        auto d = shown();
        reopenedWithRevelry(*d);
        return d;
    }

    // The tab selected, or with none the window closed (the answer that follows meets no window).
    static void selectOrClose(const std::shared_ptr<ui::active::YunFestivalDialog>& d, const char* tab) {
        if (tab) {
            check(d->m_cells.contains(tab));
            d->m_cells.at(tab)->m_cBtn->onClick();
            check(d->m_cCurCell && d->m_cCurCell->getId() == tab);
        } else {
            d->Close();
            check(!ui::active::YunFestivalDialog::instance());
        }
    }

    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

}  // namespace fuzzsupport
