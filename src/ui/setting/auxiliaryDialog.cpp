/*
 * Ties the options window's controls to the settings store. LoadokInit finds and wires the
 * controls, then LoadSettings and showStore copy the store into the check boxes, sliders, item
 * cells and quality label. SaveSettings goes the other way, applies options such as music and
 * frame rate at once, and sends the store. Edits made by hand live only in the controls and
 * m_iCurQuality until then, so an option must use the same box id in both directions. A slot click
 * fills the potion list with Drugspanel rows, and a touched row hands its item id back to the
 * dialog.
 */
#include "ui/setting/auxiliaryDialog.h"

#include <algorithm>

#include "CreatureManager.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/LabelFit.h"
#include "creatures/BaseCreature.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "sdk/ljSdk.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/SystemUtil.h"
#include "ui/KnobDrag.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/team/TeammDialog.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::setting {

using component::K3Button;
using component::K3Label;
using component::K3Panel;
using MsgDef::stUserSettingsEndecoder;
using starling::events::Event;
using starling::events::TouchEvent;
using starling::events::TouchPhase;
using starling::utils::BdfManager;

namespace {

constexpr int kItemType = -99;
constexpr int kDrugsPanel = 201;
constexpr int kDrugsList = 56;
constexpr int kRowTemplate = 77;
constexpr int kQualityPanel = 164;
constexpr int kQualityArrow = 183;
constexpr int kQualityName = 182;
constexpr int kQualityDrop = 206;
constexpr int kBackBtn = 74;
constexpr int kExitBtn = 76;
constexpr int kSaveBtn = 250;
constexpr int kDefaultBtn = 251;

// The control ids that make up one slider, so that the slider code can serve all three. value is
// the label with the percentage, sentence the label with the full text, text1 and text2 the
// "system" texts before and after the number, slot the item panel and type the key a Drugspanel
// row carries.
struct Slider {
    int bar, knob, value, sentence, text1, text2, slot;
    const char* type;
};
// The first entry reads: bar 13, knob 15, percentage label 12, sentence label 151, texts 185 and
// 186, item slot 16, key "hp". Some of these ids are also written out in LoadokInit, setHpItem and
// its siblings, onPanelClick and SaveSettings, and must change together.
constexpr Slider kSliders[] = {{13, 15, 12, 151, 185, 186, 16, "hp"},
                               {23, 25, 22, 144, 187, 188, 19, "mp"},
                               {31, 33, 30, 145, 189, 190, 27, "hc"}};

// The three lookups answer null for an id or type outside the table, and their callers check for
// it.
const Slider* sliderOfKnob(int id) {
    for (const Slider& s : kSliders)
        if (s.knob == id) return &s;
    return nullptr;
}
const Slider* sliderOfBar(int id) {
    for (const Slider& s : kSliders)
        if (s.bar == id) return &s;
    return nullptr;
}
const Slider* sliderOfType(const std::string& type) {
    for (const Slider& s : kSliders)
        if (type == s.type) return &s;
    return nullptr;
}

// Labels that LoadokInit aligns left and sizes to their text.
const int kLeftLabels[] = {149, 148, 150, 175, 129, 130, 83,  85,  131, 132, 91,
                           95,  99,  103, 107, 178, 115, 111, 119, 123, 172, 181};
// Labels that get the name filter. The list overlaps kLeftLabels but is not the same, so a new
// label may have to go into both.
const int kGlowLabels[] = {151, 144, 145, 83,  85,  129, 130, 131, 132, 91,  95,  99,  103, 107, 115, 111,
                           119, 123, 172, 182, 178, 181, 12,  22,  30,  196, 149, 148, 150, 175, 204};

std::string text(std::string_view section, int id) { return BdfManager::globalText(section, id); }

const starling::utils::K3Filter::FilterList& glow() { return starling::utils::K3Filter::nameNativeFilterArr(); }

// The parts of the quality table: level and name pairs "level=name" joined by "-".
std::vector<std::pair<int, std::string>> qualityTable() {
    std::vector<std::pair<int, std::string>> out;
    const std::string table = text("setting", 0);
    if (table.empty()) return out;
    for (const std::string& part : rt::split(table, "-")) {
        const auto pair = rt::split(part, "=");
        if (pair.size() < 2) continue;
        out.emplace_back(rt::parseIntLenient(pair[0], 10), pair[1]);
    }
    return out;
}

}  // namespace

// ---- a potion row ----

