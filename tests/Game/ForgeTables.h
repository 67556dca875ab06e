// The kit's item, effect, strengthening and soul tables in a shell's application folder, with the
// strengthening tables built anew from them (the game's start built them before they were there).
#pragma once

#include <string>

#include "Game/ShellFixture.h"
#include "mydb_gamecfg.h"
#include "support/HudLayout.h"
#include "ui/strengthenMsg/strengthenItemStruct.h"

namespace shelltest {

inline void loadForgeTables(const testsupport::TempDir& dir) {
    for (const char* t : {"mydb_item_base_tbl", "mydb_effect_base_tbl", "clientdb_strengthen", "clientdb_zhuling"})
        loadTable(dir, t, testsupport::hudKitSource(std::string("assets/tables/") + t + ".csv"));
    mydb_gamecfg::Init_mydb_cfg();
    ui::strengthenMsg::strengthenItemStruct::m_cForStruct.reset();
    ui::strengthenMsg::strengthenItemStruct::m_cSoulStruct.reset();
    ui::strengthenMsg::strengthenItemStruct::init();
}

}  // namespace shelltest
