// Server replies to the windows that read their fields from "<n>+<fields>" answers, through the
// bridge's dispatcher (LuaScript::script with "opendialog`<window>`<reply>"). Windows: the divine
// furnace (layout "godfurnace" of the sample world, four tracks of 20 ids with an empty one) and
// the hero summon window (layout "herosummondialog", the five heroes' rows) and the body training
// window (layout "ui_lianti").
//
// Input: byte 0 picks the window (below 0x10 the furnace, 0x60 to 0x6f body training, 0xb0 to
// 0xb9 the heroes; the other ranges below) and a prefix (a reply number with its "+", or none);
// the rest is the reply's text after it (back-quotes in it make further fields of the command).
// Checks: only the runtime's errors come out; the furnace's tracks keep what was read, nothing
// allocated beyond them, and its list never holds more rows than its track has entries; the next
// reply is handled as ever (a fresh level of system 2 with 3 steps done and a count of 12 shows
// 9 rows, 3 of them received, and then a level of system 1 shows its two pieces of the tables
// here, each with every property at the largest int and the worn piece's strengthening and soul
// rows adding as much again, with their lines and both cost rows; the heroes' data with 60013 summonable presses its tab, shows the
// summon button alone, at most five equipment cells and a count-down of 0 to 30 minutes; the
// body training's part data shows its part, experience, order and lists, and a step's answer
// moves the bar).
//
// Byte 0 from 0x70 to 0x7f drives the wings window's automatic upgrade instead (layout
// "godwingnew", on the fake clock): each further byte is one event, by its value modulo 8: the
// answers 2 with continue flag 1, with flag 0, without flag and with a stage change, 77, a tap on
// the auto button, a tick of the auto-buy box, or frames of (byte / 8) × 32 ms. Checks: only the
// runtime's errors come out; two automatic requests are never less than 1000 ms apart; none is
// sent after a stop (an event or a frame sends one only while the automatic upgrade runs, or
// when its tap starts it); nothing is pending once the window is closed.
//
// Byte 0 from 0x10 to 0x1f drives the reward hall (layout "rewardHall", six pages of one kind
// each): open for an odd byte, else absent so that the bridge makes it for the command; its
// prefix by the low four bits / 2; then a fresh hall lists the pages 3 and 1 with page 1
// selected, and its login page, once chosen, shows day 3 with its one award; then the sign-in
// page takes the text; then the online and welfare pages take it as their commands 3 and 5, the
// main screen as its reply 27 and the gift-code page as a typed code, which is sent only when
// empty or made of letters, digits, "-" and "_" (and then as typed); the online page then shows
// the next answer's four awards.
//
// Byte 0 from 0x50 to 0x5f answers the wonderful-days window (layout "wonderful", activity rows
// 1, 7 and 13 and the pages below) instead, with a prefix of its own; with bit 3 set the window is closed first, so
// that the answer meets no window. An answer of a gift or rank page (1, 2, 3, 12, 19, 20, 21)
// first has the page's activity selected (1, 2, 4, 12, 18, 20, 21), so that its tiers, places,
// states and names reach the lists. Checks: only the runtime's errors come out; an answer whose
// number does not parse changes nothing; no list makes more than 256 tabs, tiers or places; the
// listed rows sit 144 (112) apart by their place in the answer; no holder's name reaches its
// label unescaped; the next list makes the tabs 1, 7 and 13 with one selected, the next dots and
// time are shown (there is no display here, so no count-down runs), and the next tier answer
// draws its one row with its claim button. Between the answer and the next list, by the text's
// length, a tap on an entry button (the monster party's and the wheel's charge close the window
// from their handlers, the treasure's keeps it) and the text once more.
//
// Byte 0 from 0x80 to 0x87 answers the wonderful-days window's rush purchase (7), gift bag (9) and
// exchange (11) pages instead, by the low two bits (3: the rush purchase with a stored list of the
// text's fields): the page's activity selected, the answer "<n>+" and the text (random states,
// rows and item texts); with bit 2 set the window is closed and opened anew first, so that a
// states-only answer draws the stored rows. Checks: only the runtime's errors come out; no list
// holds more than 256 rows, each sits 112 below the one before, and an exchange row's reward panel
// holds at most one item; the next answers are handled as ever (a rush row "500-7001=1=0" shows
// its price with an active buy button, an exchange recipe of two items its active button, the
// gift bag's state 1 its cannot-claim label alone).
//
// Byte 0 from 0x88 to 0x8f answers the wonderful-days window's mystery shop (activity 15 selected,
// panel 36) on its answer 15: with bit 0 set the goods, prices, states and seconds are made from
// the bytes (a count of goods up to 40, keys, ids, counts, states and a signed seconds byte),
// else the text follows "15+" as it is. Checks: only the runtime's errors come out; the grid holds
// no more cells than the frame's cap, one per remembered good, at (i mod 2) × 320 and
// floor(i / 2) × 182; the next answer is handled as ever (two goods, the first buyable, a
// states-only answer greys it, a buy and a refresh send their calls) and closing empties the
// grid (there is no display here, so no count-down runs).
//
// Byte 0 from 0xc0 to 0xc3 sends the reply to one of the item stores' windows instead (layouts
// "bag", "warehouse", "equiprev"), by its value modulo 3: the bag, the warehouse, the equipment
// recycling; the rest is the reply's text. Checks: only the runtime's errors come out; the
// warehouse's grid stays within its cap; the next reply is handled as ever (the bag's goods list
// of two ids gives two rows, a new warehouse's status of 8 open and 2 locked cells builds them,
// the recycling's panel data shows its experience).
//
// Byte 0 from 0x40 to 0x4f drives the activity window (layout "activeDialog", a small daily and
// timed table): the text after a prefix goes to the window's route (the reward bars' replies 1
// and 2 with random states, definitions and maxima, so that cells are rebuilt, kept or none, and
// the recycle dot's reply 3) or to the main screen's daily replies (22, 23, 24, 32, 34); prefix
// 10 makes the text a tip window's record instead (name, introduction, awards, enter type and
// location as its "+" fields), shown twice on one window. Checks: only the runtime's errors come
// out; each bar holds at most its cap of cells, every one of them in its area and no other cell
// there; the tip's strip holds its boxes alone, at most its cap, 94 apart; the next replies are
// handled as ever (the counts "22+1=2" show 3/5 on the first daily row, the running list "24+4"
// lights the timed dot, the liveness "35/100" with its one claimable cell, and a record of two
// awards shows two boxes at 0 and 94).
//
// Byte 0 from 0x30 to 0x37 drives the open-server window (layout "yunOpenSerdialog", the
// activities 1 to 12 in its table): a reply of a prefix from kOpenSerPrefixes and the text.
// Checks: only the runtime's errors come out; never more tabs than the row cap; the next list
// "1+3+99+1" gives tabs 3 and 1 at y 0 and 156 with 3 selected. From 0x38 to 0x3f it drives the
// window's rows: the text split at "|" gives a contest row's status, awards and key (kind by byte
// 0), an update event's p1, p2 and p3, a snatch rank's info and state and a finance row's text.
// Checks: a contest row holds one award cell per award field; a fresh fill shows one award and
// its status; the snatch rank's badge text is one of the table's or empty. The same text then
// drives the contest and level-rank pages: activity 3, or (bit 4 of byte 0) the level-rank
// activity 4 to 6 by byte 0, and each line a reply 5 to 8, 15, 16 or 95 to 98 picked by its first
// byte. Checks: never more rows or award cells than the caps; the next replies are handled as
// ever (kind 1's two rows are built after another kind's list and the claim answer marks row 2
// claimed; activity 4's closed gate opens the rank tab and reply 16 shows its value, winner, four
// awards and the states of its three places). Then the fund, finance and wheel pages (activity 10
// to 12 by byte 0): each line a reply 11 to 14 picked by its first byte, the line typed as the
// number of draws of a bet, a level tap, a buy and a claim. Checks: never more finance rows than
// the row cap, a fund index within the levels; the next replies are handled as ever (the bought
// fund selects its claimable level 3, the finance rows show the claimable second row, no draws
// left grey the bet). Then the gift-purchase, boss-kill and siege pages (activity 1, 2 or 7 by byte
// 0): each line a reply 2, 3 or 4 picked by its first byte, a bag tab, the buy, the page arrows and
// both claims. Checks: never more award cells than the cap, the page and the bag in their ranges;
// the next replies are handled as ever (bag 1 buyable, page 1 with boss 801 killed and a
// claimable award, the siege's two awards claimed). Then the consume snatch and consume rank pages (activity 8 or 9
// by byte 0): each line a reply 9 or 10 picked by its first byte, a period tab, a row's and a
// place's claim. Checks: never more rows or award cells than the caps, the period and the highest
// period in their ranges; the next replies are handled as ever (period 2 followed and shown, the
// first place claimable with its description).
//
// Byte 0 from 0xe0 to 0xef drives the treasure lottery (layout "treasuredialog") and its cache:
// the text split at "|" gives a command of the window's route (with bit 0 set the window is
// closed first, so that the bridge makes it for the command), the fields of the cache's setLst,
// those of Delitem and a second command; bit 1 shows the storage page first. Checks: only the
// runtime's errors come out; the own list shows at most 19 rows; the grid never holds more than
// 280 cells beyond the stored items; a fresh cache of three wins takes a draw of one more and a
// take-out of position 2, leaving three in order, with the points on their label. With bit 2
// set the points exchange (layout "treasure2dialog") gets the text's parts as its commands 1, 3,
// 4 and 3 instead. Checks: only the runtime's errors come out; no type list holds more entries
// than the command had fields; the shown list never more rows than its type has entries; a fresh
// catalogue of one type-5 entry shows one row on type 5, and a command 4 shows its points.
//
// Byte 0 from 0xd0 to 0xdf answers the demon ornament window's identify page (layout "ui_moshi",
// page 1 built) with reply 2 instead; this range is taken out before the heroes' ">= 0xb0"
// branch. The low three bits pick a prefix (kMoshiPrefixes); with bit 3 set the text is one entry
// repeated into a long list. Checks: only the runtime's errors come out; a property label never
// holds more lines than its piece has entries; the next reply is handled as ever (its counts in
// labels 45 to 48, the lines of keys 1, 3 and 22 in label 60, one line in label 62, the
// animation shown).
//
// Byte 0 from 0x20 to 0x2f drives the boss challenge window (layout "ui_bossChallengedialog",
// world bosses 7950 and 7951 on maps 102 and 101, without its figures): the low three bits pick
// a prefix of kBossPrefixes for the reply, which follows the rest of the input on the live tab
// (bit 0 clear) or the timed tab. With bit 3 set the window is made anew first, its setup reading
// the private boss ids ("bossChallenge" 0) and their entries ("copy" 4) from the input up to the
// first and second "|" (the reply is the rest), and the reply comes on the private tab. Checks:
// only the runtime's errors come out; the private list has a row per id read; the next replies are
// handled as ever (the world list "3+7950=0=102+7951=0=101" gives two rows with 7950 chosen and
// its place to map 102, and the private tab's attempts "2+0+1+3+0" show 2 left).
//
// Byte 0 from 0xa0 to 0xaf drives the boss challenge window's points tab (tab 9, the player at
// level 101 of the job of the low two bits): with bit 3 set the window is made anew first over a
// score table read from the input up to the first "|" (rows split at ";", each "<id>,<type>,
// <name>,<uilocal>,<property text>" with the property text in all three jobs' columns; at most
// 64 rows), the reply being the rest; bit 2 picks the prefix "4+" or "5+" (else kPointPrefixes by
// the low two bits). After the reply an ended touch goes to every cell, then the previous and
// next page, the exchange and the slide. Checks: only the runtime's errors come out; a page never
// holds more cells than its rows; the next replies are handled as ever (points level 24 of 60
// shows page 3 with point 25 next and as many cells as the page has rows, the exchange values
// fill their labels, reply 7 asks for both views again).
//
// Byte 0 from 0xc4 to 0xc7 answers the ring quest's windows (layouts "randomStarTask" and
// "randomStarOver") instead: the text split at "|" gives a first reply field (back-quotes in it
// make further fields of the command), a quest text, a reward text, a route text and a star byte.
// By the low two bits: the ring window's setTaskInfo of a record of those texts, its reply and
// its continue over that route; the completion window's setinfo over those texts and its reply;
// both replies through the bridge; or all of these. Checks: only the runtime's errors come out; a
// route the window cannot read leaves it open; the next replies and records are handled as ever
// (a record of 7 stars and the rewards 100 and 25 shows them, the route "xfxmove`102,20,15'"
// closes the window, the completion window's texts show 300 and 15 and its answer "1+1" keeps it
// open).
//
// Byte 0 from 0xf0 to 0xf3 drives the VIP window and the recharge gifts (layouts "vip" and
// "firstAndDailyTopUp"), by its value modulo 4: the VIP window's reply, the first-recharge
// window's reply and the main screen's reply 25 through its static setter, the daily window's
// reply and its statics, or the main screen's reply 26; the rest is the text. Checks: only the
// runtime's errors come out; the VIP window's shown level and reward strip stay within 1 to 12
// and the next state shows level 5 with twelve states; the first window never shows more cells
// than its package has items; the daily tier questions answer -1 or a tier of 1 to 5, and the
// next state shows tier 3.
//
// Byte 0 from 0xf4 to 0xf7 answers the solo dungeons (layouts "fbexpdialog", "fbInfo", "dailysure"):
// by the low three bits of byte 1 the rest of the input is the dungeons window's reply, the
// description text ("copy" 5) before a reply, the side panel's reply, the main screen's case 1,
// case 2 or 3 (by bit 3 of byte 1), the daily list ("copy" 1) before a fill, the arguments of the
// daily window's script entry (each byte a literal of kScriptArgs), or an award list of the panel
// with a turn of its count-down. Checks: only the runtime's errors come out; the window's next
// reply shows its entries and one cell, the main screen's next case 1 shows the kills and the
// dungeon type, the panel's claim answer shows the leave panel, the daily window's next fill names
// its dungeon.
//
// Byte 0 from 0xc8 to 0xcf answers the sky tower's windows (layouts "tartongtianDialog",
// "ui_tontiantainfo", "tongGetDialog"): by its low three bits the input follows the NPC window's
// replies "1+", "2+" or none, the main screen's cases 18 and 14, the panel's reply 1 after an end
// request or the panel's replies without a prefix, or it is the experience the reward window
// shows. Checks: only the runtime's errors come out; the NPC window's next status reply shows its
// count, the panel's next floor state its values, and a second end request is never sent while
// one is pending.
//
// Byte 0 0x0e or 0x0f (prefixes the furnace also reaches by 0x00 and 0x01) drives the offline
// hang-up window (layout "offlinedialog", three maps of the monsters 7950, 7951 and none), the
// level-up gift (layout "levelupItems") and the feature preview (layout "commingsoondialog"):
// the low three bits of byte 1 pick the hang-up's answers 1 to 5 or 99 (the number and its "+"
// before the rest of the input: random states, price pairs and award entries), the gift text
// ("levelupeq", 0), shown for each of its levels of the player's sex and job, the preview text
// ("comingsoon", 0), looked up for the levels 0 to 120 and shown for the player's level, or an
// answer without its number. Checks: only the runtime's errors come out; the hang-up keeps its
// three reward cells and at most seven log lines and shows the next idle state with its prices;
// a gift shows one cell per award entry; every preview row read holds the level it is kept under.
//
// Byte 0 0x0e or 0x0f with bit 7 of byte 1 set sends the rest of the input to every window that
// answers the server's replies instead: byte 1's low seven bits pick the window (kAllWindows, the
// main screen "control" among them; every layout of the sample world is installed on first use),
// and the text is its reply twice, each to the window opened and shown first (the second meets
// what the first one built). The dictionary (fuzz/dicts/fuzz_dialog_replies.dict) brings the
// numbers at the edges: the int and int64 limits, 2^53 + 1, 1e20, NaN and the infinities. Checks: only the runtime's errors come
// out, nothing the sanitizers see (float-cast overflow included), and the main screen's next
// reply 14 still names the tower's floor.
//
// Byte 0 from 0x98 to 0x9f answers the battle hall (layout "kfyzdailog", its team battle and
// honour shop pages built): the low three bits pick a prefix of kBattlePrefixes, the rest of the
// input follows. Checks: only the runtime's errors come out; the hall stays open and its next
// replies are handled as ever (the state text in label 12, the honour values in labels 41 and 42,
// the honour points in label 139). The honour rank page (ranks 1 to 3 in its table) then takes
// the input as reply 12 and as reply 12 of a level without a row, and reply 4 with the input;
// the next rank of 2 shows both cards and "120/500", the next points 77 in label 139. The
// battle-team list window (layout "kfyzTeam") then takes the input as its answer 1, 2 or none by
// bits 3 and 4: it stays open, sends no application while no row was pressed, and its next
// answer "1+1" shows the create view ("1+0" does not).
//
// Byte 0 from 0x90 to 0x97 answers the wonderful-days window's wheel (activity 17 selected): the
// text split at "|" gives its answers, each an open answer 17 (bit 0 of byte 0 clear) or a draw
// answer 18 (set) in turn, with counts, sectors and item ids as they come; with bit 1 set the
// wheel is turned between the answers and with bit 2 the window is closed after them mid-spin.
// Checks: only the runtime's errors come out; never more than eight prize cells; a spin ends
// within 400 turns; the next open answer fills the prizes and the win list, and the next draw
// stops the pointer within a degree of sector 3 with the pending prize gone.
//
// Byte 0 from 0xba to 0xbf answers the festival window (layout "festival", the kit's activity
// rows) on its lucky box (activity 16 selected, bit 0 clear) or whole-people purchase (15, bit 0
// set): the text split at "|" gives the page's answers, each "<n>+" and its part (random page
// information, buy results, records, tier states and tier texts); with bit 1 set the window is
// made anew between the answers, so a later answer meets the tier texts stored by an earlier
// window. The festival's texts ("active" 14 to 16) join the text table when it lacks them.
// Checks: only the runtime's errors come out; the record list holds at most 256 rows, each line's
// name part (inside its first font tag) without markup; at most 256 tier cells, each shown one
// with its item cell and description label; then the next answers are handled as ever (page
// information with two records shows exactly their lines, a result appends one own line; a
// purchase answer with two tiers shows both described, the first claimable, and its claim sends
// its call).
//
// Byte 0 from 0xf8 to 0xff evaluates a recipe of the equipment synthesis window (layout
// "ui_equipSyndialog") over a bag of hand-made items (tier-40 pieces, one strengthened, a stack
// of a billion, two stones) and then answers it: the text split at "|" gives the row's needs,
// showneeditem, needcount and firsttest and the reply; the low two bits pick the need type
// ("level_fixed", "id_fixed", "id_rmb_fixed", none), bit 2 the picking grid. Then the automatic
// pick, a synthesis and the reply. Checks: only the runtime's errors come out; never more need
// cells than the window's cap, nor more grid places than 21 or the qualifying pieces; the next
// recipe ("id_fixed" of one stone) collects the first stone's id and sends it, and a reply 1
// shows its needs again.
//
// Seeds (fuzz/seeds/fuzz_dialog_replies/) are readable: the prefix byte, then the text.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "WindowSchedule.h"
#include "MsgProc.h"
#include "component/K3ListBox.h"
#include "component/K3UIManager.h"
#include "creatures/MainPlayer.h"
#include "StructDefines/stItem.h"
#include "StructDefines/stItemBase.h"
#include "rt/ByteArray.h"
#include "ui/bag.h"
#include "ui/equipSyn/equipSynDialog.h"
#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/FrameDriver.h"
#include "starling/display/Sprite.h"
#include "component/K3Animation.h"
#include "component/K3Tab.h"
#include "component/K3TouchSheet.h"
#include "rt/Text.h"
#include "rt/Array.h"
#include "ui/leveUpGift/comingsoonManager.h"
#include "ui/leveUpGift/comingsoondialog.h"
#include "ui/leveUpGift/levelUpDialog.h"
#include "ui/offline/offlinedialog.h"
#include "ascript/parser/Script.h"
#include "ui/copy/Dailydecision.h"
#include "ui/copy/FBInfoDialog.h"
#include "ui/copy/expFbDialog.h"
#include "questMsg/StructDef/stQuestInfo.h"
#include "ui/randomStar/randomStarDialog.h"
#include "ui/randomStar/randomStarOver.h"
#include "ui/tongtiantar/TongGetDialog.h"
#include "ui/tongtiantar/tongtianTarDialog.h"
#include "ui/tongtiantar/tongtianinfoDailog.h"
#include "ui/treasure/treasure2dialog.h"
#include "ui/treasure/treasureData.h"
#include "ui/treasure/treasuredialog.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3ProgressBar.h"
#include "ui/PracticeBody/PracticeBodyDialog.h"
#include "ui/active/YunCalendarCell.h"
#include "ui/active/YunRewardHallCell.h"
#include "ui/active/YunRewardHallDialog.h"
#include "ui/active/YunRewardHallLoginCell.h"
#include "ui/active/YunRewardHallOnLineCell.h"
#include "component/K3Edit.h"
#include "ui/active/YunCollectionWordCell.h"
#include "ui/active/YunRushPurchaseCell.h"
#include "ui/active/YunWonderfulDailog.h"
#include "ui/active/YunFestivalDialog.h"
#include "ui/active/YunPeoPurchaseCell.h"
#include "ui/active/YunRecordCell.h"
#include "ui/active/Turntable.h"
#include "ui/item/itembox.h"
#include "ui/active/ActivityElement.h"
#include "ui/active/activeDialog.h"
#include "ui/active/ActiveTipDialog.h"
#include "ui/active/AwardBarCell.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "component/K3Panel.h"
#include "rt/Charset.h"
#include "rt/ByteArray.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/bossChallenge/bossChallengeCell.h"
#include "ui/bossChallenge/bossChallengeDialog.h"
#include "ui/bossChallenge/bossgotocell.h"
#include "ui/control.h"
#include "ui/alertdialogmanager.h"
#include "ui/character/characterDialog.h"
#include "ui/godfurnace/debrispanel.h"
#include "ui/godfurnace/godfurnaceDialog.h"
#include "ui/strengthenMsg/strengthenItemStruct.h"
#include "ui/godwing/shenyiDialog.h"
#include "ui/herosummon/herosummondialog.h"
#include "component/K3CheckBox.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Event.h"
#include "mydb_gamecfg.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/utils/HashMap.h"
#include "questMsg/EquipRecoveryDialog.h"
#include "ui/bag.h"
#include "ui/lua/LuaScript.h"
#include "component/K3Tab.h"
#include "ui/moshi/Moshi.h"
#include "ui/warehouseDialog.h"
#include "rt/Text.h"
#include "starling/events/Event.h"
#include "ui/active/YunAwardCells.h"
#include "ui/active/YunConsumeSnatchCell.h"
#include "ui/active/YunContestLstCell.h"
#include "ui/active/YunOpenFinanceCell.h"
#include "ui/active/YunOpenSerCell.h"
#include "ui/active/yunOpenserDialog.h"
#include "ui/active/YunOpenFinanceCell.h"
#include "ui/active/YunTurnPage.h"
#include "component/K3Edit.h"
#include "ui/alertdialogmanager.h"
#include "ui/active/yun_bsactivelstcell.h"
#include "ui/active/yun_cbactivelstcell.h"
#include "ui/active/yun_djactivelstcell.h"
#include "ui/active/yun_hzactivelstcell.h"
#include "ui/topup/DailyTopUpDialog.h"
#include "ui/topup/FirstTopUpDialog.h"
#include "ui/vip/vipDialog.h"
#include "network/TcpSock.h"
#include "ui/sbk/KfyzTeamDialog.h"
#include "ui/sbk/kf_sbkdialog.h"
#include "starling/utils/sprintf.h"