void Drugspanel::clone(const std::shared_ptr<component::K3Component>& tpl) {
    // The children are looked up only after the base class has copied the template, since they
    // come from that copy.
    K3Panel::clone(tpl);
    m_cItempanel = getPanel(78);
    m_cNameLabel = std::dynamic_pointer_cast<K3Label>(getComponent(79));
    m_cDisLabel = std::dynamic_pointer_cast<K3Label>(getComponent(80));
    // A template without one of the three children is refused here, so the other methods use them
    // unchecked.
    if (!m_cItempanel || !m_cNameLabel || !m_cDisLabel) rt::throwNullReference();
    m_cItem = std::make_shared<ui::item::itembox>(kItemType);
    m_cItempanel->addChild(m_cItem);
    m_cItempanel->setBgImage("aux_itemnull", "1");
    for (const auto& l : {m_cNameLabel, m_cDisLabel}) {
        l->setHAlign("left");
        l->setAutoSize("horizontal");
        l->setNativeFilter(glow());
    }
    addEventListener(Event::TRIGGERED, rt::fn(this, &Drugspanel::onTouch));
}

// The type is the slider key under which onTouch later hands the item back. An id without item
// data leaves both labels as they were, but the row is still shown.
void Drugspanel::setItemID(int id, const std::string& type) {
    m_nItemID = id;
    m_cItem->setBaseItiemMsg(id);
    const auto& item = m_cItem->m_cItem();
    if (item && item->ItemBase) {
        m_cNameLabel->setText(item->showname());
        m_cNameLabel->setTextColor(item->ItemBase->namecolor);
        m_cDisLabel->setHtmlText(item->ItemBase->dis);
        // The fitting works on the text just set, so it has to come after it.
        component::fitToText(*m_cDisLabel);
    }
    setVisible(true);
    m_strType = type;
}

// An item whose wearlvl is above the player's level is refused with a notice and the list stays
// open: level 30 is too low for 31 but enough for 30. Without a main player, or without item data,
// there is no level check.
void Drugspanel::onTouch(rt::Event*) {
    const auto& item = m_cItem->m_cItem();
    const int wear = item && item->ItemBase ? item->ItemBase->wearlvl : 0;
    const auto& player = Game::_mainPlayer();
    if (player && player->m_nLevel() < wear) {
        tipmsg::setServerGlobalStringMsg(text("system", 192), 6);
        return;
    }
    // The row keeps no pointer to the dialog, so it asks for the current one and does nothing if
    // there is none.
    auto dialog = auxiliaryDialog::instance();
    if (!dialog) return;
    if (m_strType == "hp") dialog->setHpItem(m_nItemID);
    else if (m_strType == "mp") dialog->setMpItem(m_nItemID);
    else if (m_strType == "hc") dialog->setHcItem(m_nItemID);
    // This has to be the last step, because hiding the panel also clears the list that this row
    // belongs to.
    dialog->showDrugsPanel(false, m_strType);
}

void Drugspanel::dispose() {
    if (isDisposed()) return;
    removeEventListener(Event::TRIGGERED, rt::fn(this, &Drugspanel::onTouch));
    if (m_cItem) m_cItem->dispose();
    K3Panel::dispose();
}

// ---- the dialog ----

auxiliaryDialog::auxiliaryDialog() : SingletonDialog("auxiliary", kFromLayout) {}

