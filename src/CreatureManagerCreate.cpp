// The creation of creatures from the in-sight messages: the older full form (0x0202) and the
// compact forms (0x023C monster, 0x023D player, 0x023E pet), the default names from the game
// tables and the rule for pets shown as heroes.
#include "CreatureManager.h"

#include "network/FieldName.h"
#include "Game.h"
#include "MsgDefines/AvatarMsgs/AvaterInSightCreationDecoder.h"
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
#include "rt/Convert.h"
#include "rt/Log.h"

using creatures::BaseCreature;
using creatures::enumCreature;
using namespace MsgDefines::AvatarMsgs;

namespace {

using CreaturePtr = std::shared_ptr<BaseCreature>;

// Type ids in this table belong to monsters and pets that newOfType builds as Player objects
// instead of Monster objects.
bool isRoleModel(int id) {
    const auto& m = mydb_gamecfg::mydb_monster_RoleModel_Array;
    return std::find(m.begin(), m.end(), id) != m.end();
}

// Anything but an object comes back as an empty value, so callers need a single isObject test to
// cover a type id without a row.
rt::Value monsterRow(int id) {
    rt::Value row = mydb_gamecfg::mydb_monster_data_get(id);
    return row.isObject() ? row : rt::Value();
}

// A missing row or a null cell matches no number, not even 0, because both are turned away before
// the conversion.
bool cellIs(const rt::Value& row, const char* col, double v) {
    if (!row.isObject()) return false;
    const rt::Value cell = row.get(col);
    return !cell.isNullish() && cell.toNumber() == v;
}

// An obstacle marker (type id -1) stops the cell counting as walkable.
void markObstacle(int x, int y) {
    auto map = gamemap::ins();
    if (!map) return;
    // Only the lowest bit is cleared and the other flags stay: a chflag of 5 becomes 4. A null
    // cell is skipped.
    if (auto* cell = map->getmapcellinfo(x, y); cell && (cell->chflag & 1)) cell->chflag &= ~1;
}

// Picks the class for an id that is not registered yet. Null means that no creature is to be made,
// and both callers then stop without registering anything. A refreshed creature does not come
// through here, so it keeps the class it was first built with.
CreaturePtr newOfType(int type, int typeId, bool older, const std::shared_ptr<network::Struct>& msg) {
    switch (type) {
    case enumCreature::TYPE_NEWPLAYER:
        if (older) return nullptr;
        return std::make_shared<creatures::Player>();
    case enumCreature::TYPE_PLAYER: return std::make_shared<creatures::Player>();
    case enumCreature::TYPE_NPC: return std::make_shared<creatures::NPC>();
    case enumCreature::TYPE_MONSTER: {
        CreaturePtr c = isRoleModel(typeId) ? CreaturePtr(std::make_shared<creatures::Player>())
                                            : CreaturePtr(std::make_shared<creatures::Monster>());
        const rt::Value row = monsterRow(typeId);
        // The column names and the flags do not pair up by name: isboss 15 sets _iscollection,
        // while noboss 1 sets _isboss. Both are set only when a monster is built, so pets and
        // refreshed creatures pass this by.
        if (cellIs(row, "isboss", 15)) c->_iscollection = true;
        if (cellIs(row, "noboss", 1)) c->_isboss = true;
        return c;
    }
    case enumCreature::TYPE_PET:
        if (!isRoleModel(typeId)) return std::make_shared<creatures::Monster>();
        // The compact form decides here whether a pet shown as a hero may appear. The older form
        // is let through, since AddCreature applies its own hide rule once the extra name is
        // known.
        if (!older) {
            if (auto pet = std::dynamic_pointer_cast<stMapCreatePet>(msg); pet && !CreatureManager::isAddMars(pet))
                return nullptr;
        }
        return std::make_shared<creatures::Player>();
    default: return nullptr;
    }
}

// Map cell, pixel position and step target are all set to the same cell, so that they agree after
// a creation or a refresh.
void place(BaseCreature& c, int x, int y) {
    c.m_nMapX = x;
    c.setX(x * BaseCreature::W);
    c.m_nMapY = y;
    c.setY(y * BaseCreature::H);
    c.set_m_nNewMapX(x);
    c.set_m_nNewMapY(y);
}

// A creation never touches the own character, whatever id it names.
bool isOwnId(const std::string& id) {
    const auto& p = Game::_mainPlayer();
    return p && p->szTmpID() == id;
}

// A refreshed creature leaves its drawing row first, to join the row of its new cell and state.
void leaveRow(const CreaturePtr& c) {
    // Has to run before place and the state change; complete puts the creature back into the draw
    // list at the end.
    if (auto map = gamemap::ins()) map->RemoveDrawCreature(c);
}

// Registration, the draw list and the remembered target.
CreaturePtr complete(const CreaturePtr& c, bool dead) {
    // Add returns false when the id is already registered, which is the refresh case. The creature
    // then only rejoins the draw list; the shadow and target steps are for new arrivals.
    if (!CreatureManager::Add(c)) {
        if (auto map = gamemap::ins()) map->AddDrawCreature(c);
        return c;
    }
    if (auto map = gamemap::ins()) map->AddDrawCreature(c);
    c->addShadow();
    // The main player remembers its target by id, so a creature arriving under that id is linked
    // again as the hit target. If it arrives dead, both the id and the link are dropped.
    if (const auto& p = Game::_mainPlayer(); p && p->m_szTargetTmpID == c->szTmpID()) {
        if (dead) {
            p->m_szTargetTmpID.clear();
            p->set_m_pHitTarget(nullptr);
        } else {
            p->set_m_pHitTarget(c);
        }
    }
    return c;
}

}  // namespace

