// The map view's map change: from a stage message to the drawn map and the game state, with the
// queue of stage messages that arrive during a change and the reconnect shortcut.
#include <algorithm>
#include <cmath>
#include <exception>

#include "CreatureManager.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "MsgDefines/AvaterStageReadyEncoder.h"
#include "MsgProc.h"
#include "anes/deviceInfo/deviceInfo.h"
#include "component/SessionScope.h"
#include "sdk/ljSdk.h"
#include "sdk/yaya/yayasdk.h"
#include "ui/login/NewselectserverDialog.h"
#include "StructDefines/stMapItem.h"
#include "gamemap.h"
#include "magicsystem/MagicManager.h"
#include "map/stMapGate.h"
#include "mydb_gamecfg.h"
#include "rt/Array.h"
#include "rt/Convert.h"
#include "rt/Clock.h"
#include "rt/Log.h"
#include "rt/RegExp.h"
#include "rt/Text.h"
#include "rt/TimerQueue.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/SystemUtil.h"
#include "ui/control.h"
#include "ui/login/loadmap.h"
#include "ui/lua/LuaScript.h"
#include "ui/mining/miningExpDialog.h"

using MsgDefines::AvatarMsgs::InitGameStageDecoder;
using starling::utils::AssetManager;

namespace {

int32_t intOfText(const std::string& text) { return rt::toInt32(rt::stringToNumber(text)); }

}  // namespace

// One queue lives for the whole program as a function-local static, so callers share it by
// reference. Messages join at the back and are taken from the front, so changes run in the order
// they arrived. Exit empties it.
std::vector<std::shared_ptr<InitGameStageDecoder>>& gamemap::changemapservarArr() {
    static std::vector<std::shared_ptr<InitGameStageDecoder>> queue;
    return queue;
}