namespace {

using ui::godfurnace::godfurnaceDialog;

const char* const kPrefixes[] = {"", "1+", "2+", "3+", "4+", "5+", "9+", "-1+", "1+3+5001+5002+100+250+",
                                 "1+3+4294967295+99999999+", "1+3+10151+10152+", "2+1+10152+0+", "3+9+10152+10151+",
                                 "1+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+"
                                 "9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+9+"};
const char* const kBodyPrefixes[] = {"", "1+", "2+", "2+1+", "2+2", "1+0=1-1=", "1+++++++", "1+0=9+9+0+4=",
                                     "1+0=0+0+0+++++0+9="};
const char* const kHallPrefixes[] = {"", "11+", "12+", "4+", "4+3+", "4+3+0+0+0+0+0+0+0+", "11+3+1+", "1+"};
const char* const kSignInPrefixes[] = {"1+", "2+", "2+2024+", "2+2024+2+", "2+2024+2+14+", "2+2024+2+14+3+0+",
                                      "2+2024+2+14+3+1+5=1+", "2+2024+2+14+3+1+2=1+5=1+10=7001=1-", "1+1+31+"};
// By byte 0 - 0x50: the window open (0 to 7), then closed (8 to 15).
const char* const kWonderfulPrefixes[] = {"",   "0+",  "98+", "99+", "0+1+7+13+", "99+1=",              "98+-",  "1+0+",
                                          "",   "0+",  "98+", "99+", "0+1+7+13+", "0+7+7+7+7+7+7+7+7+", "x+0+1", "2+0+10-5=1=0+"};
const char* const kHeroPrefixes[] = {"", "1+", "1+t+", "1+t+45+0+", "1+t+99999999999+60013+", "2", "3", "4+", "5", "1+t+1+0+60099-1+"};

using ui::herosummon::herosummondialog;

// The five heroes' rows as the table gives them (tab buttons 5 to 9).
void heroRows() {
    mydb_gamecfg::mydb_herosummon_map = std::make_shared<starling::utils::HashMap>();
    mydb_gamecfg::mydb_herosummon_idMap = std::make_shared<starling::utils::HashMap>();
    for (int i = 1; i <= 5; ++i) {
        rt::Value row = rt::Value::newObject();
        row.set("id", rt::Value(std::to_string(i)));
        row.set("heroId", rt::Value(std::to_string(60010 + i)));
        row.set("btnId", rt::Value(std::to_string(4 + i)));
        row.set("attack", rt::Value(std::to_string(1000 * i + 234)));
        row.set("equipID", rt::Value("501#502#503#504#505#506"));
        mydb_gamecfg::mydb_herosummon_map->put(rt::Value(i), row);
        mydb_gamecfg::mydb_herosummon_idMap->put(rt::Value(std::to_string(60010 + i)), row);
    }
}

// The reward hall's six pages, one of each kind.
void hallRows() {
    mydb_gamecfg::mydb_rewardHall_serId_map = std::make_shared<starling::utils::HashMap>();
    mydb_gamecfg::mydb_rewardHall_award_map = std::make_shared<starling::utils::HashMap>();
    for (int i = 1; i <= 6; ++i) {
        rt::Value row = rt::Value::newObject();
        row.set("serId", rt::Value(std::to_string(i)));
        row.set("id", rt::Value(std::to_string(i)));
        row.set("panelId", rt::Value(std::to_string(200 + i)));
        row.set("awardId", rt::Value(std::to_string(100 + i)));
        row.set("name", rt::Value("page" + std::to_string(i)));
        mydb_gamecfg::mydb_rewardHall_serId_map->put(rt::Value(i), row);
        mydb_gamecfg::mydb_rewardHall_award_map->put(rt::Value(100 + i), row);
    }
}

// The wonderful-days activities 1 and 12 (with a description), 7 and 13, the gift and rank
// pages 2, 4, 18, 20 and 21 (rank 4 on panel 31, 12 with a format text), the gift bag 9, the
// exchange 11, the mystery shop 15 (panel 36), the wheel 17 (panel 38) and the entry pages 14 and
// 16 (panels 35 and 37).
void wonderfulRows() {
    mydb_gamecfg::mydb_yunWonderful_map = std::make_shared<starling::utils::HashMap>();
    for (const char* id : {"1", "7", "13", "2", "4", "12", "18", "20", "21", "9", "11", "15", "17", "14", "16"}) {
        const std::string key = id;
        rt::Value row = rt::Value::newObject();
        row.set("id", rt::Value(id));
        row.set("name", rt::Value(std::string("活动") + id));
        row.set("panelId", rt::Value(key == "4"    ? "31"
                                     : key == "15" ? "36"
                                     : key == "17" ? "38"
                                     : key == "14" ? "35"
                                     : key == "16" ? "37"
                                                   : "30"));
        row.set("op", rt::Value(""));
        row.set("hasDes", rt::Value(key == "1" || key == "12" ? "1" : "0"));
        row.set("format", rt::Value(key == "12" ? "1" : ""));
        mydb_gamecfg::mydb_yunWonderful_map->put(rt::Value(id), row);
    }
}

// The daily rows 1 to 3 (limit 5) and the timed rows 4 (tipped) and 6.
void activityRows() {
    mydb_gamecfg::mydb_daily_activity_map = std::make_shared<starling::utils::HashMap>();
    mydb_gamecfg::mydb_time_activity_map = std::make_shared<starling::utils::HashMap>();
    for (int i = 1; i <= 3; ++i) {
        rt::Value row = rt::Value::newObject();
        for (const char* k : {"id", "serId"}) row.set(k, rt::Value(std::to_string(i)));
        row.set("time", rt::Value("5"));
        row.set("enterType", rt::Value("1"));
        mydb_gamecfg::mydb_daily_activity_map->put(rt::Value(i), row);
    }
    for (int i : {4, 6}) {
        rt::Value row = rt::Value::newObject();
        row.set("id", rt::Value(std::to_string(i)));
        row.set("tipType", rt::Value(i == 4 ? "1" : "0"));
        row.set("startTime", rt::Value("10:00#20:00"));
        mydb_gamecfg::mydb_time_activity_map->put(rt::Value(i), row);
    }
}

// The open-server activities 1 to 12, each with its page panel.
void openSerRows() {
    mydb_gamecfg::mydb_yunOpenSer_map = std::make_shared<starling::utils::HashMap>();
    for (int i = 1; i <= 12; ++i) {
        rt::Value row = rt::Value::newObject();
        row.set("id", rt::Value(std::to_string(i)));
        row.set("name", rt::Value("a" + std::to_string(i)));
        row.set("showPanel", rt::Value(std::to_string(600 + i)));
        row.set("hasDes", rt::Value(i % 2 ? "1" : "0"));
        row.set("time", rt::Value("0"));
        row.set("des", rt::Value("1"));
        row.set("titleBg", rt::Value(i % 3 ? "" : "yunOpen_title1"));
        mydb_gamecfg::mydb_yunOpenSer_map->put(rt::Value(std::to_string(i)), row);
    }
}

// The world bosses 7950 (on the mine 102) and 7951 (on the town 101), the private bosses 801 and
// 802, and the texts of the boss challenge window with the given private configuration.
void bossTables() {
    mydb_gamecfg::mydb_monster_map = std::make_shared<starling::utils::HashMap>();
    mydb_gamecfg::mydb_clientboss_map = std::make_shared<starling::utils::HashMap>();
    mydb_gamecfg::mydb_clientboss_show_map = std::make_shared<starling::utils::HashMap>();
    const struct {
        int id;
        const char* name;
        const char* level;
        int map;
    } bosses[] = {{7950, "石魔王", "35", 102}, {7951, "炎魔_东", "50", 101}, {801, "一号", "30", 0}, {802, "二号", "40", 0}};
    for (const auto& b : bosses) {
        rt::Value row = rt::Value::newObject();
        row.set("monid", rt::Value(std::to_string(b.id)));
        row.set("name", rt::Value(b.name));
        row.set("level", rt::Value(b.level));
        row.set("dressid", rt::Value("20"));
        row.set("dropid", rt::Value("18#19"));
        mydb_gamecfg::mydb_monster_map->put(rt::Value(b.id), row);
        if (!b.map) continue;
        rt::Value place = rt::Value::newObject();
        for (const char* k : {"realmapid", "mapid"}) place.set(k, rt::Value(std::to_string(b.map)));
        place.set("X", rt::Value("20"));
        place.set("Y", rt::Value("12"));
        place.set("mapName", rt::Value("地图" + std::to_string(b.map)));
        place.set("time", rt::Value("1800"));
        mydb_gamecfg::mydb_clientboss_map->put(rt::Value(std::to_string(b.id) + "_" + std::to_string(b.map)), place);
    }
}

void bossTexts(const std::string& ids, const std::string& entries) {
    const auto clean = [](std::string t) {
        t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }), t.end());
        return t;
    };
    std::string table = "@node type=bossChallenge id=0 str=" + clean(ids) + "\r\n@node type=copy id=4 str=" + clean(entries) + "\r\n";
    const char* fixed[][3] = {{"bossChallenge", "1", "刷新间隔：%s"}, {"bossChallenge", "2", "（前往）"},
                              {"bossChallenge", "3", "挑战条件：%s"}, {"bossChallenge", "4", "消耗挑战令：%s"},
                              {"bossChallenge", "5", "剩余次数：%s"}, {"system", "26", "分钟"},
                              {"system", "38", "转生"},           {"system", "226", "级"}};
    for (const auto& f : fixed) table += std::string("@node type=") + f[0] + " id=" + f[1] + " str=" + f[2] + "\r\n";
    starling::utils::BdfManager::resetGlobalString();
    try {
        const auto gbk = rt::encodeText(table, "gb2312");
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(gbk));
        starling::utils::BdfManager::setGlobalString("string");
    } catch (const rt::Error&) {
        // Text the table cannot hold: the window reads what was kept.
    }
}

const char* const kOpenSerPrefixes[] = {"", "1+", "1+3+99+", "21+", "21+a+b+", "99", "5+", "95+", "9+", "14+", "1+1+1+1+"};

std::vector<int> track(int base) {
    std::vector<int> t;
    for (int i = 1; i <= 20; ++i) t.push_back(base + i);
    return t;
}

// Ranks 1 to 3 of the honour-rank table, for the battle hall's honour rank page.
void honourRanks() {
    mydb_gamecfg::mydb_honourRank_map = std::make_shared<starling::utils::HashMap>();
    mydb_gamecfg::mydb_honourRank_Array = std::make_shared<mydb_gamecfg::Rows>();
    for (int level = 1; level <= 3; ++level) {
        rt::Value row = rt::Value::newObject();
        row.set("id", rt::Value(std::to_string(level)));
        row.set("op", rt::Value("kfyz_rank" + std::to_string(level)));
        row.set("width", rt::Value(std::to_string(70 + level * 8)));
        row.set("height", rt::Value(std::to_string(70 + level * 8)));
        row.set("pro1", rt::Value("<font color='#ffcc66'>rank " + std::to_string(level) + "</font>"));
        mydb_gamecfg::mydb_honourRank_map->put(rt::Value(std::to_string(level)), row);
        mydb_gamecfg::mydb_honourRank_Array->push_back(row.asObject());
    }
}

