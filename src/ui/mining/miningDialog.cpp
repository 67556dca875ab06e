/*
 * Shows a mining quest in one of three states taken from the HUD, with one matching button for
 * each. LoadokInit binds the layout's controls and ends in showState, which picks the button and
 * the description; setquest runs showState again later. OnScriptMsg takes a reply apart, puts one
 * field in the line label and hands the reward text to setQuestjiangli, which builds the item
 * cells. Accept and finish go out through send, while go runs a script command.
 */
#include "ui/mining/miningDialog.h"

#include "Game.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "creatures/MainPlayer.h"
#include "mydb_gamecfg.h"
#include "questMsg/QuestRewards.h"
#include "questMsg/npcdialog.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"

namespace ui::mining {

namespace {

void send(const char* function) { lua::LuaScript::sendLuaPack(function, "", 1, false, false); }

// Equipment only for the main player's job and sex (0: any); other items for everyone.
bool usable(const StructDefines::stItemBase& base) {
    if (base.type != item::itemboxContainerPanel::ITEMTYPE_EQUIP) return true;
    const auto& mp = Game::mainPlayer();
    // Without a main player both values are 0, so only equipment open to every job and sex passes.
    const int job = mp ? mp->nJob() : 0;
    const int sex = mp ? mp->m_nSex : 0;
    return (base.job == 0 || base.job == job) && (base.sex == 0 || base.sex == sex);
}

}  // namespace

miningDialog::miningDialog() : NpcBoundDialog("mining", kFromLayout, Slide::FromLeft) {}

void miningDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    m_btnClose = requireControl<component::K3Button>(5, "button");
    m_btnGo = requireControl<component::K3Button>(6, "button");
    m_btnFinish = requireControl<component::K3Button>(7, "button");
    m_btnAccept = requireControl<component::K3Button>(13, "button");
    m_btnClose->addActionListener(rt::fn(this, &miningDialog::onClose), 0);
    m_btnGo->addActionListener(rt::fn(this, &miningDialog::onEnter), 0);
    m_btnFinish->addActionListener(rt::fn(this, &miningDialog::onComplete), 0);
    m_btnAccept->addActionListener(rt::fn(this, &miningDialog::onget), 0);
    m_doneMc = requireControl<component::K3Animation>(18, "animation");
    // Untouchable, so the animation takes no taps from controls beneath it.
    m_doneMc->setTouchable(false);
    m_labLine = requireControl<component::K3Label>(9, "label");
    m_labLine->setHVAlign("topleft");
    m_labLine->setAutoSize("horizontal");
    m_labDes = requireControl<component::K3Label>(11, "label");
    m_labDes->setHVAlign("topleft");
    m_labDes->setWordWrap(true);
    m_labDes->setAutoSize("vertical");
    (void)requireControl<component::K3Panel>(12, "panel");
    // Has to come after the bindings above, since showState uses the buttons, the animation and
    // the description label unchecked.
    showState();
}

void miningDialog::showState() {
    const auto hud = ui::control::instance();
    // The state is read from the HUD, so the HUD's value must be current before this runs; without
    // a HUD it counts as 0.
    const int state = hud ? hud->cur_wakuangTaskStatus : 0;
    const bool completed = state == questMsg::npcdialog::_QUESTCOMPLETED_;
    const bool doing = state == questMsg::npcdialog::_QUESTDOING_;
    // Any state other than completed or doing offers the quest, with text 1; doing shows text 2
    // and completed text 3.
    m_btnAccept->setVisible(!completed && !doing);
    m_btnGo->setVisible(doing);
    m_btnFinish->setVisible(completed);
    m_doneMc->setVisible(m_btnFinish->visible());
    m_labDes->setHtmlText(starling::utils::BdfManager::globalText(kTextSection, completed ? 3 : doing ? 2 : 1));
}

// The quest passed in is not read; the call only serves as a signal to show the HUD's state again.
void miningDialog::setquest(const std::shared_ptr<questMsg::StructDef::stQuestInfo>&) {
    if (!m_labDes) return;  // the built layout shows the state of its moment
    m_labDes->setHtmlText("");
    showState();
}

void miningDialog::OnScriptMsg(const std::vector<std::string>& arr) {
    if (arr.empty()) return;
    // The fields are captured by value, so the callback does not depend on arr still existing when
    // it runs.
    whenLaidOut([this, f = rt::split(arr[0], "+")] {
        // For "1+Line+rewards", field 0 must read as 1, field 1 becomes the line text and field 2
        // the reward text. Any other leading number changes nothing.
        if (starling::utils::ReplyFields::read(starling::utils::ReplyFields::at(f, 0), starling::utils::ReplyFields::Rule::Leading) != 1) return;
        m_labLine->setText(starling::utils::ReplyFields::at(f, 1));
        setQuestjiangli(starling::utils::ReplyFields::at(f, 2));
    });
}

void miningDialog::setQuestjiangli(const std::string& xmlstr) {
    const auto holder = getPanel(12);
    if (!holder) return;
    // Emptied before parsing, so a reward text that fails to parse leaves no cells of an earlier
    // reply behind.
    holder->removeChildren(0, -1, true);
    const auto rewards = questMsg::questRewards(xmlstr);
    if (!rewards) {
        rt::trace("item reword xmlstring error,questid is:" + xmlstr);
        return;
    }
    int x = 0, y = 0, shown = 0;
    for (const auto& r : *rewards) {
        const auto base = mydb_gamecfg::mydb_item_base_map_get(r.id);
        // Unknown or unusable items are skipped before x and shown move on, so they leave no gap
        // in the row.
        if (!base || !usable(*base)) continue;
        auto frame = std::make_shared<component::K3Panel>();
        frame->setSize(item::itembox::ITEM_WIDTH - 1, item::itembox::ITEM_HEIGHT);
        frame->setX(x);
        frame->setY(y);
        auto cell = std::make_shared<item::itembox>(item::itembox::kOwnTapType);
        cell->setItemIdandCount(base->id, r.count, 0, 0, 0);
        frame->addChild(cell);
        holder->addChild(frame);
        x += kRewardStep;
        // Equality makes the wrap happen once: the cells after the first row all continue along
        // the second.
        if (++shown == kRewardsInFirstRow) {
            x = 0;
            y = kRewardStep;
        }
    }
}

void miningDialog::onClose(rt::Event&) {
    if (const auto hud = ui::control::instance())
        hud->ClosethisDialog(sharedAs<K3Dialog>());
    else
        Close();
}

void miningDialog::onEnter(rt::Event&) { lua::LuaScript::excuteScript(kGoCommand, false); }

void miningDialog::onComplete(rt::Event&) {
    // Only hides the window, where onClose closes it through the HUD or, without one, by itself.
    setVisible(false);
    send(kFinish);
}

void miningDialog::onget(rt::Event&) { send(kAccept); }

}  // namespace ui::mining