CreaturePtr CreatureManager::AddCreature(const std::shared_ptr<network::Struct>& msg) {
    static const network::FieldName kDwCretTypeId("dwCretTypeId");
    static const network::FieldName kNcurx("ncurx");
    static const network::FieldName kNcury("ncury");
    static const network::FieldName kBtCretType("btCretType");
    static const network::FieldName kMapid("mapid");
    auto older = std::dynamic_pointer_cast<AvaterInSightCreationDecoder>(msg);
    // Any message of another class, and a null one too, goes on to AddNewCreature, which does its
    // own checks.
    if (!older) return AddNewCreature(msg);
    if (older->isCleared() || !older->location || !older->feature) return nullptr;
    auto& loc = *older->location;
    auto& feature = *older->feature;
    const int typeId = feature.GetInt(kDwCretTypeId);
    // The marker test comes before the id is read: such a message only changes the map cell and
    // never yields a creature.
    if (typeId == -1) {
        markObstacle(loc.GetInt(kNcurx), loc.GetInt(kNcury));
        return nullptr;
    }
    const std::string id = BaseCreature::tmpIdText(older->GetUint("dwTmpId"));
    if (isOwnId(id)) return nullptr;
    // Uses registered rather than Get, because Get would build a pending creation of the same id
    // from within this one.
    CreaturePtr c = registered(id);
    if (c) leaveRow(c);
    else c = newOfType(feature.GetInt(kBtCretType), typeId, true, msg);
    if (!c) return nullptr;

    c->set_szTmpID(id);
    const std::string ext = older->GetString("szExtShowName");
    // On a refresh, an empty extra name leaves the earlier one in place.
    if (!ext.empty()) c->extName = ext;
    c->set_m_szName(older->GetString("szShowName"));
    if (auto player = std::dynamic_pointer_cast<creatures::Player>(c); player && !ext.empty()) {
        const auto& p = Game::_mainPlayer();
        // The value is 2 when the extra name equals the main player's name, otherwise 1. Hide mode
        // 1 drops those with 1, and mode 2 drops both. With mode 1, an extra name "Ann" and a main
        // player "Bob", the creature gets 1 and is disposed, even if it was already registered.
        player->m_ishero = p && ext == p->m_szName() ? 2 : 1;
        const int hide = gamemap::ins() ? gamemap::ins()->ishideheroMap : 0;
        if ((hide == 1 && player->m_ishero != 2) || hide == 2) {
            c->dispose();
            return nullptr;
        }
    }
    c->set_m_nDir(older->GetInt("btDir"));
    c->set_szTmpID(id);
    c->set_m_nMapId(loc.GetInt(kMapid));
    place(*c, loc.GetInt(kNcurx), loc.GetInt(kNcury));
    const bool dead = older->GetInt("lifestate") == 1;
    const int state = dead ? enumCreature::STATE_DIE : enumCreature::STATE_STAND;
    c->SetMotionFrame(state, false);
    c->set_m_nLevel(older->GetInt("lvl"));
    c->featureChanged(older->feature);
    c->SetMotionFrame(state, true);
    c->HealthChange(older->GetInt("nNowHp"), older->GetInt("nMaxHp"), older->GetInt("nNowMp"), older->GetInt("nMaxMp"));
    if (auto player = std::dynamic_pointer_cast<creatures::Player>(c)) {
        // The differences of two outside numbers wrap to 32 bits, as the runtime's int does.
        const int maxNg = older->GetInt("nMaxNG");
        // The first argument is the maximum less the current amount: 100 and 30 pass 70.
        // Subtracting as double avoids signed int overflow before the wrap.
        player->NeigongChange(rt::toInt32(double(maxNg) - older->GetInt("nNowNG")), maxNg);
    }
    return complete(c, dead);
}