// Two furnace pieces of sub-type 10 whose every property is the largest int, and strengthening
// and soul rows at level 3 adding the largest amounts again: the sums of the property lines wrap.
void furnaceTables() {
    auto assets = starling::utils::AssetManager::getme();
    const auto add = [&](const char* name, const std::string& csv) {
        assets->addByteArray(name, std::make_shared<rt::ByteArray>(csv.data(), csv.size()));
    };
    add("mydb_item_base_tbl", "id,name,type,subtype,job,effectid1,namecolor\r\n10151,p1,2,10,0,10151,4\r\n"
                              "10152,p2,2,10,0,10152,5\r\n");
    const char* const effectColumns[] = {"maxhp", "maxmp", "maxdc", "mindc", "maxmc", "minmc", "maxsc", "minsc",
                                         "maxac", "minac", "maxmac", "minmac", "hit", "dodge", "hpresume", "mpresume",
                                         "lucky", "curse", "atkspeed", "atkvampire", "atkvammp", "crit", "critresi",
                                         "atkcrit", "toughness", "penetrate", "reduceinjuries", "rebound"};
    std::string effects = "effectid";
    for (const char* c : effectColumns) effects += std::string(",") + c;
    for (const char* id : {"10151", "10152"}) {
        effects += std::string("\r\n") + id;
        for (size_t i = 0; i < std::size(effectColumns); ++i) effects += ",2147483647";
    }
    add("mydb_effect_base_tbl", effects + "\r\n");
    const std::string ranges = "mindc,maxdc,minmc,maxmc,minsc,maxsc,minac,maxac,minmac,maxmac";
    const std::string big = "2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,"
                            "2147483647,2147483647";
    add("clientdb_strengthen", "job,part,level," + ranges + ",success\r\n0,10,3," + big + ",1\r\n");
    add("clientdb_zhuling", "job,part,level," + ranges + ",usesoul\r\n0,10,3," + big + ",1\r\n");
    mydb_gamecfg::Init_mydb_cfg();
    ui::strengthenMsg::strengthenItemStruct::m_cForStruct.reset();
    ui::strengthenMsg::strengthenItemStruct::m_cSoulStruct.reset();
    ui::strengthenMsg::strengthenItemStruct::init();
}

// The piece worn in position 10 at strengthening and soul level 3.
void wearFurnacePiece() {
    auto it = std::make_shared<StructDefines::stItem>();
    it->setI64ItemID(std::make_shared<rt::ByteArray>(std::vector<uint8_t>{0x51, 0x27, 0, 0, 0, 0, 0, 0}));
    it->dwBaseID = 10151;
    it->getbase();
    it->setCount(1);
    it->btStrengCount = 3;
    it->btSoulCount = 3;
    it->location = std::make_shared<StructDefines::stItemLocationNew>(1, 0, 10);
    ui::character::characterDialog::addItem(it);
}

// The layouts installed from the start.
constexpr const char* kLayouts[] = {"godfurnace", "herosummondialog", "godwingnew", "ui_lianti", "wonderful", "rewardHall", "bag",
                                   "warehouse", "equiprev", "activeDialog", "activeTipDialog",
                                   "yunOpenSerdialog", "treasuredialog", "treasure2dialog", "ui_moshi", "ui_bossChallengedialog", "kfyzdailog", "kfyzTeam",
                                   "tartongtianDialog", "ui_tontiantainfo", "tongGetDialog",
                                   "ui_equipSyndialog", "festival", "offlinedialog", "levelupItems", "commingsoondialog",
                                   "fbexpdialog", "fbInfo", "dailysure", "randomStarTask", "randomStarOver"};

struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        furnaceTables();
        for (const char* layout : kLayouts)
            std::filesystem::copy_file(std::string(VOMIRA_LAYOUT_DIR) + "/" + layout + ".json",
                                       rt::FileRoots::application() + "/assets/ui/" + layout + ".Xml",
                                       std::filesystem::copy_options::overwrite_existing);
        layouts.emplace(kLayouts);
        heroRows();
        wonderfulRows();
        hallRows();
        activityRows();
        openSerRows();
        bossTables();
        honourRanks();
        mydb_gamecfg::mydb_yunFestival_map = fuzzsupport::kitTableRows("clientdb_yunFestival_tbl", false);
        MsgProc::Init();
        for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
        component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
        Game::create();
        Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
        Kelb_Main::ClientMapchangeComplete = true;
        Game::mainPlayer()->m_nJob = 1;
        ui::control::getme();
        wearFurnacePiece();
        ascript::parser::Script::init(rt::Value::newObject());
        ui::copy::Dailydecision::registerScriptNames();
        ui::lua::LuaScript::keepSentCalls(true);
    }
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    // Read once: each input starts with the layouts the last one's closes dropped put back.
    std::optional<fuzzsupport::KeptLayouts> layouts;
};

// The furnace window with its four tracks (the kit's texts are not here).
std::shared_ptr<godfurnaceDialog> furnace() {
    auto d = godfurnaceDialog::getme();
    if (d->m_cItemArr1.empty()) {
        d->m_cItemArr1 = track(6000);
        d->m_cItemArr2 = track(6100);
        d->m_cItemArr3 = track(6300);
        d->m_cItemArr4 = track(6200);
        d->m_cItemArr4[0] = 0;
        for (auto* t : {&d->m_cItemArr1, &d->m_cItemArr2, &d->m_cItemArr3, &d->m_cItemArr4}) t->shrink_to_fit();
    }
    d->setVisible(true);
    return d;
}

void reply(const std::string& text, const char* window = "godfurnaceDialog") {
    try {
        ui::lua::LuaScript::script(std::string("opendialog`") + window + "`" + text);
    } catch (const rt::Error&) {
        // The runtime's own errors are the dispatcher's answer to a malformed command.
    }
}

void checkTracks(const godfurnaceDialog& d) {
    for (const auto* t : {&d.m_cItemArr1, &d.m_cItemArr2, &d.m_cItemArr3, &d.m_cItemArr4})
        fuzzsupport::check(t->size() == 20 && t->capacity() == 20);
    fuzzsupport::check(d.m_cTouchsheet && d.m_cTouchsheet->getAllChild().size() <= 20);
}

}  // namespace

// The heroes' window: the reply, then the data the next reply brings.
void heroes(const std::string& text) {
    auto d = herosummondialog::getme();
    d->setVisible(true);
    reply(text, "herosummondialog");
    d = herosummondialog::getme();
    reply("1+t+45+0+60011-2+60013-1", "herosummondialog");
    fuzzsupport::check(d->cur_heroId == 60013 && d->m_iCurLoc == 3 && d->m_items.size() <= 5);
    const auto tab = d->m_curTabBtn.lock();
    fuzzsupport::check(tab && tab->ID() == 7);
    int shown = 0;
    for (int id : {28, 73, 74}) shown += d->getButton(id)->visible() ? id : 0;
    fuzzsupport::check(shown == 28 || shown == 74);
    const int left = d->minutesLeft();
    fuzzsupport::check(left >= 0 && left <= 30);
}

// The wings window's automatic upgrade driven by the events of the input.
void wings(rt::FrameDriver& driver, const uint8_t* events, size_t size) {
    using ui::godwing::shenyiDialog;
    auto d = shenyiDialog::getme();
    d->setVisible(true);
    driver.runUntil([&] { return d->m_cExpbar != nullptr; }, 50);
    fuzzsupport::check(d->m_cExpbar != nullptr);
    // Shown as though its atlas had come (there is no display here): the automatic steps of a
    // hidden window do nothing.
    d->nComplete = true;
    d->setVisible(true);
    fuzzsupport::check(d->isVisible());
    const auto box = d->getCheckbox(shenyiDialog::kAutoBuyBox);
    fuzzsupport::check(box != nullptr);
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    size_t seen = 0;
    int64_t lastAuto = INT64_MIN / 2;
    // The automatic requests sent since the last look: each a second after the one before,
    // and only when allowed.
    auto look = [&](bool allowed) {
        const auto& calls = ui::lua::LuaScript::sentCalls();
        for (; seen < calls.size(); ++seen) {
            const std::string& t = calls[seen].text;
            if (t.rfind("shuxingxitong_shengji(shenyiDialog`2,9,", 0) != 0 || t.size() < 2 || t[t.size() - 2] != '1') continue;
            fuzzsupport::check(allowed);
            const int64_t now = rt::nowMs64();
            fuzzsupport::check(now - lastAuto >= shenyiDialog::kAutoGapMs);
            lastAuto = now;
        }
    };
    rt::Event tap("triggered");
    for (size_t i = 0; i < size && i < 256; ++i) {
        const uint8_t b = events[i];
        const bool running = d->m_bAutoG;
        try {
            switch (b % 8) {
            case 0: d->OnScriptMsg({"2+0+" + std::to_string(b) + "+100+1"}); break;
            case 1: d->OnScriptMsg({"2+0+" + std::to_string(b) + "+100+0"}); break;
            case 2: d->OnScriptMsg({"2+0+" + std::to_string(b) + "+100"}); break;
            case 3: d->OnScriptMsg({"2+5+2002+2003+0+200+6000-4+6"}); break;
            case 4: d->OnScriptMsg({"77"}); break;
            case 5: d->__autojingjie(tap); break;
            case 6:
                box->setSelected(!box->selected());
                d->onAutoBuy(tap);
                break;
            default:
                for (int t = 0; t < b / 8; ++t) {
                    const bool before = d->m_bAutoG;
                    driver.turn(32);
                    look(before);
                }
                break;
            }
        } catch (const rt::Error&) {
        }
        look(running || (b % 8 == 5 && d->m_bAutoG));
        if (!d->m_bAutoG) {
            // Stopped: nothing is pending, and the frames send nothing.
            fuzzsupport::check(!d->autoPending());
        }
    }
    d->Close();
    fuzzsupport::check(!d->autoPending() && !shenyiDialog::instance());
    driver.turns(4, 500);
    look(false);
}

// The body training window: the reply, then part data and a step's answer.
void body(const std::string& text) {
    using ui::PracticeBody::PracticeBodyDialog;
    auto d = PracticeBodyDialog::getme();
    d->setVisible(true);
    reply(text, "PracticeBodyDialog");
    d = PracticeBodyDialog::getme();
    reply("1+0=9-1=17-19=40+9+17+4=10-3=25+30+240+172=3+0+24=7", "PracticeBodyDialog");
    fuzzsupport::check(d->NumBer == 240 && d->m_cExpbar->value() == 30 && d->getLabel(53)->text() == "30/240");
    fuzzsupport::check(d->pro == 1 && d->pin == 3 && d->jie == 1 && !d->m_cPD);
    fuzzsupport::check(d->getAnimation(64)->m_BgName == "lianti_green" && d->getAnimation(67)->m_BgName == "lianti_blue");
    fuzzsupport::check(!d->stri.empty() && d->stri.size() < 1000);
    reply("2+1+77", "PracticeBodyDialog");
    fuzzsupport::check(d->m_cExpbar->value() == 77);
}

// The reward hall, open (odd byte 0) or absent (the bridge makes it for the command and closes
// it again); then a fresh hall lists two pages and its login page shows day 3.
void hall(bool open, const std::string& text) {
    using ui::active::YunRewardHallDialog;
    if (open) YunRewardHallDialog::getme()->setVisible(true);
    reply(text, "YunRewardHallDialog");
    if (const auto d = YunRewardHallDialog::instance()) d->Close();
    const auto d = YunRewardHallDialog::getme();
    d->setVisible(true);
    d->OnScriptMsg({"11+3+1"});
    fuzzsupport::check(d->m_cells.size() == 2 && d->m_cCurCell == d->m_cells.at(1));
    d->onCell(d->m_cells.at(3));
    d->OnScriptMsg({"4+3+2+2+0+1+1+1+1+3-7001=1"});
    fuzzsupport::check(d->m_loginCells.size() == 7 && d->m_cCruLoginCell && d->m_cCruLoginCell->getIndex() == 3);
    fuzzsupport::check(d->getComponent(22)->numChildren() == 1);
    d->Close();

    // The sign-in page built, the text as its command, then a month view is always drawn.
    const auto s = YunRewardHallDialog::getme();
    s->setVisible(true);
    s->OnScriptMsg({"11+1+3"});
    s->OnScriptMsg({kSignInPrefixes[text.size() % std::size(kSignInPrefixes)] + text});
    s->OnScriptMsg({"1+14"});
    if (const auto first = s->getButton(40)) first->onClick();
    s->OnScriptMsg({"2+2024+3+14+3+0+5=1+5=7001=1-7002=1"});
    fuzzsupport::check(s->m_calendarCells.size() == 6 && s->m_dDate && s->m_dDate->monthUTC() == 2);
    fuzzsupport::check(s->m_calendarCells[2][4]->m_isToday && s->m_calendarCells[2][4]->state() == 1);
    fuzzsupport::check(s->m_cCurAwardTab && s->m_cCurAwardTab->ID() == 41);
    s->Close();

    // The online and welfare pages take the text as their commands 3 and 5, the main screen as
    // its reply 27, and the gift-code page as a typed code, which reaches a call only when it
    // cannot change it (or is empty); then the online page shows the next answer.
    const auto o = YunRewardHallDialog::getme();
    o->setVisible(true);
    o->OnScriptMsg({"11+2+4+5+6"});
    o->OnScriptMsg({"3+" + text});
    o->onCell(o->m_cells.at(4));
    o->OnScriptMsg({"5+" + text});
    ui::control::getme()->OnScriptMsg({"27+" + text});
    o->onCell(o->m_cells.at(5));
    o->onCell(o->m_cells.at(6));
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    const auto edit = o->getEdit(137);
    fuzzsupport::check(edit != nullptr);
    edit->setText(text);
    const std::string code = edit->text();
    rt::Event press("triggered");
    o->onExchange(press);
    size_t gifts = 0;
    for (const auto& c : ui::lua::LuaScript::sentCalls())
        if (c.text.rfind("xinshouka_other_shiyong", 0) == 0) {
            ++gifts;
            fuzzsupport::check(c.text == "xinshouka_other_shiyong(" + code + ")");
        }
    fuzzsupport::check(gifts == (code.empty() || YunRewardHallDialog::isSendableCode(code) ? 1u : 0u));
    o->onCell(o->m_cells.at(2));
    o->OnScriptMsg({"3+5-0+300+1200+2+0+1+1+600-7001=1+1800-7002=1+3600-7003=1+7200-7001=2"});
    fuzzsupport::check(o->m_onLineCells.size() == 4 && o->m_curAwardIndex == 2);
    fuzzsupport::check(o->m_onLineCells[0]->state() == 2 && o->m_onLineCells[3]->state() == 1);
    o->Close();
}

// A tap on one of the wonderful-days window's entry buttons after an answer, the text's length
// picking which (or none): the monster party's and the wheel's charge close the window from
// their own handlers (the recharge window has no layout here: its alert shows), the treasure's
// leaves it open (the treasure function is not open here); then the text again, to the window
// or to none.
void entryTap(const std::string& text) {
    using ui::active::YunWonderfulDailog;
    static const struct {
        const char* id;
        int button;
        bool closes;
    } taps[] = {{"14", 102, true}, {"16", 24, false}, {"17", 125, true}};
    const size_t pick = text.size() % 4;
    const auto d = YunWonderfulDailog::instance();
    if (pick == 3 || !d || d->isDisposed()) return;
    const auto& tap = taps[pick];
    if (!d->m_cells.contains(tap.id)) reply(std::string("0+") + tap.id + "+1+7+13", "YunWonderfulDailog");
    fuzzsupport::check(d->m_cells.contains(tap.id));
    d->m_cells.at(tap.id)->m_cBtn->onClick();
    fuzzsupport::check(d->m_cCurCell && d->m_cCurCell->getId() == tap.id);
    ui::control::getme()->openBtnindexLst = {};
    const auto button = d->getButton(tap.button);
    fuzzsupport::check(button != nullptr);
    button->onClick();
    fuzzsupport::check((YunWonderfulDailog::instance() == nullptr) == tap.closes);
    if (ui::alertdialogmanager::current()) ui::alertdialogmanager::cancel();
    reply(text, "YunWonderfulDailog");
}

