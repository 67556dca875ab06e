/*
 * Draws the player's current map with its NPCs, gates, path dots, other players and an animated
 * marker, and turns touches on the picture into walks. Opening the window runs oneOpenMap and
 * setMinimap, which load the picture, set the map size that all cell arithmetic divides by, and
 * redraw the marks. Marks go back to pools when a layer is emptied. Stage timers drive the
 * marker's animation and the refresh of other players, so dispose takes those listeners off. A
 * second tab holds the world map, whose buttons run script commands and which is wired up only
 * once its page exists.
 */
#include "ui/minimap/minimapDialog.h"

#include <algorithm>
#include <string_view>

#include "Game.h"
#include "component/K3Button.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "component/SessionScope.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/RegExp.h"
#include "rt/Text.h"
#include "rt/Log.h"
#include "starling/core/Starling.h"
#include "starling/core/StageTimerData.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/text/TextFormat.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/PictureLoad.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/minimap/stMinimapDoor.h"
#include "ui/minimap/stMinimapGen.h"
#include "ui/minimap/stMinimapGenMap.h"
#include "ui/minimap/stmapDoorMap.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace ui::minimap {

using starling::display::Image;
using starling::display::Sprite;
using starling::geom::Point;
using starling::text::TextField;
using starling::utils::AssetManager;
using starling::utils::PictureLoad;

namespace {

// The size of one map cell in the units of pwidth and pheight, before scaling to the picture.
constexpr int kCellWidth = 56;
constexpr int kCellHeight = 40;
// Split maps have consecutive ids from kFirstSplitMap and share one picture, each covering its own
// part of it.
constexpr int kSplitMaps = 8;
// The part of the shared split-map picture one split map covers.
constexpr double kSplitWidth = 107;
constexpr double kSplitHeight = 85;

constexpr int kTab = 1;
constexpr int kCloseBtn = 4;
constexpr int kPicturePanel = 6;
constexpr int kXEdit = 22;
constexpr int kYEdit = 23;
constexpr int kNameLabel = 27;
constexpr int kXYLabel = 29;
constexpr int kScrollBtn = 31;

std::string text(std::string_view section, int id) { return starling::utils::BdfManager::globalText(section, id); }

void notice(std::string_view section, int id, int loc = 0) {
    ui::tipmsg::setServerGlobalStringMsg(text(section, id), loc);
}

int decimal(std::string_view s) { return rt::parseIntLenient(s, 10); }

// Takes every child out of the sprite, first child first.
template <class F>
void emptySprite(Sprite& sprite, F&& each) {
    while (sprite.numChildren() > 0) each(sprite.removeChildAt(0));
}

void centreOn(starling::display::DisplayObject& o, double x, double y) {
    // Uses the object's present size, so an image needs its texture before it is centred.
    o.setX(x - o.width() / 2);
    o.setY(y - o.height() / 2);
}

std::shared_ptr<starling::textures::Texture> texture(std::string_view name) {
    return AssetManager::getme()->getTexture(name);
}

}  // namespace

minimapDialog::minimapDialog() : SingletonDialog("minimapnew", kFromLayout) {}

// ---- building ----

void minimapDialog::LoadokInit() {
    K3Dialog::LoadokInit();
    needSpaceClose = true;
    m_nShowMapid = 0;
    if (auto close = getButton(kCloseBtn)) close->addActionListener(rt::fn(this, &minimapDialog::onClosebtn));
    // The second page is built later than the window, so its controls are looked up in
    // onTabComponentCreated and not here.
    if (auto tab = getTab(kTab)) {
        tab->addEventListener(starling::events::Event::TAB_COMPONENT_CREATED,
                              rt::fn(this, &minimapDialog::onTabComponentCreated));
        tab->addEventListener(starling::events::Event::TABSELECTED, rt::fn(this, &minimapDialog::onTabBtn));
    }
    initCurrentMap();
    // Position requests start only when OnScriptMsg receives case 1 with the flag 1.
    lua::LuaScript::sendLuaPack("IsCanSendXY", DialogName() + "`1", 1, false, false);
}

