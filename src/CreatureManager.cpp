#include "CreatureManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <list>
#include <typeinfo>

#include "Game.h"
#include "Kelb_Main.h"
#include "MsgDefines/AvatarMsgs/AvaterInSightCreationDecoder.h"
#include "MsgDefines/AvatarMsgs/AvaterInSightDecreationDecoder.h"
#include "MsgDefines/AvatarMsgs/AvaterstMapCreateMonster.h"
#include "MsgDefines/AvatarMsgs/AvaterstMapCreatePlayer.h"
#include "MsgDefines/AvatarMsgs/stMapCreatePet.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "creatures/NPC.h"
#include "creatures/Player.h"
#include "gamemap.h"
#include "map/stNpcGen.h"
#include "mydb_gamecfg.h"
#include "rt/Clock.h"
#include "rt/Log.h"
#include "starling/core/Starling.h"
#include "ui/setting/MsgDef/stUserSettingsEndecoder.h"

using creatures::BaseCreature;
using creatures::enumCreature;
using namespace MsgDefines::AvatarMsgs;

namespace {

using CreaturePtr = std::shared_ptr<BaseCreature>;

// Pending creations in arrival order, by id (the newest per id wins, in the place of the first).
// Taken entries keep their nodes for the next ones, so a steady stream allocates nothing.
struct Pending {
    using Entry = std::pair<uint32_t, std::shared_ptr<network::Struct>>;
    using Index = std::unordered_map<uint32_t, std::list<Entry>::iterator>;
    std::list<Entry> list;
    std::list<Entry> spareEntries;
    Index index;
    std::vector<Index::node_type> spareNodes;

    std::shared_ptr<network::Struct> take(uint32_t id) {
        auto it = index.find(id);
        if (it == index.end()) return nullptr;
        const auto entry = it->second;
        auto m = std::move(entry->second);
        spareEntries.splice(spareEntries.end(), list, entry);
        spareNodes.push_back(index.extract(it));
        return m;
    }
    std::shared_ptr<network::Struct> put(uint32_t id, std::shared_ptr<network::Struct> m) {
        if (auto it = index.find(id); it != index.end()) {
            auto old = std::move(it->second->second);
            it->second->second = std::move(m);
            return old;
        }
        if (spareEntries.empty()) {
            list.emplace_back(id, std::move(m));
        } else {
            list.splice(list.end(), spareEntries, spareEntries.begin());
            list.back() = Entry(id, std::move(m));
        }
        const auto entry = std::prev(list.end());
        if (spareNodes.empty()) {
            index.emplace(id, entry);
        } else {
            Index::node_type node = std::move(spareNodes.back());
            spareNodes.pop_back();
            node.key() = id;
            node.mapped() = entry;
            index.insert(std::move(node));
        }
        return nullptr;
    }
};

Pending& pending() {
    static Pending p;
    return p;
}

uint32_t idOfMessage(network::Struct& m) { return m.GetUint("dwTmpId"); }

bool isMainPlayer(const BaseCreature* c) {
    const auto& p = Game::_mainPlayer();
    return p && p.get() == c;
}

std::string cellKey(int x, int y) { return std::to_string(x) + "_" + std::to_string(y); }

CreaturePtr creatureOf(const rt::Value& v) { return v.instanceAs<BaseCreature>(); }

// The creature an entry holds, borrowed from the entry (no count taken), or null. Whether an
// object is a creature depends only on its dynamic type: the answer of the cast is kept for the
// last few types seen, and a known creature type is converted without asking again.
BaseCreature* borrowedCreature(const rt::Value& v) {
    if (v.kind() != rt::Value::Kind::Instance) return creatureOf(v).get();
    rt::Object* o = v.asInstance().get();
    if (!o) return nullptr;
    struct Known {
        const std::type_info* type = nullptr;
        bool creature = false;
    };
    thread_local std::array<Known, 8> known{};
    thread_local size_t next = 0;
    const std::type_info* type = &typeid(*o);
    for (const Known& k : known) {
        if (k.type != type) continue;
        return k.creature ? static_cast<BaseCreature*>(o) : nullptr;
    }
    BaseCreature* c = dynamic_cast<BaseCreature*>(o);
    known[next] = {type, c != nullptr};
    next = (next + 1) % known.size();
    return c;
}

// The creature an entry holds as a shared pointer, given what borrowedCreature found for it.
CreaturePtr sharedCreature(const rt::Value& v, BaseCreature* c) {
    if (v.kind() != rt::Value::Kind::Instance) return creatureOf(v);
    return CreaturePtr(v.asInstance(), c);
}

// The kept list of a process table: derived from the table when the table changed since, or
// after Remove or Clear let go of it. A list no one else holds is filled again in place.
struct ProcessList {
    uint64_t changes = 0;
    bool current = false;
    std::shared_ptr<CreatureManager::CreatureList> list;