// The wonderful-days window: the answer (to the open window, or to none), then the next list,
// dots and time.
void wonderful(rt::FrameDriver& driver, bool absent, const std::string& text) {
    using ui::active::YunWonderfulDailog;
    auto d = YunWonderfulDailog::getme();
    d->setVisible(true);
    driver.runUntil([&] { return d->m_cActiveOp != nullptr; }, 50);
    fuzzsupport::check(d->m_cActiveOp != nullptr);
    if (absent) {
        d->Close();
        fuzzsupport::check(!YunWonderfulDailog::instance());
    }
    const size_t tabsBefore = d->m_cells.size();
    const auto selectedBefore = d->m_cCurCell;
    const double leftBefore = d->m_residueTime;
    const size_t plus = text.find('+');
    const std::string number = text.substr(0, plus);
    const bool parses = number.find_first_of("0123456789") != std::string::npos;
    // A page's answer meets its page: a list of that page alone selects it (a list keeps the
    // selected tab when it names it).
    static const std::map<std::string, std::string> pageOf = {{"1", "1"},   {"2", "2"},   {"3", "4"},  {"12", "12"},
                                                               {"19", "18"}, {"20", "20"}, {"21", "21"}};
    if (const auto page = pageOf.find(number); !absent && page != pageOf.end()) {
        reply("0+" + page->second, "YunWonderfulDailog");
        fuzzsupport::check(d->m_cCurCell && d->m_cCurCell->getId() == page->second);
    }
    reply(text, "YunWonderfulDailog");
    if (!d->isDisposed()) {
        fuzzsupport::check(d->m_giftCells.size() <= 256 && d->m_rankCells.size() <= 256);
        for (size_t i = 0; i < d->m_giftCells.size(); ++i)
            if (d->m_giftCells[i]->parent()) fuzzsupport::check(d->m_giftCells[i]->y() == 144.0 * double(i));
        for (size_t i = 0; i < d->m_rankCells.size(); ++i) {
            const auto& r = d->m_rankCells[i];
            if (r->parent()) fuzzsupport::check(r->y() == 112.0 * double(i));
            fuzzsupport::check(r->m_cName->text().find('<') == std::string::npos);
        }
    }
    if (!absent && !parses && !d->isDisposed()) {
        fuzzsupport::check(d->m_cells.size() == tabsBefore && d->m_cCurCell == selectedBefore &&
                           d->m_residueTime == leftBefore);
    }
    if (!d->isDisposed()) fuzzsupport::check(d->getListBox(5)->comCount() <= 256 && d->m_cells.size() <= 256);
    if (!absent) entryTap(text);
    driver.turns(2, 16);
    d = YunWonderfulDailog::getme();
    d->setVisible(true);
    driver.runUntil([&] { return d->m_cActiveOp != nullptr; }, 50);
    reply("0+1+7+13", "YunWonderfulDailog");
    fuzzsupport::check(d->m_cells.size() == 3 && d->getListBox(5)->comCount() == 3 && d->m_cCurCell);
    reply("99+7=1", "YunWonderfulDailog");
    fuzzsupport::check(d->m_cells.at("7")->tipShown() && !d->m_cells.at("13")->tipShown());
    reply("98+100", "YunWonderfulDailog");
    fuzzsupport::check(d->getComponent(21)->visible() && d->m_residueTime == 100);
    if (d->m_cCurCell && d->m_cCurCell->getId() == "1") {
        reply("1+0+0+10-7001=1=0-7002=1=0+t+x", "YunWonderfulDailog");
        fuzzsupport::check(!d->m_giftCells.empty() && d->m_giftCells[0]->parent() && d->m_giftCells[0]->m_cGetBtn->visible());
        for (size_t i = 1; i < d->m_giftCells.size(); ++i) fuzzsupport::check(!d->m_giftCells[i]->parent());
    }
}

// Turns the wheel until it stops (there is no display here, so no stage timer runs); the turns.
int spinWheel(ui::active::Turntable& t, int most) {
    int turns = 0;
    while (t.isRuning() && turns < most) {
        t.onEnterFrame();
        ++turns;
    }
    return turns;
}

// The list with the wheel, its tab selected (a window kept from an earlier input may keep another).
void selectWheel(ui::active::YunWonderfulDailog& d) {
    reply("0+17+1", "YunWonderfulDailog");
    fuzzsupport::check(d.m_cells.contains("17"));
    d.m_cells.at("17")->m_cBtn->onClick();
    fuzzsupport::check(d.m_cCurCell && d.m_cCurCell->getId() == "17");
}

// The wonderful-days wheel: the answers, then the next open and draw answers.
void wheel(rt::FrameDriver& driver, uint8_t mode, const std::string& text) {
    using ui::active::YunWonderfulDailog;
    auto d = YunWonderfulDailog::getme();
    d->setVisible(true);
    driver.runUntil([&] { return d->m_cActiveOp != nullptr; }, 50);
    selectWheel(*d);
    size_t at = 0;
    for (bool draw = (mode & 1) != 0;; draw = !draw) {
        const size_t bar = text.find('|', at);
        reply((draw ? "18+" : "17+") + text.substr(at, bar == std::string::npos ? std::string::npos : bar - at),
              "YunWonderfulDailog");
        fuzzsupport::check(d->m_turnPage->m_turnItems.size() <= 8);
        if ((mode & 2) && d->m_turnPage->m_cTurntable) spinWheel(*d->m_turnPage->m_cTurntable, 40);
        if (bar == std::string::npos) break;
        at = bar + 1;
    }
    if (mode & 4) {
        d->Close();
        d = YunWonderfulDailog::getme();
        d->setVisible(true);
        driver.runUntil([&] { return d->m_cActiveOp != nullptr; }, 50);
        selectWheel(*d);
    } else if (d->m_turnPage->m_cTurntable) {
        fuzzsupport::check(spinWheel(*d->m_turnPage->m_cTurntable, 400) < 400);
    }
    reply("17+0+5+0+0+0+A=7002=5+7001=1=0-7002=5=1-7001=2=0-7002=9=1", "YunWonderfulDailog");
    const auto& page = *d->m_turnPage;
    fuzzsupport::check(page.m_turnItems.size() == 8 && page.m_turnItems[1]->m_nItemId == 7002 &&
                       page.m_turnItems[1]->m_nCount == 5 && d->getComponent(124)->visible() &&
                       !d->getComponent(127)->visible());
    reply("18+4+1+10+3+7002+5", "YunWonderfulDailog");
    fuzzsupport::check(page.m_cTurntable && page.m_cTurntable->isRuning());
    fuzzsupport::check(spinWheel(*page.m_cTurntable, 400) < 400 && page.m_curBetData.empty());
    const double deg = std::fmod(std::fmod(d->getPanel(142)->rotation() * 180 / std::numbers::pi - 112.5, 360) + 360, 360);
    fuzzsupport::check(std::min(deg, 360 - deg) < 1);
}


// The wonderful-days window's goods, gift bag and exchange pages: the page's answer (with bit 2
// to a window made anew), then the checks and the next answers.
void wonderfulRush(rt::FrameDriver& driver, uint8_t mode, const std::string& text) {
    using ui::active::YunWonderfulDailog;
    auto open = [&] {
        auto d = YunWonderfulDailog::getme();
        d->setVisible(true);
        driver.runUntil([&] { return d->m_cActiveOp != nullptr; }, 50);
        fuzzsupport::check(d->m_cActiveOp != nullptr);
        return d;
    };
    static const char* const kIds[] = {"7", "9", "11", "7"};
    const std::string id = kIds[mode & 3];
    // The page's tab listed and selected.
    auto select = [&](const std::shared_ptr<YunWonderfulDailog>& d) {
        reply("0+" + id + "+1", "YunWonderfulDailog");
        fuzzsupport::check(d->m_cells.contains(id));
        d->m_cells.at(id)->m_cBtn->onClick();
        fuzzsupport::check(d->m_cCurCell && d->m_cCurCell->getId() == id);
    };
    auto d = open();
    select(d);
    if ((mode & 3) == 3) YunWonderfulDailog::s_actDatas["7"] = rt::split(text, "+");
    if (mode & 4) {
        d->Close();
        d = open();
        select(d);
    }
    reply(id + "+" + text, "YunWonderfulDailog");
    if (!d->isDisposed()) {
        fuzzsupport::check(d->m_rushPurchaseCells.size() <= 256 && d->m_exchangeCells.size() <= 256);
        for (size_t i = 0; i < d->m_rushPurchaseCells.size(); ++i)
            fuzzsupport::check(d->m_rushPurchaseCells[i]->y() == 112.0 * double(i));
        for (size_t i = 0; i < d->m_exchangeCells.size(); ++i) {
            const auto& r = d->m_exchangeCells[i];
            fuzzsupport::check(r->y() == 112.0 * double(i));
            int rewards = 0;
            for (int c = 0; c < r->m_cAwards->numChildren(); ++c)
                rewards += std::dynamic_pointer_cast<ui::item::itembox>(r->m_cAwards->getChildAt(c)) != nullptr;
            fuzzsupport::check(rewards <= 1);
        }
    }
    driver.turns(2, 16);
    d = open();
    reply("0+7+11+9", "YunWonderfulDailog");
    d->m_cells.at("7")->m_cBtn->onClick();
    reply("7+0+500-7001=1=0+a+b", "YunWonderfulDailog");
    fuzzsupport::check(d->m_rushPurchaseCells.size() == 1 && d->m_rushPurchaseCells[0]->m_cMoneyLabel->text() == "500" &&
                       d->m_rushPurchaseCells[0]->m_cBuyBtn->touchable());
    d->m_cells.at("11")->m_cBtn->onClick();
    reply("11+1+7001=1=0-2001=1=0+a+b", "YunWonderfulDailog");
    fuzzsupport::check(d->m_exchangeCells.size() == 1 && d->m_exchangeCells[0]->m_cGetBtn->touchable());
    d->m_cells.at("9")->m_cBtn->onClick();
    reply("9+1", "YunWonderfulDailog");
    fuzzsupport::check(!d->getComponent(67)->visible() && !d->getComponent(68)->visible() &&
                       d->getComponent(69)->visible());
}

// The wonderful-days window's mystery shop: the answer 15 made from the bytes (bit 0 of byte 0)
// or as given, then the next answers and the close.
void mysteryShop(rt::FrameDriver& driver, uint8_t mode, const uint8_t* data, size_t size) {
    using ui::active::YunWonderfulDailog;
    // A fresh window (another mode may have left one with another tab selected).
    if (const auto old = YunWonderfulDailog::instance()) old->Close();
    auto d = YunWonderfulDailog::getme();
    d->setVisible(true);
    driver.runUntil([&] { return d->m_cActiveOp != nullptr; }, 50);
    reply("0+15+1", "YunWonderfulDailog");
    fuzzsupport::check(d->m_cCurCell && d->m_cCurCell->getId() == "15");
    std::string text = "15+";
    if (mode & 1) {
        size_t at = 0;
        const auto next = [&]() -> unsigned { return at < size ? data[at++] : 0u; };
        const unsigned goods = next() % 41;
        text += "0+" + std::to_string(static_cast<int8_t>(next()));
        std::vector<unsigned> keys;
        for (unsigned i = 0; i < goods; ++i) keys.push_back(next());
        for (unsigned i = 0; i < goods; ++i) text += "+" + std::to_string(keys[i]) + "=" + std::to_string(next() % 4);
        for (unsigned i = 0; i < goods; ++i)
            text += "+" + std::to_string(keys[i]) + "-" + std::to_string(next() * 37) + "=" + std::to_string(next()) + "=" +
                    std::to_string(next() % 2);
        for (unsigned i = 0; i < goods; ++i) text += "+" + std::to_string(keys[i]) + "-1=" + std::to_string(next() * 101);
        if (goods > 0) text += "+" + std::string(reinterpret_cast<const char*>(data + at), size - at);
    } else {
        text += std::string(reinterpret_cast<const char*>(data), size);
    }
    reply(text, "YunWonderfulDailog");
    const auto& goods = YunWonderfulDailog::s_shopData.goods;
    fuzzsupport::check(d->m_shopCells.size() <= YunWonderfulDailog::kMaxRows);
    if (!d->m_shopCells.empty()) fuzzsupport::check(d->m_shopCells.size() == goods.size());
    for (size_t i = 0; i < d->m_shopCells.size(); ++i)
        fuzzsupport::check(d->m_shopCells[i]->x() == double(i % 2) * 320 && d->m_shopCells[i]->y() == double(i / 2) * 182);
    driver.turns(2, 16);
    // The next answers: two goods, the first buyable; a states-only answer greys it.
    reply("15+0+600+1=0+2=1+1-7001=1=1+2-7002=5=0+1-1=100+2-1=2000+d", "YunWonderfulDailog");
    fuzzsupport::check(d->m_shopCells.size() == 2 && d->m_shopCells[0]->m_cBuyBtn->touchable() &&
                       !d->m_shopCells[1]->m_cBuyBtn->touchable());
    reply("15+0+600+1=2", "YunWonderfulDailog");
    fuzzsupport::check(!d->m_shopCells[0]->m_cBuyBtn->touchable());
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    d->m_shopCells[0]->m_cBuyBtn->onClick();
    d->getButton(107)->onClick();
    const auto& sent = ui::lua::LuaScript::sentCalls();
    fuzzsupport::check(sent.size() == 4 && sent[0].text == "Wonderful_huodong_shengmishangdian(YunWonderfulDailog`15,1)" &&
                       sent[2].text == "Wonderful_shenmishangdian_shuaxin(YunWonderfulDailog`15,0)");
    d->Close();
    fuzzsupport::check(d->m_shopCells.empty() && !d->shopCountingDown());
}

// The window shown as though its atlas had come (there is no display here).
template <class T>
std::shared_ptr<T> shown(std::shared_ptr<T> d) {
    d->stopLoadTime();
    d->setVisible(true);
    return d;
}

// A reply to one of the item stores' windows, then the checks.
void itemStores(int window, const std::string& text) {
    if (window == 0) {
        const auto b = shown(ui::bag::getme());
        reply(text, "bag");
        reply("1`101,102", "bag");
        fuzzsupport::check(b->m_cshoplistbox() && b->m_cshoplistbox()->comCount() == 2);
        return;
    }
    if (window == 1) {
        auto w = shown(ui::warehouseDialog::getme());
        reply(text, "warehouseDialog");
        fuzzsupport::check(w->m_itemboxs().size() <= ui::warehouseDialog::kMaxCells &&
                           w->m_lockers().size() <= ui::warehouseDialog::kMaxCells);
        w->Close();
        w = shown(ui::warehouseDialog::getme());
        reply("0+8+20+2", "warehouseDialog");
        fuzzsupport::check(w->m_itemboxs().size() == 8 && w->m_lockers().size() == 2);
        return;
    }
    const auto r = shown(questMsg::EquipRecoveryDialog::getme());
    reply(text, "EquipRecoveryDialog");
    reply("1+77", "EquipRecoveryDialog");
    fuzzsupport::check(r->getLabel(31) && r->getLabel(31)->text() == "77");
}

const char* const kActivityPrefixes[] = {"1+", "2+", "3+", "", "22+", "23+", "24+", "32+", "34+", "23+1+", "tip"};

// A bar's cells: within the cap, each in the area, and the area's cells all in the map.
void checkCells(const ui::active::activeDialog& d, const ui::active::activeDialog::AwardCells& cells, int area) {
    fuzzsupport::check(cells.size() <= ui::active::activeDialog::kMaxCells);
    const auto panel = d.getPanel(area);
    fuzzsupport::check(bool(panel));
    size_t inArea = 0;
    for (int i = 0; i < panel->numChildren(); ++i)
        inArea += bool(std::dynamic_pointer_cast<ui::active::AwardBarCell>(panel->getChildAt(i)));
    fuzzsupport::check(inArea == cells.size());
    for (const auto& [id, c] : cells) fuzzsupport::check(c && !c->isDisposed() && c->parent() == panel.get());
}

void checkStrip(const ui::active::ActiveTipDialog& t) {
    using ui::active::ActiveTipDialog;
    const auto strip = t.getPanel(ActiveTipDialog::kStrip);
    fuzzsupport::check(t.m_items.size() <= ActiveTipDialog::kMaxAwards);
    fuzzsupport::check(strip && static_cast<size_t>(strip->numChildren()) == t.m_items.size());
    for (size_t i = 0; i < t.m_items.size(); ++i)
        fuzzsupport::check(t.m_items[i]->parent() == strip.get() && t.m_items[i]->x() == double(i) * 94);
}

// The tip window: the text's fields as a record, twice, then a record of two awards.
void activityTip(const std::string& text) {
    using ui::active::ActiveTipDialog;
    const auto f = rt::split(text, "+");
    rt::Value tbl = rt::Value::newObject();
    const char* const columns[] = {"name", "introduce", "award", "enterType", "npclocal"};
    for (size_t i = 0; i < std::size(columns) && i < f.size(); ++i) tbl.set(columns[i], rt::Value(f[i]));
    auto t = ActiveTipDialog::getme();
    t->setInfo(tbl);
    checkStrip(*t);
    t->setInfo(tbl);
    checkStrip(*t);
    rt::Value next = rt::Value::newObject();
    next.set("award", rt::Value("12#21"));
    t->setInfo(next);
    checkStrip(*t);
    fuzzsupport::check(t->m_items.size() == 2);
    t->Close();
}

