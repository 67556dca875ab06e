/*
 * Builds a game's whole asset tree from a folder of JSON, CSV, XML and text sources: packed
 * atlases, pictures, dialog layouts, fonts, sounds, config tables and maps. WorldWriter::write
 * runs four stages in turn, and they share one Sink that writes or links their files and records
 * their names. Shipped files land in the application folder and, when a content folder is given,
 * there too; served files go to the content folder alone. The file version list comes last,
 * because it is computed from what the content folder then holds. The remaining functions draw
 * single pictures or encode single tables for those stages.
 */
#include "assetkit/WorldWriter.h"

#include "assetkit/EventPictures.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <cstdio>
#include <unistd.h>

#include "assetkit/AtlasWriter.h"
#include "assetkit/CreaturePackageWriter.h"
#include "assetkit/BdfWriter.h"
#include "assetkit/Canvas.h"
#include "assetkit/BitmapFontWriter.h"
#include "assetkit/Description.h"
#include "assetkit/Figure.h"
#include "assetkit/GlobalTextWriter.h"
#include "assetkit/LauncherWriter.h"
#include "assetkit/LayoutWriter.h"
#include "assetkit/MagicTableWriter.h"
#include "assetkit/MapWriter.h"
#include "assetkit/Output.h"
#include "assetkit/PictureWriter.h"
#include "assetkit/PlayerPackageWriter.h"
#include "assetkit/TableWriter.h"
#include "assetkit/ToneWriter.h"
#include "assetkit/VersionListWriter.h"
#include "assetkit/WindowArt.h"
#include "rt/Error.h"
#include "rt/FileUtil.h"
#include "rt/Json.h"
#include "rt/Charset.h"
#include "rt/SafePath.h"
#include "rt/Text.h"

namespace assetkit {

namespace fs = std::filesystem;

namespace {

// Sources of the kit stay well below this.
constexpr size_t kMaxSource = size_t{64} << 20;

// The dialog layouts of the world (test layouts stay out).
constexpr const char* kLayouts[] = {"server",     "selectrole", "createhero", "loginmap",
                                    "notice",     "minimapnew", "auxiliary", "control",
                                    "godfurnace", "ui_moshi",   "godwingnew", "mail",
                                    "rankCenterDialog", "herosummondialog", "ui_godwinSp", "ui_lianti",
                                    "ui_mainalerticon", "itemshowpanel", "teammDialog", "newTipDialog",
                                    "rewardHall", "shopdialog", "wonderful", "bag", "warehouse", "equiprev",
                                    "activeDialog", "activityDetail", "activeTipDialog", "expadd", "yunexpdialog", "downloadTip",
                                    "yunOpenSerdialog", "ui_chong", "ui_bossChallengedialog", "treasuredialog", "treasure2dialog", "otherEqinfoDialog",
                                    "vip", "firstAndDailyTopUp", "qqVip", "kfyzdailog", "kfyzMatching", "kfyzTeam", "kfyzApplyList",
                                    "chat", "chatautosetting",
                                    "hero",
                                    "forging",
                                    "business",
                                    "consignSales",
                                    "festival",
                                    "hundredSer",
                                    "celebration",
                                    "mergeSer",
                                    "merchant",
                                    "revive", "welcomedialog", "addialog",
                                    "questdialog",
                                    "guildDialog", "guildEditDialog",
                                    "guild2Dialog",
                                    "ui_newFriends", "Addfriendsdialog",
                                    "xilian",
                                    "transferm", "ui_lymg_npc",
                                    "achievementdialog",
                                    "tartongtianDialog", "ui_tontiantainfo", "tongGetDialog",
                                    "offlinedialog", "levelupItems", "commingsoondialog",
                                    "ui_equipSyndialog",
                                    "fbexpdialog", "fbInfo", "dailysure",
                                    "randomStarTask", "randomStarOver",
                                    "bossTreasure", "bossTGot", "uiweizhiBossinfo",
                                    "ui_weektaskdialog", "ui_youlidialog", "mining", "miningexp",
                                    "actRankInfo", "ui_duobaoDialog", "ui_zhengfengDialog", "ui_yuanbaojianianhuaDialog",
                                    "ui_ymynpc", "yanmoyu",
                                    "ui_alliance",
                                    "exploit", "gm",
                                    "activeNpcDialog",
                                    "ui_sbkdailog", "ui_sbkchangzhu", "ui_mobaiexpalert", "zhuanshengshandialog",
                                    "seafantasy", "canghaishop", "canghaihuanjing",
                                    "kfyzFighting",
                                    "ui_jlsd", "jialanshendianPanel"};
// Atlases packaged into the platform's textures folder (dialogs and the login screen).
constexpr const char* kTexturePackages[] = {"ui_login",          "ui_base",    "ui_alert",    "ui_miniui", "ui_minimap",
                                            "ui_control_addtex", "ui_control", "login_dlbg", "login_dlbgc", "ui_bgimg",
                                            "ui_godfurnace",     "ui_moshi",   "ui_godwing", "ui_mail",    "ui_rank",
                                            "ui_herosummon",     "ui_lianti",  "ui_itemshowpanel", "ui_team",
                                            "ui_rewardHall", "ui_shop", "ui_wonderful", "ui_bag", "ui_active", "ui_yunOpenSer", "ui_chong", "ui_bossChallenge", "ui_treasure",
                                            "ui_vip", "ui_topup", "ui_kfyz", "ui_kfyzfight",
                                            "ui_chat",
                                            "ui_hero",
                                            "ui_forging",
                                            "ui_business",
                                            "ui_consign",
                                            "ui_festival",
                                            "ui_hundredSer",
                                            "ui_celebration",
                                            "ui_mergeSer",
                                            "ui_merchant",
                                            "ui_sysdialog",
                                            "ui_setting",
                                            "ui_npctalk",
                                            "ui_guild",
                                            "ui_friend",
                                            "ui_xilian",
                                            "ui_npcwin",
                                            "ui_tongtiantar",
                                            "ui_offline", "ui_leveupgift",
                                            "ui_equipSyn",
                                            "ui_copy", "ui_bigpic",
                                            "ui_randomStar",
                                            "ui_alliance",
                                            "ui_system",
                                            "ui_activenpc",
                                            "ui_sbk",
                                            "ui_seafantasy"};
// The wing pictures' packages (textures/wingimg_<icon>.json), and those served only.
constexpr int kWingIcons[] = {100001, 100002, 100003};
// An icon listed here must also stand in kWingIcons, since textures() loops over that list and
// only looks the icon up here.
constexpr int kServedWingIcons[] = {100002};

// The same name is removed from the content folder before the list is computed and then shipped,
// so both steps in write() must use this constant.
constexpr const char* kFileList = "filesversion.json";

std::string readText(const fs::path& p) { return rt::readFileText(p.string(), kMaxSource); }

// Looks at the folder's own regular files only, not at subfolders. The extension includes its dot,
// as in ".json", and an empty one accepts all files. A folder that does not exist makes the
// directory iterator throw.
std::vector<fs::path> sortedFiles(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file() && (extension.empty() || e.path().extension() == extension))
            files.push_back(e.path());
    // Directory order is unspecified, so sorting keeps the order of merged text sections and font
    // names the same from one machine to the next.
    std::sort(files.begin(), files.end());
    return files;
}

// Records what is written: shipped files go to the application folder, and to the content
// folder (a hard link where the file system allows one); served files to the content folder only.
class Sink {
public:
    // An empty content path is allowed and switches off linking and serving; the application
    // folder is then the only target.
    explicit Sink(const WorldWriter::Options& o) : app_(o.app), content_(o.content) {}