CreaturePtr CreatureManager::AddNewCreature(const std::shared_ptr<network::Struct>& msg) {
    static const network::FieldName kDwCretTypeId("dwCretTypeId");
    static const network::FieldName kBtCretType("btCretType");
    if (!msg || msg->isCleared()) return nullptr;
    std::shared_ptr<StructDefines::NewCreatureFeature> feature;
    auto player = std::dynamic_pointer_cast<AvaterstMapCreatePlayer>(msg);
    auto pet = std::dynamic_pointer_cast<stMapCreatePet>(msg);
    if (player) feature = player->feature;
    else if (pet) feature = pet->feature;
    else if (auto mon = std::dynamic_pointer_cast<AvaterstMapCreateMonster>(msg)) feature = mon->feature;
    // A message of none of the three classes leaves feature null and ends here too.
    if (!feature || feature->isCleared() || !feature->cretType || feature->cretType->isCleared()) return nullptr;

    const int typeId = feature->cretType->GetInt(kDwCretTypeId);
    const int x = msg->GetInt("ncurx"), y = msg->GetInt("ncury");
    if (typeId == -1) {
        markObstacle(x, y);
        return nullptr;
    }
    const std::string id = BaseCreature::tmpIdText(msg->GetUint("dwTmpId"));
    if (isOwnId(id)) return nullptr;
    CreaturePtr c = registered(id);
    if (c) leaveRow(c);
    else c = newOfType(feature->cretType->GetInt(kBtCretType), typeId, false, msg);
    if (!c) return nullptr;

    if (pet) {
        const std::string master = pet->GetString("szMasterName");
        const size_t bracket = master.find(']');
        // Keeps what follows the first ']': "[x]Bob" gives "Bob", a name without a bracket stays
        // whole, and one ending at its only bracket gives an empty text.
        c->extName = bracket == std::string::npos ? master : master.substr(bracket + 1);
    } else {
        // Clearing keeps a refreshed creature from carrying an extra name left by an earlier
        // message.
        c->extName.clear();
    }
    c->set_m_nDir(msg->GetInt("btDir"));
    c->set_szTmpID(id);
    // Unlike the older form, the map id is taken from the current map, or is 0 when there is none.
    c->set_m_nMapId(gamemap::ins() ? gamemap::ins()->m_nMapID : 0);
    place(*c, x, y);
    c->newFeatureChanged(feature);
    // The table name is only a fallback: a name present after newFeatureChanged is kept.
    if (c->m_szName().empty()) setCreatureName(*c);
    rt::verbose("AddNewCreature:" + c->szTmpID() + "," + c->m_szName());
    // Level 0 counts as not set and is filled from the monster table; without a row or a level
    // there it stays 0.
    if (c->m_nLevel() == 0) {
        const rt::Value row = monsterRow(c->m_dwCretTypeId());
        if (row.isObject() && !row.get("level").isNullish()) c->set_m_nLevel(row.get("level").toInt());
    }
    // Life state is read from the creature, not from a message field as in AddCreature, so this
    // has to follow newFeatureChanged.
    const bool dead = c->getLifeState() == 1;
    c->SetMotionFrame(dead ? enumCreature::STATE_DIE : enumCreature::STATE_STAND, true);
    if (player) {
        c->HealthChange(msg->GetInt("nNowHp"), msg->GetInt("nMaxHp"), msg->GetInt("nNowMp"), msg->GetInt("nMaxMp"));
        if (auto p = std::dynamic_pointer_cast<creatures::Player>(c)) {
            const int maxNg = msg->GetInt("nNeigongmax");
            p->NeigongChange(rt::toInt32(double(maxNg) - msg->GetInt("nNeigongnum")), maxNg);
        }
    } else {
        // Monster and pet creations pass 0 for both mana values.
        c->HealthChange(msg->GetInt("nNowHp"), msg->GetInt("nMaxHp"), 0, 0);
    }
    return complete(c, dead);
}

// Tries two sources in turn, and the later one wins: the NPC table, then the monster table. When
// neither gives a name, the creature's name is left untouched.
void CreatureManager::setCreatureName(BaseCreature& creature) {
    std::string name;
    bool found = false;
    if (const auto& npcs = mydb_gamecfg::mydb_npcgen_tbl_map_byid) {
        if (auto gen = npcs->get(rt::Value(creature.m_dwCretTypeId())).instanceAs<map::stNpcGen>()) {
            const auto map = gamemap::ins();
            // An NPC entry counts only if it belongs to the current map.
            if (map && gen->mapid == map->m_nMapID) {
                name = gen->npcname;
                found = true;
            }
        }
    }
    const rt::Value row = monsterRow(creature.m_dwCretTypeId());
    if (row.isObject()) {
        const rt::Value cell = row.get("name");
        // A null name cell keeps the NPC name found above, but an empty text that is not null
        // replaces it.
        if (cell.isNullish()) {
            if (!found) return;
        } else {
            name = cell.toString();
            found = true;
        }
    }
    if (!found) return;
    // Cuts at the first underscore, so "Wolf_2_b" becomes "Wolf".
    if (const size_t cut = name.find('_'); cut != std::string::npos) name.resize(cut);
    creature.set_m_szName(name);
}

// Mode 1 admits only pets whose master is the main player, and none while there is no main player;
// mode 2 admits none; any other value, or no map, admits all. AddNewCreature reaches this only for
// ids not yet registered, so a refresh does not apply the rule again.
bool CreatureManager::isAddMars(const std::shared_ptr<stMapCreatePet>& msg) {
    if (!msg || msg->isCleared()) return false;
    const auto& p = Game::_mainPlayer();
    const bool same = p && msg->GetString("szMasterName") == p->m_szName();
    const int hide = gamemap::ins() ? gamemap::ins()->ishideheroMap : 0;
    if (hide == 1) return same;
    if (hide == 2) return false;
    return true;
}