// The activity window: the reply, then counts, a running list and the liveness figures.
void activities(uint8_t pick, const std::string& text) {
    using ui::active::activeDialog;
    const std::string prefix = kActivityPrefixes[pick % std::size(kActivityPrefixes)];
    if (prefix == "tip") return activityTip(text);
    auto d = activeDialog::getme();
    d->setVisible(true);
    reply(prefix + text, prefix.size() > 2 ? "control" : "activeDialog");
    d = activeDialog::getme();
    checkCells(*d, d->m_livenessCells, activeDialog::kLivenessArea);
    checkCells(*d, d->m_recAwardCells, activeDialog::kRecAwardArea);
    reply("22+1=2", "control");
    fuzzsupport::check(activeDialog::m_sDailyData == std::map<std::string, std::string>{{"1", "2"}});
    const auto first = d->m_dailyElementsMap.find("1");
    fuzzsupport::check(first != d->m_dailyElementsMap.end() && first->second.lock() &&
                       first->second.lock()->dailyTime() == "3/5");
    reply("24+4", "control");
    fuzzsupport::check(activeDialog::isShowTimeRedTip());
    fuzzsupport::check(d->m_dailyElements.size() == 3 && d->m_timeElements.size() <= 64);
    reply("1+35+100+1=0+1-20-12=2", "activeDialog");
    fuzzsupport::check(d->m_livenessCells.size() == 1 && d->m_cLivenessLabel->text() == "35/100");
    const auto cell = d->m_livenessCells.begin()->second;
    fuzzsupport::check(cell->m_cAni->visible() && cell->m_cAni->running());
    checkCells(*d, d->m_livenessCells, activeDialog::kLivenessArea);
}

// The open-server window: the reply, then the next list.
void openSer(const std::string& text) {
    using ui::active::yunOpenserDialog;
    auto d = yunOpenserDialog::getme();
    d->setVisible(true);
    reply(text, "yunOpenserDialog");
    d = yunOpenserDialog::getme();
    fuzzsupport::check(d->cellCount() <= yunOpenserDialog::kRowCap);
    reply("1+3+99+1", "yunOpenserDialog");
    fuzzsupport::check(d->cellCount() == 2 && d->curCell() == d->cellOf("3") && d->cellOf("1")->y() == 156);
}

// The open-server window's rows filled from the input's fields.
void openSerRows(uint8_t kind, const std::string& text) {
    using namespace ui::active;
    auto d = yunOpenserDialog::getme();
    d->setVisible(true);
    const std::vector<std::string> f = rt::split(text, "|");
    auto field = [&](size_t i) { return i < f.size() ? f[i] : std::string(); };
    std::shared_ptr<YunContestLstCell> row;
    switch (kind % 4) {
    case 0: row = std::make_shared<yun_djactivelstcell>(d->getPanel(92)); break;
    case 1: row = std::make_shared<yun_cbactivelstcell>(d->getPanel(98)); break;
    case 2: row = std::make_shared<yun_bsactivelstcell>(d->getPanel(105)); break;
    default: row = std::make_shared<yun_hzactivelstcell>(d->getPanel(114)); break;
    }
    try {
        row->setInfo(field(0), field(1), field(2));
        // One cell per item after the row's index, at most the cells' cap.
        fuzzsupport::check(row->items().size() ==
                           std::min(rt::split(field(1), "-").size() - 1, YunAwardCells::kCellCap));
        rt::Value data = rt::Value::newObject();
        data.set("p1", rt::Value(field(3)));
        data.set("p2", rt::Value(field(4)));
        data.set("p3", rt::Value(field(5)));
        d->getListBox(91)->dispatchEvent(std::make_shared<starling::events::Event>(
            YunContestLstCell::YUNUIEVENTFRESHEVENT_UPDATE, false, kind & 4 ? data : rt::Value(field(3))));
        row->setInfo(kind % 4 == 0 ? "0=1" : "0", "2-7=1=0", "k");
        fuzzsupport::check(row->items().size() == 1 && row->data().status == 0 && row->m_suregetBtn->visible());

        auto snatch = std::make_shared<YunConsumeSnatchCell>(d->getPanel(199));
        snatch->setInfo(field(6));
        snatch->setState(field(7));
        const std::string badge = snatch->m_cRankLabel->text();
        bool known = badge.empty();
        for (const auto& [k, v] : YunConsumeSnatchCell::RANK_TBL()) known = known || badge == v;
        fuzzsupport::check(known);
        snatch->dispose();
        auto finance = std::make_shared<YunOpenFinanceCell>(d->getPanel(330));
        finance->setInfo(field(8), 1);
        finance->dispose();
    } catch (const rt::Error&) {
    }
    row->dispose();
}

// The points exchange: its commands, then a known round on a fresh catalogue.
void exchange(const std::string& text) {
    using ui::treasure::treasure2dialog;
    using ui::treasure::treasureData;
    treasure2dialog::getme()->setVisible(true);
    const std::vector<std::string> parts = rt::split(text, "|");
    const char* const numbers[] = {"1+", "3+", "4+", "3+"};
    size_t fields = 0;
    for (size_t i = 0; i < parts.size() && i < std::size(numbers); ++i) {
        fields += rt::split(parts[i], "+").size() + 1;
        reply(numbers[i] + parts[i], "treasure2dialog");
    }
    const rt::Value& catalogue = treasureData::tmp_objLst;
    if (!catalogue.isNullish()) {
        for (const char* key : {"tlst1", "tlst2", "tlst3", "tlst4", "tlst5"}) {
            const auto list = catalogue.get(key).asArray();
            fuzzsupport::check(list && list->length() <= fields);
        }
        if (auto d = treasure2dialog::instance(); d && d->cur_showlst >= 1 && d->cur_showlst <= 5)
            if (auto rows = d->getListBox(treasure2dialog::kCatalogue))
                fuzzsupport::check(static_cast<uint32_t>(rows->comCount()) <=
                                   catalogue.get("tlst" + std::to_string(d->cur_showlst)).asArray()->length());
    }
    treasureData::tmp_objLst = rt::Value();
    const auto d = treasure2dialog::getme();
    d->setVisible(true);
    d->cur_showlst = 5;
    reply("3+0+5001&7401=1&jf=5", "treasure2dialog");
    fuzzsupport::check(d->getListBox(treasure2dialog::kCatalogue)->comCount() == 1);
    reply("4+3", "treasure2dialog");
    fuzzsupport::check(d->getLabel(treasure2dialog::kPointsLabel)->text() == "3");
}

// The treasure lottery: commands and the cache's own operations, then a known round.
void treasure(uint8_t mode, const std::string& text) {
    using ui::treasure::treasureData;
    using ui::treasure::treasuredialog;
    if ((mode & 4) != 0) return exchange(text);
    if ((mode & 1) != 0) {
        if (auto d = treasuredialog::instance()) d->Close();
    } else {
        treasuredialog::getme()->setVisible(true);
    }
    if ((mode & 2) != 0)
        if (auto d = treasuredialog::instance())
            if (auto tab = d->getTab(treasuredialog::kTab)) tab->setSelectIndex(1);
    const std::vector<std::string> parts = rt::split(text, "|");
    const auto part = [&](size_t i) { return i < parts.size() ? parts[i] : std::string(); };
    reply(part(0), "treasuredialog");
    auto& cache = *treasureData::getme();
    const std::vector<std::string> set = rt::split(part(1), "+");
    if (!part(1).empty()) cache.setLst(&set);
    std::vector<std::string> del = rt::split(part(2), "+");
    cache.Delitem({}, del);
    reply(part(3), "treasuredialog");
    fuzzsupport::check(cache.infolst.size() <= treasureData::kMaxRecords);
    if (auto d = treasuredialog::instance()) {
        if (auto own = d->getListBox(treasuredialog::kOwnList)) fuzzsupport::check(own->comCount() <= 19);
        if (auto grid = d->getTouchSheet(treasuredialog::kGrid))
            fuzzsupport::check(grid->getContentNumChild() <=
                               std::max<int>(static_cast<int>(cache.getLst().size()), treasuredialog::kGridMaxCells));
    }
    // A known round on a fresh cache.
    cache.disposedata();
    auto& fresh = *treasureData::getme();
    const std::vector<std::string> three{"3", "0", "7401=1", "7402=1", "7403=1"};
    fresh.setLst(&three);
    treasuredialog::getme()->setVisible(true);
    reply("4+10+7404=1", "treasuredialog");
    reply("5+2", "treasuredialog");
    fuzzsupport::check(fresh.getLst() == std::vector<std::string>{"7401=1", "7403=1", "7404=1"});
    const auto d = treasuredialog::instance();
    fuzzsupport::check(d && d->getLabel(treasuredialog::kPointsLabel)->text() == "10");
}

// The open-server window's contest and level-rank pages: activity 3, or (bit 4 of the mode) the
// level-rank activity 4 to 6 of the mode's value, then each line of the text as a reply whose
// first byte picks its number from kContestReplies; a line's length picks a row whose claim is
// then pending. Then the next replies, which must be handled as ever.
const char* const kContestReplies[] = {"5+", "6+", "7+", "8+", "15+", "16+", "95+", "96+", "97+", "98+"};

void openSerContest(uint8_t mode, const std::string& text) {
    using namespace ui::active;
    auto d = yunOpenserDialog::getme();
    d->setVisible(true);
    d->setCurCell(mode & 4 ? 4 + mode % 3 : 3);
    const auto list = d->getListBox(yunOpenserDialog::kContestList);
    for (const std::string& line : rt::split(text, "\n")) {
        if (line.empty()) continue;
        reply(kContestReplies[static_cast<uint8_t>(line[0]) % std::size(kContestReplies)] + line.substr(1),
              "yunOpenserDialog");
        d = yunOpenserDialog::getme();
        fuzzsupport::check(size_t(list->comCount()) <= yunOpenserDialog::kRowCap + 1);
        fuzzsupport::check(d->levelItems().size() <= 3 * YunAwardCells::kCellCap);
        if (list->comCount() > 0)
            if (auto row = std::dynamic_pointer_cast<YunContestLstCell>(
                    list->getAllChild()[line.size() % size_t(list->comCount())]))
                d->cellGetBtnHandler(row->getIndex());
    }
    // A list of another kind on its own page, then kind 1's two rows on theirs: the list holds
    // them, and a claim answer marks the second claimed.
    d->setCurCell(6);
    reply("8+0+1-3=1=0", "yunOpenserDialog");
    d->setCurCell(3);
    reply("5+2=1+0=2+1-3=1=0+2-3=1=0", "yunOpenserDialog");
    fuzzsupport::check(d->curType() == 5 && list->comCount() == 2);
    reply("95+2=1+1=2+1-3=1=0+2-3=1=0", "yunOpenserDialog");
    auto second = std::dynamic_pointer_cast<YunContestLstCell>(list->getAllChild()[1]);
    fuzzsupport::check(second && second->getIndex() == "5_2" && second->data().status == 1);
    // The rank view of activity 4 with its three places and four awards.
    d->setCurCell(4);
    reply("15+0", "yunOpenserDialog");
    reply("16+7+0+1=0=[1区]a+2=1=null+3=2=b+1-3=1=0-12=1=0+2-40=1=0+3-3=1=0+des", "yunOpenserDialog");
    fuzzsupport::check(d->curLevelTab() == d->getButton(yunOpenserDialog::kRankTab));
    fuzzsupport::check(d->getLabel(415)->text() == "7" && d->getLabel(401)->text() == "a");
    fuzzsupport::check(d->levelItems().size() == 4 && d->getButton(404)->touchable() && !d->getButton(406)->visible());
}

// The open-server window's gift-purchase, boss-kill and siege pages: activity 1, 2 or 7 by the
// mode, then each line of the text as a reply 2, 3 or 4 picked by its first byte, and taps on the
// bag tab of the line's length, the buy, the page arrows and both claims. Then the next replies,
// which must be handled as ever.
const char* const kGiftReplies[] = {"2+", "3+", "4+", "2+0+1+0+2+", "3+0+1+2+0+"};

void openSerGifts(uint8_t mode, const std::string& text) {
    using namespace ui::active;
    auto d = yunOpenserDialog::getme();
    d->setVisible(true);
    const int acts[] = {1, 2, 7};
    d->setCurCell(acts[mode % 3]);
    for (const std::string& line : rt::split(text, "\n")) {
        if (line.empty()) continue;
        reply(kGiftReplies[static_cast<uint8_t>(line[0]) % std::size(kGiftReplies)] + line.substr(1), "yunOpenserDialog");
        d = yunOpenserDialog::getme();
        fuzzsupport::check(d->curpage >= 1 && d->curpage <= 4);
        fuzzsupport::check(d->cur_active1type >= 1 && d->cur_active1type <= 4);
        fuzzsupport::check(d->m_sbkItems.size() <= YunAwardCells::kCellCap);
        fuzzsupport::check(d->getPanel(yunOpenserDialog::kBossAwards)->numChildren() <= int(YunAwardCells::kCellCap) + 1);
        for (int id : {156, 157, 158, 159})
            fuzzsupport::check(d->getPanel(id)->numChildren() <= int(YunAwardCells::kCellCap));
        if (auto tab = d->getButton(20 + int(line.size() % 4))) tab->onClick();
        rt::Event tap("triggered");
        d->onGetactive1(tap);
        if (line.size() % 2) d->onPageDown(tap); else d->onPageup(tap);
        d->onGetbossrewards(tap);
        d->getsbkGetbossrewards(tap);
    }
    // The next replies, each on its page: bag 1 buyable, page 1 of four bosses with its claimable
    // award, the siege's two awards claimed.
    d->setCurCell(1);
    reply("2+0+1+1+1+1-3=1=0+2-3=1=0+3-3=1=0+4-3=1=0", "yunOpenserDialog");
    d->tapbtnclick(20);
    fuzzsupport::check(d->cur_active1type == 1 && d->getButton(yunOpenserDialog::kGiftBuyBtn)->touchable());
    d->setCurCell(2);
    reply("3+0+1+1+1+801=2=1-802=0=2-801=0=3-802=0=4+1-3=1=0-12=1=0+2-3=1=0+3-3=1=0+4-3=1=0", "yunOpenserDialog");
    fuzzsupport::check(d->curpage == 1 && d->getButton(yunOpenserDialog::kBossGetBtn)->touchable());
    fuzzsupport::check(!d->getPanel(yunOpenserDialog::kBossKilled)->visible() && d->getPanel(53)->visible());
    d->setCurCell(7);
    reply("4+2+3=1=0-12=1=0", "yunOpenserDialog");
    fuzzsupport::check(d->m_sbkItems.size() == 2 && !d->getButton(yunOpenserDialog::kSbkGetBtn)->touchable());
}

// The open-server window's consume snatch and consume rank pages: activity 8 or 9 by the mode,
// then each line of the text as a reply 9 or 10 picked by its first byte, and taps on the period
// tab of the line's length, a row's claim and a place's claim. Then the next replies, which must be
// handled as ever.
const char* const kConsumeReplies[] = {"9+", "10+", "9+60+2+0+1+", "10+60+0+0+"};

void openSerConsume(uint8_t mode, const std::string& text) {
    using namespace ui::active;
    auto d = yunOpenserDialog::getme();
    d->setVisible(true);
    d->setCurCell(mode % 2 ? 9 : 8);
    for (const std::string& line : rt::split(text, "\n")) {
        if (line.empty()) continue;
        reply(kConsumeReplies[static_cast<uint8_t>(line[0]) % std::size(kConsumeReplies)] + line.substr(1), "yunOpenserDialog");
        d = yunOpenserDialog::getme();
        fuzzsupport::check(d->m_snatchCells.size() <= yunOpenserDialog::kSnatchRows);
        fuzzsupport::check(d->maxPeriod() <= yunOpenserDialog::MAX_PERIOD);
        fuzzsupport::check(d->getSnatchPeriod() == -1 || (d->getSnatchPeriod() >= 1 && d->getSnatchPeriod() <= 3));
        fuzzsupport::check(d->m_rankItems.size() <= 3 * YunAwardCells::kCellCap);
        const int tabs[] = {194, 196, 197};
        if (auto tab = d->getButton(tabs[line.size() % 3])) tab->onClick();
        if (!d->m_snatchCells.empty()) d->m_snatchCells[line.size() % d->m_snatchCells.size()]->m_cGotBtn->onClick();
        const int places[] = {228, 229, 240};
        if (auto b = d->getButton(places[line.size() % 3])) b->onClick();
    }
    // The next replies: the page opened and its answers naming period 2, which is then shown; the
    // consume rank's first place claimable with its award and description.
    d->setCurCell(8);
    // Twice: the first answer after a tap is shown as it is.
    for (int i = 0; i < 2; ++i) reply("9+60+2+0+1+1=0=a+2=1=b+3=2=null+4=1=c+5=1=d+1-3=1=0+2-3=1=0", "yunOpenserDialog");
    fuzzsupport::check(d->getSnatchPeriod() == 2 && d->m_snatchCells.size() >= 2);
    fuzzsupport::check(d->m_snatchCells[0]->m_cNameLabel->text() == "a");
    d->setCurCell(9);
    reply("10+60+0+0+1=0=x+1-3=1=0+des", "yunOpenserDialog");
    fuzzsupport::check(d->getButton(228)->touchable() && d->getLabel(241)->text() == "des");
}

// The open-server window's fund, finance and wheel pages: activity 10, 11 or 12 by the mode, then
// each line of the text as a reply 11 to 14 picked by its first byte, and the line as the typed
// number of draws of a bet (the confirmation pressed when one shows), a tap on the fund's level of
// the line's length, a buy and a claim. Then the next replies, which must be handled as ever.
const char* const kFundReplies[] = {"11+", "12+", "13+", "14+"};

