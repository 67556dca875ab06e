#include "ui/StrongEqManager.h"

#include <algorithm>
#include <cstdint>

#include "Game.h"
#include "component/K3Label.h"
#include "component/SessionScope.h"
#include "creatures/MainPlayer.h"
#include "creatures/enumCreature.h"
#include "rt/Function.h"
#include "starling/display/Image.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/bagsystem/MsgDef/stCretProcessingItemEndecoder.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/porpertyBomb.h"

namespace ui {

using creatures::enumCreature;
using StructDefines::stItem;
using Item = std::shared_ptr<stItem>;

namespace {

enum class SlotKind { Single, Clothes, Pair, None };

SlotKind kindOf(int slot) {
    if (slot == stItem::EQUIP_CLOTHES) return SlotKind::Clothes;
    if (slot >= stItem::EQUIP_BRACELET_LEFT && slot <= stItem::EQUIP_RING_RIGHT) return SlotKind::Pair;
    if ((slot >= stItem::EQUIP_HEADDRESS && slot <= stItem::EQUIP_SHIELD) ||
        (slot >= stItem::EQUIP_HJ && slot <= stItem::EQUIP_ZHANGU))
        return SlotKind::Single;
    return SlotKind::None;
}

// The other side of a pair slot (4 and 5, 6 and 7).
int otherSide(int slot) { return slot % 2 == 0 ? slot + 1 : slot - 1; }

const std::shared_ptr<creatures::MainPlayer>& player() { return Game::mainPlayer(); }

// The attack pair and the gain's picture prefix of a job; none for other jobs.
struct AttackPair {
    const char* min;
    const char* max;
    const char* prefix;
};
const AttackPair* attackOf(int job) {
    static const AttackPair pairs[] = {
        {"nMinDC", "nMaxDC", "wlgj_"}, {"nMinMC", "nMaxMC", "mfgj_"}, {"nMinSC", "nMaxSC", "dsgj_"}};
    if (job < enumCreature::JOB_WARRIOR || job > enumCreature::JOB_TAOIST) return nullptr;
    return &pairs[job - enumCreature::JOB_WARRIOR];
}

std::shared_ptr<starling::display::Image> imageOf(const std::string& name) {
    auto texture = starling::utils::AssetManager::getme()->getTexture(name);
    return texture ? std::make_shared<starling::display::Image>(std::move(texture)) : nullptr;
}

// ---- the comparison text ----

constexpr int kAttributes = 22;
constexpr int kRanges = 5;
constexpr int kLineHeight = 26;
constexpr size_t kShownLines = 5;

// The range attributes of the other jobs' attacks: (1 DC, 2 MC, 3 SC).
bool otherJobsAttack(int job, int n) {
    switch (job) {
    case enumCreature::JOB_WARRIOR: return n == 2 || n == 3;
    case enumCreature::JOB_WIZZARD: return n == 1 || n == 3;
    case enumCreature::JOB_TAOIST: return n == 1 || n == 2;
    default: return false;
    }
}

std::string lineText(int n, int64_t min, int64_t max) {
    const std::string name = starling::utils::BdfManager::globalText("itemshowpanel", n + 10);
    const std::string value = n <= kRanges ? std::to_string(min) + "-" + std::to_string(max) : std::to_string(max);
    return "<font color='#ffffcc'>" + name + "</font>" + "  <font color='#6ddf4c'>" + value + "</font>" + "<br>";
}

}  // namespace

const std::shared_ptr<StrongEqManager>& StrongEqManager::Instance() {
    static const std::shared_ptr<StrongEqManager> instance = std::make_shared<StrongEqManager>();
    return instance;
}

int StrongEqManager::score(const Item& item) {
    return item ? item->getEquipScore(player()->nJob()) : 0;
}

Item StrongEqManager::candidate(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= Cur_bestLst.size()) return nullptr;
    return Cur_bestLst[static_cast<size_t>(index)];
}

