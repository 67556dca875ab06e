/*
 * Turns a table row or a server talk into one Source, shows it, and runs the script of the button
 * tapped. Both setters go through fill, which waits for the layout, and showSource, which writes
 * the texts, takes the NPC id and button points, and has createbtns rebuild the buttons. A tap
 * passes from ontouchbtn to runScript, which calls the server or opens another window. Showing the
 * window goes through setVisible, which measures the player's distance from the NPC first.
 */
#include "ui/tongtiantar/activenpcNormalDialog.h"

#include <cstdlib>

#include "Game.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/DynamicObject.h"
#include "rt/Event.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"
#include "ui/control.h"
#include "ui/copy/expFbDialog.h"
#include "ui/equipSyn/equipSynDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/sbk/sbkchengzhu.h"
#include "ui/sbk/sbkmobaiexp.h"

namespace ui::tongtiantar {

namespace {

constexpr int kFontSize = 26;
constexpr uint32_t kFontColour = 0xFFFFFF;
constexpr int kBtnStep = 90;

void send(const std::string& function, const std::string& args) {
    lua::LuaScript::sendLuaPack(function, args, 1, false, false);
}

// A column of the row as text; "" without a row or without the column.
std::string column(const rt::Value& row, std::string_view name) {
    if (!row.isObject()) return "";
    const rt::Value v = row.get(name);
    return v.isNullish() ? "" : v.toString();
}

}  // namespace

// Three buttons stand at y 10, 100 and 190.
int activenpcNormalDialog::btnY(int n, int i) {
    if (n == 1) return 58;
    return 10 + kBtnStep * i;
}

activenpcNormalDialog::Source activenpcNormalDialog::Source::fromRow(const rt::Value& row) {
    Source s;
    s.title = column(row, "title");
    s.luaNpcid = column(row, "luaNpcid");
    s.des1 = column(row, "des1");
    s.des2 = column(row, "des2");
    s.des3 = column(row, "des3");
    s.luastr = column(row, "luastr");
    s.btnlocal = column(row, "btnlocal");
    return s;
}

// Title, NPC id and button points stay empty: a talk leaves the title image as it is and names no
// NPC to anchor at.
activenpcNormalDialog::Source activenpcNormalDialog::Source::fromTalk(const questMsg::npcdialog::TalkObj& talk) {
    Source s;
    s.des1 = talk.des1;
    s.des2 = talk.des2;
    s.des3 = talk.des3;
    s.luastr = talk.luastr;
    return s;
}

activenpcNormalDialog::activenpcNormalDialog() : NpcBoundDialog("activeNpcDialog", kFromLayout, Slide::FromLeft) {}

void activenpcNormalDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    requireControl<component::K3Button>(kCloseBtn, "button")->addActionListener(rt::fn(this, &activenpcNormalDialog::onCloseTap), 0);
    // Wrapping with vertical auto-size lets the height follow the text, which adjustDesLabeL needs
    // for centring the lower label.
    for (int id : {kUpper, kLower}) {
        const auto l = requireControl<component::K3Label>(id, "label");
        l->setText("");
        l->setHVAlign("topleft");
        l->setWordWrap(true);
        l->setAutoSize("vertical");
    }
    (void)requireControl<component::K3Panel>(kTitle, "panel");
    (void)requireControl<component::K3Label>(kGuildNotice, "label");
    (void)requireControl<component::K3Button>(kTemplate, "button");
    (void)requireControl<component::K3Panel>(kButtons, "panel");
}

void activenpcNormalDialog::setUIinfo(const std::string& key) { fill(Source::fromRow(mydb_gamecfg::mydb_activenpc_get(key)), true); }

void activenpcNormalDialog::setLuaUIinfo(const std::shared_ptr<questMsg::npcdialog::TalkObj>& obj) {
    // A null talk fills the window with empty texts.
    fill(obj ? Source::fromTalk(*obj) : Source{}, false);
}

void activenpcNormalDialog::fill(const Source& src, bool withPlaces) {
    // What an opener asks for before the layout is built is shown once it is.
    whenLaidOut([this, src, withPlaces] { showSource(src, withPlaces); });
}

