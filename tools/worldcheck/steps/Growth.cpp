// The character's growth: the wings, the furnace, the hero summon, the demon ornaments, body
// training, forging, refining and synthesis.
#include "steps/Steps.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "Context.h"
#include "Game.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "rt/Clock.h"
#include "starling/display/Image.h"
#include "steps/Shared.h"
#include "ui/PracticeBody/PracticeBodyDialog.h"
#include "ui/XilianDialog.h"
#include "ui/active/yunexplvlDialog.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/equipSyn/equipSynDialog.h"
#include "ui/equipSyn/equipsyn2cell.h"
#include "ui/equipSyn/equipsyn3cell.h"
#include "ui/forging/forgingDialog.h"
#include "ui/godfurnace/debrispanel.h"
#include "ui/godfurnace/godfurnaceDialog.h"
#include "ui/godwing/godwingSp.h"
#include "ui/godwing/shenyiDialog.h"
#include "ui/herosummon/herosummondialog.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/moshi/Moshi.h"
#include "ui/moshi/MoshiCell2.h"
#include "ui/xilian/XilianprotView.h"

namespace {

// The furnace window's list lays its rows out before its picture.
constexpr int64_t kFurnaceSettleMs = 300;

// How long the demon ornament window may take for each of its phases.
constexpr int64_t kMoshiMs = 4000;

// The wings window's step: its time, and the sample server's stages and bar.
constexpr int64_t kWingsMs = 5000;
constexpr int kWingsNowIcon = 100001;
constexpr int kWingsNextIcon = 100002;
constexpr int kWingsExp = 15;
constexpr int kWingsAll = 100;

// The experience the sample server's upgrade step adds.
constexpr int kWingsStepExp = 10;

// The controls whose place the step prints: the name pictures, titles, property lists, the bar
// and its labels (the wing pictures move, so they are left out of the comparison).
constexpr int kWingsControls[] = {9, 10, 58, 59, 15, 42, 20, 34, 24, 26};

// The sample server's part 1 of body training: the experience of its level 17, that held, and
// that of one step; the window's texts and bar the step's picture is compared over.
constexpr int kBodyNeeded = 400;
constexpr int kBodyHeld = 60;
constexpr int kBodyGain = 30;
constexpr int kBodyControls[] = {47, 79, 83, 63, 59, 53, 52};

int receivedSteps(const ui::godfurnace::godfurnaceDialog& d) {
    int n = 0;
    if (!d.m_cTouchsheet) return 0;
    for (const auto& r : d.m_cTouchsheet->getAllChild())
        if (const auto row = std::dynamic_pointer_cast<ui::godfurnace::debrispanel>(r)) n += row->isReceive;
    return n;
}

// The forging menu's buttons of the windows of growth.
constexpr int kForgingBtn = 188;
constexpr int kRefineBtn = 431;
constexpr int kBodyBtn = 435;
constexpr int kOrnamentBtn = 439;
constexpr int kSynthesisBtn = 299;
constexpr int kFurnaceBtn = 26;
// The hero summon's button of the top icon row, and the window's own close button.
constexpr int kHeroSummonBtn = 422;
constexpr int kHeroCloseBtn = 40;

// A player's tap on the button of a window's tab; false when it could not be tapped (the step
// has failed).
bool tapTab(Context& ctx, const std::shared_ptr<component::K3Tab>& tab, int index, const std::string& what) {
    const auto* r = tab ? tab->record(index) : nullptr;
    if (!r || !r->button) {
        ctx.fail(std::string(ctx.stepName()) + " (no button for " + what + ")");
        return false;
    }
    return ctx.tapAt(*r->button, what);
}

// The forging window's list cell that holds the item of that id text, or none.
std::shared_ptr<ui::item::itembox> forgingCell(const ui::forging::forgingDialog& d, const std::string& id2) {
    for (int i = 0; i < d.m_cList.count(); ++i)
        for (const auto& b : d.m_cList.boxes(i))
            if (b->hasItem() && b->getStitem()->getItemId2() == id2) return b;
    return nullptr;
}

// Empty when the wings window shows the sample server's stages and bar, else what is wrong.
std::string wingsFault() {
    using ui::godwing::shenyiDialog;
    const auto d = shenyiDialog::instance();
    if (!d) return "no window";
    if (!d->stage() || !shownToStage(d.get())) return "the window is not shown";
    if (d->m_nNowwingID != kWingsNowIcon || d->m_nNextwingID != kWingsNextIcon) return "not the server's stages";
    for (const auto& [id, icon] : {std::pair{shenyiDialog::kNowName, kWingsNowIcon}, std::pair{shenyiDialog::kNextName, kWingsNextIcon}}) {
        const auto p = d->getPanel(id);
        if (!p || p->m_BgName != "gw_wingword_" + std::to_string(icon)) return "name picture " + std::to_string(id);
    }
    for (int id : {shenyiDialog::kNowTitle, shenyiDialog::kNextTitle, shenyiDialog::kNowText, shenyiDialog::kNextText})
        if (!d->getLabel(id) || d->getLabel(id)->text().empty()) return "label " + std::to_string(id) + " is empty";
    if (!d->m_cExpbar || d->m_cExpbar->value() != kWingsExp || d->m_cExpbar->maxValue() != kWingsAll)
        return "the experience bar";
    const auto holder = d->getPanel(shenyiDialog::kNowHolder);
    bool picture = false;
    for (int i = 0; holder && i < holder->numChildren(); ++i)
        if (auto image = std::dynamic_pointer_cast<starling::display::Image>(holder->getChildAt(i)); image && image->texture())
            picture = true;
    if (!picture) return "no picture of the current stage";
    return "";
}

class WingsStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The wings: the phase (0 to open, 1 waiting for the window and the answer, 2 for the
    // upgrade's answer) and when the command ran.
    int wingsPhase_ = 0;
    int64_t wingsAt_ = 0;
};

void WingsStep::poll(Context& ctx) {
    const auto hud = ui::control::instance();
    if (!hud) return ctx.fail("wings (no main screen)");
    const int64_t now = rt::nowMs64();
    if (ctx.releasing()) return;
    if (wingsPhase_ == 0) {
        // The server's list of open functions comes after the map entry.
        const auto& open = hud->openBtnindexLst;
        if (std::find(open.begin(), open.end(), "11") == open.end()) return;
        // The loading window only the server opens; it hands over to the wings window (the guide step taps icon 11).
        ui::lua::LuaScript::script("opendialog`specialshenyidialog");
        if (!ui::godwing::godwingSp::instance()) return ctx.fail("wings (no loading window)");
        wingsAt_ = now;
        wingsPhase_ = 1;
        return;
    }
    if (wingsPhase_ == 1) {
        const std::string fault = wingsFault();
        if (!fault.empty() || ui::godwing::godwingSp::instance() || !ui::control::showBGPanel) {
            if (now - wingsAt_ > kWingsMs) {
                if (ui::godwing::godwingSp::instance()) return ctx.fail("wings (the loading window stayed)");
                if (!ui::control::showBGPanel) return ctx.fail("wings (no cover)");
                return ctx.fail("wings (" + fault + ")");
            }
            return;
        }
        const auto d = ui::godwing::shenyiDialog::instance();
        for (int id : kWingsControls) {
            const auto r = d->getComponent(id)->getBounds(d->stage());
            std::cout << "check: wings control " << id << " at " << static_cast<int>(r.x) << "," << static_cast<int>(r.y)
                      << "," << static_cast<int>(r.width) << "," << static_cast<int>(r.height) << "\n";
        }
        if (ctx.windowPicture && !ctx.windowPicture(ctx.stepName())) return ctx.fail("wings (no picture written)");
        // One upgrade step: the server takes a piece and answers with the step's experience.
        const auto up = d->getButton(ui::godwing::shenyiDialog::kUpgradeBtn);
        if (!up) return ctx.fail("wings (no upgrade button)");
        if (!ctx.tapAt(*up, "the upgrade button")) return;
        wingsPhase_ = 2;
        return;
    }
    const auto d = ui::godwing::shenyiDialog::instance();
    if (wingsPhase_ == 3) {
        if (d || ui::control::showBGPanel) {
            if (now - wingsAt_ > kWingsMs) return ctx.fail("wings (the window did not close)");
            return;
        }
        return ctx.pass();
    }
    if (!d) return ctx.fail("wings (the window went)");
    if (!d->m_cExpbar || d->m_cExpbar->value() != kWingsExp + kWingsStepExp) {
        if (now - wingsAt_ > kWingsMs) return ctx.fail("wings (the upgrade was not answered)");
        return;
    }
    std::cout << "check: wings upgraded to " << kWingsExp + kWingsStepExp << "\n" << std::flush;
    const auto close = d->getCloseBtn();
    if (!close) return ctx.fail("wings (no close button)");
    if (!ctx.tapAt(*close, "the close button")) return;
    wingsPhase_ = 3;
    wingsAt_ = now;
}

class FurnaceStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // When the phase began.
    int64_t phaseAt_ = 0;
    // The furnace: the phase (0 open, 1 wait for the track, 2 pressed), the received steps before
    // the press.
    int furnacePhase_ = 0;
    int furnaceReceived_ = 0;
    MenuTap open_{kFurnaceBtn, "the divine furnace's button"};
};