void auxiliaryDialog::LoadokInit() {
    SingletonDialog::LoadokInit();
    needSpaceClose = true;
    // Comes before LoadSettings, whose setQuality needs the map for the name and the highest level
    // for its check.
    initQualityMap();
    for (const Slider& s : kSliders) {
        auto knob = getButton(s.knob);
        auto bar = getPanel(s.bar);
        auto slot = getPanel(s.slot);
        // The slider parts are required, while many of the other controls below are wired only if
        // the layout has them.
        if (!knob || !bar || !slot) rt::throwNullReference();
        knob->addEventListener(Event::TOUCH, rt::fn(this, &auxiliaryDialog::onBtnTouch));
        bar->addEventListener(Event::TOUCH, rt::fn(this, &auxiliaryDialog::onBarTouch));
        slot->addEventListener(Event::TRIGGERED, rt::fn(this, &auxiliaryDialog::onPanelClick));
    }
    if (auto q = getPanel(kQualityPanel)) q->addEventListener(Event::TRIGGERED, rt::fn(this, &auxiliaryDialog::onQuality));
    if (auto b = getButton(kBackBtn)) b->addActionListener(rt::fn(this, &auxiliaryDialog::onBackToLogin));
    if (auto b = getButton(kSaveBtn)) b->addActionListener(rt::fn(this, [this](rt::Event&) { __onSaveClick(); }));
    if (auto b = getButton(kDefaultBtn)) b->addActionListener(rt::fn(this, [this](rt::Event&) { __onDEFClick(); }));
    // The knobs are kept in members for showStore, which passes them to changeBloodBtn; that
    // method skips a null knob, so they must be set before LoadSettings.
    m_cHpBtn = getButton(15);
    m_cMpBtn = getButton(25);
    m_cHchpBtn = getButton(33);
    // A dialog built before the main player exists shows its job's skills with the first
    // settings that come with one.
    if (const auto& player = Game::_mainPlayer()) {
        setJobskillpanel(player->m_nJob);
        m_jobPanelSet = true;
    }
    // The cells must exist before LoadSettings: setItem passes over a null cell, and SaveSettings
    // uses all three without a check.
    m_cHPItembox = std::make_shared<ui::item::itembox>(kItemType);
    m_cMPItembox = std::make_shared<ui::item::itembox>(kItemType);
    m_cHCItembox = std::make_shared<ui::item::itembox>(kItemType);
    getPanel(16)->addChild(m_cHPItembox);
    getPanel(19)->addChild(m_cMPItembox);
    getPanel(27)->addChild(m_cHCItembox);
    m_cDrugsPanel = getPanel(kDrugsPanel);
    m_clistbox = getListBox(kDrugsList);
    if (!m_cDrugsPanel || !m_clistbox) rt::throwNullReference();
    if (m_cDrugsPanel->visible()) m_cDrugsPanel->setVisible(false);
    m_clistbox->setRowHeight(112);
    // Sets the class of the rows that onPanelClick later takes from Addcom and casts to
    // Drugspanel.
    m_clistbox->setTemplateClass<Drugspanel>(getComponent(kRowTemplate));
    for (const Slider& s : kSliders) {
        if (auto l = getLabel(s.sentence)) {
            l->setHAlign("left");
            l->setAutoSize("horizontal");
        }
    }
    // The first fill from the store, placed after the knobs, cells and quality table it works on
    // are ready.
    LoadSettings(stUserSettingsEndecoder::settinginfo());
    if (auto exit = getButton(kExitBtn)) {
        // On iOS there is no exit button, and the back button moves to the middle of its parent.
        // Elsewhere the exit button ends the game through the SDK.
        if (starling::utils::SystemUtil::isIOS()) {
            exit->setVisible(false);
            if (auto back = getButton(kBackBtn); back && back->parent())
                component::centreIn(*back, back->parent()->width());
        } else {
            exit->addActionListener(rt::fn(this, [](rt::Event&) { sdk::ljSdk::exit(); }));
        }
    }
    for (int id : {2, 3, 58}) {
        if (auto b = getButton(id)) {
            b->setTextFieldXY(6, 0);
            b->readjustSize(true);
        }
    }
    for (int id : kLeftLabels) {
        if (auto l = getLabel(id)) {
            l->setHAlign("left");
            l->setAutoSize("horizontal");
        }
    }
    for (int id : kGlowLabels)
        if (auto l = getLabel(id)) l->setNativeFilter(glow());
}

// ---- the store ----

void auxiliaryDialog::DefaultSettings() {
    // Writes straight into the shared store, so the defaults hold at once for whoever reads it,
    // without a press on save. Options not named here, such as boNoTrade and boAttID3005, keep
    // their values.
    const auto& s = stUserSettingsEndecoder::settinginfo();
    s->setBoKeepHp(true);
    s->setNHpValue(50);
    s->setHPDrugid(3);
    s->setBoKeepMp(true);
    s->setNMpValue(50);
    s->setMPDrugid(3);
    s->setBoKeepReturnHp(true);
    s->setHpReturnValue(5);
    s->setNHpReturnID(41);
    s->setBoBGMusic(true);
    s->setBoEfMusic(true);
    s->setBoPickItemDrug(true);
    s->setBoPickItemOther(true);
    s->setBoPickItemLv(true);
    s->setBoPickItemRed(true);
    s->setBoPickItemGold(true);
    s->setBoAutoPosion(true);
    s->setBoAutohellThunder(true);
    s->setBoAutoHalfmoon(true);
    s->setBoBlockOtherplayer(false);
    s->setBoBlockguildplayer(false);
    s->setBoBlockplayerTitle(false);
    s->setBoBlockSummon(false);
    s->setBoBlockMonster(false);
    s->setBoBlockTeaminvited(false);
    s->setBoBlockFriendinvitation(false);
    s->setBoFps(false);
    s->setBoCloseWing(false);
    s->setBoCloseDress(false);
    s->setBoAutoWroldspeak(false);
    s->setBoAutoTeamspeak(false);
    s->setBoAutoGuildspeak(false);
    s->setBoAutoNearspeak(false);
    // Once initQualityMap has run, level 1 is never above m_maxQuality, which starts at 1, so
    // setQuality takes it as it is.
    s->setNPickItemLvl(1);
    showStore(*s);
    // Before the server's options have arrived, send() only writes a trace line; the store and the
    // window have still changed.
    s->send();
    setMainPlayerTeamType();
}