    std::shared_ptr<const CreatureManager::CreatureList> of(const starling::utils::HashMap& table) {
        if (current && changes == table.changes()) return list;
        if (!list || list.use_count() > 1) list = std::make_shared<CreatureManager::CreatureList>();
        list->clear();
        list->reserve(static_cast<size_t>(table.size()));
        for (const auto& e : table.getContent())
            if (BaseCreature* c = borrowedCreature(e.value)) list->push_back(sharedCreature(e.value, c));
        changes = table.changes();
        current = true;
        return list;
    }
    // Lets go of the creatures; the room stays for the next list when no one else holds it.
    void drop() {
        current = false;
        if (!list) return;
        if (list.use_count() > 1) list.reset();
        else list->clear();
    }
};

ProcessList& playerList() {
    static ProcessList l;
    return l;
}
ProcessList& creatureList() {
    static ProcessList l;
    return l;
}

std::vector<CreaturePtr> creaturesIn(const starling::utils::HashMap& map) {
    std::vector<CreaturePtr> out;
    out.reserve(static_cast<size_t>(map.size()));
    for (const rt::Value& v : map.values())
        if (auto c = creatureOf(v)) out.push_back(std::move(c));
    return out;
}

int typeIdOf(network::Struct& m) {
    if (auto old = dynamic_cast<AvaterInSightCreationDecoder*>(&m))
        return old->feature && !old->feature->isCleared() ? old->feature->GetInt("dwCretTypeId") : 0;
    std::shared_ptr<StructDefines::NewCreatureFeature> f;
    if (auto p = dynamic_cast<AvaterstMapCreatePlayer*>(&m)) f = p->feature;
    else if (auto mo = dynamic_cast<AvaterstMapCreateMonster*>(&m)) f = mo->feature;
    else if (auto pet = dynamic_cast<stMapCreatePet*>(&m)) f = pet->feature;
    if (!f || !f->cretType || f->cretType->isCleared()) return 0;
    return f->cretType->GetInt("dwCretTypeId");
}

}  // namespace

// ---- the maps ----

const std::shared_ptr<starling::utils::HashMap>& CreatureManager::m_CreatureHashById() {
    static const auto map = std::make_shared<starling::utils::HashMap>();
    return map;
}
const std::shared_ptr<starling::utils::HashMap>& CreatureManager::m_CreatureHashByName() {
    static const auto map = std::make_shared<starling::utils::HashMap>();
    return map;
}
const std::shared_ptr<starling::utils::HashMap>& CreatureManager::m_NpcHashByID() {
    static const auto map = std::make_shared<starling::utils::HashMap>();
    return map;
}
const std::shared_ptr<starling::utils::HashMap>& CreatureManager::NowProcessPlayer() {
    static const auto map = std::make_shared<starling::utils::HashMap>();
    return map;
}
const std::shared_ptr<starling::utils::HashMap>& CreatureManager::NowProcessCreature() {
    static const auto map = std::make_shared<starling::utils::HashMap>();
    return map;
}
std::shared_ptr<const CreatureManager::CreatureList> CreatureManager::processPlayers() {
    return playerList().of(*NowProcessPlayer());
}
std::shared_ptr<const CreatureManager::CreatureList> CreatureManager::processCreatures() {
    return creatureList().of(*NowProcessCreature());
}
std::unordered_map<std::string, std::vector<BaseCreature*>>& CreatureManager::m_XYMap() {
    // Never destroyed: creatures leave it from their destructors, also at process exit.
    static auto* map = new std::unordered_map<std::string, std::vector<BaseCreature*>>();
    return *map;
}