void FurnaceStep::poll(Context& ctx) {
    const auto hud = ui::control::instance();
    if (!hud) return;
    const int64_t now = rt::nowMs64();
    if (ctx.releasing()) return;
    if (furnacePhase_ == 0) {
        // The sample world sends the hero no job; tab 0's track is the job's, so the hero plays a
        // warrior from here on (as the own character's tests enter the town).
        if (const auto& player = Game::_mainPlayer(); player && (player->m_nJob < 1 || player->m_nJob > 3)) {
            player->m_nJob = creatures::enumCreature::JOB_WARRIOR;
            std::cout << "check: the hero plays a warrior\n";
        }
        if (!open_.poll(ctx)) return;
        furnacePhase_ = 1;
        phaseAt_ = now;
        return;
    }
    const auto d = ui::godfurnace::godfurnaceDialog::instance();
    if (!d) {
        if (furnacePhase_ == 1 && now - phaseAt_ <= kAnswerMs) return;
        return ctx.fail(furnacePhase_ == 1 ? "divine furnace (the button showed no window: its function is not open?)"
                                           : "divine furnace (the window went)");
    }
    if (furnacePhase_ == 1) {
        // Shown, with the answer for system 1 drawn.
        if (!d->parent() || d->_curnty7p != 10 || d->m_cTouchsheet->getAllChild().empty() ||
            now - phaseAt_ < kFurnaceSettleMs) {
            if (now - phaseAt_ > kAnswerMs + kFurnaceSettleMs)
                ctx.fail("divine furnace (no answer for system 1: " + std::string(d->parent() ? "shown" : "not shown") +
                     ", position " + std::to_string(d->_curnty7p) + ", " +
                     std::to_string(d->m_cTouchsheet->getAllChild().size()) + " rows, job " +
                     std::to_string(Game::_mainPlayer() ? Game::_mainPlayer()->m_nJob : -1) + ")");
            return;
        }
        // The window's own rectangle (its bounds would hold the purchase panel waiting out of view).
        const auto from = d->localToGlobal({0, 0});
        const auto to = d->localToGlobal({d->width(), d->height()});
        std::cout << "check: divine furnace window at " << static_cast<int>(from.x) << "," << static_cast<int>(from.y)
                  << "," << static_cast<int>(to.x - from.x) << "," << static_cast<int>(to.y - from.y) << "\n";
        if (ctx.windowPicture && !ctx.windowPicture(ctx.stepName())) return ctx.fail("divine furnace (no picture written)");
        furnaceReceived_ = receivedSteps(*d);
        if (!ctx.tapAt(*d->m_cUpBtn, "the upgrade button")) return;
        furnacePhase_ = 2;
        phaseAt_ = now;
        return;
    }
    if (receivedSteps(*d) == furnaceReceived_ + 1) {
        std::cout << "check: divine furnace received " << furnaceReceived_ + 1 << " steps\n" << std::flush;
        furnacePhase_ = 3;
        ctx.closeThenPass(d);
        return;
    }
    if (now - phaseAt_ > kAnswerMs) ctx.fail("divine furnace (the upgrade was not answered)");
}

class HeroSummonStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // When the phase began.
    int64_t phaseAt_ = 0;
    // The hero summon window: the phase (0 open, 1 wait for the data and the model, 2 summoned).
    int heroPhase_ = 0;
};

void HeroSummonStep::poll(Context& ctx) {
    using ui::herosummon::herosummondialog;
    const auto hud = ui::control::instance();
    if (!hud) return;
    const int64_t now = rt::nowMs64();
    if (ctx.releasing()) return;
    if (heroPhase_ == 0) {
        // The hero's button of the main screen's top icon row.
        const auto button = hud->getButton(kHeroSummonBtn);
        if (!button) return ctx.fail("hero summon (no hero button on the main screen)");
        if (!ctx.tapAt(*button, "the hero button")) return;
        heroPhase_ = 1;
        phaseAt_ = now;
        return;
    }
    const auto d = herosummondialog::instance();
    if (!d) {
        if (heroPhase_ == 1 && now - phaseAt_ <= kAnswerMs) return;
        return ctx.fail(heroPhase_ == 1 ? "hero summon (the window did not open)" : "hero summon (the window went)");
    }
    const auto summon = d->getButton(28);
    const auto recall = d->getButton(74);
    if (!summon || !recall) return ctx.fail("hero summon (the layout lacks its buttons)");
    if (heroPhase_ == 1) {
        // Shown, a tab pressed by the data, the hero's model playing.
        if (!d->parent() || !d->m_curTabBtn.lock() || !d->_bossMc || !d->_bossMc->running() ||
            now - phaseAt_ < kFurnaceSettleMs) {
            if (now - phaseAt_ > kAnswerMs + kFurnaceSettleMs)
                ctx.fail("hero summon (no data or no model: " + std::string(d->parent() ? "shown" : "not shown") + ", tab " +
                     std::to_string(d->m_iCurLoc) + ")");
            return;
        }
        const auto from = d->localToGlobal({0, 0});
        const auto to = d->localToGlobal({d->width(), d->height()});
        std::cout << "check: hero summon window at " << static_cast<int>(from.x) << "," << static_cast<int>(from.y) << ","
                  << static_cast<int>(to.x - from.x) << "," << static_cast<int>(to.y - from.y) << "\n";
        // The model plays on: from its first frame, shown at once, the picture is the same
        // whatever the time the window took to settle.
        d->_bossMc->start();
        if (ctx.windowPicture && !ctx.windowPicture(ctx.stepName())) return ctx.fail("hero summon (no picture written)");
        if (!ctx.tapAt(*summon, "the summon button")) return;
        heroPhase_ = 2;
        phaseAt_ = now;
        return;
    }
    if (recall->visible() && d->getPanel(10) && d->getPanel(10)->visible()) {
        std::cout << "check: hero summon shows recall for hero " << d->cur_heroId << "\n" << std::flush;
        // The window's own close button (the common one has no picture in its atlas).
        heroPhase_ = 3;
        ctx.closeThenPass(d, "the hero summon window", d->getButton(kHeroCloseBtn).get());
        return;

    }
    if (now - phaseAt_ > kAnswerMs) ctx.fail("hero summon (the summon was not answered)");
}

class DemonOrnamentsStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The demon ornaments: the phase (0 open, 1 grid shown, 2 detail shown, 3 composed) and
    // when it began.
    int moshiPhase_ = 0;
    int64_t moshiAt_ = 0;
    MenuTap open_{kOrnamentBtn, "the demon ornaments' button"};
};

