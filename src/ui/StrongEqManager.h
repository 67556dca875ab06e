// The better-equipment prompt. For every equipment slot it keeps the best bag item the player
// could wear that scores above what is worn there (a copy of it), offers these candidates one at
// a time through the main screen's prompt, sends the put-on request when the player accepts, and
// forgets a candidate once something as good is worn. It also answers the item lists' two
// questions about any item (better than worn? wearable at this level?) and, after a change of
// equipment, shows the attack gain as a short pop on the main screen.
//
// Slots are the item record's EQUIP_* values, which are also the candidate indices: 0 to 3 and
// 8 to 11 and 16 to 25 are single slots (clothes must fit the player's sex), 4/5 (bracelets) and
// 6/7 (rings) are pairs whose weaker side takes a new item, 12 to 15 are never proposed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stARpgAbility.h"
#include "StructDefines/stItem.h"
#include "rt/Object.h"
#include "starling/display/Sprite.h"

namespace ui {

namespace item {
class itembox;
}

class StrongEqManager : public rt::Object {
public:
    static const std::shared_ptr<StrongEqManager>& Instance();

    // ---- state ----
    // The candidate of each slot, or none. Starts with 20 empty entries, grows on a higher write.
    std::vector<std::shared_ptr<StructDefines::stItem>> Cur_bestLst =
        std::vector<std::shared_ptr<StructDefines::stItem>>(20);
    // The candidate the prompt shows; -1 while it shows none.
    int cur_showindex = -1;
    // The prompt shows a candidate: no other is pushed meanwhile.
    bool isPushing = false;
    // The candidate whose put-on request was sent last.
    int Cur_stindex = 0;
    // Set when an item move is sent (and by the level-up gifts): the next ability update shows
    // the gain and clears it.
    bool isChangeEq = false;
    // The sprite of the current gain pops, or none.
    std::shared_ptr<starling::display::Sprite> movesp;

    // The candidate of a slot, or none (any index).
    std::shared_ptr<StructDefines::stItem> candidate(int index) const;
    // The end of the role: no candidate, no prompt under way, no pending gain, no pop.
    void endSession();

    // ---- offers and the prompt ----
    // A bag item offered as a candidate: ignored without an item base, or when the player's
    // level, rebirth level or job does not fit; otherwise filed by its slot, then the prompt is
    // pushed.
    void AddNewitem(const std::shared_ptr<StructDefines::stItem>& item);
    // A copy of the item becomes the candidate at index when it scores above both that
    // candidate and the item worn in slot; equal scores never replace.
    bool setsingleEq(const std::shared_ptr<StructDefines::stItem>& item, int index, int slot);
    // For a pair: the weaker of the two sides (candidate, else worn item, else 0; the own side
    // on a tie) takes a copy of the item when the item scores above it.
    bool setdoubleEq(const std::shared_ptr<StructDefines::stItem>& item, int index, int otherIndex, int slot,
                     int otherSlot);
    // Shows the lowest candidate when the prompt is free.
    void pushStrongerEqinfo();
    // Shows the candidate at index (busy or not).
    void freshshow(int index);
    // The prompt's accept of the shown index: sends the put-on request of its candidate, or,
    // when it is gone, frees the prompt and shows the next.
    void handleDel(int index);
    // After the prompt's action: drops the candidate at Cur_stindex, frees the prompt and shows
    // the next candidate.
    void serverDelHandle();
    // An item became worn: with a candidate in its slot, that candidate goes when the worn item
    // scores at least as much, the candidate at Cur_stindex goes too, and the prompt is freed
    // and shows the next one. Without a candidate in the slot nothing changes.
    void RoleEqAddTest(const std::shared_ptr<StructDefines::stItem>& item);

    // ---- questions of the item lists ----
    // The item worn in the slot, or none.
    static std::shared_ptr<StructDefines::stItem> getWearEq(int slot);
    // 0 the item scores above what is worn (the weaker side of a pair); 1 it does not, or its
    // slot is not compared; 3 another job's; 4 clothing of the other sex.
    int testWearingEq(const std::shared_ptr<StructDefines::stItem>& item) const;
    // 2 the player's level (or rebirth level) is too low to wear it; 1 otherwise.
    int testWearingLvl(const std::shared_ptr<StructDefines::stItem>& item) const;
    // An item store's cell showing the equipment: the better mark when it scores above what is
    // worn, else (when clearStronger) none, and the cannot-wear mark for another job's or sex's
    // and for one above the player's level; a mark shown before stays unless replaced.
    void markCell(item::itembox& cell, const std::shared_ptr<StructDefines::stItem>& item, bool clearStronger) const;
    // The marks of a cell showing the equipment alone: the better mark, the cannot-wear mark.
    struct CellMarks {
        bool stronger = false;
        bool cannotWear = false;
    };
    CellMarks marksOf(const std::shared_ptr<StructDefines::stItem>& item) const;
    // Sends the move of the item to (location, index, table); flag is not read.
    void sendWearEqMsg(const std::shared_ptr<StructDefines::stItem>& item, int location, int index, int table,
                       bool flag = false);

    // ---- the gain ----
    // While an equipment change is pending, the attack pair of the player's job in a new
    // attribute record against the main player's current one: shows the gain (showAddParams)
    // and clears the pending mark. Otherwise nothing.
    void showParamsAdd(StructDefines::stARpgAbility& st);
    // The gain entries showParamsAdd shows: "<prefix>_<min>-<max>" with negative parts as 0,
    // one entry when either part grew, none otherwise.
    static std::vector<std::string> attackGain(int job, StructDefines::stARpgAbility& before,
                                               StructDefines::stARpgAbility& after);
    // Replaces the gain pops with one 2.3-second pop per entry ("<prefix>_<value>"), 45 apart,
    // in the main screen's panel 136.
    void showAddParams(const std::vector<std::string>& list);

    // ---- the comparison text ----
    // The lines of the attributes the item improves over the one worn in the slot (with
    // nothing worn, its own values), at most five, each with an up arrow.
    static std::shared_ptr<starling::display::Sprite> EquipContrast(const std::shared_ptr<StructDefines::stItem>& item,
                                                                    int slot);

    static constexpr double kPopSeconds = 2.3;

private:
    // Files a copy of the item as the candidate at index, re-showing it when it is shown.
    void setCandidate(int index, const std::shared_ptr<StructDefines::stItem>& item);
    // Clears and drops the candidate at index.
    void dropCandidate(int index, bool clear);
    static int score(const std::shared_ptr<StructDefines::stItem>& item);
};

}  // namespace ui