void auxiliaryDialog::LoadSettings(const std::shared_ptr<stUserSettingsEndecoder>& setting) {
    if (!setting) return;
    // Makes up for a dialog built without a main player. The flag lets the skill panels be set up
    // once only.
    if (!m_jobPanelSet) {
        if (const auto& player = Game::_mainPlayer()) {
            setJobskillpanel(player->m_nJob);
            m_jobPanelSet = true;
        }
    }
    showStore(*setting);
    // A ticked boFps selects FRAMERATEMIN, an unticked one FRAMERATEMAX; SaveSettings uses the
    // same rule.
    if (auto main = Kelb_Main::getme())
        main->setFps(setting->boFps() ? Kelb_Main::FRAMERATEMIN : Kelb_Main::FRAMERATEMAX);
    tick(222, setting->boNoTrade());
    tick(177, setting->boCloseWing());
    tick(180, setting->boCloseDress());
}

// Each box id here has its counterpart in SaveSettings. A pair that does not match would load one
// option and save its box as another.
void auxiliaryDialog::showStore(stUserSettingsEndecoder& s) {
    setHpItem(s.HPDrugid());
    changeBloodBtn(m_cHpBtn, s.nHpValue());
    setMpItem(s.MPDrugid());
    changeBloodBtn(m_cMpBtn, s.nMpValue());
    setHcItem(s.nHpReturnID());
    changeBloodBtn(m_cHchpBtn, s.HpReturnValue());
    tick(70, s.boBGMusic());
    tick(73, s.boEfMusic());
    tick(48, s.boPickItemDrug());
    tick(51, s.boPickItemOther());
    tick(82, s.boPickItemLv());
    tick(86, s.boPickItemRed());
    tick(87, s.boPickItemGold());
    setQuality(s.nPickItemLvl());
    tick(43, s.boAutoPosion());
    tick(174, s.boAttID3005());
    tick(39, s.boAutohellThunder());
    tick(35, s.boAutoHalfmoon());
    tick(64, s.boBlockOtherplayer());
    tick(68, s.boBlockguildplayer());
    tick(71, s.boBlockplayerTitle());
    tick(66, s.boBlockSummon());
    tick(69, s.boBlockMonster());
    tick(72, s.boBlockTeaminvited());
    tick(67, s.boBlockFriendinvitation());
    tick(171, s.boFps());
}