void minimapDialog::initCurrentMap() {
    m_cminiImage = std::make_shared<Image>();
    m_cminiImage->addEventListener(starling::events::Event::TOUCH, rt::fn(this, &minimapDialog::__onTouch));
    m_cDrawNPCPanel = std::make_shared<Sprite>();
    m_cPKPlayerPanel = std::make_shared<Sprite>();
    m_cDrawPointPanel = std::make_shared<Sprite>();
    m_cDrawPanel = std::make_shared<Sprite>();
    // The marks never take a touch from the picture under them.
    for (const auto& s : {m_cDrawNPCPanel, m_cPKPlayerPanel, m_cDrawPointPanel, m_cDrawPanel}) s->setTouchable(false);
    if (auto holder = getPanel(kPicturePanel)) {
        // Children added later are drawn on top: the picture lies lowest, then NPCs and gates,
        // other players, path dots, and the player's marker above them all.
        holder->addChild(m_cminiImage);
        holder->addChild(m_cDrawNPCPanel);
        holder->addChild(m_cPKPlayerPanel);
        holder->addChild(m_cDrawPointPanel);
        holder->addChild(m_cDrawPanel);
    }
    if (auto scroll = getButton(kScrollBtn)) scroll->addActionListener(rt::fn(this, &minimapDialog::__Randommap));
    const component::K3Label::FilterList glow{starling::utils::K3Filter::nameNativeFilter()};
    if (auto xy = getLabel(kXYLabel)) xy->setNativeFilter(glow);
    if (auto name = getLabel(kNameLabel)) {
        name->setNativeFilter(glow);
        name->setHVAlign("left");
        name->setAutoSize(starling::text::AutoSize::HORIZONTAL);
    }
}

void minimapDialog::onClosebtn(rt::Event&) {
    control::getme()->ClosethisDialog(std::static_pointer_cast<component::K3Dialog>(shared_from_this()));
}

void minimapDialog::setVisible(bool value) {
    K3Dialog::setVisible(value);
    // Asks the window for its state after the base call instead of trusting the argument. Each
    // showing draws the map afresh, as the player may have changed maps meanwhile.
    if (isVisible()) oneOpenMap();
}

void minimapDialog::oneOpenMap() {
    const auto gm = gamemap::getme();
    const int current = gm->m_nMapID;
    // m_nShowMapid still holds the former id during this call. After a change of map drawClear
    // therefore takes the old marker off and stops its timer, and DrawNpcs then places it anew.
    setMinimap(current);
    m_nShowMapid = current;
    if (const auto& mp = Game::mainPlayer())
        setXYnow("X:" + std::to_string(mp->m_nMapX) + " Y:" + std::to_string(mp->m_nMapY));
}

void minimapDialog::setXYnow(const std::string& value) {
    if (auto xy = getLabel(kXYLabel)) xy->setText(value);
}

// ---- the current map ----

Point minimapDialog::cellCorner(double cx, double cy) const {
    // The cell's top left corner on the picture, cut to whole pixels. With MAPWIDTH / m_nMapWidth
    // at 0.125, column 10 gives 10 * 56 * 0.125 = 70. The map size is a divisor and is 0 for a map
    // without a row, so callers ask hasScale() first.
    return Point(static_cast<int>(cx * kCellWidth * (double(MAPWIDTH) / m_nMapWidth)),
                 static_cast<int>(cy * kCellHeight * (double(MAPHEIGH) / m_nMapHeight)));
}

Point minimapDialog::cellCentre(double cx, double cy) const {
    // Half a cell further than cellCorner: at the same scale of 0.125 column 10 gives (560 + 28) *
    // 0.125 = 73.5, cut to 73. The map size must not be 0 here either.
    return Point(static_cast<int>((cx * kCellWidth + kCellWidth / 2) / m_nMapWidth * MAPWIDTH),
                 static_cast<int>((cy * kCellHeight + kCellHeight / 2) / m_nMapHeight * MAPHEIGH));
}

bool minimapDialog::isSplitMap(int id) const {
    // The list is filled by setMinimap; before its first call no id counts as a split map.
    return std::find(jlsd_mapidarr.begin(), jlsd_mapidarr.end(), id) != jlsd_mapidarr.end();
}