void StrongEqManager::endSession() {
    Cur_bestLst.assign(20, nullptr);
    cur_showindex = -1;
    isPushing = false;
    Cur_stindex = 0;
    isChangeEq = false;
    if (movesp) movesp->removeFromParent(true);
    movesp = nullptr;
}

void StrongEqManager::setCandidate(int index, const Item& item) {
    if (index < 0) return;
    auto copy = std::make_shared<stItem>();
    copy->cloneitem(*item);
    if (static_cast<size_t>(index) >= Cur_bestLst.size()) Cur_bestLst.resize(static_cast<size_t>(index) + 1);
    Cur_bestLst[static_cast<size_t>(index)] = std::move(copy);
    if (index == cur_showindex) freshshow(index);
}

void StrongEqManager::dropCandidate(int index, bool clear) {
    if (index < 0 || static_cast<size_t>(index) >= Cur_bestLst.size()) return;
    auto& entry = Cur_bestLst[static_cast<size_t>(index)];
    if (entry && clear) entry->Clear();
    entry = nullptr;
}

// ---- offers and the prompt ----

void StrongEqManager::AddNewitem(const Item& item) {
    if (!item || !item->ItemBase) return;
    const auto& base = *item->ItemBase;
    const auto& p = player();
    if (base.wearlvl > p->m_nLevel()) return;
    if (base.m_nReviveLv >= 1 && base.m_nReviveLv > p->ZSlevel()) return;
    if (base.job != 0 && base.job != p->m_nJob) return;
    const int slot = base.subtype;
    switch (kindOf(slot)) {
    case SlotKind::Clothes:
        if (base.sex == p->m_nSex) setsingleEq(item, slot, slot);
        break;
    case SlotKind::Single: setsingleEq(item, slot, slot); break;
    case SlotKind::Pair: setdoubleEq(item, slot, otherSide(slot), slot, otherSide(slot)); break;
    case SlotKind::None: break;
    }
    pushStrongerEqinfo();
}

bool StrongEqManager::setsingleEq(const Item& item, int index, int slot) {
    if (!item) return false;
    const int test = score(item);
    if (test <= score(candidate(index)) || test <= score(getWearEq(slot))) return false;
    setCandidate(index, item);
    return true;
}

bool StrongEqManager::setdoubleEq(const Item& item, int index, int otherIndex, int slot, int otherSlot) {
    if (!item) return false;
    auto reference = [this](int i, int s) {
        const auto c = candidate(i);
        return c ? score(c) : score(getWearEq(s));
    };
    const int a = reference(index, slot);
    const int b = reference(otherIndex, otherSlot);
    const int target = b < a ? otherIndex : index;
    if (score(item) <= std::min(a, b)) return false;
    setCandidate(target, item);
    return true;
}

void StrongEqManager::pushStrongerEqinfo() {
    if (isPushing) return;
    for (size_t i = 0; i < Cur_bestLst.size(); ++i) {
        if (Cur_bestLst[i]) {
            freshshow(static_cast<int>(i));
            return;
        }
    }
}

void StrongEqManager::freshshow(int index) {
    const auto c = candidate(index);
    // The prompt lives on the main screen; an offer never builds the screen, and without it the
    // candidate waits for the next push.
    const auto hud = control::instance();
    if (!c || !hud) return;
    hud->hasStrongerEqUI(c, rt::fn(this, &StrongEqManager::handleDel), index);
    isPushing = true;
    cur_showindex = index;
}

void StrongEqManager::handleDel(int index) {
    const auto c = candidate(index);
    if (!c) {
        isPushing = false;
        cur_showindex = -1;
        pushStrongerEqinfo();
        return;
    }
    Cur_stindex = index;
    sendWearEqMsg(c, item::itemboxContainerPanel::TYPE_EQUIP, index, 0, false);
}

void StrongEqManager::serverDelHandle() {
    dropCandidate(Cur_stindex, true);
    isPushing = false;
    cur_showindex = -1;
    pushStrongerEqinfo();
}