void activenpcNormalDialog::showSource(const Source& src, bool withPlaces) {
    const auto lower = requireControl<component::K3Label>(kLower, "label");
    requireControl<component::K3Label>(kUpper, "label")->setHtmlText(src.des1);
    lower->setHtmlText(src.des2);
    // Only after the text is set, as the centring measures it.
    adjustDesLabeL(lower);
    if (withPlaces && !src.btnlocal.empty()) {
        isAUTO = false;
        xs.clear();
        // "66*230#66*320" gives the points (66, 230) and (66, 320); a piece without "*" gets y 0.
        for (const std::string& piece : rt::split(src.btnlocal, "#")) {
            const std::vector<std::string> xy = rt::split(piece, "*");
            const int x = rt::Value(xy[0]).toInt();
            const int y = xy.size() > 1 ? rt::Value(xy[1]).toInt() : 0;
            xs.emplace_back(x, y);
        }
    }
    // An empty title keeps the image the panel already has.
    if (!src.title.empty()) requireControl<component::K3Panel>(kTitle, "panel")->setBgImage(src.title, "1", false);
    // -1 stands for no NPC; anchorNpcId() turns it into 0.
    m_iNpcId = src.luaNpcid.empty() ? -1 : rt::Value(src.luaNpcid).toInt();
    // Each filling hides the guild notice until a reply 1 shows it again.
    requireControl<component::K3Label>(kGuildNotice, "label")->setVisible(false);
    // Comes last, because placing the buttons reads the isAUTO and xs settled above.
    createbtns(src);
}

void activenpcNormalDialog::adjustDesLabeL(const std::shared_ptr<component::K3Label>& label) {
    if (!label) return;
    const int h = static_cast<int>(label->gettextBounds().height);
    // A text 100 high starts at (556 - 230 - 100) * 0.5 + 230 = 343. One higher than the band's
    // 326 starts above STAR_Y: 400 gives 193.
    label->setY((END_Y - STAR_Y - h) * 0.5 + STAR_Y);
}

void activenpcNormalDialog::createbtns(const Source& src) {
    const auto holder = requireControl<component::K3Panel>(kButtons, "panel");
    const auto tpl = requireControl<component::K3Button>(kTemplate, "button");
    // The old buttons leave the panel and m_btns together, so the list holds just those of this
    // filling.
    holder->removeChildren(0, -1, true);
    m_btns.clear();
    const std::vector<std::string> captions = rt::split(src.des3, "<br>");
    const std::vector<std::string> scripts = rt::split(src.luastr, "%");
    // Captions and scripts are paired by index and the captions set the count; scripts beyond the
    // last caption are dropped.
    for (size_t i = 0; i < captions.size(); ++i) {
        auto btn = std::make_shared<component::K3Button>(nullptr, "", "atlas");
        // The template is copied first, then caption, size and colour are set on the copy.
        btn->clone(tpl);
        btn->setText(captions[i]);
        btn->setFontSize(kFontSize);
        btn->setFontColor(kFontColour);
        holder->addChild(btn);
        m_btns.push_back(btn);
        if (i < scripts.size()) {
            // The script travels on the button itself, under the key ontouchbtn reads. Without a
            // script neither data nor listener is attached.
            auto data = rt::DynamicObject::make();
            data->set("script", rt::Value(scripts[i]));
            btn->setExtendData(rt::Value(data));
            btn->addActionListener(rt::fn(this, &activenpcNormalDialog::ontouchbtn), 0);
        }
    }
    showBtns(m_btns);
}

void activenpcNormalDialog::showBtns(const std::vector<std::shared_ptr<component::K3Button>>& btns) {
    const int n = static_cast<int>(btns.size());
    for (int i = 0; i < n; ++i) {
        if (isAUTO) {
            btns[size_t(i)]->setPosition(BTN_X, btnY(n, i));
        } else if (size_t(i) < xs.size()) {
            // btnlocal points are matched to the buttons by index; the bound check lets a row list
            // fewer points than buttons.
            btns[size_t(i)]->setPosition(xs[size_t(i)].x, xs[size_t(i)].y);
        }
    }
}

