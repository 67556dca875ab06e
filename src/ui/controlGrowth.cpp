// The main screen's openers of the growth windows and its replies, in the least form the growth
// windows need until the HUD's menus and replies land.
#include <algorithm>

#include "Kelb_Main.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"
#include "ui/control.h"
#include "ui/godfurnace/godfurnaceDialog.h"
#include "ui/lua/LuaScript.h"

namespace ui {

// The furnace button: with the key "29" open, the furnace window centred behind the cover.
void control::onGodShield(rt::Event&) {
    heard("onGodShield");
    if (!isCanOpen("29", starling::utils::BdfManager::globalText("system", 231))) return;
    setBGpanelVisible(true, 1);
    const auto d = godfurnace::godfurnaceDialog::getme();
    d->setPosition(static_cast<int>(Kelb_Main::StageWidth / 2.0 - d->width() / 2),
                   static_cast<int>(Kelb_Main::StageHeight / 2.0 - d->height() / 2));
    d->setVisible(true);
    if (auto p = getPanel(186)) p->setVisible(false);
}

// The hero button: the hero summon window, opened as the server's command opens it.
void control::onHeroSummon(rt::Event&) {
    heard("onHeroSummon");
    lua::LuaScript::script("opendialog`herosummondialog");
}

void control::OnScriptMsg(const std::vector<std::string>& arr) {
    if (arr.empty()) return;
    std::vector<std::string> res = rt::split(arr[0], "+");
    if (res.empty()) return;
    const int ncase = rt::parseIntLenient(res[0], 10);
    res.erase(res.begin());
    switch (ncase) {
        case 19: openBtnindexLst = std::move(res); break;
        case 13:
        case 21: m_iconReplies[ncase] = std::move(res); break;
        default: break;
    }
}

}  // namespace ui
