// The activity NPC's talk window (layout "activeNpcDialog"): a title image (panel 6), an upper and
// a lower description (labels 10 and 11, the lower one centred in the band STAR_Y..END_Y) and a
// column of buttons in panel 23, each a copy of the template button 17 carrying a button script:
//   "lua#<function>#<arguments>"  the server call, every "*" of the arguments sent as ","
//   "openUI#<word>"               a feature window ("sbkchengzhuui", "fubentiaozhan",
//                                 "sbkmobai_yuanbao", "eqsyn_hecheng"), then this window goes
//   "sbklua"                      the castle siege registration, answered by reply 2
// Its content is a row of "clientdb_activeNpc" (setUIinfo) or a talk the server scripted
// (setLuaUIinfo); a missing column reads as the empty text. The captions ("des3") are split at
// "<br>", the scripts ("luastr") at "%"; a caption without a script makes a button that ignores
// taps. Buttons stand at x BTN_X, y 58 for one and 10 + 90 i for more, or at the row's "btnlocal"
// points ("x*y" joined by "#"), a button past the points keeping the template's place.
//
// It slides in from the left, is anchored at its NPC's cell ("luaNpcid"; the player's cell
// without it or with the NPC off the map), and slides out and closes six cells away in x or in
// y; shown while already that far away it closes at once. The server's reply 1 lists guild ids
// ("+"): the player's guild among them shows the notice of label 14.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/NpcBoundDialog.h"
#include "questMsg/npcdialog.h"
#include "rt/Value.h"
#include "starling/geom/Point.h"

namespace rt {
class Event;
}
namespace component {
class K3Button;
class K3Label;
}  // namespace component

namespace ui::tongtiantar {

class activenpcNormalDialog : public component::NpcBoundDialog<activenpcNormalDialog> {
public:
    static constexpr int STAR_Y = 230;
    static constexpr int END_Y = 556;
    static constexpr int BTN_X = 66;
    // The automatic layout's y of button i among n (BTN_Y's rows for one to three buttons; more
    // continue the step of 90).
    static int btnY(int n, int i);

    // The layout's controls.
    static constexpr int kTitle = 6, kUpper = 10, kLower = 11, kGuildNotice = 14, kTemplate = 17, kCloseBtn = 20,
                         kButtons = 23;
    static constexpr const char* kSiegeFunction = "gongchengzhan_baoming";
    static constexpr const char* kSiegeArgs = "2,activenpcNormalDialog`2";

    // What the window shows: a table row's or a talk's texts, a missing column empty.
    struct Source {
        std::string title, luaNpcid, des1, des2, des3, luastr, btnlocal;
        static Source fromRow(const rt::Value& row);
        static Source fromTalk(const questMsg::npcdialog::TalkObj& talk);
    };

    activenpcNormalDialog();

    void LoadokInit() override;
    void setUIinfo(const std::string& key);
    void setLuaUIinfo(const std::shared_ptr<questMsg::npcdialog::TalkObj>& obj);
    // Also for a show while shown: the anchor is taken anew, and a player already six cells
    // away closes the window at once.
    void setVisible(bool value) override;
    void closeWin(rt::Event* e);
    void ontouchbtn(rt::Event& e);
    // Runs one button script (the tap's work).
    void runScript(const std::string& script);
    void OnScriptMsg(const std::vector<std::string>& arr) override;
    void adjustDesLabeL(const std::shared_ptr<component::K3Label>& label);
    void createbtns(const Source& src);
    void showBtns(const std::vector<std::shared_ptr<component::K3Button>>& btns);
    // The buttons made by the last filling, in order.
    const std::vector<std::shared_ptr<component::K3Button>>& buttons() const { return m_btns; }

    // ---- fields ----
    int m_iNpcId = -1;
    bool isAUTO = true;
    std::vector<starling::geom::Point> xs;
    int mLastShowX = 0;
    int mLastShowY = 0;

protected:
    int anchorNpcId() const override { return m_iNpcId > 0 ? m_iNpcId : 0; }

private:
    void fill(const Source& src, bool withPlaces);
    void showSource(const Source& src, bool withPlaces);
    void onCloseTap(rt::Event& e);
    std::vector<std::shared_ptr<component::K3Button>> m_btns;
};

}  // namespace ui::tongtiantar