void StrongEqManager::RoleEqAddTest(const Item& item) {
    if (!item || !item->location) return;
    const int slot = item->location->btIndex;
    const auto c = candidate(slot);
    if (!c) return;
    const auto hud = control::instance();
    if (score(item) >= score(c)) {
        dropCandidate(slot, false);
        // The prompt's own action runs only for the candidate it shows: its accept would put
        // on whichever candidate is shown.
        if (hud && Cur_stindex == slot && cur_showindex == slot) hud->oneqStrongerEq(0);
    }
    dropCandidate(Cur_stindex, true);
    isPushing = false;
    if (hud) {
        if (auto panel = hud->getPanel(101)) panel->setVisible(false);
        hud->removeAutoOn();
    }
    pushStrongerEqinfo();
}

// ---- questions of the item lists ----

Item StrongEqManager::getWearEq(int slot) {
    for (const auto& worn : character::characterDialog::getEquipArr()->items()) {
        if (worn->location && worn->location->btIndex == slot) return worn;
    }
    return nullptr;
}

int StrongEqManager::testWearingEq(const Item& item) const {
    if (!item || !item->ItemBase) return 1;
    const auto& base = *item->ItemBase;
    const auto& p = player();
    if (base.job != 0 && base.job != p->m_nJob) return 3;
    const int slot = base.subtype;
    if (slot == stItem::EQUIP_CLOTHES && base.sex != p->m_nSex) return 4;
    const int test = score(item);
    switch (kindOf(slot)) {
    case SlotKind::Single:
    case SlotKind::Clothes: return score(getWearEq(slot)) >= test ? 1 : 0;
    case SlotKind::Pair:
        return std::min(score(getWearEq(slot)), score(getWearEq(otherSide(slot)))) >= test ? 1 : 0;
    case SlotKind::None: break;
    }
    return 1;
}

StrongEqManager::CellMarks StrongEqManager::marksOf(const Item& item) const {
    const int r = testWearingEq(item);
    return {r == 0, (r != 0 && r != 1) || testWearingLvl(item) == 2};
}

void StrongEqManager::markCell(item::itembox& cell, const Item& item, bool clearStronger) const {
    const CellMarks m = marksOf(item);
    if (m.stronger) {
        cell.setStronger(true);
    } else if (clearStronger) {
        cell.setStronger(false);
    }
    if (m.cannotWear) cell.setableDress(true);
}

int StrongEqManager::testWearingLvl(const Item& item) const {
    if (!item || !item->ItemBase) return 1;
    const auto& base = *item->ItemBase;
    const auto& p = player();
    if (base.m_nReviveLv > 0) return p->ZSlevel() < base.m_nReviveLv ? 2 : 1;
    return p->m_nLevel() < base.wearlvl ? 2 : 1;
}

void StrongEqManager::sendWearEqMsg(const Item& item, int location, int index, int table, bool) {
    if (!item || !item->location) return;
    bagsystem::MsgDef::stCretProcessingItemEndecoder m;
    m.setSrcLocation(*item->location->tostItemLocation());
    StructDefines::stItemLocation dest;
    dest.setBtLocation(location);
    dest.setBtIndex(index);
    dest.setBtTableID(table);
    m.setDestLocation(dest);
    m.setI64ItemId(item->i64ItemID());
    m.send();
    m.Clear();
}

// ---- the gain ----

std::vector<std::string> StrongEqManager::attackGain(int job, StructDefines::stARpgAbility& before,
                                                     StructDefines::stARpgAbility& after) {
    const AttackPair* pair = attackOf(job);
    if (!pair) return {};
    const int64_t dMin = int64_t{after.GetInt(pair->min)} - before.GetInt(pair->min);
    const int64_t dMax = int64_t{after.GetInt(pair->max)} - before.GetInt(pair->max);
    if (dMin <= 0 && dMax <= 0) return {};
    return {std::string(pair->prefix) + std::to_string(std::max<int64_t>(dMin, 0)) + "-" +
            std::to_string(std::max<int64_t>(dMax, 0))};
}

