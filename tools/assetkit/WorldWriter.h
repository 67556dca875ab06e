// The sample world: the application folder the client starts and reaches its login screen on,
// written from the readable sources of the repository's assets folder, and the content folder
// the test server serves as the content base (the shipped files and those only downloaded).
//
// Application folder (platform folder "res_and"):
//   logo.png, launcher/...                           the login logo, the launcher's pictures
//   welcom_wc_si.png                                 the welcome window's full picture
//   assets/icon/picture/celebration_op1.jpg          the opening celebration's charge gift
//   assets/icon/picture/ad_kelb_1.jpg                the advertisement after the login notice
//   filesversion.json                                with a content folder: the file list
//                                                    (CRC-32 and size) of every served file,
//                                                    map packages included
//   assets/res_and/textures/background.jpg           the start picture (1366 × 768)
//   assets/res_and/textures/kaimentx_1.jpg ... _9    the door in front of it, closed to open
//   assets/res_and/textures/loading1.png ... 4       the waiting notice's frames
//   assets/res_and/textures/<package>.vmpk           ui_login, ui_base, ui_alert, ui_miniui,
//                                                    ui_minimap, ui_control_addtex, ui_control,
//                                                    ui_godfurnace, ui_moshi, ui_godwing, ui_shop, ui_chong, the login
//                                                    backgrounds
//                                                    login_dlbg, login_dlbgc, ui_bgimg (one
//                                                    sprite named as the package) and the cloud
//                                                    frames ui_cloud_1 ... ui_cloud_10
//   assets/res_and/grounditem.vmpk, itemicons.vmpk,
//   assets/icon/creature_atlas.vmpk                  the atlases every map loads
//   assets/res_and/human/hum_<id>.vmpk, weapon/weapon_<id>.vmpk, wing/wing_<id>.vmpk
//                                                    the players' outfits
//                                                    (creatures/packages/players.json)
//   assets/res_and/monster/, npc/, magic/*.vmpk      the creatures' packages (packages/*.json,
//                                                    CreaturePackageWriter)
//   assets/res_and/equip/equip_human_<id>.atf,     the equipment windows' figures (768 × 512, zlib-
//     weapon_insight_<id>.atf, equip_wing_<id>.atf  packed): bodies 30001, 30002, 100 and 30011,
//                                                    weapon 20001, wing 100001
//   assets/res_and/godwing/wingimg_<icon>.vmpk       the wings window's pictures (icons 100001 and
//                                                    100003; 100002 is served only)
//   assets/res_and/textures/ui_guider_addTex.vmpk    the guide's new-function display (served only)
//   assets/res_and/map/<file id>.zip                 the shipped map packages
//   assets/icon/minimap/map_minimap_<file id>.jpg    the minimaps
//   assets/ui/<layout>.Xml                           the game's layouts (JSON text): the login
//                                                    screens' server, selectrole, createhero,
//                                                    loginmap and notice, the minimap's
//                                                    minimapnew, the assist settings' auxiliary,
//                                                    the main screen's control, the
//                                                    divine furnace's godfurnace, the demon
//                                                    ornament window's ui_moshi, the wings
//                                                    window's godwingnew and its loading
//                                                    window's ui_godwinSp, the mailbox's mail
//                                                    and the rankings' rankCenterDialog, the
//                                                    request list's ui_mainalerticon, the
//                                                    shop's shopdialog, the recharge window's
//                                                    ui_chong, the treasure lottery's
//                                                    treasuredialog and treasure2dialog, another
//                                                    player's equipment's otherEqinfoDialog, the VIP window's vip
//                                                    (atlas ui_vip), the recharge gifts'
//                                                    firstAndDailyTopUp (atlas ui_topup), the VIP
//                                                    service page's qqVip, the battle hall's
//                                                    kfyzdailog, its count-up's kfyzMatching, the
//                                                    battle-team list kfyzTeam and the join
//                                                    requests' kfyzApplyList (atlas ui_kfyz), the equipment synthesis's
//                                                    ui_equipSyndialog (atlas ui_equipSyn),
//                                                    the ring quest's randomStarTask and
//                                                    randomStarOver (atlas ui_randomStar), the
//                                                    alliance window's ui_alliance (atlas
//                                                    ui_alliance), the feats window's exploit and
//                                                    the game-master console's gm (atlas ui_system),
//                                                    the activity NPC's activeNpcDialog
//                                                    (atlas ui_activenpc)
//   assets/fonts/adobeblack_0.png, adobeblack.fnt    the bitmap font, also under assets/fonts/4096/,
//                                                    holding every glyph of the world's names
//   assets/audio/bgsound_login.mp3, bgsound_openDoor.mp3, sound_sys_buy.mp3 (the shop's purchase),
//                                                    sound_sys_treasure.mp3 (the lottery's draw),
//                                                    sound_sys_arrangebag.mp3 (the bag's arrange),
//                                                    sound_sys_godfurnace.mp3 (the furnace's upgrade, a boss point lit)
//                                                    sound_sys_synthesis.mp3 (equipment synthesis)
//                                                    sound_sys_refstart.mp3 (the ring quest's refreshed stars)
//   assets/config/                                   the game tables and XML documents of
//                                                    assets/tables, "mapinfo", and "string", the
//                                                    global text table of every text source
//                                                    (assets/texts and the tables' .json), and
//                                                    amountLimit.hbd, the recharge price limits
//                                                    (assets/mall/amountLimit.xml)
//   products.hbd                                     the recharge window's App Store products
//                                                    (assets/mall/products.txt, "\r\n" lines)
// The content folder holds the same files and the map packages that are served only.
//
// Sources (below the sources folder): textures/<name>.json atlases; textures/kaimentx.json
// (the hall behind the door as a picture, plus "frames", "leaf", "trim" and "trimWidth": the two
// leaves close at the first frame and open fully at the last); textures/ui_cloud.json (a
// picture, plus "frames" and "shift": frame N is the picture moved (N − 1) × shift pixels to
// the right, wrapping); textures/logo.json; ui/*.json; fonts/adobeblack.json; tables/;
// texts/*.json; maps/*.txt (gates checked against tables/mydb_mapgate_tbl.csv).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assetkit/BitmapFontWriter.h"
#include "assetkit/AtlasWriter.h"
#include "assetkit/PictureWriter.h"