void openSerFund(uint8_t mode, const std::string& text) {
    using namespace ui::active;
    auto d = yunOpenserDialog::getme();
    d->setVisible(true);
    // The fund's set-up finds no stage to load its picture on: the picture stays empty.
    d->setCurCell(10 + mode % 3);
    const auto finance = d->getListBox(yunOpenserDialog::kFinanceList);
    for (const std::string& line : rt::split(text, "\n")) {
        if (line.empty()) continue;
        reply(kFundReplies[static_cast<uint8_t>(line[0]) % std::size(kFundReplies)] + line.substr(1), "yunOpenserDialog");
        d = yunOpenserDialog::getme();
        fuzzsupport::check(size_t(finance->comCount()) <= yunOpenserDialog::kRowCap);
        fuzzsupport::check(d->m_iFundBuyKey >= -1 && d->m_iFundBuyKey <= 6);
        rt::Event tap("triggered");
        if (d->m_turnPage) {
            if (auto input = d->getEdit(301)) input->setText(line);
            d->m_turnPage->onBet(tap);
            if (ui::alertdialogmanager::current()) ui::alertdialogmanager::pressButton(1);
        }
        d->setFundSelected(int(line.size() % 7));
        d->onFundBuy(tap);
        d->onFundGet(tap);
    }
    // The next replies, each on its page: the fund bought with level 3 claimable, two finance
    // rows, no draws left.
    d->setCurCell(10);
    reply("11+60+1+1=5+2=1+2=2+0=3+1=4+1=5", "yunOpenserDialog");
    fuzzsupport::check(d->m_bFundCanSel && d->m_iFundBuyKey == 4 && d->getButton(270)->touchable());
    d->setCurCell(12);
    reply("14+1+2+A=1=2+B=2=0", "yunOpenserDialog");
    fuzzsupport::check(finance->comCount() >= 2 && !d->getButton(328)->touchable());
    auto row = std::dynamic_pointer_cast<YunOpenFinanceCell>(finance->getAllChild()[1]);
    fuzzsupport::check(row && row->getIndex() == 2 && row->getState() == 0);
    d->setCurCell(11);
    reply("12+1+0+1+1+a=b=1", "yunOpenserDialog");
    fuzzsupport::check(d->m_turnPage && !d->getButton(302)->touchable());
}

const char* const kMoshiPrefixes[] = {"2+", "2+7904-1-5+7905-2-6+", "2+7904-1-5+7905-2-6+1=5000-3=", "2+1-1-1+2-2-2+3=1+",
                                      "", "2+x+y+", "2+++", "2+7904+7905+38=99999999999-4=-3+"};

size_t linesOf(const std::string& html) {
    if (html.empty()) return 0;
    size_t n = 1;
    for (size_t at = html.find("<br>"); at != std::string::npos; at = html.find("<br>", at + 4)) ++n;
    return n;
}

// The demon ornament window's identify page: reply 2 of the text, then the next reply.
void ornamentIdentify(uint8_t pick, const std::string& rest) {
    using ui::moshi::Moshi;
    auto w = shown(Moshi::getme());
    if (const auto tab = w->getTab(Moshi::kTab); tab && tab->selectindex() != 1) tab->setSelectIndex(1);
    fuzzsupport::check(w->m_cTouchSheet != nullptr);
    std::string text = kMoshiPrefixes[pick & 7];
    if (pick & 8) {
        // One entry repeated into a long list.
        for (int i = 0; i < 512 && text.size() < 8192; ++i) text += (i ? "-" : "") + rest;
    } else {
        text += rest;
    }
    // Lines left from the last reply would count against this one.
    for (int id : {Moshi::kPropList1, Moshi::kPropList2})
        if (const auto label = w->getLabel(id)) label->setHtmlText("");
    reply(text, "Moshi");
    w = Moshi::getme();
    const auto pieces = rt::split(text, "+");
    for (const auto& [piece, id] : {std::pair{size_t{3}, Moshi::kPropList1}, {size_t{4}, Moshi::kPropList2}}) {
        const size_t entries = piece < pieces.size() ? rt::split(pieces[piece], "-").size() : 1;
        if (const auto label = w->getLabel(id)) fuzzsupport::check(linesOf(label->text()) <= entries);
    }
    reply("2+7904-1-5+7905-2-6+1=5000-3=120-4=80-22=250+38=2+1", "Moshi");
    auto label = [&](int id) { return w->getLabel(id)->text(); };
    fuzzsupport::check(label(45) == "1" && label(47) == "5" && label(46) == "2" && label(48) == "6");
    fuzzsupport::check(linesOf(label(Moshi::kPropList1)) == 3 && linesOf(label(Moshi::kPropList2)) == 1);
    fuzzsupport::check(w->getAnimation(Moshi::kIdentifyAnim)->visible());
}

const char* const kBossPrefixes[] = {"3+", "3+", "2+", "2+1+3+", "1+", "4+", "7+", ""};

// The boss challenge window: the reply on a tab (after a fresh setup with the input's private
// configuration), then the next world list and attempts.
void bosses(uint8_t pick, const std::string& text) {
    using ui::bossChallenge::bossChallengeDialog;
    std::string rest = text;
    const bool fresh = (pick & 0x08) != 0;
    // Another mode may have put its own texts in place of the window's since it was made.
    const bool ownTexts = starling::utils::BdfManager::globalText("bossChallenge", 5) == "剩余次数：%s";
    if (fresh || !ownTexts || !bossChallengeDialog::instance()) {
        std::string ids = "801+802", entries = "30#1#1+z2#1#3";
        if (fresh) {
            const size_t a = rest.find('|');
            const size_t b = a == std::string::npos ? a : rest.find('|', a + 1);
            ids = rest.substr(0, a);
            entries = a == std::string::npos ? std::string() : rest.substr(a + 1, b == std::string::npos ? b : b - a - 1);
            rest = b == std::string::npos ? std::string() : rest.substr(b + 1);
        }
        if (auto old = bossChallengeDialog::instance()) old->Close();
        bossTexts(ids, entries);
    }
    auto d = bossChallengeDialog::getme();
    d->setVisible(true);
    const int tab = fresh ? 8 : (pick & 1) ? 7 : 6;
    d->getTabButton(tab)->onClick();
    if (fresh) fuzzsupport::check(d->bossRows().size() == d->m_privateTbl.size());
    reply(kBossPrefixes[pick & 0x07] + rest, bossChallengeDialog::kRoute);
    d = bossChallengeDialog::getme();
    // The next replies.
    d->getTabButton(6)->onClick();
    reply("3+7950=0=102+7951=0=101", bossChallengeDialog::kRoute);
    const auto rows = d->bossRows();
    fuzzsupport::check(rows.size() == 2 && rows[0]->_id == 7950 && rows[0]->selected() && d->mbossid == 7950 &&
                       d->curTmpMapid == 102);
    const auto places = d->getPanel(bossChallengeDialog::kPlacesPanel);
    fuzzsupport::check(places->numChildren() == 1 &&
                       std::dynamic_pointer_cast<ui::bossChallenge::bossgotocell>(places->getChildAt(0))->gotoboss ==
                           "findpoint`102`20`12");
    d->getTabButton(8)->onClick();
    reply("2+0+1+3+0", bossChallengeDialog::kRoute);
    fuzzsupport::check(d->getLabel(115)->text() == "剩余次数：2");
}

const char* const kPointPrefixes[] = {"6+", "7+", "6+101+100+", "4+24+"};

// The boss points tab: a reply (over the input's score table when made anew), taps, then the
// next replies.
void bossPoints(uint8_t pick, const std::string& text) {
    using ui::bossChallenge::bossChallengeDialog;
    std::string rest = text;
    const bool fresh = (pick & 0x08) != 0;
    if (fresh || !bossChallengeDialog::instance()) {
        auto rows = std::make_shared<starling::utils::HashMap>();
        if (fresh) {
            const size_t bar = rest.find('|');
            const std::string table = rest.substr(0, bar);
            rest = bar == std::string::npos ? std::string() : rest.substr(bar + 1);
            int n = 0;
            for (const auto& line : rt::split(table, ";")) {
                if (++n > 64) break;
                const auto f = rt::split(line, ",");
                const auto at = [&](size_t i) { return i < f.size() ? f[i] : std::string(); };
                rt::Value row = rt::Value::newObject();
                for (const auto& [key, i] : {std::pair{"id", 0}, {"type", 1}, {"name", 2}, {"uilocal", 3}})
                    row.set(key, rt::Value(at(static_cast<size_t>(i))));
                for (const char* job : {"zhan", "fa", "dao"}) row.set(job, rt::Value(at(4)));
                rows->put(rt::Value(rt::parseIntLenient(at(0), 10)), row);
            }
        } else {
            for (int id = 1; id <= 60; ++id) {
                rt::Value row = rt::Value::newObject();
                row.set("id", rt::Value(std::to_string(id)));
                row.set("type", rt::Value(std::to_string((id - 1) / 12 + 1)));
                row.set("name", rt::Value(std::string("页")));
                row.set("uilocal", rt::Value(std::to_string(id % 4 * 100) + "#" + std::to_string(id % 3 * 100)));
                row.set("zhan", rt::Value(std::string("1#2-3#4-5#6-7#8-9#10-11")));
                rows->put(rt::Value(id), row);
            }
        }
        mydb_gamecfg::mydb_bossscore_map = rows;
        if (auto old = bossChallengeDialog::instance()) old->Close();
    }
    Game::mainPlayer()->set_m_nLevel(101);
    Game::mainPlayer()->m_nJob = pick & 0x03;
    auto& open = ui::control::getme()->openBtnindexLst;
    if (std::find(open.begin(), open.end(), "9") == open.end()) open.push_back("9");
    auto d = bossChallengeDialog::getme();
    d->setVisible(true);
    d->getTabButton(9)->onClick();
    const char* prefix = (pick & 0x04) ? ((pick & 1) ? "5+" : "4+") : kPointPrefixes[pick & 0x03];
    reply(prefix + rest, bossChallengeDialog::kRoute);
    d = bossChallengeDialog::getme();
    const auto pageRows = [&](int page) -> size_t {
        if (!d->lstStore) return 0;
        const auto it = d->lstStore->find(page);
        return it != d->lstStore->end() ? it->second.size() : 0;
    };
    const int shownPage = std::min(d->severMaxPage, d->cur_page + 1);
    fuzzsupport::check(d->pointCells().size() <= pageRows(shownPage));
    for (const auto& cell : d->pointCells()) {
        auto t = std::make_shared<starling::events::Touch>(0);
        t->setTarget(cell);
        t->setPhase(starling::events::TouchPhase::ENDED);
        cell->dispatchEvent(std::make_shared<starling::events::TouchEvent>(
            starling::events::Event::TOUCH, std::vector<std::shared_ptr<starling::events::Touch>>{t}));
    }
    for (const int id : {160, 161, 152, 26}) d->getButton(id)->onClick();
    // The next replies.
    reply("4+24+2500+5000+60", bossChallengeDialog::kRoute);
    fuzzsupport::check(d->severMaxPage == 5 && d->cur_page == 2 && d->cur_MaxPage == 2 && d->cur_canUpdataLV == 25 &&
                       d->getLabel(95)->text() == "2500" && d->getLabel(96)->text() == "5000" &&
                       d->getLabel(96)->textColor() == 0xEADF9D && d->getPanel(75)->getImageURL() == "boss_op3" &&
                       d->pointCells().size() == pageRows(3));
    reply("6+1+2+3+4+5", bossChallengeDialog::kRoute);
    fuzzsupport::check(d->getLabel(150)->text() == "1" && d->getLabel(149)->text() == "2" && d->getLabel(146)->text() == "3" &&
                       d->getLabel(144)->text() == "4" && d->getLabel(147)->text() == "5");
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    reply("7", bossChallengeDialog::kRoute);
    const auto& calls = ui::lua::LuaScript::sentCalls();
    fuzzsupport::check(calls.size() == 2 && calls[0].text == "OpenBossJiFenView(bossChallengeDialog`6)" &&
                       calls[1].text == "shuxingxitong_minabandakai(bossChallengeDialog`4,8)");
}

// The VIP window and the recharge gifts: a reply, then the checks.
void vipGifts(int pick, const std::string& text) {
    using ui::topup::DailyTopUpDialog;
    using ui::topup::FirstTopUpDialog;
    using ui::vip::vipDialog;
    static const bool laidOut = [] {
        for (const char* layout : {"vip", "firstAndDailyTopUp"})
            std::filesystem::copy_file(std::string(VOMIRA_LAYOUT_DIR) + "/" + layout + ".json",
                                       rt::FileRoots::application() + "/assets/ui/" + layout + ".Xml",
                                       std::filesystem::copy_options::overwrite_existing);
        return true;
    }();
    (void)laidOut;
    const std::vector<std::string> parts = rt::split(text, "+");
    if (pick == 0) {
        const auto d = shown(vipDialog::getme());
        reply(text, "vipDialog");
        fuzzsupport::check(d->m_cReword >= 1 && d->m_cReword <= 12);
        reply("1+5+300+1000+0+1+2+1+1+1+1+1+1+1+1+1", "vipDialog");
        fuzzsupport::check(d->m_nNowVipLevel == 5 && d->m_cBtnArr.size() == 12 && d->m_cMaxLevel == 6);
        return;
    }
    if (pick == 1) {
        FirstTopUpDialog::SetAwardsData(parts);
        if (auto old = FirstTopUpDialog::instance()) old->Close();
        const auto d = shown(FirstTopUpDialog::getme());
        reply(text, "FirstTopUpDialog");
        if (auto live = FirstTopUpDialog::instance())
            fuzzsupport::check(live->m_items.size() <= FirstTopUpDialog::m_aItemsData.size());
        return;
    }
    const int award = DailyTopUpDialog::getAwardIndex(parts);
    const int charge = DailyTopUpDialog::getChargeIndex(parts);
    fuzzsupport::check((award == -1 || (award >= 1 && award <= 5)) && (charge == -1 || (charge >= 1 && charge <= 5)));
    if (pick == 3) {
        reply("26+" + text, "control");
        return;
    }
    const auto d = shown(DailyTopUpDialog::getme());
    reply(text, "DailyTopUpDialog");
    reply("1+300+1+1+2+2+2", "DailyTopUpDialog");
    fuzzsupport::check(d->m_nIndex == 3 && d->m_nMoney == 300);
}

// The dungeons' texts: the daily list ("copy" 1) and the descriptions ("copy" 5).
void dungeonTexts(const std::string& daily, const std::string& descriptions) {
    const auto clean = [](std::string t) {
        t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }), t.end());
        return t;
    };
    std::string table = "@node type=copy id=1 str=" + clean(daily) + "\r\n@node type=copy id=5 str=" + clean(descriptions) +
                        "\r\n@node type=system id=22 str=元宝\r\n@node type=system id=26 str=分钟\r\n";
    starling::utils::BdfManager::resetGlobalString();
    try {
        const auto gbk = rt::encodeText(table, "gb2312");
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(gbk));
        starling::utils::BdfManager::setGlobalString("string");
    } catch (const rt::Error&) {
        // Text the table cannot hold: the windows read what was kept.
    }
}

const char* const kScriptArgs[] = {"0", "1", "2", "3", "-1", "2147483648", "1e300", "NaN", "null", "undefined", "\"x\"",
                                   "\"3\"", "[]", "{}", "true", "-0.5"};