    // Paths are relative with forward slashes and are used unchanged below both roots and in the
    // record. The file must be written before shipped() runs, because shipped() links to it on
    // disk.
    void ship(const std::string& rel, std::span<const uint8_t> bytes) {
        writeFile((app_ / rel).string(), bytes);
        shipped(rel);
    }
    // Without a content folder the bytes are dropped and nothing is recorded, so a build with no
    // content folder lacks these files altogether. The "content:" prefix tells them apart from
    // shipped names in the list that files() returns.
    void serve(const std::string& rel, std::span<const uint8_t> bytes) {
        if (content_.empty()) return;
        writeFile((content_ / rel).string(), bytes);
        files_.push_back("content:" + rel);
    }
    // A file some other writer put into the application folder.
    void shipped(const std::string& rel) {
        // Recorded even when there is no content folder, since the file is in the application
        // folder either way.
        files_.push_back(rel);
        if (content_.empty()) return;
        const fs::path to = content_ / rel;
        fs::create_directories(to.parent_path());
        // A hard link cannot be created over an existing name, so a file from an earlier build has
        // to go first. Removing a name that does not exist is not an error.
        fs::remove(to);
        std::error_code ec;
        fs::create_hard_link(app_ / rel, to, ec);
        // The link call reports failure through ec instead of throwing, for instance when the two
        // folders lie on different file systems. The copy then takes over, and if that fails too,
        // say because the source was never written, it throws.
        if (ec) fs::copy_file(app_ / rel, to, fs::copy_options::overwrite_existing);
    }
    // For writers that take a path and create the file themselves; their callers must report the
    // result through shipped() afterwards.
    const fs::path& app() const { return app_; }
    // Sorts the record in place and returns a copy, so the order of the stages does not show in
    // it. Duplicates stay: a name shipped twice is listed twice.
    std::vector<std::string> files() {
        std::sort(files_.begin(), files_.end());
        return files_;
    }

private:
    fs::path app_, content_;
    std::vector<std::string> files_;
};

// A view without ownership: the string must outlive its use. A temporary passed as an argument
// lives until the end of the full expression, which is enough for the calls to encode and ship
// here.
std::span<const uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A figure picture of the equipment windows: the layer of a standing figure, drawn so that at
// the windows' scale of 1.5 the figure stands centred on their figure panel (the picture's
// x 256, its feet at y 336), the rest transparent.
struct EquipPicture {
    std::string name;
    FigureStyle style;
    // Entries that leave this out show the body; the weapon and wing entries name their own layer,
    // so the windows can lay them over a body.
    unsigned layer = Figure::kBody;
};

// The styles are built by copying: woman starts from bare, and lady from woman. A change to bare
// made before those copies therefore reaches the other two as well, while one made after them does
// not.
std::vector<EquipPicture> equipPictures() {
    std::vector<EquipPicture> out;
    FigureStyle bare;
    bare.cloth = 0xB8A890FF, bare.trim = 0x8A7A60FF;
    FigureStyle woman = bare;
    woman.female = true, woman.hair = 0x6A3A20FF;
    FigureStyle lady = woman;
    lady.robe = true, lady.cloth = 0xB04050FF, lady.trim = 0xE8C070FF;
    FigureStyle armour = Figure::hero(1, 1);
    // The weapon has a picture of its own in this list, so the armour's figure is given nothing to
    // hold.
    armour.held = FigureStyle::Held::None;
    FigureStyle sword;
    sword.held = FigureStyle::Held::Sword;
    // The sample man's own clothes (the players' dress 0 of assets/creatures/packages).
    FigureStyle man;
    man.trim = 0xD8A838FF, man.legs = 0x4A3A2AFF;
    out.push_back({"equip_human_0", man});         // a man in the clothes of no id
    out.push_back({"equip_human_30001", bare});   // a man without clothes
    out.push_back({"equip_human_30002", woman});  // a woman without clothes
    out.push_back({"equip_human_100", lady});     // a woman's body of no id
    out.push_back({"equip_human_30011", armour}); // the armour 8050
    out.push_back({"weapon_insight_20001", sword, Figure::kHeld});
    out.push_back({"equip_wing_100001", bare, Figure::kWings});
    return out;
}

// The size, the foot point and the scale are the same for each picture, which is what lets a
// weapon or wing layer fall into place over a body. At the windows' scale of 1.5 the foot point
// (256, 336) comes to (384, 504). Change them only for all the pictures together.
Image equipFigure(const EquipPicture& e) {
    Image im = Canvas::blank(768, 512);
    Canvas c(im);
    const Figure::Frame frame{Motion::Stand, 0, 4, 4};
    Figure::draw(c, e.style, frame, {sub(256), sub(336)}, kSub * 4, e.layer);
    return im;
}

// An event's poster picture (WindowArt's poster) with its title in the middle of what the icon
// leaves, and an optional second line under it.
Picture posterPicture(int width, int height, const char* tone, const char* icon, const std::string& title, int size,
                      const std::string& second = "", int secondSize = 0) {
    Picture p;
    p.width = width;
    p.height = height;
    // The description is joined as plain text without escaping, so tone and icon must be simple
    // words with no quotes or backslashes. The callers here pass literals.
    rt::Value look = rt::JSON::parse(std::string("{\"kind\": \"poster\", \"tone\": \"") + tone + "\", \"icon\": \"" + icon + "\"}");
    // Seeding from the title gives the same grain on each build, and different titles can get
    // different grain.
    p.pixels = WindowArt::draw(look, width, height, WindowArt::seedOf(title));
    // The space kept for the icon at the left. For 740 × 220 it is min(370, 132) + 88 = 220, which
    // leaves a room of 740 - 220 - 20 = 500 pixels for the title.
    const int left = std::min(width / 2, height * 6 / 10) + height * 4 / 10;
    const int room = width - left - 20;
    // Rendered only to learn its width for centring; the title itself is drawn later from p.texts.
    const Image t = PictureWriter::renderText(title, size, 0xFFFFFFFF);
    // A title wider than the room starts at the room's left edge and runs on to the right, so it
    // never moves back over the icon's space.
    const int tx = left + std::max(0, (room - t.width) / 2);
    // A single line is centred and then raised by a sixth of its size: height 220 and size 48 give
    // 86 - 8 = 78. With a second line the title ends about at the middle and the second starts
    // just below it.
    const int ty = second.empty() ? (height - size) / 2 - size / 6 : height / 2 - size;
    // The translucent dark copy, two pixels right and down, is the title's shadow. It is listed
    // ahead of the title so that the title lies on top.
    p.texts.push_back({tx + 2, ty + 2, title, size, 0x00000090});
    p.texts.push_back({tx, ty, title, size, 0xFFE8A0FF});
    if (!second.empty()) {
        const Image u = PictureWriter::renderText(second, secondSize, 0xFFFFFFFF);
        p.texts.push_back({left + std::max(0, (room - u.width) / 2), height / 2 + secondSize / 3, second, secondSize, 0xFFFFFFFF});
    }
    return p;
}


void textures(const WorldWriter::Options& o, Sink& sink) {
    const fs::path src = fs::path(o.sources) / "textures";
    const std::string tex = "assets/" + o.platDir + "/textures/";
    // The launcher's pictures bring the start picture and the waiting notice's frames.
    LauncherWriter::pictures(sink.app().string(), o.platDir);
    // Goes by what is in the launcher folder at this moment, so it has to follow
    // LauncherWriter::pictures, and a file left there by an earlier build is picked up too.
    for (const fs::path& f : sortedFiles(sink.app() / "launcher", ""))
        sink.shipped("launcher/" + f.filename().string());
    // Only recorded and linked here. The launcher's writer must already have produced this file
    // and the four loading frames, or the copy in shipped() throws when a content folder is set.
    sink.shipped(tex + "background.jpg");
    for (int i = 1; i <= 4; ++i) sink.shipped(tex + "loading" + std::to_string(i) + ".png");

    const std::string door = readText(src / "kaimentx.json");
    // The default of 9 has to match the one in doorFrame: a larger default here would ask for
    // frames that doorFrame rejects, and a smaller one would stop before the door is fully open.
    const int doors = Description::integer(rt::JSON::parse(door), "frames", 9);
    for (int i = 1; i <= doors; ++i)
        sink.ship(tex + "kaimentx_" + std::to_string(i) + ".jpg", ImageWriter::jpeg(PictureWriter::render(WorldWriter::doorFrame(door, i))));

    // Reads an atlas source by name and, unless flat art is wanted, lets drawHeroes replace the
    // hero sprites. drawHeroes goes by sprite names and leaves others alone, so it can run on all
    // atlases.
    auto atlas = [&](const std::string& name) {
        Atlas a = AtlasWriter::fromSource(readText(src / (name + ".json")));
        if (!o.flatArt) WorldWriter::drawHeroes(a);
        return a;
    };
    for (const char* name : kTexturePackages) sink.ship(tex + name + ".vmpk", AtlasWriter::package(atlas(name), o.flatArt));
    const std::string cloud = readText(src / "ui_cloud.json");
    // The default of 10 must stay equal to cloudFrame's, which throws for a frame past its own
    // count.
    const int clouds = Description::integer(rt::JSON::parse(cloud), "frames", 10);
    // One package per frame, each an atlas with a single sprite that bears the atlas's own name.
    for (int i = 1; i <= clouds; ++i) {
        Atlas a;
        a.name = "ui_cloud_" + std::to_string(i);
        a.imagePath = a.name + ".png";
        // The atlas is exactly as wide as its only sprite, so there is no room for padding around
        // it.
        a.padding = 0;
        Atlas::Sprite s{a.name, WorldWriter::cloudFrame(cloud, i), std::nullopt, Description::member(rt::JSON::parse(cloud), "look")};
        // Read before the sprite is moved into the atlas in the next step; afterwards s must not
        // be used.
        a.width = s.picture.width;
        a.sprites.push_back(std::move(s));
        sink.ship(tex + a.name + ".vmpk", AtlasWriter::package(a, o.flatArt));
    }
    // The atlases every map loads.
    sink.ship("assets/" + o.platDir + "/grounditem.vmpk", AtlasWriter::package(atlas("grounditem"), o.flatArt));
    sink.ship("assets/" + o.platDir + "/itemicons.vmpk", AtlasWriter::package(atlas("itemicons"), o.flatArt));
    sink.ship("assets/" + o.platDir + "/map/ani/mapani.vmpk", AtlasWriter::package(atlas("mapani"), o.flatArt));
    sink.ship("assets/icon/creature_atlas.vmpk", AtlasWriter::package(atlas("creature_atlas"), o.flatArt));
    // The wings window's pictures: one package per stage picture.
    for (int icon : kWingIcons) {
        const std::string name = "wingimg_" + std::to_string(icon);
        const std::vector<uint8_t> bytes = AtlasWriter::package(atlas(name), o.flatArt);
        const std::string rel = "assets/" + o.platDir + "/godwing/" + name + ".vmpk";
        // With the lists as they stand, 100002 is served and 100001 and 100003 are shipped. A
        // build without a content folder therefore leaves 100002's package out.
        if (std::count(std::begin(kServedWingIcons), std::end(kServedWingIcons), icon))
            sink.serve(rel, bytes);
        else
            sink.ship(rel, bytes);
    }
    // The new-function display's pictures, on the content server only: the first display loads
    // them.
    sink.serve("assets/" + o.platDir + "/textures/ui_guider_addTex.vmpk", AtlasWriter::package(atlas("ui_guider_addTex"), o.flatArt));
    // The wonderful-days window's activity pictures.
    for (const char* op : {"wonderful_op1", "wonderful_op2"})
        sink.ship(std::string("assets/icon/yunActOp/") + op + ".vmpk", AtlasWriter::package(atlas(op), o.flatArt));
    // The festival window's activity picture.
    sink.ship("assets/icon/yunActOp/festival_op1.vmpk", AtlasWriter::package(atlas("festival_op1"), o.flatArt));
    // The hero magic of role selection and role creation.
    sink.ship("assets/" + o.platDir + "/uishow/heroMagic.vmpk", AtlasWriter::package(atlas("heroMagic"), o.flatArt));
    // The hero summon window's hero models.
    for (const char* hero : {"hero_1", "hero_2", "hero_3", "hero_4", "hero_5"})
        sink.ship("assets/" + o.platDir + "/uishow/" + hero + ".vmpk", AtlasWriter::package(atlas(hero), o.flatArt));
    // The boss figures of the boss windows.
    sink.ship("assets/" + o.platDir + "/uishow/bossStandTex.vmpk", AtlasWriter::package(atlas("bossStandTex"), o.flatArt));
    // The main screen's image alerts.
    sink.ship("assets/" + o.platDir + "/uishow/main_taskAlertImg.vmpk", AtlasWriter::package(atlas("main_taskAlertImg"), o.flatArt));
    // The inner power page's background effect.
    sink.ship("assets/" + o.platDir + "/uishow/neigongmgc.vmpk", AtlasWriter::package(atlas("neigongmgc"), o.flatArt));
    // The equipment windows' figures: one 768 × 512 picture per body, weapon and wing id.
    for (const auto& [name, bytes] : WorldWriter::equipFigures())
        sink.ship("assets/" + o.platDir + "/equip/" + name + ".atf", bytes);
    // The players' outfits.
    PlayerPackageWriter::Source players =
        PlayerPackageWriter::fromSource(readText(fs::path(o.sources) / "creatures" / "packages" / "players.json"));
    // Flat art drops the drawn looks from the parsed source before packaging, so the packages are
    // built from the plain description.
    if (o.flatArt)
        for (PlayerPackageWriter::Package& p : players.packages) p.look.reset();
    for (const PlayerPackageWriter::Package& p : players.packages)
        sink.ship("assets/" + o.platDir + "/" + PlayerPackageWriter::path(players, p),
                  PlayerPackageWriter::package(players, p));
    // The creatures' packages: monsters, NPCs, quest marks and spell effects.
    for (const fs::path& f : sortedFiles(fs::path(o.sources) / "packages", ".json"))
        for (auto& p : CreaturePackageWriter::fromSource(readText(f))) {
            // The same switch for creatures, where the look sits on the figure of an atlas group
            // and not on the package.
            if (o.flatArt)
                for (CreaturePackageWriter::AtlasGroup& g : p.atlases) g.figure.look.reset();
            // The package brings its own path below the platform folder, so one source file can
            // yield several packages in different places.
            sink.ship("assets/" + o.platDir + "/" + p.file, CreaturePackageWriter::write(p));
        }
    // The reward hall's login pictures, one a day.
    for (int day = 1; day <= 7; ++day)
        sink.ship("assets/icon/picture/loginBg_" + std::to_string(day) + ".jpg",
                  ImageWriter::jpeg(PictureWriter::render(
                      posterPicture(740, 220, day == 7 ? "gold" : "purple", day == 7 ? "chest" : "gift", "第" + std::to_string(day) + "天", 48))));
    // The reward hall's welfare, offline experience and gift-code pictures.
    for (int page = 1; page <= 3; ++page)
        sink.ship("assets/icon/picture/rewardHall_op" + std::to_string(page) + ".jpg",
                  ImageWriter::jpeg(PictureWriter::render(WorldWriter::rewardHallPicture(page))));
    // The guild window's boss and bonfire pictures.
    for (int n = 1; n <= 2; ++n)
        sink.ship("assets/icon/picture/guild_op" + std::to_string(n) + ".jpg",
                  ImageWriter::jpeg(PictureWriter::render(posterPicture(600, n == 1 ? 300 : 380, n == 1 ? "purple" : "red",
                                                                        n == 1 ? "boss" : "fire", n == 1 ? "帮会首领" : "帮会篝火", 44))));
    // The open-server fund's picture.
    sink.ship("assets/icon/picture/yun_active_op18.jpg", ImageWriter::jpeg(PictureWriter::render(WorldWriter::openFundPicture())));
    // The opening celebration's charge gift picture.
    sink.ship("assets/icon/picture/celebration_op1.jpg",
              ImageWriter::jpeg(PictureWriter::render(WorldWriter::celebrationPicture())));
    // The merged-server window's act pictures.
    for (int act = 2; act <= 9; ++act)
        sink.ship("assets/icon/picture/mergeSer_op" + std::to_string(act) + ".jpg",
                  ImageWriter::jpeg(PictureWriter::render(mergeSerPicture(act))));
    sink.ship("logo.png", ImageWriter::png(PictureWriter::render(PictureWriter::fromSource(readText(src / "logo.json")))));
    // The system windows' pictures: the advertisement after the login notice and the welcome
    // window's full picture in the application folder.
    sink.ship("assets/icon/picture/ad_kelb_1.jpg", ImageWriter::jpeg(PictureWriter::render(WorldWriter::advertisementPicture())));
    sink.ship("welcom_wc_si.png", ImageWriter::png(PictureWriter::render(WorldWriter::welcomePicture())));
    // A PNG, because the notice has a transparent ground and JPEG stores no alpha.
    sink.ship("assets/icon/stag_label_1.png", ImageWriter::png(PictureWriter::render(WorldWriter::stageNoticePicture())));
    // The portraits of the main screen and its target frame, and those of the add-friend cards,
    // one picture each.
    for (const char* faces : {"status_faces.json", "friend_faces.json"})
        for (const Atlas::Sprite& s : AtlasWriter::fromSource(readText(src / faces)).sprites)
            sink.ship("assets/icon/face/" + s.name + ".png", ImageWriter::png(AtlasWriter::spriteImage(s, o.flatArt)));
}

// Layout sources are ui/<name>.json and come out as assets/ui/<name>.Xml. Names keep their case,
// which matters on case-sensitive file systems, as does the capital X.
void layoutsAndFonts(const WorldWriter::Options& o, Sink& sink) {
    for (const char* name : kLayouts)
        sink.ship(std::string("assets/ui/") + name + ".Xml",
                  LayoutWriter::write(readText(fs::path(o.sources) / "ui" / (std::string(name) + ".json")),
                                      LayoutWriter::Encoding::Json, false));
    // worldFont has to gather the characters from the world's name sources first, because the page
    // and its XML are built from the finished glyph set.
    const BitmapFontSource font = WorldWriter::worldFont(o.sources);
    const BitmapFontWriter::Result r = BitmapFontWriter::build(font);
    const std::vector<uint8_t> page = ImageWriter::png(r.page);
    // Both folders receive the same page and the same XML, encoded once. The loop variable is a
    // std::string so that the names can be appended with +.
    for (const std::string folder : {"assets/fonts/", "assets/fonts/4096/"}) {
        sink.ship(folder + font.page, page);
        sink.ship(folder + font.file, bytesOf(r.xml));
    }
}

// Collects clips in one list, the fixed system sounds first and then the ones the magic table
// names, and writes them all in one loop at the end. The third number of a tone is its pitch in
// hertz.
void sounds(const WorldWriter::Options& o, Sink& sink) {
    struct Clip {
        std::string name;
        ToneWriter::Tone tone;
    };
    std::vector<Clip> clips = {{"bgsound_login", {0, 2000, 330, 0.2}}, {"bgsound_openDoor", {0, 600, 180, 0.4}}};
    // The shop's purchase sound.
    clips.push_back({"sound_sys_buy", {10, 160, 990, 0.3}});
    // The treasure lottery's draw.
    clips.push_back({"sound_sys_treasure", {10, 240, 1180, 0.3}});
    // The bag's arrange sound.
    clips.push_back({"sound_sys_arrangebag", {10, 200, 660, 0.3}});
    // The divine furnace's completed upgrade, and a point of the boss points chain lit.
    clips.push_back({"sound_sys_godfurnace", {10, 320, 784, 0.3}});
    // The equipment synthesis's success.
    clips.push_back({"sound_sys_synthesis", {10, 260, 880, 0.3}});
    // The ring quest's refreshed stars.
    clips.push_back({"sound_sys_refstart", {10, 220, 1046, 0.3}});
    // The spell effects' sounds: a short tone each, higher for each kind.
    const std::string table = readText(fs::path(o.sources) / "tables" / "magicinfo.xml");
    // The names come from the table itself, so a sound newly mentioned there gets a clip without a
    // change here.
    for (const std::string& name : MagicTableWriter::sounds(table)) {
        // The suffix picks the pitch: a name ending in "_start" sounds at 520 Hz, one ending in
        // "_fly" at 660 Hz, and any other at 880 Hz.
        const double hz = name.ends_with("_start") ? 520 : name.ends_with("_fly") ? 660 : 880;
        clips.push_back({name, {20, 120, hz, 0.3}});
    }
    for (const Clip& c : clips) {
        const std::string rel = "assets/audio/" + c.name + ".mp3";
        // The tone writer creates the file by path, so the clip is reported with shipped()
        // afterwards instead of going through ship().
        ToneWriter::mp3(c.tone, (sink.app() / rel).string());
        sink.shipped(rel);
    }
}

void config(const WorldWriter::Options& o, Sink& sink) {
    const fs::path tables = fs::path(o.sources) / "tables";
    // Starts with the files of texts/ and grows by the JSON files of tables/ in the loop below;
    // together they make up the one global text table.
    std::vector<fs::path> texts = sortedFiles(fs::path(o.sources) / "texts", ".json");
    for (const fs::path& f : sortedFiles(tables, "")) {
        // Caught before dataFile, which would otherwise encode the section as a config file of its
        // own.
        if (f.extension() == ".json") {
            texts.push_back(f);  // a section of the global text table
        } else if (auto bytes = WorldWriter::dataFile(f)) {
            // The extension is dropped, so mydb_mapgate_tbl.csv becomes
            // assets/config/mydb_mapgate_tbl. Stems in the tables folder must therefore be unique:
            // of a.csv and a.xml, the later in sorted order would replace the other. Files with an
            // extension dataFile does not know are passed over.
            sink.ship("assets/config/" + f.stem().string(), *bytes);
        }
    }
    // Has to follow the loop, since only then does texts hold the sections from both folders.
    sink.ship("assets/config/string", WorldWriter::globalTexts(texts));
    // The recharge window's price limits per application (gb2312 XML, read on Android).
    sink.ship("assets/config/amountLimit.hbd",
              rt::encodeText(readText(fs::path(o.sources) / "mall" / "amountLimit.xml"), "gb2312"));
    // The App Store products of the recharge window (iOS), at the application folder's root: the
    // source's lines, each ended by "\r\n".
    {
        std::string products;
        // Taken by value because the line is trimmed below.
        for (std::string line : rt::split(readText(fs::path(o.sources) / "mall" / "products.txt"), "\n")) {
            // Stripping comes before the empty test so that a blank line in a "\r\n" source is
            // dropped as well, and so that no line ends up with two returns. For example
            // "a\r\n\r\nb" becomes "a\r\nb\r\n".
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) products += line + "\r\n";
        }
        sink.ship("products.hbd", bytesOf(products));
    }