void StrongEqManager::showParamsAdd(StructDefines::stARpgAbility& st) {
    if (!isChangeEq) return;
    isChangeEq = false;
    const auto& now = player()->ability;
    if (!now || now->isCleared() || st.isCleared()) return;
    showAddParams(attackGain(player()->nJob(), *now, st));
}

void StrongEqManager::showAddParams(const std::vector<std::string>& list) {
    if (movesp) movesp->dispose();
    movesp = std::make_shared<starling::display::Sprite>();
    movesp->setY(100);
    for (size_t n = 0; n < list.size(); ++n) {
        const std::string& entry = list[n];
        auto effect = std::make_shared<porpertyBomb>(kPopSeconds);
        const size_t cut = entry.find('_');
        const std::string prefix = entry.substr(0, cut);
        const std::string value = cut == std::string::npos ? std::string() : entry.substr(cut + 1);
        double x = 0;
        if (auto first = imageOf("main_" + prefix + "_1")) {
            first->setY(-8);
            x = first->width();
            effect->addChild(first);
        }
        x -= 110;
        for (char ch : value) {
            auto digit = imageOf("main_hpnumber_add_" + std::string(1, ch) + "_1");
            if (!digit) continue;
            digit->setX(x);
            x += digit->width();
            effect->addChild(digit);
        }
        movesp->addChild(effect);
        effect->setPosition(0, static_cast<double>(n) * 45);
        effect->start();
    }
    // The pops go on the main screen when it is there; an ability update never builds it.
    if (const auto hud = control::instance()) {
        if (auto layer = hud->getPanel(136)) layer->addChild(movesp);
    }
}

// ---- the comparison text ----

std::shared_ptr<starling::display::Sprite> StrongEqManager::EquipContrast(const Item& item, int slot) {
    auto sprite = std::make_shared<starling::display::Sprite>();
    if (!item) return sprite;
    const auto worn = character::characterDialog::getIndexstItem(slot);
    const StructDefines::stItemEffect none;
    const StructDefines::stItemEffect& mine = item->ItemEffectBase ? *item->ItemEffectBase : none;
    const int job = player()->nJob();
    std::vector<std::string> texts;
    for (int n = 1; n <= kAttributes; ++n) {
        int64_t min = mine.getminvalue(n);
        int64_t max = mine.getmaxvalue(n);
        if (worn) {
            if (otherJobsAttack(job, n)) continue;
            const StructDefines::stItemEffect& theirs = worn->ItemEffectBase ? *worn->ItemEffectBase : none;
            // Only what the item improves is listed; a weaker part reads 0.
            min = std::max<int64_t>(min - theirs.getminvalue(n), 0);
            max = std::max<int64_t>(max - theirs.getmaxvalue(n), 0);
        }
        if (min <= 0 && max <= 0) continue;
        texts.push_back(lineText(n, min, max));
    }
    std::vector<std::shared_ptr<component::K3Label>> lines;
    double y = 0;
    for (const auto& text : texts) {
        auto label = std::make_shared<component::K3Label>();
        label->setFontName("msyh");
        label->setHAlign("left");
        label->setAutoSize("horizontal");
        label->setSize(150, kLineHeight);
        label->setHtmlText(text);
        label->setPosition(0, y);
        y += kLineHeight;
        lines.push_back(std::move(label));
    }
    size_t shown = 0;
    for (const auto& label : lines) {
        auto arrow = shown < kShownLines ? imageOf("main_up_1") : nullptr;
        if (!arrow) {
            label->dispose();
            continue;
        }
        label->setFontsize(22);
        label->setWidth(label->m_TextField()->width());
        arrow->setX(label->width() + 12);
        arrow->setY(label->y());
        sprite->addChild(label);
        sprite->addChild(arrow);
        ++shown;
    }
    return sprite;
}

namespace {

// The candidates are the role's bag items.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::StrongEqManager", [] {
        StrongEqManager::Instance()->endSession();
    });

}  // namespace

}  // namespace ui