namespace {

// Entries of emptied cells, kept for the next cells a creature steps on, so that a walking
// creature allocates nothing; a few are enough, as a step empties one cell and fills one.
constexpr std::size_t kSpareCells = 16;
std::vector<std::unordered_map<std::string, std::vector<BaseCreature*>>::node_type>& spareCells() {
    static auto* spare = new std::vector<std::unordered_map<std::string, std::vector<BaseCreature*>>::node_type>();
    return *spare;
}

}  // namespace

std::size_t CreatureManager::pendingCount() { return pending().list.size(); }

std::vector<CreaturePtr> CreatureManager::values() { return creaturesIn(*m_CreatureHashById()); }
std::size_t CreatureManager::size() { return static_cast<std::size_t>(m_CreatureHashById()->size()); }
std::size_t CreatureManager::npcsize() { return static_cast<std::size_t>(m_NpcHashByID()->size()); }

// ---- pending creations ----

void CreatureManager::release(const std::shared_ptr<network::Struct>& msg) {
    if (!msg || msg->isCleared()) return;
    if (std::dynamic_pointer_cast<AvaterInSightCreationDecoder>(msg) ||
        std::dynamic_pointer_cast<AvaterInSightDecreationDecoder>(msg)) {
        network::StructBase::putMsg(msg);
    } else {
        msg->Clear();
    }
}

CreaturePtr CreatureManager::build(const std::shared_ptr<network::Struct>& msg) {
    CreaturePtr c;
    try {
        c = AddCreature(msg);
        if (onCreated) onCreated(c);
    } catch (...) {
        release(msg);
        throw;
    }
    release(msg);
    return c;
}

void CreatureManager::onGetAddCreatureMsg(const std::shared_ptr<network::Struct>& msg) {
    if (!msg || msg->isCleared()) return;
    release(pending().put(idOfMessage(*msg), msg));
}

void CreatureManager::onGetRemoveCreatureMsg(const std::shared_ptr<AvaterInSightDecreationDecoder>& msg) {
    if (!msg || msg->isCleared()) return;
    release(pending().take(idOfMessage(*msg)));
    RemoveCreature(msg);
}

void CreatureManager::RemoveCreature(const std::shared_ptr<AvaterInSightDecreationDecoder>& msg) {
    if (!msg || msg->isCleared()) return;
    // The own character never leaves its own sight.
    if (auto c = Get(BaseCreature::tmpIdText(idOfMessage(*msg))); c && !isMainPlayer(c.get())) c->dispose();
    network::StructBase::putMsg(msg);
}

void CreatureManager::Process() {
    if (!Game::getme() || Kelb_Main::g_gameProc != Kelb_Main::PROG_GAME) return;
    ProcessMsg();
}

void CreatureManager::ProcessMsg() {
    const starling::core::Starling* s = starling::core::Starling::current();
    const int budget = s ? s->averageFrameTime() : 20;
    const int start = s ? s->nThisFrameTimeBeginAt : rt::getTimer();
    auto& p = pending();
    while (!p.list.empty() && rt::msSince(start) <= budget) {
        const uint32_t id = p.list.front().first;
        build(p.take(id));
    }
}

// ---- look-ups ----

CreaturePtr CreatureManager::registered(const std::string& szTmpid) {
    // An id's decimal text and its number are one key: looking up by the number makes no text.
    const uint32_t id = BaseCreature::tmpIdOf(szTmpid);
    if (id != 0 && BaseCreature::tmpIdText(id) == szTmpid)
        return creatureOf(m_CreatureHashById()->get(rt::Value(static_cast<double>(id))));
    return creatureOf(m_CreatureHashById()->get(rt::Value(szTmpid)));
}

CreaturePtr CreatureManager::Get(const std::string& szTmpid) {
    if (auto c = registered(szTmpid)) return c;
    if (pending().list.empty()) return nullptr;
    auto msg = pending().take(BaseCreature::tmpIdOf(szTmpid));
    if (!msg) return nullptr;
    return build(msg);
}