    // The gate table is used twice: the loop above encodes it as a config file like other tables,
    // and here it is parsed for the map writer.
    const Table gates = TableWriter::fromSource(readText(tables / "mydb_mapgate_tbl.csv"));
    std::vector<MapSource> maps = MapWriter::fromFiles((fs::path(o.sources) / "maps").string(), &gates);
    // Must be set before the maps are packaged below, since the packages are made from these same
    // objects.
    if (o.flatArt)
        for (MapSource& m : maps) m.tileDigits = true;
    sink.ship("assets/config/mapinfo", BdfWriter::encode(".xml", bytesOf(MapWriter::mapinfo(maps))));
    // The process id keeps two builds running at the same time from sharing a staging folder. The
    // maps of one build use it one after another.
    const fs::path staging = fs::temp_directory_path() / ("vomira-world-" + std::to_string(getpid()));
    for (const MapSource& m : maps) {
        const std::string id = std::to_string(m.fileId);
        // The minimap is always shipped, even for a map whose package is only served.
        sink.ship("assets/icon/minimap/map_minimap_" + id + ".jpg", MapWriter::minimap(m));
        const std::vector<uint8_t> zip = MapWriter::package(m, staging.string());
        const std::string rel = "assets/" + o.platDir + "/map/" + id + ".zip";
        // Matched by file id. A served map's package goes to the content folder alone, so without
        // one it is not written.
        if (std::count(o.servedMaps.begin(), o.servedMaps.end(), m.fileId))
            sink.serve(rel, zip);
        else
            sink.ship(rel, zip);
    }
    fs::remove_all(staging);
}

}  // namespace