// Only the first half of a change runs in this call: the old map is emptied, the player placed and
// the package started. The rest comes through callbacks: loadMinimap, onMinimapProgress,
// loadmapconfig, then onMapReady and mapchangefinish on timers. boIsChangeMap stays true until
// onMapReady, which is how a message arriving in between is recognised. A null message is ignored.
void gamemap::ChangeMap(const std::shared_ptr<InitGameStageDecoder>& mapinfo) {
    if (!mapinfo) return;
    Kelb_Main::ClientMapchangeComplete = false;
    ui::lua::LuaScript::stopTravelWait();
    auto assets = AssetManager::getme();
    // The first stage message of a game finds no player, so one is made here. Exit sets the main
    // player back to null, and the next game passes through here again.
    if (!Game::_mainPlayer()) {
        Game::setMainPlayer(std::make_shared<creatures::MainPlayer>());
        const auto& mp = Game::_mainPlayer();
        mp->addShadow();
        CreatureManager::Add(mp);
        AddDrawCreature(mp);
    }
    const int32_t newMap = mapinfo->location->GetValue("mapid").toInt();
    const int32_t newFile = mapinfo->GetValue("dwMapFileID").toInt();
    // During a change both ids already belong to the map being loaded, so a repeat of its message
    // is dropped and any other waits its turn. With map 5, file 5 loading, a second 5/5 is ignored
    // while 6/6 is queued.
    if (boIsChangeMap) {
        if (newMap == m_nMapID && newFile == m_nMapFileID) return;
        changemapservarArr().push_back(mapinfo);
        return;
    }
    boIsReadyToDraw = false;
    boIsChangeMap = true;
    if (auto mining = ui::mining::miningExpDialog::instance(); mining && mining->visible()) mining->setVisible(false);
    sendwarehouse();

    // A copy of the shared pointer, not a reference, keeps the player alive through the clearing
    // below.
    const std::shared_ptr<creatures::MainPlayer> mp = Game::_mainPlayer();
    mp->set_m_szName(mapinfo->GetValue("szName").toString());
    mp->set_szTmpID(creatures::BaseCreature::tmpIdText(mapinfo->GetUint("dwTmpId")));

    Kelb_Main::m_TalkmonsterArr()->clear();
    MsgDefines::AvaterStageReadyEncoder::boisready = false;
    ui::control::setTarget(nullptr);
    clearUIvisible();
    ui::control::getme()->showDeal(false);

    // The value is 2 for a map in hideheroMap and 0 for others. The next line overrides both, so
    // 1001 and 3052 give 1 even when they are listed.
    ishideheroMap = std::find(hideheroMap.begin(), hideheroMap.end(), newMap) != hideheroMap.end() ? 2 : 0;
    if (newMap == 1001 || newMap == 3052) ishideheroMap = 1;
    // This must be compared before m_nMapID is overwritten on the next line; afterwards it would
    // always be true and every reconnect would take the shortcut.
    const bool sameMap = newMap == m_nMapID;
    m_nMapID = newMap;
    mp->m_nNowRateshow = 0;

    // Arriving on the map paired with the current main quest ends the automatic walk and drops its
    // road points. Quest 748 stops on 2500, for instance, but keeps its route on 2501.
    const int q = ui::control::getme()->m_cQuestPanel->MainquestID;
    if ((q == 748 && newMap == 2500) || (q == 737 && newMap == 2501) ||
        ((q == 756 || q == 757) && newMap == 2502)) {
        ui::control::getme()->StopautoRoad();
        ClearMapRoadPoint();
    }

    // The creature lists and rows are emptied completely, the player included, so both ways out of
    // this method have to call placePlayer.
    magicsystem::MagicManager::getme()->Clear();
    CreatureManager::Clear();
    ClearDrawCreature();
    BaseCreatureShadow->removeChildren();
    clearItemlist();
    StructDefines::stMapItem::ClearMapItemPool();

    // AddDrawCreature picks the row from the player's m_nMapY at the moment of the call, so a new
    // cell has to be set before this runs.
    auto placePlayer = [&] {
        mp->addShadow();
        CreatureManager::Add(mp);
        AddDrawCreature(mp);
    };
    // The map data, tiles and minimap of this map are kept, so no package or timer is started and
    // the game state is entered at once. The steps mirror those of onMapReady.
    if (Kelb_Main::isReconnect && sameMap) {
        placePlayer();
        Kelb_Main::SetGameProgress(Kelb_Main::PROG_GAME, false);
        Kelb_Main::ClientMapchangeComplete = true;
        assets->setNumConnections(3);
        // The flag must fall before the nested ChangeMap below; while it is true, that call would
        // drop the message or put it back in the queue.
        boIsChangeMap = false;
        boIsReadyToDraw = true;
        if (!changemapservarArr().empty()) {
            auto next = changemapservarArr().front();
            changemapservarArr().erase(changemapservarArr().begin());
            ChangeMap(next);
        }
        // m_nMapID is read after the nested call, so if a queued message was taken, the panel
        // settings are those of its map.
        ui::control::getme()->special_mapUI_Fun(mydb_gamecfg::mydb_getmapui_config_get(m_nMapID));
        return;
    }

    assets->removeAllSound();
    if (mp->m_boAutoHoot()) mp->stopSutoAttack(true);
    // The map is left: what was of it goes, shown or built hidden (the talk, the minimap, a
    // trade, the map's panels).
    component::SessionScope::end(component::Lifetime::Map);
    mp->set_m_boAutoHoot(false);
    ui::control::getme()->npcstatusLst = rt::DynamicObject::make();
    Kelb_Main::SetGameProgress(Kelb_Main::PROG_LOADMAP, false);

    if (newMap != 0) {
        m_szMapName = mapinfo->GetValue("szMapName").toString();
        ui::control::getme()->setMapName(m_szMapName);
        // This empties both the gate and the safe point lists, so it has to come before either is
        // filled again below.
        clearMapAnimations();
        m_PreviewImage->setTexture(nullptr);
        if (mydb_gamecfg::mapgate_map_show) {
            const rt::Value gates = mydb_gamecfg::mapgate_map_show->get(newMap);
            if (gates.isArray()) {
                const rt::Array& list = *gates.asArray();
                for (uint32_t i = 0; i < list.length(); ++i) {
                    const auto g = list.get(i).instanceAs<map::stMapGate>();
                    if (!g) continue;
                    m_MarAnimaArr.push_back(std::make_shared<map::mapAnimatStruct>(
                        g->srcmapid, g->sx, g->sy, g->dstmapid, g->dx, g->dy, g->boshow, "mapani0_", 8));
                }
            }
        }
        if (newMap == 1001 || newMap == 1003) releaseCharacterAtlases();
    }

    m_AsyncLoad.clear();
    m_gameSprite->removeChildren();
    auto screen = ui::login::loadmap::getme();
    screen->startloading();
    screen->setText(map::MapPackage::kLoadHeading);
    screen->setMaxValue(100);
    screen->setValue(0, "");

    // m_nMapFileID still names the map being left here. The new id is stored only after the old
    // textures and byte arrays have been released by name.
    const std::string old = std::to_string(m_nMapFileID);
    assets->removeTexture("map_minimap_" + old, true);
    for (const std::string& name : assets->getByteArrayNames("map_" + old))
        if (name.starts_with("map_" + old)) assets->removeByteArray(name, true);
    releaseTiles();
    if (m_Mapdata) m_Mapdata->Clear();
    // loadmapconfig parses new data only while m_Mapdata is null, so leaving the old object here
    // would keep the old map in use.
    m_Mapdata.reset();

    const rt::Value row = m_MapInfoHashMap_get(newFile);
    if (!row.isNullish()) {
        const double pw = row.get("pwidth").toNumber(), ph = row.get("pheight").toNumber();
        m_nMaxWidth = rt::toInt32(scaleX() * pw);
        m_nMaxHeight = rt::toInt32(scaleY() * ph);
        // The highest tile index, counted from 0, with a partly filled last tile included. If
        // TITLE_WIDTH were 200, a width of 1000 would give 4 and 1001 would give 5.
        m_nMaxTitleX = rt::toInt32(std::ceil(pw / TITLE_WIDTH) - 1);
        m_nMaxTitleY = rt::toInt32(std::ceil(ph / TITLE_HEIGHT) - 1);
        const std::string ani = row.get("ani").isNullish() ? "" : row.get("ani").toString();
        // Entries are separated by slashes, their fields by commas: name, then two numbers, with a
        // missing number read as 0. The text "a,12,30/b,5" gives a at 12,30 and b at 5,0.
        if (ani.size() >= 2) {
            for (const std::string& entry : rt::split(ani, "/")) {
                if (entry.empty()) continue;
                const std::vector<std::string> f = rt::split(entry, ",");
                m_SafeAniArr.push_back(std::make_shared<map::safepointStruct>(
                    f.size() > 1 ? intOfText(f[1]) : 0, f.size() > 2 ? intOfText(f[2]) : 0, f[0]));
            }
        }
    }

    // The new id must be in place before the package starts, since loadMinimap and loadmapconfig
    // build their file names from it.
    m_nMapFileID = newFile;
    if (mapPackage_) mapPackage_->cancel();
    // The package is stored in the member before it starts, so loadMinimap can report a failure to
    // it whenever the callback comes.
    mapPackage_ = std::make_shared<map::MapPackage>(newFile, rt::fn(this, &gamemap::loadMinimap));
    mapPackage_->start();

    // A walk on the map left ends with it: its path and next points name cells of that map (a
    // route through gates goes on from its next gate once the stage is ready).
    if (_APathList) _APathList->clear();
    mp->m_pNextPt.reset();
    mp->m_DestMovePoint.reset();
    // The cell first, so that the player joins the row of the cell it stands on.
    mp->m_nMapX = mapinfo->location->GetValue("ncurx").toInt();
    mp->m_nMapY = mapinfo->location->GetValue("ncury").toInt();
    mp->set_m_nNewMapX(mp->m_nMapX);
    mp->set_m_nNewMapY(mp->m_nMapY);
    placePlayer();
    ui::control::getme()->setMapLocation(m_szMapName, mp->m_nMapX, mp->m_nMapY);
    mp->set_m_nDir(mapinfo->GetValue("dir").toInt());

    if (!sdk::yaya::yayasdk::inited) sdk::yaya::yayasdk::init(Kelb_Main::dwUserOnlyId2, mp->m_szName(), Kelb_Main::szIp);
    reportRole(*mapinfo, *mp);
    // A lifestate of 1 puts the player down dead on arrival; any other value gives state 0.
    mp->SetMotionState(mapinfo->GetValue("lifestate").toInt() == 1 ? creatures::BaseCreature::STATE_DIE : 0);
    if (ui::control::getme()->getAutoAtt()) ui::control::getme()->StopautoRoad();
}

