// The registry of the creatures on the current map: by temporary id (decimal text), by name, by
// NPC type id and by cell, with the sets of players and of other creatures the map view updates.
// The avatar handler hands it the in-sight creations, which wait by id (the newest per id wins)
// and are built once per frame while the frame is within Starling's averageFrameTime of its start
// and the game is in PROG_GAME; a look-up of a pending id builds that creature at once. Removals
// apply when they arrive. Static only; main thread only.
//
// Ownership: a pending creation message belongs to the registry until it is built or dropped
// (0x0202 and 0x0203 messages then go back to their pool, the other creation classes are
// cleared). The registry holds a creature from Add until its dispose calls Remove. The cell index
// holds creatures by address; a creature leaves it when its step target changes, when it is
// disposed and when it is destroyed, and a cell's entry goes with its last creature.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "creatures/BaseCreature.h"
#include "network/Struct.h"
#include "starling/utils/HashMap.h"

namespace MsgDefines::AvatarMsgs {
class AvaterInSightDecreationDecoder;
class stMapCreatePet;
}  // namespace MsgDefines::AvatarMsgs

class CreatureManager {
public:
    CreatureManager() = delete;

    // szTmpID -> the creature, in the order the creatures arrived; the main player is among them.
    static const std::shared_ptr<starling::utils::HashMap>& m_CreatureHashById();
    // Name -> creature (a later creature of an equal name replaces the entry).
    static const std::shared_ptr<starling::utils::HashMap>& m_CreatureHashByName();
    // NPC type id -> the NPC.
    static const std::shared_ptr<starling::utils::HashMap>& m_NpcHashByID();
    // The registered players and the other creatures, each creature its own key.
    static const std::shared_ptr<starling::utils::HashMap>& NowProcessPlayer();
    static const std::shared_ptr<starling::utils::HashMap>& NowProcessCreature();
    // The creatures of NowProcessPlayer and of NowProcessCreature, in entry order (entries that
    // hold no creature left out). The list is derived again only after its table changed, so the
    // map view's passes of a frame share one list instead of walking the table each. A list
    // handed out is never changed: it holds its creatures, and may be walked while the walk
    // changes the table. Remove and Clear let go of the kept lists at once.
    using CreatureList = std::vector<std::shared_ptr<creatures::BaseCreature>>;
    static std::shared_ptr<const CreatureList> processPlayers();
    static std::shared_ptr<const CreatureList> processCreatures();
    // Pending creations by temporary id.
    static std::size_t pendingCount();
    // Tools and tests see every creation built from a pending message (none when it made no
    // creature), right after it. Main thread only.
    static inline std::function<void(const std::shared_ptr<creatures::BaseCreature>&)> onCreated;

    // ---- the frame step ----
    // Builds pending creations while the frame is within its budget, only in PROG_GAME with the
    // game root made.
    static void Process();
    static void ProcessMsg();

    // ---- sight messages ----
    static void onGetAddCreatureMsg(const std::shared_ptr<network::Struct>& msg);
    static void onGetRemoveCreatureMsg(const std::shared_ptr<MsgDefines::AvatarMsgs::AvaterInSightDecreationDecoder>& msg);
    // Disposes the creature of the message's id; the message goes back to its pool.
    static void RemoveCreature(const std::shared_ptr<MsgDefines::AvatarMsgs::AvaterInSightDecreationDecoder>& msg);

    // ---- creation (from any creation message) ----
    static std::shared_ptr<creatures::BaseCreature> AddCreature(const std::shared_ptr<network::Struct>& msg);
    static std::shared_ptr<creatures::BaseCreature> AddNewCreature(const std::shared_ptr<network::Struct>& msg);
    static void setCreatureName(creatures::BaseCreature& creature);
    static bool isAddMars(const std::shared_ptr<MsgDefines::AvatarMsgs::stMapCreatePet>& msg);