// Encodes one table source by its extension, compared with case, and returns nothing for any other
// extension so that the caller can skip the file. CSV and JSON are parsed and encoded anew.
std::optional<std::vector<uint8_t>> WorldWriter::dataFile(const fs::path& source) {
    const std::string ext = source.extension().string();
    if (ext == ".csv")
        return BdfWriter::encode(".csv", TableWriter::encode(TableWriter::fromSource(readText(source))));
    if (ext == ".xml") {
        // The result is not used: the check can stop the build only by throwing, and it runs
        // before anything is encoded.
        if (source.stem() == "magicinfo") MagicTableWriter::check(readText(source));
        // XML is passed on as its raw bytes, without parsing or a change of character set, so the
        // source must already be in the form wanted in the output.
        return BdfWriter::encode(".xml", rt::readFileBytes(source.string(), kMaxSource));
    }
    // Encodes one text file on its own. config() does not come here for JSON, because it gathers
    // those files for globalTexts.
    if (ext == ".json")
        return BdfWriter::encode(".txt", GlobalTextWriter::encode(GlobalTextWriter::fromSource(readText(source))));
    return std::nullopt;
}

// Joins the entries of all sources in the order given and encodes them as one table, so the
// caller's file order decides the order of the entries. No entry is merged or dropped here.
std::vector<uint8_t> WorldWriter::globalTexts(const std::vector<fs::path>& sources) {
    std::vector<GlobalText> all;
    for (const fs::path& f : sources) {
        try {
            std::vector<GlobalText> some = GlobalTextWriter::fromSource(readText(f));
            all.insert(all.end(), some.begin(), some.end());
        } catch (const rt::ArgumentError& e) {
            // Adds the file name, since the parser is handed only the text and cannot tell which
            // of the many sources is at fault. Errors of other types pass through unchanged.
            throw rt::ArgumentError(f.filename().string() + ": " + e.what());
        }
    }
    return BdfWriter::encode(".txt", GlobalTextWriter::encode(all));
}