// The role object is shared with the SDK and filled in place, and the analytics object then copies
// five of its fields, so the role must be complete first.
void gamemap::reportRole(InitGameStageDecoder& mapinfo, const creatures::MainPlayer& mp) {
    using anes::deviceInfo::deviceInfo;
    const auto& role = sdk::ljSdk::ljObj();
    role->set("extra", mapinfo.GetValue("dwPlayerCreateTime"));
    role->set("roleId", std::to_string(Kelb_Main::IntUserOnlyid()));
    role->set("roleName", mp.m_szName());
    role->set("serverId", Kelb_Main::nSvrZoneid);
    role->set("zoneId", Kelb_Main::nTrueZoneid);
    const rt::Value& last = ui::login::NewselectserverDialog::lastServer;
    std::string zoneName = starling::utils::SystemUtil::applicationName() + Kelb_Main::nTrueZoneid;
    // The last chosen server supplies server_name, or name when that is missing. Without a server
    // object the application name followed by the zone id stands in.
    if (last.isObject()) {
        const rt::Value name = last.get("server_name");
        zoneName = !name.isNullish() ? name.toString() : last.get("name").toString();
    }
    role->set("zoneName", zoneName);
    role->set("vip", "1");
    sdk::ljSdk::checkExtendData();
    const auto& analytics = deviceInfo::roleData();
    for (const char* key : {"zoneId", "roleId", "roleName", "zoneName", "vip"}) analytics->set(key, role->get(key));
    // The creation report goes out once: the flag is lowered at the end. On the role object the
    // _id mark is set just around its call and emptied afterwards, so later reports from it don't
    // carry the mark.
    if (MsgProc::boSendCreateRole) {
        role->set("_id", "createRole");
        if (deviceInfo::getAppID().find("fenrik") == std::string::npos) sdk::ljSdk::setExtRoleData();
        role->set("_id", "");
        analytics->set("_id", "createRole");
        deviceInfo::setExtRoleData();
        MsgProc::boSendCreateRole = false;
    }
    deviceInfo::checkExtendData();
}