CreaturePtr CreatureManager::GetByName(const std::string& szName) {
    return creatureOf(m_CreatureHashByName()->get(rt::Value(szName)));
}

CreaturePtr CreatureManager::GetNpcByID(int nID) {
    if (auto c = creatureOf(m_NpcHashByID()->get(rt::Value(nID)))) return c;
    auto& p = pending();
    for (const auto& [id, msg] : p.list) {
        if (typeIdOf(*msg) != nID) continue;
        const uint32_t key = id;
        return build(p.take(key));
    }
    return nullptr;
}

// ---- registration ----

bool CreatureManager::Add(const CreaturePtr& creature) {
    if (!creature) return false;
    const rt::Value key(creature->szTmpID());
    if (m_CreatureHashById()->containsKey(key)) return false;
    const rt::Value v(creature);
    ++idChanges_;
    m_CreatureHashById()->put(key, v);
    m_CreatureHashByName()->put(rt::Value(creature->m_szName()), v);
    if (creature->isNPC()) m_NpcHashByID()->put(rt::Value(creature->m_dwCretTypeId()), v);
    (creature->isPlayer() ? NowProcessPlayer() : NowProcessCreature())->put(v, v);
    return true;
}

void CreatureManager::Remove(const std::string& szTmpid) {
    const rt::Value key(szTmpid);
    if (auto c = registered(szTmpid)) {
        const rt::Value name(c->m_szName());
        if (creatureOf(m_CreatureHashByName()->get(name)) == c) m_CreatureHashByName()->remove(name);
        const rt::Value type(c->m_dwCretTypeId());
        if (creatureOf(m_NpcHashByID()->get(type)) == c) m_NpcHashByID()->remove(type);
        removeCreatureXY(c.get(), c->m_nNewMapX(), c->m_nNewMapY());
        const rt::Value v(c);
        NowProcessPlayer()->remove(v);
        NowProcessCreature()->remove(v);
        playerList().drop();
        creatureList().drop();
        c->clearShadow();
        ++idChanges_;
    }
    m_CreatureHashById()->remove(key);
}

void CreatureManager::Clear() {
    for (const auto& c : values()) {
        if (isMainPlayer(c.get())) continue;
        c->clearShadow();
        c->dispose();
    }
    NowProcessCreature()->clear();
    NowProcessPlayer()->clear();
    playerList().drop();
    creatureList().drop();
    m_NpcHashByID()->clear();
    m_CreatureHashByName()->clear();
    ++idChanges_;
    m_CreatureHashById()->clear();
    m_XYMap().clear();
}

void CreatureManager::ChangeName(const std::string& szTmpID, const std::string& szNewName) {
    auto c = Get(szTmpID);
    if (!c) return;
    const rt::Value name(c->m_szName());
    if (creatureOf(m_CreatureHashByName()->get(name)) == c) m_CreatureHashByName()->remove(name);
    c->set_m_szName(szNewName);
    m_CreatureHashByName()->put(rt::Value(szNewName), rt::Value(c));
}

// ---- cells ----

void CreatureManager::addCreatureXY(BaseCreature* creature, int nx, int ny) {
    if (!creature || isMainPlayer(creature) || (nx == 0 && ny == 0)) return;
    auto& map = m_XYMap();
    std::string key = cellKey(nx, ny);
    auto it = map.find(key);
    if (it == map.end()) {
        auto& spare = spareCells();
        if (spare.empty()) {
            it = map.emplace(std::move(key), std::vector<BaseCreature*>()).first;
        } else {
            auto node = std::move(spare.back());
            spare.pop_back();
            node.key() = std::move(key);
            it = map.insert(std::move(node)).position;
        }
    }
    auto& set = it->second;
    if (std::find(set.begin(), set.end(), creature) == set.end()) set.push_back(creature);
}

void CreatureManager::removeCreatureXY(BaseCreature* creature, int nx, int ny) {
    if (!creature) return;
    auto& map = m_XYMap();
    auto it = map.find(cellKey(nx, ny));
    if (it == map.end()) return;
    auto& set = it->second;
    set.erase(std::remove(set.begin(), set.end(), creature), set.end());
    if (!set.empty()) return;
    // The last one left: the cell's entry goes.
    if (auto& spare = spareCells(); spare.size() < kSpareCells) {
        spare.push_back(map.extract(it));
    } else {
        map.erase(it);
    }
}