namespace {

// Resolves a path named in the font description and refuses one that leaves the sources folder,
// such as one climbing out with "..".
fs::path insideSources(const std::string& sources, const std::string& rel) {
    const std::optional<std::string> p = rt::resolveInside(sources, rel);
    if (!p) throw rt::ArgumentError("the font's names point outside the sources: " + rel);
    return *p;
}

// The values of name= and master= on the event lines of a creature scenario.
void scenarioNames(const fs::path& file, BitmapFontSource& font) {
    std::istringstream in(readText(file));
    std::string line;
    // The count also advances on skipped lines, so the origin given with a name is the true line
    // number in the file.
    for (int n = 1; std::getline(in, line); ++n) {
        // A line is a comment only when "#" is its very first character; one with leading spaces
        // is still searched.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string word;
        // Words are split at white space, so a value ends at the first blank: "name=Old Wolf"
        // contributes only "Old". The key must begin the word, so "nickname=x" is not taken.
        while (words >> word)
            for (const std::string_view key : {"name=", "master="})
                if (word.starts_with(key))
                    BitmapFontWriter::addGlyphs(font, word.substr(key.size()),
                                                file.filename().string() + " line " + std::to_string(n));
    }
}

}  // namespace

// Starts with the glyphs the font description gives and adds the characters of the names that its
// "names" entries point to, so that names in scenarios, tables and texts can be written with this
// font. An origin such as a file and row goes along with each name.
BitmapFontSource WorldWriter::worldFont(const std::string& sources) {
    using D = Description;
    const std::string text = readText(fs::path(sources) / "fonts" / "adobeblack.json");
    BitmapFontSource font = BitmapFontWriter::fromSource(text);
    for (const rt::Value& entry : D::list(rt::JSON::parse(text), "names")) {
        // The first of the three fields that is not empty decides the kind of entry: "scenarios",
        // then "table", then "texts". Further ones in the same entry are ignored.
        if (const std::string folder = D::text(entry, "scenarios"); !folder.empty()) {
            for (const fs::path& f : sortedFiles(insideSources(sources, folder), ".txt")) scenarioNames(f, font);
        } else if (const std::string table = D::text(entry, "table"); !table.empty()) {
            const fs::path file = insideSources(sources, table);
            const std::string column = D::text(entry, "column", "", true);
            const Table t = TableWriter::fromSource(readText(file));
            const auto at = std::find(t.header.begin(), t.header.end(), column);
            // A renamed column stops the build here instead of quietly leaving its names without
            // glyphs.
            if (at == t.header.end())
                throw rt::ArgumentError(file.filename().string() + " has no column " + column);
            const size_t c = static_cast<size_t>(at - t.header.begin());
            // Rows too short to reach the column are skipped. The reported row counts from 1 and
            // leaves out the header, so row 1 is the first line of data.
            for (size_t r = 0; r < t.rows.size(); ++r)
                if (c < t.rows[r].size())
                    BitmapFontWriter::addGlyphs(font, t.rows[r][c],
                                                file.filename().string() + " row " + std::to_string(r + 1));
        } else if (const std::string texts = D::text(entry, "texts"); !texts.empty()) {
            const fs::path file = insideSources(sources, texts);
            const std::string section = D::text(entry, "section", "", true);
            const std::string split = D::text(entry, "split");
            for (const GlobalText& g : GlobalTextWriter::fromSource(readText(file))) {
                // One file can hold several sections; only the entry's section adds glyphs.
                if (g.type != section) continue;
                const std::string origin = file.filename().string() + " " + section + " " + std::to_string(g.id);
                // Without a separator the whole string is one name. With "|" as separator, "a|b"
                // gives the two names "a" and "b".
                for (const std::string& part : split.empty() ? std::vector<std::string>{g.str} : rt::split(g.str, split))
                    BitmapFontWriter::addGlyphs(font, part, origin);
            }
        } else {
            // Rejected instead of skipped, so a misspelt field cannot silently drop a whole source
            // of names.
            throw rt::ArgumentError("a font name entry needs \"scenarios\", \"table\" or \"texts\"");
        }
    }
    return font;
}