void minimapDialog::setMinimap(int id) {
    const auto gm = gamemap::getme();
    // An id of 0 stands for the map the player is on.
    if (id == 0) id = gm->m_nMapID;

    jlsd_mapidarr.clear();
    for (int k = 0; k < kSplitMaps; ++k) jlsd_mapidarr.push_back(kFirstSplitMap + k);
    std::vector<int> numbers;
    // The text holds x,y pairs joined by plus signs. From "10,20+30,40" the first split map gets
    // (10, 20) and the second (30, 40).
    for (const std::string& group : rt::split(text("jlsd_str", 4), "+"))
        for (const std::string& n : rt::split(group, ",")) numbers.push_back(decimal(n));
    // Pads a short text with zeros and cuts a long one, so the loop below can read its 16 numbers
    // without a range check.
    numbers.resize(2 * kSplitMaps, 0);
    jlsd_mapsplitData.clear();
    for (int k = 0; k < kSplitMaps; ++k)
        jlsd_mapsplitData[kFirstSplitMap + k] = Point(numbers[size_t(2 * k)], numbers[size_t(2 * k + 1)]);

    minimapID = mapgenid = id;
    const rt::Value row = gamemap::m_MapInfoHashMap_get(gm->m_nMapFileID);
    // The picture follows the map's file id and not the id passed in; a split map takes the
    // picture of the first one.
    minimapID = isSplitMap(gm->m_nMapFileID) ? kFirstSplitMap : gm->m_nMapFileID;
    if (m_cminiImage) loadJpgOp(m_cminiImage, "map_minimap_" + std::to_string(minimapID), "assets/icon/minimap/");

    if (auto name = getLabel(kNameLabel)) {
        // The text is set before it is measured, since the label is moved so that its text ends at
        // the parent's right edge.
        name->setText(control::getme()->getMapName());
        if (auto* parent = dynamic_cast<component::K3Component*>(name->parent()))
            name->setX(parent->width() - name->gettextBounds().width);
    }
    const bool hasRow = row.isObject();
    // Both sizes have to be in place before DrawNpcs and createmapgate place anything. Without a
    // row they are 0, and the marks are left out.
    m_nMapWidth = hasRow ? row.get("pwidth").toInt() : 0;
    m_nMapHeight = hasRow ? row.get("pheight").toInt() : 0;
    DrawNpcs(mapgenid);
    // Gates share the NPC layer, which DrawNpcs empties first; drawn before it they would be swept
    // off again.
    createmapgate(id);
}

std::shared_ptr<TextField> minimapDialog::createnpcName(const std::string& name, uint32_t color) {
    // Callers have to expect null for an empty name.
    if (name.empty()) return nullptr;
    std::shared_ptr<TextField> field;
    if (!npcNamePool.empty()) {
        field = npcNamePool.back();
        npcNamePool.pop_back();
        // A pooled field still has its last owner's colour and text, so both are set again; the
        // box and font stay the same for each name.
        field->setColor(color);
    } else {
        // A box of 220 with the text centred in it: the name stays centred on the box's middle.
        field = std::make_shared<TextField>(220, 20, "", starling::text::TextFormat("msyh", 16, color));
    }
    const std::vector<std::shared_ptr<rt::Object>> glow{starling::utils::K3Filter::nameNativeFilter()};
    field->setNativeFilters(&glow);
    field->setText(name);
    return field;
}

// A reused image gets a new texture but keeps its old position and name, so the caller sets
// whatever it needs of these.
std::shared_ptr<Image> minimapDialog::pooledImage(std::vector<std::shared_ptr<Image>>& pool, const std::string& name) {
    std::shared_ptr<Image> image;
    if (!pool.empty()) {
        image = pool.back();
        pool.pop_back();
        image->setTexture(texture(name));
    } else {
        image = std::make_shared<Image>(texture(name));
    }
    return image;
}

std::shared_ptr<Image> minimapDialog::createnpc(double x, double y, const std::string& url) {
    auto icon = pooledImage(npcImagePool, url);
    centreOn(*icon, x, y);
    return icon;
}