// Copies the controls into the store, with side effects on the way, and sends once at the end. The
// bool argument is not used.
void auxiliaryDialog::SaveSettings(bool) {
    const auto& s = stUserSettingsEndecoder::settinginfo();
    s->setBoKeepHp(true);
    s->setNHpValue(sliderValue(15));
    // An empty cell is given a fallback item first, because the next line reads the id through the
    // cell's item. The magic and return slots below do the same with items 5 and 41.
    if (!m_cHPItembox->hasItem()) setHpItem(1);
    s->setHPDrugid(m_cHPItembox->m_cItem()->dwBaseID);
    s->setBoKeepMp(true);
    s->setNMpValue(sliderValue(25));
    if (!m_cMPItembox->hasItem()) setMpItem(5);
    s->setMPDrugid(m_cMPItembox->m_cItem()->dwBaseID);
    // Runs after both thresholds and both potion ids are in the store, so a refresh that reads
    // them finds the new ones.
    if (const auto& player = Game::_mainPlayer()) player->RefreshDrug();
    s->setBoKeepReturnHp(true);
    s->setHpReturnValue(sliderValue(33));
    if (!m_cHCItembox->hasItem()) setHcItem(41);
    s->setNHpReturnID(m_cHCItembox->m_cItem()->dwBaseID);
    // Compared with the store before it is overwritten, so that a save which leaves the music
    // option alone does not restart the music.
    if (ticked(70) != s->boBGMusic()) {
        const bool on = ticked(70);
        s->setBoBGMusic(on);
        // This call takes the opposite sense of the option, while the map's call below takes it
        // directly: switching on passes false here, then true with volume 0.5 to the map, and
        // starts playing.
        starling::utils::AssetManager::getme()->setBgSound(!on, 0.5);
        auto map = gamemap::getme();
        map->setBgSound(on, on ? 0.5 : 0);
        if (on) map->playBgSound();
    }
    s->setBoEfMusic(ticked(73));
    s->setBoPickItemDrug(ticked(48));
    s->setBoPickItemOther(ticked(51));
    s->setBoPickItemLv(ticked(82));
    s->setNPickItemLvl(m_iCurQuality);
    s->setBoPickItemRed(ticked(86));
    s->setBoPickItemGold(ticked(87));
    s->setBoAutoPosion(ticked(43));
    s->setBoAttID3005(ticked(174));
    s->setBoAutohellThunder(ticked(39));
    s->setBoAutoHalfmoon(ticked(35));
    s->setBoBlockOtherplayer(ticked(64));
    s->setBoBlockguildplayer(ticked(68));
    s->setBoBlockplayerTitle(ticked(71));
    s->setBoBlockSummon(ticked(66));
    if (ticked(69) != s->boBlockMonster()) s->setBoBlockMonster(ticked(69));
    s->setBoBlockTeaminvited(ticked(72));
    s->setBoBlockFriendinvitation(ticked(67));
    s->setBoFps(ticked(171));
    // Has the players and creatures now on the map redo their image layer, after the block options
    // above were stored. A missing table and entries that are not a BaseCreature are passed over.
    for (const auto& table : {CreatureManager::NowProcessPlayer(), CreatureManager::NowProcessCreature()}) {
        if (!table) continue;
        for (const rt::Value& v : table->values())
            if (auto c = v.instanceAs<creatures::BaseCreature>()) c->setImageLayer();
    }
    if (auto main = Kelb_Main::getme()) main->setFps(s->boFps() ? Kelb_Main::FRAMERATEMIN : Kelb_Main::FRAMERATEMAX);
    s->setBoNoTrade(ticked(222));
    s->setBoCloseWing(ticked(177));
    s->setBoCloseDress(ticked(180));
    s->send();
    // Follows the storing of the pick-up filters, so the refresh of the items on the map comes
    // after the new choice.
    if (const auto& player = Game::_mainPlayer()) player->RefreshMapItem();
    setMainPlayerTeamType();
}

void auxiliaryDialog::setMainPlayerTeamType() {
    // Refusing team invitations gives type 1, accepting them type 2. The type is set on the main
    // player and also sent to the server, so both have the same one.
    const int type = stUserSettingsEndecoder::settinginfo()->boBlockTeaminvited() ? 1 : 2;
    Game::mainPlayer()->m_nGroupType = type;
    team::TeammDialog::sendGroupTypeset(type);
}

void auxiliaryDialog::tick(int id, bool on) {
    if (auto box = getCheckbox(id)) box->setSelected(on);
}

bool auxiliaryDialog::ticked(int id) const {
    auto box = getCheckbox(id);
    // A box the layout does not have counts as unticked, so a save stores false for its option.
    return box && box->selected();
}

// ---- items ----

void auxiliaryDialog::setItem(const std::shared_ptr<ui::item::itembox>& cell, int slotPanel, int id) {
    if (cell) cell->setBaseItiemMsg(id);
    if (auto p = getPanel(slotPanel)) p->setBgImage("aux_itemnull", "1");
}

void auxiliaryDialog::setHpItem(int id) { setItem(m_cHPItembox, 16, id); }
void auxiliaryDialog::setMpItem(int id) { setItem(m_cMPItembox, 19, id); }
void auxiliaryDialog::setHcItem(int id) { setItem(m_cHCItembox, 27, id); }

void auxiliaryDialog::onPanelClick(rt::Event& e) {
    auto panel = e.currentTargetAs<component::K3Component>();
    if (!panel) return;
    // Finds the slider by its slot panel; a click on another panel opens nothing.
    const Slider* slider = nullptr;
    for (const Slider& s : kSliders)
        if (s.slot == panel->ID()) slider = &s;
    if (!slider) return;
    // Slot 16 lists m_hparr, slot 19 m_mparr and the remaining slot, 27, m_hcarr.
    const std::vector<int>& list = slider->slot == 16 ? m_hparr : slider->slot == 19 ? m_mparr : m_hcarr;
    for (int id : list) {
        // A 0 in the list stands for no item and gets no row.
        if (id == 0) continue;
        auto row = std::dynamic_pointer_cast<Drugspanel>(m_clistbox->Addcom());
        if (!row) continue;
        row->setX(0);
        // The slider's key goes into the row, which is how a touch on it later reaches the right
        // slot.
        row->setItemID(id, slider->type);
    }
    showDrugsPanel(true);
}