void gamemap::loadMinimap() {
    auto assets = AssetManager::getme();
    assets->enqueue(std::string("assets/icon/minimap/map_minimap_") + std::to_string(m_nMapFileID) + ".jpg");
    try {
        assets->loadQueue(rt::fn(this, &gamemap::onMinimapProgress));
    } catch (const std::exception& e) {
        assets->purgeQueue();
        // The local copy keeps the package alive while fail runs, even if something it triggers
        // resets mapPackage_.
        if (const auto step = mapPackage_) step->fail(e.what());
    }
}

void gamemap::onMinimapProgress(double r) {
    // The minimap fills the last two points of the bar: progress 0 shows 98, 0.5 shows 99 and 1
    // shows 100. Only a full 1 lets the change go on.
    ui::login::loadmap::getme()->setValue(static_cast<int>(2 * r + 98), "");
    if (r < 1) return;
    loadmapconfig();
}

void gamemap::loadmapconfig() {
    const std::string name = "mapdata_" + std::to_string(m_nMapFileID);
    const std::string path = map::MapPackage::unpackFolder(m_nMapFileID) + "/" + name;
    std::shared_ptr<rt::ByteArray> bytes;
    try {
        bytes = AssetManager::getStorageFileByte(path);
    } catch (const std::exception& e) {
        rt::trace("map data unreadable:", e.what());
    }
    if (bytes && !m_Mapdata) {
        try {
            m_Mapdata = map::stMapData::fromFile(name, *bytes);
        } catch (const std::exception& e) {
            // The map cannot be shown: the package step recovers (the alert, the server list).
            bytes->clear();
            if (const auto step = mapPackage_) step->fail(e.what());
            return;
        }
    }
    if (bytes) bytes->clear();
    const auto preview = AssetManager::getme()->getTexture("map_minimap_" + std::to_string(m_nMapFileID));
    m_PreviewImage->setTexture(preview);
    const rt::Value row = m_MapInfoHashMap_get(m_nMapFileID);
    if (preview && !row.isNullish()) {
        // The minimap picture is stretched to the map's full pixel size as a preview: a map 4000
        // wide with a 400 wide texture gets a scale of 10.
        m_PreviewImage->setScaleX(row.get("pwidth").toNumber() / preview->width());
        m_PreviewImage->setScaleY(row.get("pheight").toNumber() / preview->height());
    }
    m_boNeedToDraw = m_boRedrawAll = boIsReadyToDraw = true;
    UpdateMap(static_cast<uint32_t>(rt::getTimer()));
    draw(true);
    // The delays set the order, not the lines: onMapReady comes first at 200 ms, this one at 400
    // ms.
    finishTimer_ = rt::setTimeout(rt::fn(this, &gamemap::mapchangefinish), 400);
    readyTimer_ = rt::setTimeout(rt::fn(this, &gamemap::onMapReady), 200);
}