// The distance is checked only when showing; hiding goes straight to the base. The anchor comes
// from the NPC id of the last filling.
void activenpcNormalDialog::setVisible(bool value) {
    if (value && !isDisposed()) {
        const auto anchor = component::npcDialogAnchorCell(anchorNpcId());
        const auto own = component::npcDialogOwnCell();
        if (anchor) {
            mLastShowX = anchor->x;
            mLastShowY = anchor->y;
        }
        // Either axis alone is enough, and both cells must be known. With a limit of six and the
        // NPC at (100, 100), a player at (106, 100) closes the window, while one at (105, 105)
        // still sees it.
        if (anchor && own &&
            (std::abs(own->x - anchor->x) >= component::kNpcDialogCells || std::abs(own->y - anchor->y) >= component::kNpcDialogCells)) {
            const auto self = sharedAs<K3Dialog>();
            if (const auto hud = ui::control::instance()) {
                hud->ClosethisDialog(self);
            } else {
                Close();
            }
            // Returns before the base's setVisible, so a window just closed is not shown again.
            return;
        }
    }
    NpcBoundDialog::setVisible(value);
}

void activenpcNormalDialog::closeWin(rt::Event* e) {
    (void)e;
    setVisible(false);
}

void activenpcNormalDialog::onCloseTap(rt::Event& e) { closeWin(&e); }

// Takes the script from the tapped button's own data, so one handler serves all buttons of the
// column.
void activenpcNormalDialog::ontouchbtn(rt::Event& e) {
    const auto btn = e.currentTargetAs<component::K3Button>();
    if (!btn) return;
    const rt::Value& data = btn->getExtendData();
    if (!data.isObject()) return;
    const std::string script = column(data, "script");
    if (!script.empty()) runScript(script);
}

// The part before the first "#" chooses the action; an unknown one does nothing.
void activenpcNormalDialog::runScript(const std::string& script) {
    const std::vector<std::string> f = rt::split(script, "#");
    const std::string& kind = f[0];
    if (kind == "lua") {
        // A script without its function and arguments sends nothing.
        if (f.size() < 3) return;
        // "lua#foo#1*2" calls foo with "1,2"; parts after the third are ignored.
        send(f[1], rt::replaceAll(f[2], "*", ","));
    } else if (kind == "openUI") {
        const std::string word = f.size() > 1 ? f[1] : std::string();
        const auto hud = ui::control::getme();
        // Keeps this window through the steps that may close it.
        const auto self = sharedAs<activenpcNormalDialog>();
        // This window is shown directly and moved to the stage position (0, 0), while the other
        // words go through guardedOpen with the background panel.
        if (word == "sbkchengzhuui") {
            const auto w = sbk::sbkchengzhu::getme();
            w->setVisible(true);
            w->setPosition(0, 0);
        } else if (word == "fubentiaozhan") {
            hud->guardedOpen([&] {
                hud->setBGpanelVisible(true, 1);
                copy::expFbDialog::getme()->setVisible(true);
            });
            // Close() runs here and closeWin still follows below, which is why self must hold the
            // window until the end of the branch.
            Close();
        } else if (word == "sbkmobai_yuanbao") {
            hud->guardedOpen([&] {
                hud->setBGpanelVisible(true, 1);
                sbk::sbkmobaiexp::getme()->setVisible(true);
            });
        } else if (word == "eqsyn_hecheng") {
            hud->guardedOpen([&] {
                hud->setBGpanelVisible(true, 1);
                const auto w = equipSyn::equipSynDialog::getme();
                w->setVisible(true);
                w->setselect();
            });
        }
        // Reached for every word, also one that matches none of the names above: nothing opens,
        // but this window still goes.
        closeWin(nullptr);
    } else if (kind == "sbklua") {
        // The registration leaves this window open, unlike openUI.
        send(kSiegeFunction, kSiegeArgs);
    }
}

void activenpcNormalDialog::OnScriptMsg(const std::vector<std::string>& arr) {
    if (isDisposed()) return;
    const std::vector<std::string> f = rt::split(arr.empty() ? std::string() : arr[0], "+");
    // The part before the first "+" is the reply's number; any other than 1 is ignored here.
    if (rt::parseIntLenient(f[0], 10) != 1) return;
    const auto& p = Game::_mainPlayer();
    if (!p) return;
    const std::string guild = std::to_string(p->m_nGuildID);
    for (const std::string& id : f) {
        // Ids are compared as text: with guild 27, "1+15+27" shows the notice and "1+15+027" does
        // not.
        if (id != guild) continue;
        const auto notice = getTyped<component::K3Label>(kGuildNotice);
        if (!notice) return;
        notice->setVisible(true);
        notice->setText(starling::utils::BdfManager::globalText("system", 196));
        return;
    }
}

}  // namespace ui::tongtiantar