void minimapDialog::DrawNpcs(int nID) {
    if (!m_cDrawNPCPanel) return;
    // Gate icons and gate names lie in this layer too and return to the same two pools, sorted by
    // their type.
    emptySprite(*m_cDrawNPCPanel, [this](const std::shared_ptr<starling::display::DisplayObject>& child) {
        if (auto field = std::dynamic_pointer_cast<TextField>(child)) npcNamePool.push_back(field);
        else if (auto image = std::dynamic_pointer_cast<Image>(child)) npcImagePool.push_back(image);
    });
    const auto marks = mydb_gamecfg::mydb_minmapGen_tbl_map->get(nID).instanceAs<stMinimapGenMap>();
    if (marks && hasScale()) {
        for (const auto& g : marks->m_Npcs) {
            if (!g) continue;
            const Point p = cellCorner(g->mapx, g->mapy);
            auto field = createnpcName(g->name(), g->textColor);
            // An NPC without a name gets no icon either.
            if (!field) continue;
            // The name is centred over the cell's corner and ends 10 pixels above it.
            field->setX(p.x - field->width() / 2);
            field->setY(p.y - field->height() - 10);
            m_cDrawNPCPanel->addChild(field);
            m_cDrawNPCPanel->addChild(createnpc(p.x - 1, p.y - 1, g->url));
        }
    }
    // Comes before the marker is placed, because it may take the marker off the layer.
    drawClear();
    const auto gm = gamemap::getme();
    const auto& mp = Game::mainPlayer();
    // The marker belongs only on the map the player is standing on.
    if (nID == gm->m_nMapID && mp && hasScale()) {
        const Point c = cellCentre(mp->m_nMapX, mp->m_nMapY);
        createplayer(c.x - 1, c.y - 1);
    }
}

void minimapDialog::createmapgate(int mapid) {
    if (!m_cDrawNPCPanel) return;
    // The gate picture may not be loaded yet. In that case a repeated check is started, and
    // onCheckImage calls this method again once the texture exists.
    if (!texture("map_mapgen_1")) {
        if (starling::core::Starling::current()) startCheckImage({rt::Value(mapid)});
        return;
    }
    // Drawn now: a check still waiting would draw the gates a second time.
    if (isCheckingImage()) stopCheckImage();
    const auto doors = mydb_gamecfg::mydb_minimapdoor_hashmap->get(mapid).instanceAs<stmapDoorMap>();
    if (!doors || !hasScale()) return;
    for (const auto& door : doors->m_MapDoor) {
        // Doors without a name are skipped, which also means createnpcName cannot return null
        // below.
        if (!door || door->name.empty()) continue;
        const Point p = cellCorner(door->x, door->y);
        auto icon = createnpc(p.x - 1, p.y - 1, "map_mapgen_1");
        auto field = createnpcName(door->name, 0xFFFFFF);
        // Keeps the name from running out at the left: at p.x = 20 a field 220 wide would start at
        // -90 and is put at 0.
        field->setX(std::max(0.0, p.x - field->width() / 2));
        field->setY(icon->y());
        m_cDrawNPCPanel->addChild(icon);
        m_cDrawNPCPanel->addChild(field);
    }
}

void minimapDialog::onCheckImage(const std::shared_ptr<starling::core::StageTimerData>&) {
    if (!texture("map_mapgen_1")) return;
    // Checking ends before the gates are drawn. They are drawn for mapgenid, the map set last,
    // which need not be the one the check was started for.
    stopCheckImage();
    createmapgate(mapgenid);
}

// ---- the player marker ----

void minimapDialog::createplayer(double x, double y) {
    if (!m_cDrawPanel) return;
    if (!m_cPlayerImg) m_cPlayerImg = std::make_shared<Image>();
    // drawClear may have taken the marker off its layer; the image itself is kept and put back.
    if (!m_cPlayerImg->parent()) m_cDrawPanel->addChild(m_cPlayerImg);
    // Only a marker without a texture gets the first frame, so moving it does not reset the
    // animation. The texture also has to be there before centreOn measures it.
    if (!m_cPlayerImg->texture()) m_cPlayerImg->setTexture(texture("map_player_1_1"));
    if (isSplitMap(mapgenid)) {
        const Point& loc = jlsd_mapsplitData[mapgenid];
        // Shrinks the position to the split map's part of the shared picture and moves it there.
        // Half of MAPWIDTH with loc.x = 200 gives 0.5 * 107 + 200 = 253.5, cut to 253.
        centreOn(*m_cPlayerImg, static_cast<int>(x / MAPWIDTH * kSplitWidth + loc.x),
                 static_cast<int>(y / MAPHEIGH * kSplitHeight + loc.y));
        // __onTouch compares this with mapgenid and answers a touch on a split map with a notice
        // instead of a walk.
        mapgenidNo = mapgenid;
    } else {
        centreOn(*m_cPlayerImg, x, y);
    }
    startTime();
}