void DemonOrnamentsStep::poll(Context& ctx) {
    using ui::moshi::Moshi;
    const int64_t now = rt::nowMs64();
    const auto hud = ui::control::instance();
    if (!hud) return ctx.fail("demon ornaments (no main screen)");
    if (ctx.releasing()) return;
    if (moshiPhase_ == 0) {
        // The sample world sends no feature of the own character yet: its role's job (the
        // warrior) stands in, so that the recipes of that job are found.
        if (const auto& player = Game::_mainPlayer(); player && player->m_nJob == 0)
            player->m_nJob = creatures::enumCreature::JOB_WARRIOR;
        if (!open_.poll(ctx)) return;
        moshiPhase_ = 1;
        moshiAt_ = now;
        return;
    }
    const auto w = Moshi::instance();
    if (!w) {
        if (moshiPhase_ == 1 && now - moshiAt_ <= kAnswerMs) return;
        return ctx.fail(moshiPhase_ == 1 ? "demon ornaments (the button showed no window: its function is not open?)"
                                         : "demon ornaments (the window closed)");
    }
    if (now - moshiAt_ > kMoshiMs) return ctx.fail("demon ornaments (phase " + std::to_string(moshiPhase_) + " timed out)");
    const auto grid = w->getPanel(Moshi::kGrid);
    if (moshiPhase_ == 1) {
        // Shown with its atlas, and the first category chosen.
        const auto label = w->getLabel(Moshi::kCategoryLabel);
        if (!w->stage() || !shownToStage(w.get()) || !label || label->text().empty() || !grid || !grid->visible()) return;
        // The category list lays its rows out a little after they were added.
        const auto list = w->getListBox(Moshi::kCategoryList);
        if (!list || list->getAllChild().empty()) return ctx.fail("demon ornaments (no category rows)");
        for (const auto& row : list->getAllChild())
            if (!row->stage()) return;
        std::shared_ptr<ui::moshi::MoshiCell2> recipe;
        for (int i = 1; i < grid->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::moshi::MoshiCell2>(grid->getChildAt(i)); c && c->ClickID == "101") recipe = c;
        if (!recipe) return ctx.fail("demon ornaments (no recipe 101 in category " + label->text() + ")");
        const auto r = w->getBounds(w->stage());
        std::cout << "check: demon ornaments window at " << static_cast<int>(r.x) << "," << static_cast<int>(r.y) << ","
                  << static_cast<int>(r.width) << "," << static_cast<int>(r.height) << "\n";
        if (ctx.windowPicture && !ctx.windowPicture(ctx.stepName())) return ctx.fail("demon ornaments (no picture written)");
        if (!ctx.tapAt(*recipe, "recipe 101")) return;
        moshiPhase_ = 2;
        moshiAt_ = now;
        return;
    }
    const auto result = w->getAnimation(Moshi::kResult);
    if (!result) return ctx.fail("demon ornaments (no result animation)");
    if (moshiPhase_ == 2) {
        if (!w->getPanel(Moshi::kDetail)->visible())
            return ctx.fail("demon ornaments (recipe 101 shows no detail)");
        // The detail counts the bag's materials as the recipe is tapped.
        if (!w->bool_) return ctx.fail("demon ornaments (recipe 101 lacks its materials)");
        if (!ctx.tapAt(*w->getButton(Moshi::kComposeBtn), "the compose button")) return;
        std::cout << "check: composing recipe 101 with \"" << w->data_ID << "\"\n" << std::flush;
        moshiPhase_ = 3;
        moshiAt_ = now;
        return;
    }
    if (result->running() && result->visible()) {
        std::cout << "check: the compose result plays " << result->nowFrameName() << "\n" << std::flush;
        moshiPhase_ = 4;
        ctx.closeThenPass(w);
    }
}

class BodyTrainingStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    MenuTap open_{kBodyBtn, "the body training's button"};
};