// A handle of 0 means no timer is pending. Each callback zeroes its own handle when it fires, so
// only timers still waiting are cleared. Exit relies on this to keep a late callback from entering
// the game state.
void gamemap::cancelChangeTimers() {
    if (readyTimer_) rt::clearTimeout(readyTimer_);
    if (finishTimer_) rt::clearTimeout(finishTimer_);
    readyTimer_ = finishTimer_ = 0;
}

void gamemap::onMapReady() {
    readyTimer_ = 0;
    // Lowered before the queue is looked at, because ChangeMap would otherwise treat the message
    // it is handed as arriving during a change.
    boIsChangeMap = false;
    // A waiting message starts the next change straight away and the game state is not entered, so
    // after several queued maps only the last one reaches the steps below.
    if (!changemapservarArr().empty()) {
        auto next = changemapservarArr().front();
        changemapservarArr().erase(changemapservarArr().begin());
        ChangeMap(next);
        return;
    }
    mapPackage_.reset();
    Kelb_Main::SetGameProgress(Kelb_Main::PROG_GAME, false);
    Kelb_Main::ClientMapchangeComplete = true;
    playBgSound();
    AssetManager::getme()->setNumConnections(3);
}

void gamemap::mapchangefinish() {
    finishTimer_ = 0;
    const auto hud = ui::control::getme();
    const auto& mp = Game::_mainPlayer();
    if (mp) hud->setFace(mp->m_nJob, mp->m_nSex);
    hud->showtaskimgalerte_bymap(hud->getNowQuestID(), m_nMapID);
    testNpcPoint();
    hud->special_mapUI_Fun(mydb_gamecfg::mydb_getmapui_config_get(m_nMapID));
    hud->setBGpanelVisible(false, 1);
    if (m_nMapID == 1311) hud->sethidetask();
    if (auto b = hud->getButton(ui::control::kButton33)) b->setVisible(m_nMapID != 3031);
    // The binding of the previous map is undone first, so maps other than 3031 and 3051 end up
    // with none.
    hud->unBindingPkModel();
    if (m_nMapID == 3031) hud->bindingPkModel(3);
    if (m_nMapID == 3051) hud->bindingPkModel(6);
    if (std::find(m_pkModeMaps.begin(), m_pkModeMaps.end(), std::to_string(m_nMapID)) != m_pkModeMaps.end())
        ui::lua::LuaScript::sendLuaPack("onlinePKstatus", "", 1, false, false);
    if (m_nMapID == 1003 && mp && mp->m_nLevel() < 45) hud->testFPs();
    const auto& quests = hud->m_cQuestPanel;
    // A link to the map just reached turns on automatic attack. questLinkMap answers 0 for no
    // link, which the test above 0 keeps from matching.
    if (const int32_t linked = questLinkMap(quests->strGotoNext2); mp && linked > 0 && linked == m_nMapID)
        mp->set_m_boAutoAttack(true);
    ui::lua::LuaScript::sendLuaPack("chengjiu_huoqusuoyou", "control`10", 1, false, false);
    // A quest the player clicked takes precedence; the main quest is opened by itself only for 775
    // or 778 at status 2.
    if (hud->lastClickQuest) {
        quests->clickdistribut(hud->lastClickQuest, -999);
    } else if ((quests->MainquestID == 775 || quests->MainquestID == 778) && quests->MainquestStatus == 2) {
        quests->__onTouch(nullptr);
    }
    if (m_zsMap && m_zsMap->containsKey(m_nMapID))
        hud->requireZSBoss();
    else
        hud->hideZSRefresh();
}

// Returns the map id from the second backtick field of a findpoint link, so "findpoint`1003`20"
// gives 1003. With several such links the last one wins, and a link without that field counts as
// 0.
int32_t gamemap::questLinkMap(const std::string& links) {
    if (links.empty()) return 0;
    int32_t found = 0;
    for (const std::string& link : ui::control::routeLinks(links)) {
        if (link.find("findpoint") == std::string::npos) continue;
        const std::vector<std::string> fields = rt::split(link, "`");
        found = fields.size() > 1 ? intOfText(fields[1]) : 0;
    }
    return found;
}