// Replaces the pictures of hero sprites, recognised by name alone, with drawn ones of the same
// size, and leaves all other sprites as they are. The sprite's width and height must be set
// beforehand.
void WorldWriter::drawHeroes(Atlas& atlas) {
    for (Atlas::Sprite& s : atlas.sprites) {
        int sex = 0, job = 0, layer = 0, frame = 0;
        // Catches a character after the expected end of a name. "heroMagic121_5" fills four fields
        // and is taken as job 1, sex 2, layer 1, frame 5; "heroMagic121_5b" fills five and is not.
        char tail = 0;
        bool bust = false;
        if (std::sscanf(s.name.c_str(), "heroMagic%1d%1d%1d_%d%c", &job, &sex, &layer, &frame, &tail) == 4) {
            // The hero's magic: a glow in the job's colour that grows with the frame, a white
            // core on the second layer.
            static constexpr uint32_t kGlow[] = {0xFF9040FF, 0x9AD8FFFF, 0xC890FFFF};
            // The job is clamped to 1 … 3 before it indexes the colours, so a digit outside that
            // range still picks a valid entry.
            const uint32_t c = layer == 2 ? 0xFFFFFFFF : kGlow[std::clamp(job, 1, 3) - 1];
            Image glow = Canvas::blank(s.picture.width, s.picture.height);
            Canvas canvas(glow);
            const int w = s.picture.width, h = s.picture.height;
            // The radius grows in tenths of half the smaller side, and in twentieths on the second
            // layer. For 200 × 200 and frame 5 that is 100 * 5 / 10 = 50, or 25 for the core.
            // Frames beyond 10 stay at full size, and the radius is at least 2.
            const int r = std::max(2, std::min(w, h) / 2 * std::clamp(frame, 1, 10) / (layer == 2 ? 20 : 10));
            canvas.fill(canvas.ellipse({sub(w) / 2, sub(h) / 2}, sub(r), sub(r)),
                        Paint::radial(w / 2, h / 2, r, colour::withAlpha(c, 220), colour::withAlpha(c, 0)));
            // The canvas draws into glow, so the image may be moved away only after the last fill.
            s.picture.pixels = std::move(glow);
            // The description's rectangles are dropped so that they do not show with the glow.
            // Texts are kept here, unlike for the portraits below.
            s.picture.rects.clear();
            continue;
        }
        // Here the sex digit comes first and the job second, the reverse of heroMagic:
        // "login_hero12_1" is sex 1, job 2. Nothing is left to do in the branch, as bust stays
        // false and the whole figure is drawn.
        if (std::sscanf(s.name.c_str(), "login_hero%1d%1d_1%c", &sex, &job, &tail) == 2) {
        } else if (std::sscanf(s.name.c_str(), "login_sel_man_%1d_1%c", &job, &tail) == 1) {
            // These names carry only the job; the word in the name gives the sex, and the picture
            // shows head and shoulders.
            sex = 1, bust = true;
        } else if (std::sscanf(s.name.c_str(), "login_sel_woman_%1d_1%c", &job, &tail) == 1) {
            sex = 2, bust = true;
        } else {
            continue;
        }
        s.picture.pixels = Figure::portrait(Figure::hero(job, sex), s.picture.width, s.picture.height, bust);
        s.picture.rects.clear();
        // Both lists are emptied so that only the portrait remains of the sprite's description.
        s.picture.texts.clear();
    }
}