void minimapDialog::startTime() {
    // A running animation keeps its beat: registering again would restart the 500 ms, and the
    // marker is placed on every step of a walk.
    auto* s = starling::core::Starling::current();
    const rt::Function tick = rt::fn(this, &minimapDialog::__onPlayTime);
    if (s && !s->hasStageEnterFrameListener(tick)) s->addStageEnterFrameListener(tick, kAnimationMs, -1);
}

void minimapDialog::stopTime() {
    // The function object is built anew here, so removal depends on it comparing equal to the one
    // startTime registered.
    if (auto* s = starling::core::Starling::current())
        s->removeStageEnterFrameListener(rt::fn(this, &minimapDialog::__onPlayTime));
}

void minimapDialog::__onPlayTime(const std::shared_ptr<starling::core::StageTimerData>&) {
    if (!m_cPlayerImg || !m_cPlayerImg->texture()) return;
    const char* prefix = "map_player_";
    switch (_nPlayState) {
        case PLAYERSTART: prefix = "map_playerStart_"; break;
        case PLAYEROVER: prefix = "map_playerOver_"; break;
        case PLAYERRUN: prefix = "map_playerRun_"; break;
        default: break;
    }
    // In the start and over states the counter runs 4, 3, 2, 1, 0 and then begins at 4 again, one
    // step per tick. drawPalyer reads the 0 as the moment when the arrival picture may end.
    if (nSTANDCount > 0) {
        --nSTANDCount;
    } else if (_nPlayState == PLAYERNOM || _nPlayState == PLAYERRUN) {
        nSTANDCount = 0;
    } else if (_nPlayState == PLAYEROVER || _nPlayState == PLAYERSTART) {
        nSTANDCount = 4;
    }
    // A frame whose texture is missing leaves the previous one showing; the index still flips
    // between 1 and 2.
    if (auto t = texture(prefix + std::to_string(m_nPlayIndex) + "_1")) m_cPlayerImg->setTexture(t);
    m_nPlayIndex = m_nPlayIndex == 1 ? 2 : 1;
}

void minimapDialog::drawPalyer() {
    const auto gm = gamemap::getme();
    // Does nothing while the map shown is not the one the player is on.
    if (m_nShowMapid != gm->m_nMapID) return;
    // The arrival state goes back to normal only after its countdown has run out, so the picture
    // stays for a few ticks.
    if (_nPlayState == PLAYEROVER && nSTANDCount <= 0) set_m_nPlayState(PLAYERNOM);
    const auto& mp = Game::mainPlayer();
    if (!mp || !hasScale()) return;
    const Point c = cellCentre(mp->m_nMapX, mp->m_nMapY);
    createplayer(c.x - 1, c.y - 1);
}

void minimapDialog::set_m_nPlayState(int v) {
    _nPlayState = v;
    const auto hud = control::getme();
    // The state also steers the main screen's automatic walk: PLAYERRUN starts it unless it is
    // already on, and any other state stops a running one.
    if (v == PLAYERRUN) {
        if (!hud->getAutoRoad()) hud->StartautoRoad(0, "", 0);
        m_bGotofly = true;
    } else if (hud->getAutoRoad()) {
        hud->StopautoRoad();
    }
}

// ---- path dots ----

void minimapDialog::drawClear() {
    const auto gm = gamemap::getme();
    // The marker and its timer go only when the player's map is no longer the one shown; on the
    // same map just the path dots are cleared.
    if (m_nShowMapid != gm->m_nMapID) {
        if (m_cPlayerImg && m_cDrawPanel && m_cPlayerImg->parent() == m_cDrawPanel.get())
            m_cPlayerImg->removeFromParent();
        stopTime();
    }
    if (!m_cDrawPointPanel) return;
    emptySprite(*m_cDrawPointPanel, [this](const std::shared_ptr<starling::display::DisplayObject>& child) {
        if (auto image = std::dynamic_pointer_cast<Image>(child)) playerImagePool.push_back(image);
    });
}