CreaturePtr CreatureManager::GetPlayerXY(int nTitleX, int nTitleY) {
    auto& map = m_XYMap();
    auto it = map.find(cellKey(nTitleX, nTitleY));
    if (it == map.end() || it->second.empty()) return nullptr;
    for (BaseCreature* c : it->second)
        if (auto p = std::static_pointer_cast<BaseCreature>(c->weak_from_this().lock())) return p;
    return nullptr;
}

std::size_t CreatureManager::cellKeys() { return m_XYMap().size(); }

std::size_t CreatureManager::cellCount(int nx, int ny) {
    auto it = m_XYMap().find(cellKey(nx, ny));
    return it == m_XYMap().end() ? 0 : it->second.size();
}

// ---- near-by searches ----

namespace {

int distanceTo(const BaseCreature& c, double rate) {
    const auto& p = Game::_mainPlayer();
    if (!p) return 0;
    const double dx = std::abs(c.m_nNewMapX() - p->m_nNewMapX()), dy = std::abs(c.m_nNewMapY() - p->m_nNewMapY());
    const double d = std::pow(dx, rate) + std::pow(dy, rate);
    return d >= 2147483647.0 ? 2147483647 : static_cast<int>(d);
}

// The target filter: a living monster or monster-player not named as the main player, no copy
// of a master's player, no summoned beast while the settings block them.
bool targetFilter(const BaseCreature& c, bool players, const std::string& ownName) {
    if (players ? !c.isPlayer() : !(c.isMonster() || c.isMonsterPlayer())) return false;
    if (c.nState() == enumCreature::STATE_DIE || c.nState() == enumCreature::STATE_DEAD) return false;
    if (c.m_szName() == ownName) return false;
    if (c.isMonsterPlayer() && c.isPlayerClass() && c.m_nMasterTmpID != "0") return false;
    if (c.isshenshou() && ui::setting::MsgDef::stUserSettingsEndecoder::settinginfo()->boBlockSummon()) return false;
    return true;
}

const std::string& mainName() {
    static const std::string none;
    const auto& p = Game::_mainPlayer();
    return p ? p->m_szName() : none;
}

bool monsterKind(const BaseCreature& c) { return c.isMonster() || c.isMonsterPlayer(); }

// The creatures of the other creatures' table that a monster search can accept at all (the
// monsters and monster-players), in entry order. Derived again from the table when the table or
// the kind of any creature changed since; while neither did, the table still holds each of them
// (so the pointers are live) and no other creature of the table has one of these kinds. A table
// without monsters then costs a search nothing.
const std::vector<BaseCreature*>& monstersOf(const starling::utils::HashMap& set) {
    struct Index {
        const starling::utils::HashMap* set = nullptr;
        uint64_t tableChanges = 0;
        uint64_t kindChanges = 0;
        std::vector<BaseCreature*> members;
    };
    static Index index;
    if (index.set != &set || index.tableChanges != set.changes() || index.kindChanges != BaseCreature::kindChanges()) {
        index.members.clear();
        for (const auto& e : set.getContent())
            if (BaseCreature* c = borrowedCreature(e.value); c && monsterKind(*c)) index.members.push_back(c);
        index.set = &set;
        index.tableChanges = set.changes();
        index.kindChanges = BaseCreature::kindChanges();
    }
    return index.members;
}

// The nearest eligible creature below range, the first in entry order on a tie. The walk reads
// the entries in place: the predicates never change the map, so no copy of it is needed.
template <class Pred>
CreaturePtr nearest(const starling::utils::HashMap& set, int range, double rate, Pred eligible) {
    CreaturePtr best;
    int bestD = range;
    for (const auto& e : set.getContent()) {
        const BaseCreature* c = borrowedCreature(e.value);
        if (!c || !eligible(*c)) continue;
        const int d = distanceTo(*c, rate);
        if (d < bestD) {
            bestD = d;
            best = creatureOf(e.value);
        }
    }
    return best;
}

// The same over the monsters of the other creatures' table, through its index. The predicates
// change neither the table nor a kind, so the index stays as it is during the walk.
template <class Pred>
CreaturePtr nearestMonster(int range, double rate, Pred eligible) {
    BaseCreature* best = nullptr;
    int bestD = range;
    for (BaseCreature* c : monstersOf(*CreatureManager::NowProcessCreature())) {
        if (!eligible(*c)) continue;
        const int d = distanceTo(*c, rate);
        if (d < bestD) {
            bestD = d;
            best = c;
        }
    }
    return best ? std::static_pointer_cast<BaseCreature>(best->shared_from_this()) : nullptr;
}

}  // namespace