Picture WorldWriter::celebrationPicture() { return posterPicture(700, 300, "red", "gift", "开服庆典 充值好礼", 44); }

// Acts 2 … 9 use entries 0 … 7, so act 4 takes entry 2 of both lists. Any other number falls back
// to the first entry instead of failing. The two lists run in parallel and must keep the same
// length and order.
Picture mergeSerPicture(int act) {
    static const char* const kTitles[] = {"合服打宝", "合服攻城", "神秘商店", "限时抢购", "每日充值", "神翼秘境", "宝石矿洞", "魂珠幻境"};
    static const char* const kIcons[] = {"chest", "flag", "market", "coins", "recharge", "wings", "gem", "orb"};
    const int i = act >= 2 && act <= 9 ? act - 2 : 0;
    return posterPicture(700, 150, "blue", kIcons[i], std::string("合服活动 ") + kTitles[i], 40);
}

Picture WorldWriter::openFundPicture() { return posterPicture(800, 160, "gold", "ingot", "超值基金 等级返利", 44); }

Picture WorldWriter::advertisementPicture() {
    // The one poster with a second line. At 720 × 400 the icon's space is 240 + 160 = 400, the
    // title's top is at 200 - 44 = 156, and the second line's at 200 + 32 / 3 = 210.
    return posterPicture(720, 400, "purple", "gift", "开服豪礼 登录即送", 44, "点击关闭", 32);
}

Picture WorldWriter::welcomePicture() {
    Picture p;
    p.width = 800;
    p.height = 480;
    // The seed comes from a fixed word and not from the greeting, so rewording the greeting leaves
    // the scene's grain as it was.
    p.pixels = WindowArt::draw(rt::JSON::parse(R"({"kind": "scene", "variant": "dawn"})"), 800, 480, WindowArt::seedOf("welcome"));
    p.texts.push_back({232, 102, "勇士，欢迎来到新世界", 44, 0x00000090});
    p.texts.push_back({230, 100, "勇士，欢迎来到新世界", 44, 0xFFE0A0FF});
    return p;
}

