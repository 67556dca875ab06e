/*
 * Fills two description labels when the layout loads and a third with the opening time once the
 * server's message arrives. The enter button only sends a script call, and the close button only
 * hides the window.
 */
#include "ui/yanmoyu/ymyNpc.h"

#include "component/K3Button.h"
#include "component/K3Label.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "ui/lua/LuaScript.h"

namespace ui::yanmoyu {

namespace {
constexpr int kClose = 2;
constexpr int kFirstText = 5;
constexpr int kSecondText = 6;
constexpr int kEnter = 7;
constexpr int kOpening = 8;
}  // namespace

void ymyNpc::LoadokInit() {
    K3Dialog::LoadokInit();
    for (const auto& [id, n] : {std::pair{kFirstText, 1}, std::pair{kSecondText, 2}}) {
        const auto l = requireControl<component::K3Label>(id, "label");
        l->setHVAlign("topleft");
        l->setWordWrap(true);
        // With word wrap on, the label grows in height alone, so a long description runs on
        // downwards.
        l->setAutoSize("vertical");
        l->setHtmlText(starling::utils::BdfManager::globalText("yanmoyu_str", n));
    }
    (void)requireControl<component::K3Label>(kOpening, "label");
    requireControl<component::K3Button>(kClose, "button")->addActionListener(rt::fn(this, &ymyNpc::OnClose), 0);
    requireControl<component::K3Button>(kEnter, "button")->addActionListener(rt::fn(this, &ymyNpc::onEnter), 0);
}

void ymyNpc::onEnter(rt::Event&) { lua::LuaScript::sendLuaPack("YanMoYuSystem_Enter", "ymyNpc`2,2", 1, false, false); }

void ymyNpc::OnClose(rt::Event&) { setVisible(false); }

void ymyNpc::OnScriptMsg(const std::vector<std::string>& arr) {
    const auto f = rt::split(starling::utils::ReplyFields::at(arr, 0), "+");
    // Only the first element is read, and a leading number other than 1 is ignored. The message
    // "1+3+20" gives "周3   20:00".
    if (rt::parseIntLenient(starling::utils::ReplyFields::at(f, 0), 10) != 1 || isDisposed()) return;
    if (const auto l = getLabel(kOpening)) l->setText("周" + starling::utils::ReplyFields::at(f, 1) + "   " + starling::utils::ReplyFields::at(f, 2) + ":00");
}

}  // namespace ui::yanmoyu