namespace assetkit {

class WorldWriter {
public:
    struct Options {
        std::string sources;  // the repository's assets folder
        std::string app;      // the application folder to fill
        std::string content;  // the served content folder; empty: none
        std::string platDir = "res_and";
        // Map file ids whose package is served but not shipped.
        std::vector<int> servedMaps = {2};
        // The flat art of the kit's first days: pictures without their drawn looks (plain fills,
        // frames and buttons of flat rectangles) and map tiles with their coordinate digits, for
        // tests that read a place from a picture and as the reference of the world's timing.
        bool flatArt = false;
    };
    // Writes the world; answers the files written, relative to their folder, sorted (files of
    // the content folder only are prefixed "content:"). Throws rt::Error (a bad source, a
    // failed encoder) or std::filesystem::filesystem_error.
    static std::vector<std::string> write(const Options& options);

    // A table source (.csv), XML document (.xml) or text table source (.json) as the data file
    // the game loads; none for other files.
    static std::optional<std::vector<uint8_t>> dataFile(const std::filesystem::path& source);
    // The global text table of every source given (their sections in order), as a data file.
    static std::vector<uint8_t> globalTexts(const std::vector<std::filesystem::path>& sources);
    // The bitmap font of the sources (fonts/adobeblack.json) with the glyphs of every name its
    // "names" list points at, added in order after its "chars":
    //   {"scenarios": "creatures"}                      name= and master= of every .txt there
    //   {"table": "tables/x.csv", "column": "name"}     every cell of the column
    //   {"texts": "texts/x.json", "section": "name", "split": ","}
    //                                                   every text of the section (split apart)
    // A name with a character the pinned font cannot draw throws rt::ArgumentError naming the
    // file, its line or row, and the name.
    static BitmapFontSource worldFont(const std::string& sources);
    // Draws the role screens' heroes into an atlas's sprites named for them: the figures
    // "login_hero<sex><job>_1", the busts "login_sel_man_<job>_1", "login_sel_woman_<job>_1"
    // and the hero magic's glows "heroMagic<job><sex><layer>_<frame>".
    static void drawHeroes(Atlas& atlas);
    // The equipment windows' figure pictures by name ("equip_human_30001" …), each an "ATF"
    // container (zlib-packed) of 768 × 512.
    static std::vector<std::pair<std::string, std::vector<uint8_t>>> equipFigures();
    // Door frame `frame` (1 … frames) of the door description's text.
    static Picture doorFrame(const std::string& description, int frame);
    // Cloud frame `frame` (1 … frames) of the cloud description's text.
    static Picture cloudFrame(const std::string& description, int frame);
    // The reward hall's page picture "rewardHall_op<page>" (1 welfare, 2 offline experience,
    // 3 gift code).
    static Picture rewardHallPicture(int page);
    // The opening celebration's charge gift picture "celebration_op1" (700 x 300).
    static Picture celebrationPicture();
    // The open-server fund page's picture (800 x 160).
    static Picture openFundPicture();
    // The advertisement after the login notice ("ad_kelb_1", 720 x 400) and the welcome
    // window's full picture ("welcom_wc_si", 800 x 480).
    static Picture advertisementPicture();
    static Picture welcomePicture();
    // The stage notice's background "stag_label_1" (346 x 33): a dark band fading to its ends.
    static Picture stageNoticePicture();
};

}  // namespace assetkit