void dungeons(uint8_t pick, const std::string& text) {
    using ui::copy::Dailydecision;
    using ui::copy::expFbDialog;
    using ui::copy::FBInfoDialog;
    const std::string known = "1,A,10,x#3,B,20,y";
    const std::string descriptions = "a#b#0#600+a#b#0#450+a#b#5+a#b#2#900";
    auto window = [] {
        auto d = expFbDialog::getme();
        d->stopLoadTime();
        d->setVisible(true);
        return d;
    };
    auto panel = [] {
        auto p = FBInfoDialog::getme();
        p->stopLoadTime();
        p->setVisible(true);
        return p;
    };
    const auto hud = ui::control::getme();
    // Row 0 of the map UI table, the instance layout, shows the panel.
    if (mydb_gamecfg::mydb_getmapui_config_get(0).isNullish()) {
        auto row = rt::Value::newObject();
        row.set("param8", rt::Value("1"));
        if (!mydb_gamecfg::mydb_mapui_config_map) mydb_gamecfg::mydb_mapui_config_map = std::make_shared<starling::utils::HashMap>();
        mydb_gamecfg::mydb_mapui_config_map->put(rt::Value("0"), row);
    }
    switch (pick & 0x07) {
    case 0:
        window();
        reply(text, "expFbDialog");
        break;
    case 1:
        dungeonTexts(known, text);
        if (auto d = expFbDialog::instance()) d->Close();
        window();
        reply("1+0/1+<i id='3' co='2'/>", "expFbDialog");
        reply("2+" + text, "expFbDialog");
        break;
    case 2:
        panel();
        reply(text, "FBInfoDialog");
        break;
    case 3:
        panel();
        reply("1+" + text, "control");
        break;
    case 4:
        panel();
        reply(((pick & 0x08) ? "3+" : "2+") + text, "control");
        break;
    case 5: {
        dungeonTexts(text, descriptions);
        const auto d = Dailydecision::getme();
        d->stopLoadTime();
        const std::vector<std::string> f = rt::split(text, ",");
        d->setMsg(rt::parseIntLenient(f[0], 10), 1);
        break;
    }
    case 6: {
        std::string args;
        for (size_t i = 0; i < text.size() && i < 4; ++i)
            args += std::string(i ? ", " : "") + kScriptArgs[static_cast<uint8_t>(text[i]) % std::size(kScriptArgs)];
        try {
            ascript::parser::Script::execute("Dailydecision.getme().setMsg(" + args + "); Dailydecision.getme().setsdButtonState(" +
                                             args + ");");
        } catch (const rt::Error&) {
            // A call the interpreter refuses.
        }
        break;
    }
    default: {
        const auto p = panel();
        p->setAwards(text, (pick & 0x08) ? "str" : "xml");
        p->setInfo(rt::stringToNumber(text), text);
        p->onCountDownFrame();
        p->onBtnFrame();
        break;
    }
    }
    dungeonTexts(known, descriptions);
    if (auto d = expFbDialog::instance(); d && d->nComplete) {
        reply("1+1/3+<i id='3' co='2'/>", "expFbDialog");
        fuzzsupport::check(d->countLab->text() == "<font color=\"#ffffcc\">2</font>" && d->getPanel(94)->numChildren() == 1);
    }
    // The panel and its next replies.
    if (auto p = panel(); p->nComplete && !p->isDisposed()) {
        reply("1+jyfb1+600+12+20+<i id='3' co='5'/>", "control");
        fuzzsupport::check(p->getLabel(8)->text() == "(8/20)" && hud->Cur_CopyType == 31 && p->getPanel(11)->numChildren() == 1);
        reply("2+0+0+0+30", "control");
        reply("1", "FBInfoDialog");
        fuzzsupport::check(p->getPanel(26)->visible() && !p->getPanel(17)->visible());
    }
    if (auto d = Dailydecision::instance(); d && d->nComplete) {
        d->setMsg(3, 1);
        fuzzsupport::check(d->m_cName->text() == "B" && d->m_cLeve->text() == "开放等级:20" && d->visible());
    }
    for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{expFbDialog::instance(), FBInfoDialog::instance()})
        if (d) d->Close();
    // The boss window's texts back as the target starts, and the window built anew with them.
    if (auto b = ui::bossChallenge::bossChallengeDialog::instance()) b->Close();
    bossTexts("801+802", "30#1#1+z2#1#3");
    ui::alertdialogmanager::close();
    hud->isCopy = false;
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
}

const char* const kBattlePrefixes[] = {"1+", "2+", "3+", "3+1+", "4+", "12+", "", "1+<font color='#"};

// The battle hall: a reply, then the next replies of each kind.
void tower(int kind, const std::string& text) {
    using ui::tongtiantar::TongGetDialog;
    using ui::tongtiantar::tongtianinfoDailog;
    using ui::tongtiantar::tongtianTarDialog;
    auto npc = tongtianTarDialog::getme();
    npc->stopLoadTime();
    npc->setVisible(true);
    auto panel = tongtianinfoDailog::getme();
    panel->stopLoadTime();
    panel->setVisible(true);
    switch (kind) {
    case 0: reply("1+" + text, "tongtianTarDialog"); break;
    case 1: reply("2+" + text, "tongtianTarDialog"); break;
    case 2: reply(text, "tongtianTarDialog"); break;
    case 3: reply("18+" + text, "control"); break;
    case 4: reply("14+" + text, "control"); break;
    case 5:
        panel->setInfo(rt::split("18+x+600+4+20+6+a=1+2", "+"));
        panel->onClickcanceltt();
        reply("1+" + text, "tongtianinfoDailog");
        break;
    case 6: {
        auto w = TongGetDialog::getme();
        w->stopLoadTime();
        w->setInfo("5", text, TongGetDialog::TYPE_EXIT);
        break;
    }
    default: reply(text, "tongtianinfoDailog"); break;
    }
    if ((npc = tongtianTarDialog::instance()) && npc->nComplete) {
        reply("2+3+5+1", "tongtianTarDialog");
        fuzzsupport::check(npc->getLabel(7)->text() == "2" && npc->getButton(21)->visible());
    }
    if ((panel = tongtianinfoDailog::instance()) && panel->nComplete) {
        panel->setInfo(rt::split("18+x+600+20+19+2+a=3+5", "+"));
        fuzzsupport::check(panel->getLabel(28)->text() == "3");
        ui::lua::LuaScript::keepSentCalls(false);
        ui::lua::LuaScript::keepSentCalls(true);
        const bool pending = panel->rewardAsked();
        panel->onClickcanceltt();
        fuzzsupport::check(ui::lua::LuaScript::sentCalls().size() == (pending ? 0u : 1u));
    }
    for (const auto& d : std::vector<std::shared_ptr<component::K3Dialog>>{
             tongtianTarDialog::instance(), tongtianinfoDailog::instance(), TongGetDialog::instance()})
        if (d) d->Close();
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
}

// The ring quest's windows: a record, a reply and a route of the input, then known ones.
void ringQuest(int kind, const std::string& text) {
    using ui::randomStar::randomStarDialog;
    using ui::randomStar::randomStarOver;
    const std::vector<std::string> f = rt::split(text, "|");
    const auto field = [&](size_t i) { return i < f.size() ? f[i] : std::string(); };
    const auto record = [](const std::string& dis, const std::string& reward, int star) {
        auto q = std::make_shared<questMsg::StructDef::stQuestInfo>();
        q->questtype = 5;
        q->dis = dis;
        q->jiangli = reward;
        q->setStar(star);
        return q;
    };
    const auto hud = ui::control::getme();
    const int star = field(4).empty() ? 0 : static_cast<unsigned char>(field(4)[0]);
    rt::Event tap("triggered");
    if (kind == 0 || kind == 3) {
        const auto d = shown(randomStarDialog::getme());
        try {
            d->setTaskInfo(record(field(1), field(2), star));
            d->setResidue(static_cast<int>(field(1).size()) - 3, static_cast<int>(field(2).size()) - 3);
        } catch (const rt::Error&) {
        }
        d->OnScriptMsg({field(0)});
        hud->cur_HuanTaskInfo.goto_ = field(3);
        const bool readable = randomStarDialog::routeOf(field(3)).has_value();
        try {
            d->getButton(33)->onClick();
        } catch (const rt::Error&) {
        }
        fuzzsupport::check(readable || randomStarDialog::instance() == d);
    }
    if (kind == 1 || kind == 3) {
        const auto o = shown(randomStarOver::getme());
        hud->cur_HuanTaskInfo.rewards = field(2);
        hud->cur_HuanTaskInfo.rtaskinfo = record(field(1), field(2), star);
        try {
            o->setinfo();
        } catch (const rt::Error&) {
        }
        o->OnScriptMsg({field(0)});
    }
    if (kind == 2 || kind == 3) {
        reply(field(0), "randomStarDialog");
        reply(field(0), "randomStarOver");
    }
    // The next records and replies, on the windows the input left unless they slide out: a
    // finished ring's closing steps run half a second later on whichever completion window is
    // there then (one an earlier input made, once its frames came), and a show does not stop a
    // slide-out, so such a window closes whatever it is told.
    for (const auto& w : std::vector<std::shared_ptr<component::K3Dialog>>{randomStarDialog::instance(), randomStarOver::instance()})
        if (w && w->isclosing) w->Close();
    const auto d = shown(randomStarDialog::getme());
    d->setTaskInfo(record("ring", "<i id='30' co='100'/><i id='31' co='25'/>", 7));
    int lit = 0;
    for (int id : randomStarDialog::kStarPanels) lit += d->getPanel(id)->getImageURL() == "char_star1";
    fuzzsupport::check(lit == 7 && d->getLabel(12)->text() == "100" && d->getLabel(13)->text() == "25");
    d->OnScriptMsg({"4"});
    hud->cur_HuanTaskInfo.goto_ = "<a href='event:xfxmove`102,20,15'>x</a>";
    d->getButton(33)->onClick();
    fuzzsupport::check(!randomStarDialog::instance());
    const auto o = shown(randomStarOver::getme());
    hud->cur_HuanTaskInfo.rewards = "<i id='30' co='300'/><i id='31' co='15'/>";
    hud->cur_HuanTaskInfo.rtaskinfo = record("done", "", 0);
    o->setinfo();
    o->OnScriptMsg({"1+1"});
    fuzzsupport::check(o->getLabel(7)->text() == "300" && o->getLabel(10)->text() == "15" && !o->isclosing &&
                       randomStarOver::instance() == o);
    for (const auto& w : std::vector<std::shared_ptr<component::K3Dialog>>{randomStarDialog::instance(), randomStarOver::instance()})
        if (w) w->Close();
    hud->cur_HuanTaskInfo = {};
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
}

void battleHall(uint8_t pick, const std::string& text) {
    using ui::sbk::kf_sbkdialog;
    auto d = kf_sbkdialog::getme();
    if (!d->m_bInitBattle) {
        d->stopLoadTime();
        d->setVisible(true);
        d->getTabButton(kf_sbkdialog::kTabBattle)->onClick();
        d->getTabButton(kf_sbkdialog::kTabShop)->onClick();
        d->getTabButton(kf_sbkdialog::kTabRank)->onClick();
    }
    reply(kBattlePrefixes[pick & 0x07] + text, kf_sbkdialog::kRoute);
    fuzzsupport::check(kf_sbkdialog::instance() == d && d->m_bInitBattle && d->m_bInitShop);
    reply("1+<font color='#60ff60'>ok</font>", kf_sbkdialog::kRoute);
    fuzzsupport::check(d->getLabel(kf_sbkdialog::kStateLabel)->text() == "<font color='#60ff60'>ok</font>");
    reply("3+120+4500", kf_sbkdialog::kRoute);
    const std::string format = starling::utils::BdfManager::globalText("kfsbk", 19);
    fuzzsupport::check(d->getLabel(kf_sbkdialog::kHonour1)->text() == starling::utils::sprintf(format, std::string("4500")) &&
                       d->getLabel(kf_sbkdialog::kHonour2)->text() == starling::utils::sprintf(format, std::string("120")));
    reply("4+880", kf_sbkdialog::kRoute);
    fuzzsupport::check(d->getLabel(kf_sbkdialog::kHonourPoints)->text() == "880");

    fuzzsupport::check(d->m_bInitHonourRank);
    reply("12+" + text, kf_sbkdialog::kRoute);
    reply("12+-9+" + text, kf_sbkdialog::kRoute);
    rt::Event tap("triggered");
    d->onRankUp(tap);
    reply("12+2+0+0+500+120", kf_sbkdialog::kRoute);
    fuzzsupport::check(d->m_iCurLevel == 2 && d->getLabel(kf_sbkdialog::kHonLabel)->text() == "120/500" &&
                       d->getPanel(kf_sbkdialog::kCurCard)->visible() && d->getPanel(kf_sbkdialog::kNextCard)->visible() &&
                       d->getPanel(kf_sbkdialog::kCurCard)->x() == kf_sbkdialog::kCurX &&
                       d->getPanel(kf_sbkdialog::kNextCard)->x() == kf_sbkdialog::kNextX);
    // Another level: the next reply rebuilds the cards.
    reply("12+7+0+0+1+1", kf_sbkdialog::kRoute);
    reply("4+" + text, kf_sbkdialog::kRoute);
    reply("4+77", kf_sbkdialog::kRoute);
    fuzzsupport::check(d->getLabel(kf_sbkdialog::kHonourPoints)->text() == "77");
    // The rank-ups sent are not kept.
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);

    // The battle-team list window's script answers (cases 1 and 2, or none).
    using ui::sbk::KfyzTeamDialog;
    static const char* const kTeamPrefixes[] = {"1+", "2+", "", "1+1"};
    auto list = KfyzTeamDialog::getme();
    list->setVisible(true);
    list->m_cCurTeam.reset();
    size_t frames = 0;
    network::TcpSock::getMe()->captureSends([&frames](std::span<const uint8_t>) { ++frames; });
    reply(kTeamPrefixes[(pick >> 3) & 0x03] + text, KfyzTeamDialog::kRoute);
    network::TcpSock::getMe()->captureSends({});
    fuzzsupport::check(KfyzTeamDialog::instance() == list);
    // No row was pressed: no application goes out whatever the answer.
    fuzzsupport::check(frames == 0);
    list->onCancel(tap);
    reply("1+0", KfyzTeamDialog::kRoute);
    fuzzsupport::check(!list->getPanel(KfyzTeamDialog::kCreateView)->visible());
    reply("1+1", KfyzTeamDialog::kRoute);
    fuzzsupport::check(list->getPanel(KfyzTeamDialog::kCreateView)->visible() &&
                       !list->getPanel(KfyzTeamDialog::kListView)->visible());
    list->Close();
}

// The synthesis window: one recipe from the input, its picks, its request and the reply.
void synthesis(uint8_t pick, const std::string& text) {
    using ui::equipSyn::equipSynDialog;
    static const char* const kTypes[] = {"level_fixed", "id_fixed", "id_rmb_fixed", ""};
    if (ui::bag::m_cAllItemMap->size() == 0) {
        auto add = [](int base, uint32_t id, int count, int type, int wear, int streng) {
            auto it = std::make_shared<StructDefines::stItem>();
            std::vector<uint8_t> bytes(8, 0);
            for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(id >> (8 * i));
            it->setI64ItemID(std::make_shared<rt::ByteArray>(bytes));
            it->dwBaseID = base;
            it->ItemBase = std::make_shared<StructDefines::stItemBase>();
            it->ItemBase->type = type;
            it->ItemBase->wearlvl = wear;
            it->setCount(count);
            it->btStrengCount = streng;
            ui::bag::m_cAllItemMap->setItem(it);
        };
        add(10130, 1, 1, 2, 40, 0);
        add(10130, 2, 1000000000, 2, 45, 0);
        add(10130, 3, 1, 2, 40, 7);
        add(10131, 4, 1, 2, 49, 0);
        add(10120, 5, 1, 0, 0, 0);
        add(10120, 6, 1, 0, 0, 0);
    }
    const auto f = rt::split(text, "|");
    const auto field = [&](size_t i) { return i < f.size() ? f[i] : std::string(); };
    const auto row = [](const std::string& type, const std::string& needs, const std::string& shown,
                        const std::string& count, const std::string& bagPick, const std::string& first) {
        auto r = rt::DynamicObject::make();
        r->set("sid", rt::Value("10100"));
        r->set("ftype", rt::Value("2"));
        r->set("needtype", rt::Value(type));
        r->set("needs", rt::Value(needs));
        r->set("showneeditem", rt::Value(shown));
        r->set("needcount", rt::Value(count));
        r->set("needbag", rt::Value(bagPick));
        r->set("firsttest", rt::Value(first));
        return r;
    };
    auto d = equipSynDialog::getme();
    d->setVisible(true);
    rt::Event tap("triggered");
    try {
        d->showselectonceEQ(row(kTypes[pick & 3], field(0), field(1), field(2), (pick & 4) ? "1" : "0", field(3)));
        const auto holder = d->getPanel(equipSynDialog::kNeeds);
        fuzzsupport::check(holder->numChildren() <= equipSynDialog::kMaxNeedCells &&
                           d->bagselecshow.size() <= size_t(equipSynDialog::kMaxNeedCells));
        if (d->movp) fuzzsupport::check(d->movp->numChildren() <= equipSynDialog::kGridPlaces);
        d->autoselect(tap);
        d->onSYNSure(tap);
    } catch (const rt::Error&) {
        // The runtime's own errors.
    }
    reply(field(4), "equipSynDialog");
    d = equipSynDialog::getme();
    d->setVisible(true);
    d->showselectonceEQ(row("id_fixed", "10120", "0", "", "0", ""));
    fuzzsupport::check(d->nonees && d->needonlyids == "5_0" && d->wantitmid == "10100");
    d->onSYNSure(tap);
    fuzzsupport::check(d->wantitmid.empty() && ui::lua::LuaScript::sentCalls().back().text ==
                                                   "zhuangbeihecheng_sys(equipSynDialog`1,10100," + d->s_ftype.value_or("") + ",5_0)");
    reply("1,10100", "equipSynDialog");
    fuzzsupport::check(d->wantitmid == "10100" && d->needonlyids == "5_0");
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
}

// The festival's texts of the lucky box and the purchase ("active" 14 to 16), added to the table
// when it lacks them (another mode may have installed a table of its own).
void festivalTexts() {
    if (starling::utils::BdfManager::getGlobalString("active", 16)) return;
    const std::string table =
        "@node type=active id=14 str=%s元宝\r\n@node type=active id=15 str=60,260,460\r\n"
        "@node type=active id=16 str=<font color='#ffcc00'>%s</font> 开出 %s×%s\r\n";
    const auto gbk = rt::encodeText(table, "gb2312");
    starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(gbk));
    starling::utils::BdfManager::setGlobalString("string");
}

// The lucky box's lines as they stand, each with its name part (inside the first font tag)
// free of markup.
std::vector<std::string> luckyLines(const ui::active::YunFestivalDialog& d) {
    std::vector<std::string> out;
    const auto list = d.getListBox(ui::active::YunFestivalDialog::LUCKY_LIST);
    fuzzsupport::check(list && list->comCount() <= 256);
    for (const auto& r : list->getAllChild()) {
        const auto row = std::dynamic_pointer_cast<ui::active::YunRecordCell>(r);
        fuzzsupport::check(row && row->m_cLabel);
        const std::string line = row->m_cLabel->text();
        const std::string head = "<font color='#ffcc00'>";
        fuzzsupport::check(line.rfind(head, 0) == 0);
        const size_t end = line.find("</font>");
        fuzzsupport::check(end != std::string::npos && line.substr(head.size(), end - head.size()).find('<') == std::string::npos);
        out.push_back(line);
    }
    return out;
}