// Showing ignores the type and leaves a panel that is already open where it is. Hiding also
// empties the list, so the rows of one opening do not turn up in the next, and renews the
// background of the slot the type names.
void auxiliaryDialog::showDrugsPanel(bool show, const std::string& type) {
    if (show) {
        if (!m_cDrugsPanel->visible()) {
            m_cDrugsPanel->setVisible(true);
            m_cDrugsPanel->setPosition(294, 73);
        }
        return;
    }
    m_cDrugsPanel->setVisible(false);
    m_clistbox->Clear(true);
    if (const Slider* s = sliderOfType(type))
        if (auto p = getPanel(s->slot)) p->setBgImage("aux_itemnull", "1");
}

// ---- sliders ----

std::shared_ptr<K3Panel> auxiliaryDialog::getBtnBar(int knobId) const {
    const Slider* s = sliderOfKnob(knobId);
    return s ? getPanel(s->bar) : nullptr;
}

std::shared_ptr<K3Button> auxiliaryDialog::getBarBtn(int barId) const {
    const Slider* s = sliderOfBar(barId);
    return s ? getButton(s->knob) : nullptr;
}

int auxiliaryDialog::getBtnBlood(const std::string& t) {
    // "50%" has its sign at index 2, so "50" is read and the result is 50. Text without a sign,
    // the empty text included, gives 1.
    const int at = rt::indexOf(t, "%");
    if (at < 0) return 1;
    return rt::parseIntLenient(rt::substr(t, 0, at), 10);
}

// The value is read back from the label's text, not from the knob's position. The label therefore
// holds the slider's state, and a change to the format written by changeBlood would break saving.
int auxiliaryDialog::sliderValue(int knobId) const {
    const Slider* s = sliderOfKnob(knobId);
    auto label = s ? getLabel(s->value) : nullptr;
    return getBtnBlood(label ? label->text() : "");
}

void auxiliaryDialog::changeBlood(int knobId, int v) {
    // Clamped before it is written, so the labels, and with them the saved value, stay between
    // MIN_VALUE and MAX_VALUE.
    v = std::clamp(v, MIN_VALUE, MAX_VALUE);
    const Slider* s = sliderOfKnob(knobId);
    if (!s) return;
    if (auto l = getLabel(s->value)) l->setText(std::to_string(v) + "%");
    // For knob 15 and a value of 50 that is within the limits, label 12 shows "50%" and label 151
    // shows text 185, "50%" and text 186 in a row.
    if (auto l = getLabel(s->sentence)) l->setText(text("system", s->text1) + std::to_string(v) + "%" + text("system", s->text2));
}

// Sets a slider from a number, where the touch handlers work out the number from a position. A
// stored value of 0 is raised to MIN_VALUE.
void auxiliaryDialog::changeBloodBtn(const std::shared_ptr<K3Button>& knob, int v) {
    if (!knob) return;
    if (v < MIN_VALUE) v = MIN_VALUE;
    changeBlood(knob->ID(), v);
    auto bar = getBtnBar(knob->ID());
    if (!bar) return;
    const double inner = bar->width() - 2 * BAR_MARGIN;
    // Puts the middle of the knob at v percent of the inner width: with 200 inside the margins and
    // v = 50, it stands 100 to the right of the left margin. Half the knob's width is taken off
    // because x is its left edge.
    knob->setX(static_cast<int>(inner * v / 100 + bar->x() + BAR_MARGIN - knob->width() * 0.5));
    updateLabelPos(knob);
}

void auxiliaryDialog::updateLabelPos(const std::shared_ptr<K3Button>& knob) {
    const Slider* s = knob ? sliderOfKnob(knob->ID()) : nullptr;
    auto label = s ? getLabel(s->value) : nullptr;
    // Centres the label on the knob: a knob at x 100 and 60 wide with a label 40 wide puts the
    // label at 110, and both have their middle at 130.
    if (label) label->setX(knob->x() - (label->width() - knob->width()) / 2);
}