void minimapDialog::drawPalyerline(const Point& cell, size_t pathLength) {
    // Each call adds one dot for one cell; the earlier dots stay until drawClear.
    if (m_cDrawPointPanel && hasScale()) {
        const Point p = cellCorner(cell.x, cell.y);
        auto dot = pooledImage(playerImagePool, "map_roadpoint_1");
        centreOn(*dot, p.x - 1, p.y - 1);
        m_cDrawPointPanel->addChild(dot);
    }
    // More than two cells left count as running, fewer as arriving. The setter is called only on a
    // change, since it also starts or stops the automatic walk.
    const int next = pathLength > 2 ? PLAYERRUN : PLAYEROVER;
    if (_nPlayState != next) set_m_nPlayState(next);
}

// ---- other players' positions ----

void minimapDialog::OnScriptMsg(const std::vector<std::string>& args) {
    if (args.empty()) return;
    // For "2+1-30-40+0-12-8" the parts are the case 2 and two marks: kind 1 at cell 30, 40 and
    // another kind at cell 12, 8.
    const std::vector<std::string> parts = rt::split(args[0], "+");
    switch (decimal(parts[0])) {
        case 1:
            if (parts.size() > 1 && parts[1] == "1") {
                if (auto* s = starling::core::Starling::current())
                    s->addStageEnterFrameListener(rt::fn(this, &minimapDialog::__onfreshminimapPoints), kRefreshMs, -1);
                // Asks at once, so that the first positions do not wait for the first timer tick.
                lua::LuaScript::sendLuaPack("KuaFuBoss_allmembersXY", DialogName() + "`2", 1, false, false);
                // Tells dispose that there is a refresh listener to remove.
                isfreshingPoints = true;
            }
            break;
        case 2:
            // A message replaces the whole set of marks, so the old ones go back to their pools
            // first.
            rec_PP();
            for (size_t i = 1; i < parts.size(); ++i) {
                const std::vector<std::string> mark = rt::split(parts[i], "-");
                if (!hasScale()) continue;
                // A missing coordinate counts as 0.
                const double cx = mark.size() > 1 ? decimal(mark[1]) : 0;
                const double cy = mark.size() > 2 ? decimal(mark[2]) : 0;
                // Half a cell is taken off, unlike in cellCentre: column 30 at a scale of 0.125
                // gives 0.125 * (30 * 56 - 28) = 206.5.
                DrawPlayers(mark[0] == "1" ? 0 : 1, double(MAPWIDTH) / m_nMapWidth * (cx * kCellWidth - kCellWidth / 2),
                            double(MAPHEIGH) / m_nMapHeight * (cy * kCellHeight - kCellHeight / 2));
            }
            break;
        default:
            break;
    }
}

void minimapDialog::__onfreshminimapPoints(const std::shared_ptr<starling::core::StageTimerData>&) {
    lua::LuaScript::sendLuaPack("KuaFuBoss_allmembersXY", DialogName() + "`2", 1, false, false);
    rt::trace("[minimapDialog] refresh of other players' positions");
}

void minimapDialog::rec_PP() {
    if (!m_cPKPlayerPanel) return;
    for (auto* pool : {&playerpointPool_f, &playerpointPool_e})
        for (const auto& image : *pool) image->removeFromParent();
    emptySprite(*m_cPKPlayerPanel, [this](const std::shared_ptr<starling::display::DisplayObject>& child) {
        auto image = std::dynamic_pointer_cast<Image>(child);
        if (!image) return;
        // The name set in DrawPlayers decides the pool; an image with neither name is dropped.
        if (image->name() == "map_tab_ff") playerpointPool_f.push_back(image);
        else if (image->name() == "map_tab_ee") playerpointPool_e.push_back(image);
    });
}

void minimapDialog::DrawPlayers(int etype, double x, double y) {
    if (!m_cPKPlayerPanel) return;
    const bool first = etype == 0;
    auto image = pooledImage(first ? playerpointPool_f : playerpointPool_e, first ? "map_tab_f_1" : "map_tab_e_1");
    image->setName(first ? "map_tab_ff" : "map_tab_ee");
    image->setX(x);
    image->setY(y);
    m_cPKPlayerPanel->addChild(image);
}

// ---- pictures ----

