// The main player's potion lists, kept from the bag for the automatic potion use.
#include <algorithm>
#include <cstdint>

#include "StructDefines/stItem.h"
#include "creatures/MainPlayer.h"
#include "ui/bag.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"
#include "ui/setting/auxiliaryDialog.h"

namespace creatures {

namespace {

using Drugs = std::vector<std::shared_ptr<StructDefines::stItem>>;

bool listed(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// One side (HP or MP): the chosen potion and its pack go first, a weaker one of the lists after.
void addToSide(const std::shared_ptr<StructDefines::stItem>& item, int id, int chosen,
               const std::vector<int>& singles, const std::vector<int>& packs, Drugs& drugs,
               Drugs& packed) {
    // The chosen id is not looked up in this side's lists. It goes to the front because
    // AutoRunBefore drinks only the first entry.
    if (id == chosen) {
        drugs.insert(drugs.begin(), item);
    } else if (int64_t{id} == int64_t{chosen} + 1) {  // the chosen id comes from the server
        // A pack is recognised by its id being one above the chosen potion: with 100 chosen, 101
        // lands here.
        packed.insert(packed.begin(), item);
    } else {
        // Potions with a higher id than the chosen one are dropped: with 100 chosen, a listed 98
        // is appended and a listed 103 is not.
        if (listed(singles, id) && chosen >= id) drugs.push_back(item);
        if (listed(packs, id) && chosen >= id) packed.push_back(item);
    }
}

bool isPotion(int id) {
    using ui::setting::auxiliaryDialog;
    return listed(auxiliaryDialog::m_hparr, id) || listed(auxiliaryDialog::m_hppackarr, id) ||
           listed(auxiliaryDialog::m_mparr, id) || listed(auxiliaryDialog::m_mppackarr, id);
}

}  // namespace

// The lists must be emptied first, because AddDrug does not check for an item that is already
// there. The chosen ids are read while adding, so entries keep the order of the settings at that
// time.
void MainPlayer::RefreshDrug() {
    m_HPDrugs.clear();
    m_HPDrugs_Pack.clear();
    m_MPDrugs.clear();
    m_MPDrugs_Pack.clear();
    for (const auto& item : ui::bag::m_cAllItemMap->items()) AddDrug(item);
}

// Each potion is offered to both sides, and the id tests in addToSide decide whether it lands in
// one, both or neither.
void MainPlayer::AddDrug(const std::shared_ptr<StructDefines::stItem>& item) {
    using ui::setting::auxiliaryDialog;
    if (!item) return;
    const int id = item->dwBaseID;
    if (!isPotion(id)) return;
    const auto settings = ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo();
    addToSide(item, id, settings->HPDrugid(), auxiliaryDialog::m_hparr,
              auxiliaryDialog::m_hppackarr, m_HPDrugs, m_HPDrugs_Pack);
    addToSide(item, id, settings->MPDrugid(), auxiliaryDialog::m_mparr,
              auxiliaryDialog::m_mppackarr, m_MPDrugs, m_MPDrugs_Pack);
}

void MainPlayer::deleteDrug(const std::shared_ptr<StructDefines::stItem>& item) {
    if (!item || !isPotion(item->dwBaseID)) return;
    for (Drugs* drugs : {&m_HPDrugs, &m_HPDrugs_Pack, &m_MPDrugs, &m_MPDrugs_Pack}) {
        // The search compares pointers, not ids, so another stack of the same potion stays listed.
        // At most one entry per list is erased.
        if (auto it = std::find(drugs->begin(), drugs->end(), item); it != drugs->end()) drugs->erase(it);
    }
}

}  // namespace creatures