// The label is moved last, because a new text such as "100%" after "99%" can change its width.
void auxiliaryDialog::placeKnob(const std::shared_ptr<K3Button>& knob, double x, int value) {
    knob->setX(x);
    changeBlood(knob->ID(), value);
    updateLabelPos(knob);
}

void auxiliaryDialog::onBarTouch(rt::Event& e) {
    auto* te = dynamic_cast<TouchEvent*>(&e);
    auto bar = e.currentTargetAs<K3Panel>();
    if (!te || !bar || !bar->parent()) return;
    // Only the end of a touch counts, so the knob jumps when the finger is lifted.
    auto touch = te->getTouch(bar.get(), TouchPhase::ENDED);
    auto knob = getBarBtn(bar->ID());
    if (!touch || !knob) return;
    // Taken in the space of the bar's parent, where bar->x() is measured. The knob is set with the
    // same numbers, so it has to share that parent.
    const double x = touch->getLocation(bar->parent()).x;
    const double inner = bar->width() - 2 * BAR_MARGIN;
    const double half = knob->width() * 0.5;
    // The knob's left edge when its middle stands at 1 percent of the inner width; highest is the
    // same for 100 percent.
    const double lowest = bar->x() + BAR_MARGIN + inner / 100 - half;
    const double highest = bar->x() + BAR_MARGIN + inner - half;
    if (x < lowest) {
        placeKnob(knob, lowest, MIN_VALUE);
    } else if (x > highest) {
        placeKnob(knob, highest, MAX_VALUE);
    } else {
        const double kx = x - half;
        // Adding half goes back from the left edge to the middle. The result is cut, not rounded:
        // 101 into an inner width of 200 is 50.5 and gives 50.
        placeKnob(knob, kx, static_cast<int>((kx + half - BAR_MARGIN - bar->x()) / inner * 100));
    }
}

void auxiliaryDialog::onBtnTouch(rt::Event& e) {
    auto knob = e.currentTargetAs<K3Button>();
    if (!knob || !knob->parent()) return;
    auto bar = getBtnBar(knob->ID());
    if (!bar) return;
    const double inner = bar->width() - 2 * BAR_MARGIN;
    const double half = knob->width() * 0.5;
    const double lowest = bar->x() + BAR_MARGIN + inner / 100 - half;
    const double highest = bar->x() + BAR_MARGIN + inner - half;
    // The limits are those of onBarTouch, so dragging and tapping cover the same range. state is a
    // member because a drag runs over several touch events.
    const KnobStep step = dragKnob(e, *knob, lowest, highest, state);
    if (!step.moved) return;
    const double kx = knob->x();
    // At a stop the limit itself is used, so that a division ending just below a whole number
    // cannot cost a percent at the right end.
    placeKnob(knob, kx,
              step.stop < 0   ? MIN_VALUE
              : step.stop > 0 ? MAX_VALUE
                              : static_cast<int>((kx + half - BAR_MARGIN - bar->x()) / inner * 100));
}

// ---- quality ----

void auxiliaryDialog::initQualityMap() {
    m_qualityMap = std::make_shared<starling::utils::HashMap>();
    // Starts at 1, so an empty table still accepts level 1. With "1=a-3=b" the highest level
    // becomes 3.
    m_maxQuality = 1;
    for (const auto& [level, name] : qualityTable()) {
        // Keys are the levels as text, and setQuality has to look them up in the same form.
        m_qualityMap->put(rt::Value(std::to_string(level)), rt::Value(name));
        m_maxQuality = std::max(m_maxQuality, level);
    }
}

void auxiliaryDialog::setQuality(int level) {
    m_iCurQuality = level;
    if (level > m_maxQuality) {
        m_iCurQuality = DEFAULT_QUALITY;
        SaveSettings();
    }
    if (auto l = getLabel(kQualityName)) {
        const rt::Value name = m_qualityMap ? m_qualityMap->get(rt::Value(std::to_string(m_iCurQuality))) : rt::Value();
        // A level within the limit but missing from the table shows an empty name.
        l->setText(name.isNullish() ? "" : name.toString());
        l->setTextColor(mydb_gamecfg::getQualityColor(m_iCurQuality));
    }
    // The drop-down offers every level but the current one, so it is filled again after each
    // change.
    initPickup();
}