Picture WorldWriter::stageNoticePicture() {
    Picture p;
    p.width = 346;
    p.height = 33;
    p.background = 0x00000000;
    // Eight bars lie over each other, each ten pixels shorter at both ends than the one before:
    // the first is 346 wide at x 0, the last 206 wide at x 70. The alpha in the low byte rises
    // from 0x20 to 0x90, so the strip fades towards its ends. More than fourteen bars would carry
    // into the blue byte.
    for (int i = 0; i < 8; ++i)
        p.rects.push_back({i * 10, 2, 346 - i * 20, 29, 0x1A120820 + static_cast<uint32_t>(i) * 0x10});
    return p;
}

Picture WorldWriter::rewardHallPicture(int page) {
    static const char* const kTitles[] = {"福利礼包", "离线经验", "激活码兑换"};
    static const char* const kIcons[] = {"gift", "offline", "token"};
    // A page outside 1 … 3 shows the first picture instead of failing.
    const int i = page >= 1 && page <= 3 ? page - 1 : 0;
    return posterPicture(800, 200, "gold", kIcons[i], kTitles[i], 48);
}

// Draws the scene behind the door from the description and lays two sliding leaves over it; the
// further the frame, the narrower the leaves.
Picture WorldWriter::doorFrame(const std::string& description, int frame) {
    const rt::Value d = rt::JSON::parse(description);
    Picture p = PictureWriter::fromValue(d);
    // At least two, because the opening is divided by frames - 1.
    const int frames = std::max(2, Description::integer(d, "frames", 9));
    const uint32_t leaf = Description::color(d, "leaf", 0x6A4626FF);
    const uint32_t trim = Description::color(d, "trim", 0xD0A050FF);
    const int trimWidth = Description::integer(d, "trimWidth", 24);
    if (frame < 1 || frame > frames) throw rt::ArgumentError("no door frame " + std::to_string(frame));
    // The leaves are closed at the first frame and gone at the last.
    const double open = static_cast<double>(frame - 1) / (frames - 1);
    // The width of one leaf. With 9 frames and a width of 1000 it is 500 at frame 1, 250 at frame
    // 5 and 0 at frame 9. Half pixels round up, so at an odd width the closed leaves overlap by
    // one column instead of leaving a gap.
    const int w = static_cast<int>(std::lround(p.width / 2.0 * (1 - open)));
    if (w > 0) {
        // The trim is never wider than what is left of the leaf, or it would stick out past a
        // nearly open one.
        const int t = std::min(trimWidth, w);
        // The left leaf keeps to the picture's left edge and the right one to its right edge, so
        // the gap opens from the middle. Each gets two cross bands, at a third and two thirds of
        // the height.
        for (const int x : {0, p.width - w}) {
            p.rects.push_back({x, 0, w, p.height, leaf});
            for (const int y : {p.height / 3, 2 * p.height / 3}) p.rects.push_back({x, y, w, t / 2 + 1, trim});
        }
        // Upright trim on the inner edges, where the leaves meet when closed. It comes after the
        // leaves in the list so that it lies over them and their bands.
        p.rects.push_back({w - t, 0, t, p.height, trim});
        p.rects.push_back({p.width - w, 0, t, p.height, trim});
    }
    return p;
}

// Shifts the description's rectangles sideways by `shift` pixels per frame, wrapping round the
// picture's width. Frame 1 is the description unchanged.
Picture WorldWriter::cloudFrame(const std::string& description, int frame) {
    const rt::Value d = rt::JSON::parse(description);
    Picture p = PictureWriter::fromValue(d);
    const int frames = Description::integer(d, "frames", 10);
    const int shift = Description::integer(d, "shift", 24);
    if (frame < 1 || frame > frames) throw rt::ArgumentError("no cloud frame " + std::to_string(frame));
    // Multiplied as long long so that a large shift cannot overflow. At width 200 and shift 24,
    // frame 10 moves by 216 % 200 = 16. The width must not be zero, and the wrap below covers the
    // right edge only, so it counts on a shift of zero or more.
    const int dx = static_cast<int>((static_cast<long long>(frame - 1) * shift) % p.width);
    std::vector<Picture::Rect> moved;
    for (Picture::Rect r : p.rects) {
        // With a picture 200 wide, a rectangle 30 wide that lands at x 190 is kept there and
        // repeated at x -10, so its missing 20 columns appear at the left edge.
        r.x += dx;
        moved.push_back(r);
        // What leaves on the right comes in on the left.
        if (r.x + r.width > p.width) moved.push_back({r.x - p.width, r.y, r.width, r.height, r.color});
    }
    p.rects = std::move(moved);
    return p;
}

// Returns bare names with the encoded bytes; textures() adds the folder and the ".atf" ending.
std::vector<std::pair<std::string, std::vector<uint8_t>>> WorldWriter::equipFigures() {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
    for (const EquipPicture& e : equipPictures()) out.emplace_back(e.name, ImageWriter::atf(equipFigure(e), true));
    return out;
}

std::vector<std::string> WorldWriter::write(const Options& o) {
    // The content folder may be empty, but without sources or an application folder nothing can be
    // built, so this is checked before anything is written.
    if (o.sources.empty() || o.app.empty()) throw rt::ArgumentError("the world needs its sources and a folder");
    Sink sink(o);
    // The stages must all be done before the version list is made, because a file written later
    // would be missing from it.
    textures(o, sink);
    layoutsAndFonts(o, sink);
    sounds(o, sink);
    config(o, sink);
    // The file version list of everything served (the map packages' CRCs included), shipped as
    // the application's list.
    if (!o.content.empty()) {
        // The list of an earlier build has to go first, or it would be counted among the content
        // files.
        fs::remove(fs::path(o.content) / kFileList);
        // contentList is given only the folder, so it can go only by what is on disk now. The list
        // is complete before ship() writes it, so it does not contain itself; ship() then puts it
        // into both folders.
        sink.ship(kFileList, VersionListWriter::fileList(VersionListWriter::contentList(o.content), false));
    }
    return sink.files();
}

}  // namespace assetkit