CreaturePtr CreatureManager::GetNearByTarget(int range) {
    const std::string& own = mainName();
    return nearestMonster(range, 2, [&](const BaseCreature& c) { return targetFilter(c, false, own); });
}

CreaturePtr CreatureManager::GetNearByTargetNoColl(int range) {
    const std::string& own = mainName();
    return nearestMonster(range, 2,
                          [&](const BaseCreature& c) { return targetFilter(c, false, own) && !c.isCollection(); });
}

CreaturePtr CreatureManager::GetNearByMonTarget(int range, double rate) {
    const std::string& own = mainName();
    return nearestMonster(range, rate, [&](const BaseCreature& c) { return targetFilter(c, false, own); });
}

CreaturePtr CreatureManager::GetNearByPlayerTarget(int range, double rate) {
    const std::string& own = mainName();
    return nearest(*NowProcessPlayer(), range, rate, [&](const BaseCreature& c) { return targetFilter(c, true, own); });
}

CreaturePtr CreatureManager::GetNearByTargetWhere(int range, bool players, double rate,
                                                  const std::function<bool(const BaseCreature&)>& also) {
    const std::string& own = mainName();
    const auto eligible = [&](const BaseCreature& c) { return targetFilter(c, players, own) && (!also || also(c)); };
    return players ? nearest(*NowProcessPlayer(), range, rate, eligible) : nearestMonster(range, rate, eligible);
}

CreaturePtr CreatureManager::GetNearByTargetByName(int range) {
    const auto& p = Game::_mainPlayer();
    if (!p) return nullptr;
    const std::string& own = p->m_szName();
    return nearestMonster(range, 2, [&](const BaseCreature& c) {
        if (c.nState() == enumCreature::STATE_DIE || c.nState() == enumCreature::STATE_DEAD) return false;
        if (!p->m_sFindMonster->get(rt::Value(c.m_szName())).toBoolean()) return false;
        return c.m_szName() != own;
    });
}

std::vector<int> CreatureManager::GetNearByGroupIdLst(int range) {
    std::vector<int> out;
    for (const auto& c : creaturesIn(*NowProcessPlayer())) {
        if (!c->isPlayer() || distanceTo(*c, 2) >= range || c->m_nGroupID == 0) continue;
        if (std::find(out.begin(), out.end(), c->m_nGroupID) == out.end()) out.push_back(c->m_nGroupID);
    }
    return out;
}

std::vector<CreaturePtr> CreatureManager::GetNearByPlayerLst(int range) {
    std::vector<CreaturePtr> out;
    for (const auto& c : creaturesIn(*NowProcessPlayer()))
        if (c->isPlayer() && distanceTo(*c, 2) < range && c->m_szName() != mainName()) out.push_back(c);
    return out;
}

int CreatureManager::sortplayersbyy(const BaseCreature& a, const BaseCreature& b) {
    const bool da = a.nState() == enumCreature::STATE_DIE, db = b.nState() == enumCreature::STATE_DIE;
    if (da != db) return da ? -1 : 1;
    if (a.nDrawY() != b.nDrawY()) return a.nDrawY() < b.nDrawY() ? -1 : 1;
    if (a.nDrawX() != b.nDrawX()) return a.nDrawX() < b.nDrawX() ? -1 : 1;
    const uint32_t ia = BaseCreature::tmpIdOf(a.szTmpID()), ib = BaseCreature::tmpIdOf(b.szTmpID());
    return ia < ib ? -1 : (ia > ib ? 1 : 0);
}