void auxiliaryDialog::initPickup() {
    const auto ids = rt::split(text("setting", 1), "+");
    size_t k = 0;
    for (const auto& [level, name] : qualityTable()) {
        // Skipped before a label id is used up, so the other levels move together without a gap:
        // with levels 1, 2 and 3 and 2 chosen, the first label shows 1 and the second shows 3.
        if (level == m_iCurQuality) continue;
        // More levels than labels: the rest are not offered.
        if (k >= ids.size()) break;
        auto label = getLabel(rt::parseIntLenient(ids[k++], 10));
        if (!label) continue;
        label->setText(name);
        label->setNativeFilter(glow());
        label->setTextColor(mydb_gamecfg::getQualityColor(level));
        if (auto row = dynamic_cast<component::K3Component*>(label->parent())) {
            row->addEventListener(Event::TRIGGERED, rt::fn(this, &auxiliaryDialog::onSelQuality));
            // The row carries its level, which onSelQuality reads back. Since a row's level
            // depends on the current choice, it is set again on every fill.
            row->setExtendData(rt::Value(level));
        }
    }
}

void auxiliaryDialog::onQuality(rt::Event&) {
    auto drop = getPanel(kQualityDrop);
    if (!drop) return;
    drop->setVisible(!drop->visible());
    // Asked after the switch above, so the arrow shows the drop-down's new state.
    if (auto arrow = getPanel(kQualityArrow)) arrow->setBgImage(drop->visible() ? "aux_up" : "aux_down", "1");
}

void auxiliaryDialog::onSelQuality(rt::Event& e) {
    if (auto drop = getPanel(kQualityDrop)) drop->setVisible(false);
    // Changes the window only; the level reaches the store when SaveSettings copies m_iCurQuality.
    if (auto row = e.currentTargetAs<component::K3Component>()) setQuality(row->getExtendData().toInt());
}

// ---- job skills ----

void auxiliaryDialog::setJobskillpanel(int job) {
    auto p34 = getPanel(34), p37 = getPanel(37), p40 = getPanel(40), p173 = getPanel(173);
    auto show = [](const std::shared_ptr<K3Panel>& p, int x, int y) {
        if (!p) return;
        p->setVisible(true);
        p->setPosition(x, y);
    };
    auto hide = [](const std::shared_ptr<K3Panel>& p) {
        if (p) p->setVisible(false);
    };
    switch (job) {
        case 1:
            show(p34, 14, 74);
            hide(p37), hide(p40), hide(p173);
            break;
        case 2:
            show(p37, 14, 74);
            hide(p34), hide(p40), hide(p173);
            break;
        case 3: {
            show(p40, 14, 74);
            hide(p34), hide(p37);
            const auto& player = Game::_mainPlayer();
            // Job 3 has a second panel, shown from level 64 on: level 63 does not get it, level 64
            // does.
            if (player && player->m_nLevel() >= 64) show(p173, 16, 164);
            break;
        }
        default: break;
    }
}

// ---- saving and leaving ----

void auxiliaryDialog::__onSaveClick(rt::Event*) {
    // Saving comes before closing, as it reads the sliders, boxes and cells that dispose takes
    // down.
    SaveSettings();
    tipmsg::setServerGlobalStringMsg(text("system", 191), 6);
    if (auto c = ui::control::instance()) c->ClosethisDialog(instance());
}

// Closing the window saves just like the save button, so there is no way out that drops the edits.
void auxiliaryDialog::onClose() { __onSaveClick(); }

void auxiliaryDialog::__onDEFClick(rt::Event*) { DefaultSettings(); }

void auxiliaryDialog::onBackToLogin(rt::Event&) {
    // Leaves for the server selection only through the handler of the first choice; the second one
    // does nothing. The settings are not saved on this way by the handler itself.
    alertdialogmanager::setAlertDialog(nullptr, text("system", 183), text("system", 8), rt::fn([] {
                                           if (auto main = Kelb_Main::getme()) main->toSelectServer();
                                       }),
                                       text("system", 9), rt::fn([] {}));
}

void auxiliaryDialog::dispose() {
    if (isDisposed()) return;
    if (m_cDrugsPanel) m_cDrugsPanel->setVisible(false);
    if (m_clistbox) m_clistbox->Clear(true);
    // The cells were added to their slot panels in LoadokInit and are taken out before the base
    // class disposes those panels.
    for (const auto& cell : {m_cHPItembox, m_cMPItembox, m_cHCItembox})
        if (cell) cell->removeFromParent(true);
    if (m_qualityMap) m_qualityMap->clear();
    // setQuality checks for a null map, so it would show an empty name after this.
    m_qualityMap.reset();
    SingletonDialog::dispose();
}

}  // namespace ui::setting