void minimapDialog::loadJpgOp(const std::shared_ptr<Image>& image, const std::string& name, const std::string& path) {
    if (!image) return;
    // Held weakly, so a picture still loading does not keep its image alive. When it arrives, the
    // layers move only if that image is still the map's own.
    const std::weak_ptr<Image> target = image;
    // The drawing panels follow the map's picture once it shows.
    PictureLoad::load(*this, m_loadedOps, name, name, path,
                      {PictureLoad::into(image), PictureLoad::Fit::NewTexture, [this, target] {
                           if (const auto shown = target.lock(); shown && shown == m_cminiImage) setDrawPanel();
                       }});
}

void minimapDialog::setDrawPanel() {
    // Needs m_cminiImage to exist; the load callback has checked that before calling. The layers
    // take the picture's position, so marks can use coordinates relative to it.
    for (const auto& s : {m_cDrawNPCPanel, m_cPKPlayerPanel, m_cDrawPointPanel, m_cDrawPanel}) {
        if (!s) continue;
        s->setX(m_cminiImage->x());
        s->setY(m_cminiImage->y());
    }
}

void minimapDialog::removeAllJpgOps() { PictureLoad::releaseAll(*this, m_loadedOps); }

// ---- touch walking ----

void minimapDialog::walkTo(int cx, int cy, bool remember) {
    // Set before the search: entering PLAYERSTART stops an automatic walk that is still running
    // towards an older target.
    set_m_nPlayState(PLAYERSTART);
    const auto gm = gamemap::getme();
    if (gm->findAPath(gm->m_nMapID, m_nShowMapid, cx, cy, false, false)) {
        if (remember) {
            // Kept as a script command for flytoshoes. Cell 30, 40 on map 12 gives
            // "findpoint`12`30`40".
            m_flystr = "findpoint`" + std::to_string(m_nShowMapid) + "`" + std::to_string(cx) + "`" + std::to_string(cy);
            startTime();
        }
    } else {
        notice("system", 174);
    }
}

void minimapDialog::__onTouch(rt::Event& e) {
    auto* te = dynamic_cast<starling::events::TouchEvent*>(&e);
    if (!te || !m_cminiImage) return;
    if (te->getTouch(m_cminiImage.get(), starling::events::TouchPhase::BEGAN)) {
        // A walk needs a touch that began on the picture; an ENDED without this mark is ignored.
        if (state != 1) state = 1;
        return;
    }
    const auto touch = te->getTouch(m_cminiImage.get(), starling::events::TouchPhase::ENDED);
    if (!touch || state != 1) return;
    const auto gm = gamemap::getme();
    if (mapgenidNo == mapgenid) {
        notice("jlsd_str", 2);
    } else if (m_nShowMapid == gm->m_nMapID) {
        state = 0;
        if (!hasScale()) return;
        const Point local = touch->getLocation(m_cminiImage.get());
        // The reverse of cellCorner: at a scale of 0.125 a cell is 7 pixels wide, so a touch at x
        // 73 gives 73 / 7, cut to column 10.
        const int cx = static_cast<int>(local.x / (kCellWidth * (double(MAPWIDTH) / m_nMapWidth)));
        const int cy = static_cast<int>(local.y / (kCellHeight * (double(MAPHEIGH) / m_nMapHeight)));
        walkTo(cx, cy, true);
    } else {
        notice("system", 175);
        state = 0;
    }
}

void minimapDialog::_ongotoBtn() {
    auto x = getEdit(kXEdit);
    auto y = getEdit(kYEdit);
    if (!x || !y) return;
    // A target typed in is not remembered, so m_flystr keeps the last one set by touch.
    walkTo(decimal(x->text()), decimal(y->text()), false);
}

void minimapDialog::digitsOnly(int editId) {
    // The pattern also accepts an empty text, so a cleared edit stays empty; "12a" is replaced by
    // "0".
    static rt::RegExp digits("^[0-9]*$");
    auto edit = getEdit(editId);
    if (edit && !digits.test(edit->text())) edit->setText("0");
}

void minimapDialog::onchange1() { digitsOnly(kXEdit); }
void minimapDialog::onchange2() { digitsOnly(kYEdit); }

void minimapDialog::flytoshoes() {
    lua::LuaScript::excuteScript(m_flystr, false);
    m_bGotofly = false;
}

// ---- the world map ----