void BodyTrainingStep::poll(Context& ctx) {
    using ui::PracticeBody::PracticeBodyDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("body training (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto hud = ui::control::instance();
    if (!hud) return;
    const auto d = PracticeBodyDialog::instance();
    if (windowPhase_ > 1 && !d) return ctx.fail("body training (the window went)");
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0:
        if (!open_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (!d) {
            if (now - windowAt_ > kAnswerMs)
                return ctx.fail("body training (the button showed no window: its function is not open?)");
            return;
        }
        if (!ui::control::showBGPanel) return ctx.fail("body training (no cover)");
        // Part 0's data, then part 1's panel.
        if (!d->parent() || !d->m_cExpbar || d->NumBer == 0) return;
        if (!ctx.tapAt(*d->getPanel(8), "part 1's panel")) return;
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    case 2:
        if (d->Parts != 1 || d->NumBer != kBodyNeeded || d->m_cExpbar->value() != kBodyHeld) return;
        for (int id : kBodyControls) {
            const auto r = d->getComponent(id)->getBounds(d->stage());
            std::cout << "check: body training control " << id << " at " << static_cast<int>(r.x) << ","
                      << static_cast<int>(r.y) << "," << static_cast<int>(r.width) << "," << static_cast<int>(r.height)
                      << "\n";
        }
        if (ctx.windowPicture && !ctx.windowPicture(ctx.stepName())) return ctx.fail("body training (no picture written)");
        if (!ctx.tapAt(*d->getButton(PracticeBodyDialog::kStepBtn), "the training button")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    default:
        if (d->m_cExpbar->value() != kBodyHeld + kBodyGain) return;
        std::cout << "check: body training bar at " << d->m_cExpbar->value() << " of " << d->m_cExpbar->maxValue() << "\n"
                  << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;

    }
}

// The demon ornament window again, on its identify page with the worn ornaments: the first goes
// through the item detail panel into the slot, the server's identify data fill the materials and
// both property lists (the picture), and after the identify button's delay its press is answered
// with the success animation and the identified lines, which only the server's recorded
// identification gives.
class OrnamentIdentifyStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    // The identify page's first property list before the identification.
    std::string identifyBefore_;
    MenuTap open_{kOrnamentBtn, "the demon ornaments' button"};
};

void OrnamentIdentifyStep::poll(Context& ctx) {
    using ui::moshi::Moshi;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("ornament identify (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto hud = ui::control::instance();
    if (!hud) return ctx.fail("ornament identify (no main screen)");
    const auto w = Moshi::instance();
    if (ctx.releasing()) return;
    if (windowPhase_ == 0) {
        if (!open_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    }
    if (!w) {
        if (windowPhase_ == 1 && now - windowAt_ <= kAnswerMs) return;
        return ctx.fail(windowPhase_ == 1 ? "ornament identify (the button showed no window)"
                                          : "ornament identify (the window closed)");
    }
    const auto list = w->getLabel(Moshi::kPropList1);
    switch (windowPhase_) {
    case 1:
        if (!w->nComplete || !w->stage() || !shownToStage(w.get())) return;
        // Page 1 shows the worn ornaments.
        if (!tapTab(ctx, w->getTab(Moshi::kTab), 1, "the identify page's tab")) return;
        windowPhase_ = 11;
        return;
    case 11: {
        // The first goes through the detail panel into the slot.
        const auto first = w->gridBox(0);
        if (w->getTab(Moshi::kTab)->selectindex() != 1 || !first || !first->hasItem())
            return ctx.fail("ornament identify (no worn ornament listed)");
        ctx.scrollThenTap(first, w->m_cTouchSheet, "the first worn ornament");

        windowPhase_ = 12;
        return;
    }
    case 12:
        if (!w->m_cJianDing->hasItem()) return ctx.fail("ornament identify (the tap put nothing into the slot)");
        windowPhase_ = 2;
        windowAt_ = now;
        return;
    case 2:
        // The server's identify data, then the identify button once its delay is over.
        if (!list || list->text().empty() || w->getLabel(Moshi::kPropList2)->text().empty()) return;
        if (now - windowAt_ < Moshi::kPickPauseMs + 100) return;
        // The identify page's grid runs under its clip past the 680-pixel frame.
        if (!ctx.windowShot(*w, 48, 680)) return ctx.fail("ornament identify (no picture written)");
        identifyBefore_ = list->text();
        if (!ctx.tapAt(*w->getButton(Moshi::kIdentifyBtn), "the identify button")) return;
        windowPhase_ = 3;
        windowAt_ = now;
        return;
    default: {
        const auto anim = w->getAnimation(Moshi::kIdentifyAnim);
        if (!anim || !anim->visible() || !list || list->text() == identifyBefore_) return;
        const std::string text = list->text();
        size_t lines = text.empty() ? 0 : 1;
        for (size_t at = text.find("<br>"); at != std::string::npos; at = text.find("<br>", at + 4)) ++lines;
        std::cout << "check: ornament identify lines " << lines << "\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(w);
        return;

    }
    }
}

// The forging window as a player opens it, from the main screen: the bag view, the sample's
// level-0 ring picked through the item detail panel into the strengthening cell (the picture),
// then strengthened; the step passes on the server's reply 1.
class ForgingStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    MenuTap open_{kForgingBtn, "the forging button"};
};

void ForgingStep::poll(Context& ctx) {
    using ui::forging::forgingDialog;
    // The sample world's ring (assets/creatures/world.txt, id 89501).
    static constexpr const char* kRing = "15d9d_0";
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("forging (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = forgingDialog::instance();
    if (windowPhase_ > 0 && !d) return ctx.fail("forging (the window went)");
    if (ctx.releasing()) return;
    const auto hud = ui::control::instance();
    if (!hud) return;
    switch (windowPhase_) {
    case 0:
        // As a player finds it: the main screen's forging menu (its picture), then its forging
        // button.
        if (!open_.poll(ctx, "forging menu")) return;
        windowPhase_ = -2;
        windowAt_ = now;
        return;
    case -2:
        if (!d || !ui::control::showBGPanel) {
            if (now - windowAt_ > kWindowMs) return ctx.fail("forging (the forging button showed no window)");
            return;
        }
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        const auto bagView = d->getTabButton(forgingDialog::kBagBtn);
        if (!d->nComplete || !d->stage() || !shownToStage(d.get()) || !bagView) return;
        if (!ctx.tapAt(*bagView, "the bag view's tab")) return;
        windowPhase_ = 10;
        return;
    }
    case 10: {
        const auto ring = forgingCell(*d, kRing);
        if (!ring) return ctx.fail("forging (the ring is not in the bag view)");
        ctx.scrollThenTap(ring, d->getTouchSheet(forgingDialog::kList), "the ring");
        windowPhase_ = 2;

        return;
    }
    case 2:
        if (!d->m_cEquipItembox->hasItem() || d->m_cEquipItembox->getStitem()->getItemId2() != kRing) return;
        // The picture three frames after the ring came into the cell.
        if (const auto panel = ui::item::itemshowpanel::instance(); panel && panel->visible()) return;
        windowPhase_ = 3;
        return;
    case 3:
    case 4:
        ++windowPhase_;
        return;
    case 5: {
        // Within its frame: the list's sheet reaches far below the window.
        if (!ctx.windowShot(*d, 12, 700)) return ctx.fail("forging (no picture written)");
        const auto strengthen = d->getButton(forgingDialog::kStrengthenBtn);
        if (!strengthen) return ctx.fail("forging (no strengthen button)");
        if (!ctx.tapAt(*strengthen, "the strengthen button")) return;
        windowPhase_ = 11;
        return;
    }
    case 11:
        // The press with the tap's release.
        if (d->m_dwI64ID.empty()) return;
        windowPhase_ = 6;
        return;
    default:
        // Reply 1 plays the result animation.
        if (!d->m_cAnimat || !d->m_cAnimat->running()) return;
        std::cout << "check: forging reply 1 after " << now - windowAt_ << " ms\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
}

// The forging window's soul infusion: tab 2 from the main screen's button, the sample's soul
// blade (soul 0 of 12) picked from the bag view (the picture), then infused; the step passes on
// reply 4 and the soul amount asked after it.
class SoulStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    // The soul amount before the soul step's infusion.
    int soulBefore_ = 0;
    int64_t windowAt_ = 0;
    MenuTap open_{kForgingBtn, "the forging button"};
};

void SoulStep::poll(Context& ctx) {
    using ui::forging::forgingDialog;
    // The sample world's soul blade (assets/creatures/world.txt, id 92001).
    static constexpr const char* kBlade = "16761_0";
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("soul (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = forgingDialog::instance();
    if (windowPhase_ > 1 && !d) return ctx.fail("soul (the window went)");
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0:
        if (!open_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (!d) {
            if (now - windowAt_ > kAnswerMs) return ctx.fail("soul (the forging button showed no window)");
            return;
        }
        if (!d->nComplete || !d->stage() || !shownToStage(d.get()) || !ui::control::showBGPanel) return;
        if (!tapTab(ctx, d->getTab(forgingDialog::kTab), 2, "the soul infusion's tab")) return;
        windowPhase_ = 11;
        return;
    }
    case 11: {
        const auto bagView = d->getTabButton(forgingDialog::kBagBtn);
        if (d->getTab(forgingDialog::kTab)->selectindex() != 2 || !bagView) return;
        if (!ctx.tapAt(*bagView, "the bag view's tab")) return;
        windowPhase_ = 10;
        return;
    }
    case 10: {
        const auto blade = forgingCell(*d, kBlade);
        if (!blade) return ctx.fail("soul (the blade is not in the bag view)");
        ctx.scrollThenTap(blade, d->getTouchSheet(forgingDialog::kList), "the soul blade");
        windowPhase_ = 2;
        return;
    }
    case 2:
        if (!d->m_czhuLItembox->hasItem() || d->m_czhuLItembox->getStitem()->getItemId2() != kBlade) return;
        // The soul amount the tab asked for.
        if (d->m_nSoleNum == 0) return;
        if (const auto panel = ui::item::itemshowpanel::instance(); panel && panel->visible()) return;
        windowPhase_ = 3;
        return;
    case 3:
    case 4:
        ++windowPhase_;
        return;
    case 5: {
        if (!ctx.windowShot(*d, 12, 700)) return ctx.fail("soul (no picture written)");
        soulBefore_ = d->m_nSoleNum;
        const auto infuse = d->getButton(forgingDialog::kSoulBtn);
        if (!infuse) return ctx.fail("soul (no infusion button)");
        if (!ctx.tapAt(*infuse, "the infusion button")) return;
        windowPhase_ = 12;
        return;
    }
    case 12:
        // The press with the tap's release.
        if (d->m_dwI64ID.empty()) return ctx.fail("soul (the press was refused)");
        windowPhase_ = 6;
        return;

    case 6:
        // Reply 4 plays the infusion's animation; the soul amount follows.
        if (!d->m_cAnimat || !d->m_cAnimat->running()) return;
        windowPhase_ = 7;
        return;
    default:
        if (d->m_nSoleNum == soulBefore_) return;
        std::cout << "check: soul reply 4 then amount " << d->m_nSoleNum << " after " << now - windowAt_ << " ms\n"
                  << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
}

// Experience refining: the daily service's dev call has the server open the window; the
// server's first offer is bought, and the step passes when the next offer has come.
class RefiningStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    std::string refiningGrade_;  // the grade of the refining offer bought
    int64_t windowAt_ = 0;
};

void RefiningStep::poll(Context& ctx) {
    using ui::active::yunexplvlDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("refining (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = yunexplvlDialog::instance();
    const auto grade = [&] {
        const auto l = d && d->nComplete ? d->getLabel(yunexplvlDialog::kGradeLabel) : nullptr;
        return l ? l->text() : std::string();
    };
    if (ctx.releasing()) return;

    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::sendLuaPack("dailyservice_refining");
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (!d || !d->visible() || !d->stage() || grade().empty()) return;
        std::cout << "check: refining offer grade " << grade() << "\n" << std::flush;
        refiningGrade_ = grade();
        if (!ctx.tapAt(*d->getButton(yunexplvlDialog::kRefineBtn), "the refine button")) return;
        windowPhase_ = 2;

        windowAt_ = now;
        return;
    default:
        if (!d) return ctx.fail("refining (the window went)");
        if (grade() == refiningGrade_) return;
        std::cout << "check: refining next grade " << grade() << "\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
}

// The refining window as a player opens it, from the main screen: the bag view, the sample's
// refined ring picked through the item detail path into the refine slot (the picture once the
// server's reply 3 filled the current properties), then re-rolled once; the step passes on the
// server's reply 4 (its animation 1).
class RefineStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    MenuTap open_{kRefineBtn, "the refining button"};
};

void RefineStep::poll(Context& ctx) {
    using ui::XilianDialog;
    // The sample world's refined ring (assets/creatures/world.txt, id 97701).
    static constexpr const char* kRing = "17da5_0";
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("refine (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = XilianDialog::instance();
    if (windowPhase_ > 1 && !d) return ctx.fail("refine (the window went)");
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0:
        if (!open_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (!d) {
            if (now - windowAt_ > kAnswerMs) return ctx.fail("refine (the refining button showed no window)");
            return;
        }
        const auto bagView = d->getTabButton(XilianDialog::kBagBtn);
        if (!d->nComplete || !d->stage() || !shownToStage(d.get()) || !bagView || !ui::control::showBGPanel) return;
        if (!ctx.tapAt(*bagView, "the bag view's tab")) return;
        windowPhase_ = 10;
        return;
    }
    case 10: {
        std::shared_ptr<ui::item::itembox> ring;
        for (int i = 0; i < d->m_cList.count() && !ring; ++i)
            for (const auto& b : d->m_cList.boxes(i))
                if (b->hasItem() && b->getStitem()->getItemId2() == kRing) ring = b;
        if (!ring) return ctx.fail("refine (the ring is not in the bag view)");
        ctx.scrollThenTap(ring, d->getTouchSheet(XilianDialog::kList), "the ring");
        windowPhase_ = 2;
        return;
    }
    case 2:
        if (!d->m_bItemHasOpen || d->propsViewLeft->m_bIsEmptry) return;
        if (const auto panel = ui::item::itemshowpanel::instance(); panel && panel->visible()) return;
        windowPhase_ = 3;
        return;
    case 3:
    case 4:
        ++windowPhase_;
        return;
    case 5: {
        if (!ctx.windowShot(*d, 12, 700)) return ctx.fail("refine (no picture written)");
        if (!ctx.tapAt(*d->getButton(XilianDialog::kRerollBtn), "the re-roll button")) return;
        windowPhase_ = 6;
        return;
    }

    default:
        if (d->m_iCurType != 1) return;
        std::cout << "check: refine reply 4 after " << now - windowAt_ << " ms\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
}

// The refining window's decompose page as a player opens it: the server puts shoes of wear
// level 90 into the bag on the check's cue ("refineservice_give", devserver/RefineService.h;
// the sample bag holds nothing to decompose, so that the other windows' pictures stay), the bag
// view lists them, a tap puts them into the first slot and the decompose button sends them; the
// step passes on the server's reply 2, whose materials show in the result panel (the picture).
class DecomposeStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    MenuTap open_{kRefineBtn, "the refining button"};
};

void DecomposeStep::poll(Context& ctx) {
    using ui::XilianDialog;
    static constexpr int kShoes = 10052;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("decompose (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = XilianDialog::instance();
    if (windowPhase_ > 1 && !d) return ctx.fail("decompose (the window went)");
    const auto given = [] {
        for (const auto& it : ui::bag::m_cAllItemMap->items())
            if (it && it->dwBaseID == kShoes) return true;
        return false;
    };
    if (ctx.releasing()) return;
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::sendLuaPack("refineservice_give", std::to_string(kShoes));
        windowPhase_ = -1;
        windowAt_ = now;
        return;
    case -1:
        if (now - windowAt_ > kWindowMs) return ctx.fail("decompose (no shoes came)");
        if (!given()) return;
        windowPhase_ = -2;
        return;
    case -2:
        if (!open_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1:
        if (!d) {
            if (now - windowAt_ > kAnswerMs) return ctx.fail("decompose (the refining button showed no window)");
            return;
        }
        if (!d->nComplete || !d->stage() || !shownToStage(d.get())) return;
        if (!tapTab(ctx, d->getTab(XilianDialog::kTab), 1, "the decompose page's tab")) return;
        windowPhase_ = 2;
        return;
    case 2: {
        if (d->m_nType != 1 || !d->m_cPan) return;
        std::shared_ptr<ui::item::itembox> shoes;
        for (int i = 0; i < d->m_cList.count() && !shoes; ++i)
            for (const auto& b : d->m_cList.boxes(i))
                if (b->hasItem() && b->getStitem()->dwBaseID == kShoes) shoes = b;
        if (!shoes) return ctx.fail("decompose (the shoes are not listed)");
        ctx.scrollThenTap(shoes, d->getTouchSheet(XilianDialog::kList), "the shoes");
        windowPhase_ = 3;
        return;
    }
    case 3: {
        if (d->FJ_showlst[0].empty()) return;
        const auto btn = d->getButton(XilianDialog::kDecomposeBtn);
        if (!btn) return ctx.fail("decompose (no button)");
        if (!ctx.tapAt(*btn, "the decompose button")) return;
        windowPhase_ = 4;

        return;
    }
    case 4:
        if (!d->m_cPan->visible() || d->m_fjShowitemPos->numChildren() == 0) return;
        if (const auto panel = ui::item::itemshowpanel::instance(); panel && panel->visible()) return;
        std::cout << "check: decompose materials " << d->m_fjShowitemPos->numChildren() << " after " << now - windowAt_
                  << " ms\n"
                  << std::flush;
        windowPhase_ = 5;
        return;
    case 5:
    case 6:
        ++windowPhase_;
        return;
    default:
        if (!ctx.windowShot(*d, 12, 700)) return ctx.fail("decompose (no picture written)");
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    }
}

class FurnacePurchaseStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // When the phase began.
    int64_t phaseAt_ = 0;
    int purchasePhase_ = 0;
    std::string furnaceMoney_;
    MenuTap open_{kFurnaceBtn, "the divine furnace's button"};
};

void FurnacePurchaseStep::poll(Context& ctx) {
    using ui::godfurnace::godfurnaceDialog;
    const auto hud = ui::control::instance();
    if (!hud) return;
    const int64_t now = rt::nowMs64();
    if (ctx.releasing()) return;
    if (purchasePhase_ == 0) {
        if (!open_.poll(ctx)) return;
        purchasePhase_ = 1;
        phaseAt_ = now;
        return;
    }
    const auto d = godfurnaceDialog::instance();
    if (!d) {
        if (purchasePhase_ == 1 && now - phaseAt_ <= kAnswerMs) return;
        return ctx.fail(purchasePhase_ == 1 ? "furnace purchase (the window did not open)"
                                            : "furnace purchase (the window went)");
    }
    const auto money = d->getLabel(godfurnaceDialog::kMoneyLabel);
    if (!money || !d->m_cMoveBtn || !d->m_cBuyPanel) return ctx.fail("furnace purchase (the layout lacks its purchase panel)");
    if (purchasePhase_ == 1) {
        // Tab 2 once the window shows system 1's answer.
        if (!d->parent() || d->_curnty7p != 10) {
            if (now - phaseAt_ > kAnswerMs) ctx.fail("furnace purchase (no answer for system 1)");
            return;
        }
        if (!tapTab(ctx, d->getTab(godfurnaceDialog::kTab), 2, "tab 2")) return;
        purchasePhase_ = 2;
        phaseAt_ = now;
        return;
    }
    if (purchasePhase_ == 2) {
        if (d->_curnty7p != 12) {
            if (now - phaseAt_ > kAnswerMs) ctx.fail("furnace purchase (no answer for system 3)");
            return;
        }
        if (!ctx.tapAt(*d->m_cMoveBtn, "the purchase panel's button")) return;
        purchasePhase_ = 3;
        phaseAt_ = now;
        return;
    }
    if (purchasePhase_ == 3) {
        if (d->m_cBuyPanel->y() != 63) {
            if (now - phaseAt_ > kAnswerMs) ctx.fail("furnace purchase (the purchase panel did not slide in)");
            return;
        }
        // Row 4: item 56, sold for money.
        furnaceMoney_ = money->text();
        const auto buy = d->getButton(64);
        if (!buy) return ctx.fail("furnace purchase (no buy button on row 4)");
        if (!ctx.tapAt(*buy, "row 4's buy button")) return;
        purchasePhase_ = 4;
        phaseAt_ = now;
        return;
    }
    // The server's new amount (the test server's services keep wallets of their own, so it need
    // not be below what the label showed).
    const auto& player = Game::_mainPlayer();
    if (player && money->text() != furnaceMoney_ && money->text() == std::to_string(player->m_dwMoney())) {
        std::cout << "check: divine furnace bought row 4, money " << furnaceMoney_ << " to " << money->text() << "\n"
                  << std::flush;
        purchasePhase_ = 5;
        ctx.closeThenPass(d);
        return;

    }
    if (now - phaseAt_ > kAnswerMs) ctx.fail("furnace purchase (the purchase was not answered: money " + money->text() + ")");
}

// The synthesis window as a player opens it, from the main screen, once the server's dev call gave
// two synthesis stones: on its third tab the advanced blade (10100, from the two stones) opens in
// detail (the picture
// once its need reads 2/2), synthesise is pressed, and the step passes on the server's reply 1,
// which shows the needs of the emptied bag.
class SynthesisStep final : public Step {
public:
    void poll(Context& ctx) override;

private:
    // The phase of the step and when it began.
    int windowPhase_ = 0;
    int64_t windowAt_ = 0;
    MenuTap open_{kSynthesisBtn, "the synthesis button"};
};

void SynthesisStep::poll(Context& ctx) {
    using ui::equipSyn::equipSynDialog;
    const int64_t now = rt::nowMs64();
    if (windowPhase_ > 0 && now - windowAt_ > kWindowMs)
        return ctx.fail("synthesis (phase " + std::to_string(windowPhase_) + " timed out)");
    const auto d = equipSynDialog::instance();
    if (windowPhase_ > 1 && !d) return ctx.fail("synthesis (the window went)");
    if (ctx.releasing()) return;
    const auto needCount = [&]() -> std::string {
        const auto holder = d->getPanel(equipSynDialog::kNeeds);
        const auto first = holder && holder->numChildren()
                               ? std::dynamic_pointer_cast<ui::equipSyn::equipsyn3cell>(holder->getChildAt(0))
                               : nullptr;
        return first && first->ibo ? first->ibo->countText() : std::string();
    };
    switch (windowPhase_) {
    case 0:
        ui::lua::LuaScript::sendLuaPack("synthesisservice_stones");
        windowPhase_ = -1;
        windowAt_ = now;
        return;
    case -1:
        if (now - windowAt_ > kWindowMs) return ctx.fail("synthesis (no stones came)");
        if (ui::bag::getItemCount(10120, false) < 2) return;
        windowPhase_ = -2;
        return;
    case -2:
        if (!open_.poll(ctx)) return;
        windowPhase_ = 1;
        windowAt_ = now;
        return;
    case 1: {
        if (!d || !ui::control::showBGPanel) {

            if (now - windowAt_ > kAnswerMs) return ctx.fail("synthesis (the synthesis button showed no window)");
            return;
        }
        if (!d->nComplete || !d->stage() || !shownToStage(d.get()) || d->s_ftype.value_or("") != "2") return;
        // The group list lays its rows out on a later turn: the picture waits for them.
        const auto list = d->getListBox(equipSynDialog::kGroupList);
        if (!list || list->getAllChild().empty() || !list->getAllChild().front()->stage()) return;
        const auto grid = d->getPanel(equipSynDialog::kGrid);
        std::shared_ptr<ui::equipSyn::equipsyn2cell> blade;
        for (int i = 1; grid && i < grid->numChildren() && !blade; ++i) {
            auto c = std::dynamic_pointer_cast<ui::equipSyn::equipsyn2cell>(grid->getChildAt(i));
            if (c && c->data && c->data->get("sid").toString() == "10100") blade = c;
        }
        if (!blade) return ctx.fail("synthesis (no advanced blade in the grid)");
        if (!ctx.tapAt(*blade, "the advanced blade")) return;
        windowPhase_ = 2;
        return;
    }
    case 2:
        if (needCount() != "2/2") return;
        windowPhase_ = 3;
        return;
    case 3:
    case 4:
        ++windowPhase_;
        return;
    case 5: {
        if (!ctx.windowShot(*d, 4)) return ctx.fail("synthesis (no picture written)");
        if (!ctx.tapAt(*d->getButton(equipSynDialog::kSynBtn), "the synthesise button")) return;
        windowPhase_ = 6;

        return;
    }
    case 6:
        if (needCount() != "0/2") return;
        std::cout << "check: synthesis reply 1 after " << now - windowAt_ << " ms\n" << std::flush;
        windowPhase_ = 0;
        ctx.closeThenPass(d);
        return;
    default:
        return;
    }
}

}  // namespace

namespace steps {

std::unique_ptr<Step> wings() { return std::make_unique<WingsStep>(); }
std::unique_ptr<Step> furnace() { return std::make_unique<FurnaceStep>(); }
std::unique_ptr<Step> heroSummon() { return std::make_unique<HeroSummonStep>(); }
std::unique_ptr<Step> demonOrnaments() { return std::make_unique<DemonOrnamentsStep>(); }
std::unique_ptr<Step> bodyTraining() { return std::make_unique<BodyTrainingStep>(); }
std::unique_ptr<Step> ornamentIdentify() { return std::make_unique<OrnamentIdentifyStep>(); }
std::unique_ptr<Step> forging() { return std::make_unique<ForgingStep>(); }
std::unique_ptr<Step> soul() { return std::make_unique<SoulStep>(); }
std::unique_ptr<Step> refining() { return std::make_unique<RefiningStep>(); }
std::unique_ptr<Step> refine() { return std::make_unique<RefineStep>(); }
std::unique_ptr<Step> decompose() { return std::make_unique<DecomposeStep>(); }
std::unique_ptr<Step> furnacePurchase() { return std::make_unique<FurnacePurchaseStep>(); }
std::unique_ptr<Step> synthesis() { return std::make_unique<SynthesisStep>(); }

}  // namespace steps