void checkPeoCells(const ui::active::YunFestivalDialog& d) {
    fuzzsupport::check(d.m_cPeoCells.size() <= 256);
    for (const auto& c : d.m_cPeoCells)
        if (c->visible()) fuzzsupport::check(c->m_cDesLabel && c->m_cItem);
}

// The festival window's lucky box or whole-people purchase: the answers, then the next ones.
void festivalLucky(rt::FrameDriver& driver, uint8_t mode, const std::string& text) {
    using ui::active::YunFestivalDialog;
    festivalTexts();
    const bool purchase = (mode & 1) != 0;
    const std::string id = purchase ? "15" : "16";
    auto open = [&] {
        auto d = YunFestivalDialog::getme();
        d->setVisible(true);
        driver.runUntil([&] { return d->m_cActiveOp != nullptr; }, 50);
        reply("0+" + id + "+5", "YunFestivalDialog");
        fuzzsupport::check(d->m_cells.contains(id));
        d->m_cells.at(id)->m_cBtn->onClick();
        fuzzsupport::check(d->m_cCurCell && d->m_cCurCell->getId() == id);
        return d;
    };
    auto d = open();
    for (size_t at = 0;;) {
        const size_t bar = text.find('|', at);
        reply(id + "+" + text.substr(at, bar == std::string::npos ? std::string::npos : bar - at), "YunFestivalDialog");
        if (!d->isDisposed()) {
            luckyLines(*d);
            checkPeoCells(*d);
        }
        if (bar == std::string::npos) break;
        at = bar + 1;
        if (mode & 2) {
            if (!d->isDisposed()) d->Close();
            d = open();
        }
    }
    driver.turns(2, 16);
    d = open();
    if (purchase) {
        reply("15+0+500+10151=1=0+a+b+c+0+1+1-10151=1=0-x+2-10152=2=0-y", "YunFestivalDialog");
        checkPeoCells(*d);
        fuzzsupport::check(d->m_cPeoCells.size() >= 2 && d->m_cPeoCells[0]->visible() && d->m_cPeoCells[1]->visible() &&
                           d->m_cPeoCells[0]->m_cDesLabel->text() == "x" && d->m_cPeoCells[1]->getIndex() == 2 &&
                           d->m_cPeoCells[0]->m_cGetBtn->touchable() && !d->m_cPeoCells[1]->m_cGetBtn->touchable());
        d->m_cPeoCells[0]->m_cGetBtn->onClick();
        fuzzsupport::check(ui::lua::LuaScript::sentCalls().back().text == "Whole_qianggou_dakai(YunFestivalDialog`15,1)");
    } else {
        reply("16+0+1-0-100-a+10-1-900-b+s+10151=1=0+A=10151=1+B=10152=2", "YunFestivalDialog");
        fuzzsupport::check(luckyLines(*d).size() == 2 && d->m_cLuckyItem && d->m_cLuckyItem->m_nItemId == 10151);
        reply("16+1+t+10152=5", "YunFestivalDialog");
        fuzzsupport::check(luckyLines(*d).size() == 3);
        d->getButton(YunFestivalDialog::LUCKY_BTN1)->onClick();
        fuzzsupport::check(ui::lua::LuaScript::sentCalls().back().text == "JieRi_LuckyBox_dakai(YunFestivalDialog`16,1)");
    }
    d->Close();
    YunFestivalDialog::s_actDatas.clear();
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
}

// The texts of one section's entry 0 alone as the global text table.
void entryText(const char* section, const std::string& text) {
    std::string t = text;
    t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }), t.end());
    starling::utils::BdfManager::resetGlobalString();
    try {
        const auto gbk = rt::encodeText(std::string("@node type=") + section + " id=0 str=" + t + "\r\n", "gb2312");
        starling::utils::AssetManager::getme()->addByteArray("string", std::make_shared<rt::ByteArray>(gbk));
        starling::utils::BdfManager::setGlobalString("string");
    } catch (const rt::Error&) {
        // Text the table cannot hold: the windows read none.
    }
}

// The hang-up window's answers, the gift text and the preview text.
void offlineWindows(uint8_t pick, const std::string& text) {
    using ui::leveUpGift::comingsoondialog;
    using ui::leveUpGift::comingsoonManager;
    using ui::leveUpGift::levelUpDialog;
    using ui::offline::offlinedialog;
    const auto& player = Game::mainPlayer();
    // The texts below replace the table: the boss window, which reads its own, is built anew
    // after them on the texts a new boss window starts with.
    struct BossTexts {
        bool on;
        ~BossTexts() {
            if (on) bossTexts("801+802", "30#1#1+z2#1#3");
        }
    } restore{(pick & 0x07) >= 6};
    if (restore.on)
        if (const auto boss = ui::bossChallenge::bossChallengeDialog::instance()) boss->Close();
    switch (pick & 0x07) {
    case 6: {
        entryText("levelupeq", text);
        auto g = levelUpDialog::getme();
        g->stopLoadTime();
        const std::string mine = "+" + std::to_string(player->m_nSex) + "+" + std::to_string(player->m_nJob);
        std::vector<std::pair<std::string, std::string>> gifts;
        for (const auto& [key, awards] : g->lstobj)
            if (key.size() > mine.size() && key.compare(key.size() - mine.size(), mine.size(), mine) == 0 && gifts.size() < 4)
                gifts.emplace_back(key.substr(0, key.size() - mine.size()), awards);
        for (const auto& [level, awards] : gifts) {
            g = levelUpDialog::getme();
            g->stopLoadTime();
            g->setVisible(true);
            g->setInfo(level);
            if (awards.empty()) {
                fuzzsupport::check(!levelUpDialog::instance());
                continue;
            }
            fuzzsupport::check(levelUpDialog::instance() == g &&
                               g->getPanel(levelUpDialog::kCells)->numChildren() == static_cast<int>(rt::split(awards, "+").size()));
        }
        if (const auto left = levelUpDialog::instance()) left->Close();
        return;
    }
    case 7: {
        entryText("comingsoon", text);
        comingsoonManager::_data.reset();
        for (int lvl = 0; lvl <= 120; ++lvl)
            if (const auto row = comingsoonManager::getLvData(lvl)) fuzzsupport::check(row->get("mlvl").toInt() == lvl);
        const auto first = comingsoonManager::_data->keys();
        player->set_m_nLevel(first.empty() ? 0 : rt::parseIntLenient(first.front()));
        auto p = comingsoondialog::getme();
        p->stopLoadTime();
        p->setVisible(true);
        if (const auto left = comingsoondialog::instance()) left->Close();
        comingsoonManager::_data.reset();
        return;
    }
    default: break;
    }
    auto rows = std::make_shared<mydb_gamecfg::Rows>();
    for (const char* m : {"7950#7951", "7951", ""}) {
        auto row = rt::DynamicObject::make();
        row->set("id", rt::Value(std::to_string(rows->size() + 1)));
        row->set("mid", rt::Value(m));
        row->set("mtype", rt::Value("100#900"));
        row->set("name1", rt::Value("地图"));
        row->set("drop", rt::Value("18#19#18#19"));
        rows->push_back(row);
    }
    mydb_gamecfg::mydb_offline_array = rows;
    auto d = offlinedialog::getme();
    d->stopLoadTime();
    d->setVisible(true);
    static const char* const kNumbers[] = {"1+", "2+", "3+", "4+", "5+", "99+"};
    const size_t n = pick & 0x07;
    reply((n < std::size(kNumbers) ? kNumbers[n] : "") + text, "offlinedialog");
    reply("99+" + text, "offlinedialog");
    d->msgpush("x");
    d->onupdate();
    if ((d = offlinedialog::instance()) && d->nComplete) {
        fuzzsupport::check(d->ibolst.size() == 3 && d->msglst.size() <= offlinedialog::kLogLines);
        reply("1+0+2+32,420000+33,800000", "offlinedialog");
        fuzzsupport::check(!d->cur_status && d->buyitemnees1 == 420000 && d->buyitemid2 == 33 &&
                           d->getPanel(offlinedialog::kStartPanel)->visible());
    }
    if (const auto left = offlinedialog::instance()) left->Close();
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
}

// Every window that answers "opendialog`<name>`" replies, by its registry name.
constexpr const char* kAllWindows[] = {
    "control", "BossTreasureDialog", "ChongZhiDialog", "DailyTopUpDialog", "EquipRecoveryDialog", "FBInfoDialog",
    "FirstTopUpDialog", "KfyzTeamDialog", "Moshi", "PracticeBodyDialog", "SeafantasyDialog", "XilianDialog",
    "YunCelebrationDialog", "YunMerchantDialog", "YunMergeSerDialog", "YunRewardHallDialog", "YunWonderfulDailog",
    "YunFestivalDialog", "YunHundredSerDialog", "achievementdialog", "activeDialog", "active_jianianhuainfo",
    "activenpcNormalDialog", "allianceDialog", "bag", "bossChallengeDialog", "characterDialog", "equipSynDialog",
    "expFbDialog", "exploitDialog", "forgingDialog", "godfurnaceDialog", "guildDialog", "herosummondialog",
    "itemshowpanel", "jlsdDialog", "kf_sbkdialog", "kfyzFlag", "lymg_npcDialog", "minimapDialog", "miningDialog",
    "offlinedialog", "randomStarDialog", "randomStarOver", "reviveDialog", "sbkdialog", "shenyiDialog",
    "tongtianTarDialog", "tongtianinfoDailog", "treasure2dialog", "treasuredialog", "vipDialog", "warehouseDialog",
    "weektaskdialog", "weizhibossinfoDialog", "welcomedialog", "ymyNpc", "youlitaskdialog", "yunOpenserDialog",
    "yunexplvlDialog", "qqVipDialog",
};

// The sample world's layouts that are not installed yet, once.
void installAllLayouts() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const auto& e : std::filesystem::directory_iterator(VOMIRA_LAYOUT_DIR)) {
        if (e.path().extension() != ".json") continue;
        const std::string to = rt::FileRoots::application() + "/assets/ui/" + e.path().stem().string() + ".Xml";
        if (!std::filesystem::exists(to)) std::filesystem::copy_file(e.path(), to);
    }
}

// The window of that registry name, built and shown as though its atlas had come: a reply
// reaches only a window that is open (the dispatcher opens a few by name itself).
void openWindow(const char* window) {
    const auto* entry = component::K3UIManager::dialogClass(window);
    fuzzsupport::check(entry != nullptr);
    try {
        const auto d = entry->getme();
        d->stopLoadTime();
        d->setVisible(true);
    } catch (const rt::Error&) {
        // A layout the window cannot be built from is the runtime's answer.
    }
}

void anyWindow(rt::FrameDriver& driver, uint8_t pick, const std::string& text) {
    installAllLayouts();
    const char* window = kAllWindows[pick % std::size(kAllWindows)];
    for (int i = 0; i < 2; ++i) {
        if (std::string_view(window) != "control") openWindow(window);
        reply(text, window);
        driver.turns(2);
    }
    const auto hud = ui::control::getme();
    reply("14+7", "control");
    // The main screen still answers.
    fuzzsupport::check(hud->getMapName() == "通天塔7层");
}

static int oneInput(const uint8_t* data, size_t size);

// Each input leaves the process as it found it: the calls it sent are dropped (a list that grew
// with every input made libFuzzer take about half the inputs for a leak and run them again, with a
// leak check of the whole heap).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int result = oneInput(data, size);
    ui::lua::LuaScript::keepSentCalls(false);
    ui::lua::LuaScript::keepSentCalls(true);
    return result;
}

static int oneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    static int level = 0;
    setup.layouts->restore();
    // A hang-up window that an earlier input left open starts this input without a hang-up under
    // way: the fake clock ran on through the inputs since, and the hang-up's return to server
    // select after a minute needs the stage this target has none of.
    if (const auto hangUp = ui::offline::offlinedialog::instance()) hangUp->openTime = -1;
    if (size < 1) return 0;
    if ((data[0] == 0x0e || data[0] == 0x0f) && size >= 2 && (data[1] & 0x80) != 0) {
        anyWindow(setup.driver, data[1] & 0x7f, std::string(reinterpret_cast<const char*>(data + 2), size - 2));
        return 0;
    }
    if ((data[0] == 0x0e || data[0] == 0x0f) && size >= 2) {
        offlineWindows(data[1], std::string(reinterpret_cast<const char*>(data + 2), size - 2));
        return 0;
    }
    if (data[0] >= 0xf4 && data[0] < 0xf8 && size >= 2) {
        dungeons(data[1], std::string(reinterpret_cast<const char*>(data + 2), size - 2));
        return 0;
    }
    if (data[0] >= 0x70 && data[0] < 0x80) {
        wings(setup.driver, data + 1, size - 1);
        return 0;
    }
    if (data[0] >= 0x10 && data[0] < 0x20) {
        hall(data[0] % 2 == 1,
             kHallPrefixes[(data[0] & 0x0f) / 2] + std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    if (data[0] >= 0x50 && data[0] < 0x60) {
        wonderful(setup.driver, (data[0] & 0x08) != 0,
                  kWonderfulPrefixes[data[0] - 0x50] +
                      std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    if (data[0] >= 0x40 && data[0] < 0x50) {
        activities(data[0] & 0x0f, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    if (data[0] >= 0x60 && data[0] < 0x70) {
        body(kBodyPrefixes[data[0] % std::size(kBodyPrefixes)] + std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    if (data[0] >= 0xc8 && data[0] < 0xd0) {
        tower(data[0] & 0x07, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    if (data[0] >= 0xf8) {
        synthesis(data[0], std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    if (data[0] >= 0xc4 && data[0] < 0xc8) {
        ringQuest(data[0] & 0x03, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    if (data[0] >= 0xc0 && data[0] < 0xc4) {
        itemStores(data[0] % 3, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    if (data[0] >= 0x20 && data[0] < 0x30) {
        bosses(data[0], std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    if (data[0] >= 0xa0 && data[0] < 0xb0) {
        bossPoints(data[0], std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    if (data[0] >= 0x30 && data[0] < 0x40) {
        const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
        // The mode reads its byte as it did at 0x50 to 0x5f (prefix and row kind by its value).
        const uint8_t b = static_cast<uint8_t>(data[0] + 0x20);
        if (b < 0x58) {
            openSer(kOpenSerPrefixes[b % std::size(kOpenSerPrefixes)] + rest);
        } else {
            openSerRows(b, rest);
            openSerContest(b, rest);
            openSerFund(b, rest);
            openSerGifts(b, rest);
            openSerConsume(b, rest);
        }
        return 0;
    }
    if (data[0] >= 0xe0 && data[0] < 0xf0) {
        treasure(data[0] & 0x0f, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    if (data[0] >= 0xf0) {
        vipGifts(data[0] % 4, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    if (data[0] >= 0xd0 && data[0] < 0xe0) {
        ornamentIdentify(data[0] & 0x0f, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    if (data[0] >= 0x80 && data[0] < 0x88) {
        wonderfulRush(setup.driver, data[0], std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    if (data[0] >= 0x88 && data[0] < 0x90) {
        mysteryShop(setup.driver, data[0] & 0x07, data + 1, size - 1);
        return 0;
    }
    if (data[0] >= 0x90 && data[0] < 0x98) {
        wheel(setup.driver, data[0] & 0x07, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    if (data[0] >= 0x98 && data[0] < 0xa0) {
        battleHall(data[0], std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    if (data[0] >= 0xba && data[0] < 0xc0) {
        festivalLucky(setup.driver, data[0] - 0xba, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    if (data[0] >= 0xb0) {
        heroes(kHeroPrefixes[data[0] % std::size(kHeroPrefixes)] +
               std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    auto d = furnace();
    const std::string text = kPrefixes[data[0] % std::size(kPrefixes)] +
                             std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    reply(text);
    d = furnace();
    checkTracks(*d);
    // The next reply: a new level of system 2.
    ++level;
    reply("2+3+" + std::to_string(7000000 + level) + "+1+1+1+0+0+12");
    checkTracks(*d);
    fuzzsupport::check(d->_curnty7p == 11 && d->_currID == 7000000 + level);
    int received = 0;
    for (const auto& r : d->m_cTouchsheet->getAllChild())
        received += std::dynamic_pointer_cast<ui::godfurnace::debrispanel>(r)->isReceive;
    fuzzsupport::check(d->m_cTouchsheet->getAllChild().size() == 9 && received == 3);
    // A level of system 1 with both costs: the pieces and their lines, the rows of both costs.
    reply("1+3+10151+10152+100+250+20+5+12");
    fuzzsupport::check(d->_curnty7p == 10 && d->_currID == 10151 && d->_nextID == 10152);
    fuzzsupport::check(d->m_cNextItem->m_cItem()->dwBaseID == 10152 && !d->m_cNextlabel->text().empty() &&
                       !d->m_cNowlabel->text().empty());
    fuzzsupport::check(d->getLabel(129)->text() == "20" && d->getLabel(130)->text() == "5" &&
                       d->getLabel(125)->visible() && !d->getPanel(94)->visible());
    return 0;
}