    // ---- registration ----
    // False (and nothing changes) when the id is registered.
    static bool Add(const std::shared_ptr<creatures::BaseCreature>& creature);
    // Unregisters (does not dispose); the name and NPC entries only when they hold this creature.
    static void Remove(const std::string& szTmpid);
    // Disposes every creature but the main player and empties the indexes; pending creations stay.
    static void Clear();
    static void ChangeName(const std::string& szTmpID, const std::string& szNewName);
    // Counts the changes of the id index (every Add, Remove and Clear), so a holder of a
    // creature found by id knows when to look it up again.
    static uint32_t idChanges() { return idChanges_; }

    // ---- look-ups ----
    // By id, building a pending creation of that id.
    static std::shared_ptr<creatures::BaseCreature> Get(const std::string& szTmpid);
    // By id, registered creatures only.
    static std::shared_ptr<creatures::BaseCreature> registered(const std::string& szTmpid);
    static std::shared_ptr<creatures::BaseCreature> GetByName(const std::string& szName);
    // By NPC type id, building the first pending creation of that type id.
    static std::shared_ptr<creatures::BaseCreature> GetNpcByID(int nID);
    static std::vector<std::shared_ptr<creatures::BaseCreature>> values();
    static std::vector<std::shared_ptr<creatures::BaseCreature>> toarray() { return values(); }
    static std::size_t size();
    static std::size_t npcsize();

    // ---- cells (by step target; never the main player, never cell 0, 0) ----
    static void addCreatureXY(creatures::BaseCreature* creature, int nx, int ny);
    static void removeCreatureXY(creatures::BaseCreature* creature, int nx, int ny);
    static std::shared_ptr<creatures::BaseCreature> GetPlayerXY(int nTitleX, int nTitleY);
    // The creatures on a cell, in the order they came.
    static std::size_t cellCount(int nx, int ny);
    // The cells that have an entry: those some creature stands on.
    static std::size_t cellKeys();

    // ---- near-by searches (distance |dx|^p + |dy|^p truncated, strictly below range) ----
    // The monster searches walk an index of the monsters and monster-players among the other
    // creatures, in registry order, derived again after any change of that table or of a
    // creature's kind (BaseCreature::set_m_nType): a map without monsters costs them nothing.
    static std::shared_ptr<creatures::BaseCreature> GetNearByTarget(int range = 1000);
    static std::shared_ptr<creatures::BaseCreature> GetNearByTargetNoColl(int range = 1000);
    static std::shared_ptr<creatures::BaseCreature> GetNearByMonTarget(int range = 1000, double rate = 2);
    static std::shared_ptr<creatures::BaseCreature> GetNearByPlayerTarget(int range = 1000, double rate = 2);
    static std::shared_ptr<creatures::BaseCreature> GetNearByTargetByName(int range = 10000);
    // The nearest creature that GetNearByPlayerTarget (players) or GetNearByMonTarget accepts
    // below range at exponent rate and that also passes `also`, in one scan (nearest first, ties
    // in registry order). `also` is a filter: it changes neither the registry nor a creature's kind.
    static std::shared_ptr<creatures::BaseCreature> GetNearByTargetWhere(
        int range, bool players, double rate, const std::function<bool(const creatures::BaseCreature&)>& also);
    static std::vector<int> GetNearByGroupIdLst(int range = 10000);
    static std::vector<std::shared_ptr<creatures::BaseCreature>> GetNearByPlayerLst(int range = 10000);

    // Draw order: the dying first, then by nDrawY, nDrawX and numeric id.
    static int sortplayersbyy(const creatures::BaseCreature& a, const creatures::BaseCreature& b);
    static std::shared_ptr<creatures::BaseCreature> getBaseCreature() {
        return std::make_shared<creatures::BaseCreature>();
    }

private:
    static inline uint32_t idChanges_ = 0;
    static std::unordered_map<std::string, std::vector<creatures::BaseCreature*>>& m_XYMap();
    static void release(const std::shared_ptr<network::Struct>& msg);
    static std::shared_ptr<creatures::BaseCreature> build(const std::shared_ptr<network::Struct>& msg);
};