void minimapDialog::onTabComponentCreated(rt::Event& e) {
    auto tab = getTab(kTab);
    const auto* page = tab ? tab->record(1) : nullptr;
    // Goes on only for the event that brings the second page's own panel, and only once; a second
    // run would add the click listeners again.
    if (worldMapInited_ || !page || !page->panel || e.data.sharedObject().get() != page->panel.get()) return;
    worldMapInited_ = true;
    initWorldMap();
}

void minimapDialog::initWorldMap() {
    static constexpr std::string_view kPrefix = "map_btn";
    for (int i = kFirstMapButton; i <= kLastMapButton; ++i) {
        auto panel = getPanel(i);
        if (!panel) continue;
        panel->addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &minimapDialog::__onClick));
        const std::string url = panel->getImageURL();
        // The map id is read from the picture's name: "map_btn12" gives 12, and a name without the
        // prefix gives 0.
        const int id = url.rfind(kPrefix, 0) == 0 ? decimal(std::string_view(url).substr(kPrefix.size())) : 0;
        panel->setExtendData(rt::Value(id));
        m_chmPanel->put(rt::Value(id), rt::Value(panel));
    }
    for (const std::string& entry : rt::split(text("minimap", 0), ",")) {
        // Cuts at the first '#', so a command may contain that sign again, but no comma, which
        // separates the entries. An entry without '#' is skipped.
        const size_t cut = entry.find('#');
        if (cut == std::string::npos) continue;
        m_cFlyhashmap->put(rt::Value(decimal(std::string_view(entry).substr(0, cut))), rt::Value(entry.substr(cut + 1)));
    }
}

void minimapDialog::onTabBtn(rt::Event&) {
    auto tab = getTab(kTab);
    if (!tab || tab->selectindex() != 1) return;
    const int current = gamemap::getme()->m_nMapID;
    // Marks the player's own map with the "h" picture, if the world map has a button for it.
    if (auto panel = m_chmPanel->get(rt::Value(current)).instanceAs<component::K3Panel>())
        panel->setBgImage("map_btn" + std::to_string(current) + "h", "1", false);
}

void minimapDialog::__onClick(rt::Event& e) {
    auto clicked = e.currentTargetAs<component::K3Panel>();
    if (!clicked) return;
    // Redraws each button, so that the one highlighted before loses its "h" picture.
    m_chmPanel->forEach([&](const rt::Value& id, const rt::Value& v) {
        if (auto panel = v.instanceAs<component::K3Panel>())
            panel->setBgImage("map_btn" + id.toString() + (panel == clicked ? "h" : ""), "1", false);
    });
    const rt::Value command = m_cFlyhashmap->get(clicked->getExtendData());
    // A map without a command is only highlighted.
    if (!command.isNullish() && !command.toString().empty()) lua::LuaScript::excuteScript(command.toString(), false);
}

void minimapDialog::__Randommap(rt::Event&) {
    if (auto scroll = bag::getbasestItem(kScrollBaseId)) {
        scroll->useItem();
    } else {
        notice("system", 173, 6);
    }
}

// ---- closing ----

void minimapDialog::dispose() {
    if (isDisposed()) return;
    // The stage holds the timer listeners, and they call into this object, so they have to be gone
    // before it is.
    stopTime();
    m_chmPanel->clear();
    m_cFlyhashmap->clear();
    if (isfreshingPoints) {
        if (auto* s = starling::core::Starling::current())
            s->removeStageEnterFrameListener(rt::fn(this, &minimapDialog::__onfreshminimapPoints));
        isfreshingPoints = false;
    }
    for (const auto& o : std::vector<std::shared_ptr<starling::display::DisplayObject>>{
             m_cminiImage, m_cDrawNPCPanel, m_cPKPlayerPanel, m_cDrawPointPanel, m_cDrawPanel}) {
        if (o) o->removeFromParent(true);
    }
    // The loaded pictures are released after the images that show them have been removed.
    removeAllJpgOps();
    K3Dialog::dispose();
}

namespace {

// A walk the role started from the minimap.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::minimap::minimapDialog travel", [] {
        // Both are static and outlive the window, so closing it does not clear them; they are tied
        // to the session instead.
        minimapDialog::m_bGotofly = false;
        minimapDialog::m_flystr.clear();
    });

}  // namespace

}  // namespace ui::minimap
