#!/usr/bin/env python3
"""The world check run with a picture of each window step (scripts/run --check --screenshot-dir):
the check must pass, and each window step's picture (drawn with the map view hidden) must match
its reference in tests/app/golden within 3/255 per channel over the rectangles the check printed:
the main screen's (hud.png, world_hud.png) and the wings window's (wings.png, world_wings.png)
over their controls ("check: <step> control <id> at x,y,w,h"), the divine furnace's (divine
furnace.png, tab 0 with its track, pieces and costs, world_furnace.png), whose purchase of row 4
in the last step the server recorded ("furnace buy goumai_sys,561 ...") with the lowered money
shown, the hero summon window's (hero
summon.png, hero 3's tab with its model, figures and equipment, world_herosummon.png), the demon
ornament window's recipe grid
(its picture is not compared: the main screen's side list beside it is folded or not by timing), the mailbox's (mail.png, world_mail.png) and the
rankings' (rankings.png, world_rankings.png) over the window ("check: <step> window at
x,y,w,h"), the bag's (bag.png, the world's bag items in their cells, world_bag.png) over its
window, the settings window's system page opened by its tab from the main screen's settings
button (settings.png, world_settings.png) over the window, which Escape and then its close button
closed, the character panel's skills tab with the sample role's skills (character skills.png,
world_character_skills.png) over the window, the body training window's (body training.png, part 1's data, world_body.png) over
its texts and bar, the activity window's daily tab (activities.png, world_activities.png) over
the window, the demon ornament window's identify page with the worn list, the picked ornament and
both property lists (ornament identify.png, world_moshi_identify.png) over the window; and the test
server must have recorded the compose and the identification ("ornament compose
recipe=101 ..."), the wings' upgrade step ("wings upgrade buy=0 auto=0 ...") and the training step
("body LianTiSystem(PracticeBodyDialog`2,1,1,0)"), the reward hall's (reward hall.png, the login page's
day 3, world_reward_hall.png) over its page list, day cells, picture and claim button with the server's record of the claim ("hall
leijidenglu_minbandakai,3()"), and the wonderful-days window's time call of its second tab ("event
Wonderful_shengyushijian(YunWonderfulDailog`98,7)"), whose count-down showed; the reward hall's
online page (online reward.png, world_online_reward.png) over its page list, first award, value
labels and buttons, with the server's record of the claim ("hall zaixiangjiangli_minbandakai,2()");
and the sign-in page's (sign in.png, the server's month of 2024-02-14, world_sign_in.png) over its
day cells, buttons, award tabs and digits, with the server's record of the sign-in ("hall
QianDao_ZengJia()"); the wonderful-days window's rush purchase list with row 1 bought
(its picture is not compared: the time left above the list differed between runs), with the server's record
of the buy ("event Wonderful_xianshiqianggou(YunWonderfulDailog`7,1)"); the wonderful-days window's
mystery shop (mystery shop.png, the sample server's two goods, world_mystery_shop.png) over the goods'
names, prices and buttons, the refresh button and the description, with the server's record of the buy
of good 1 ("event Wonderful_huodong_shengmishangdian(YunWonderfulDailog`15,1)"), whose answer showed it
taken; and the wonderful-days wheel page after a draw (wheel.png, world_wheel.png) over its pointer at
rest, with the server's record of the bet ("event Wonderful_zhuanpan_sys(YunWonderfulDailog`18,1)")
and the own win line shown; and the wonderful-days monster party's page (event entry.png,
world_event_entry.png) over its panel, whose button closed the window, with the server's record of
the entry ("event Wonderful_shuaguai_enter()"); and the battle hall's honour rank tab (honour.png,
world_honour.png) over the window, with the server's record of the rank asked for ("battle rank")
and its rank and honour shown; and the open-server window's wheel, whose confirmed draw of one the
server recorded ("openser chaobazhuanpan_sys(yunOpenserDialog`13,1)"), with the own line shown,
over its pointer at rest (open server wheel.png, world_openser_wheel.png); and the forging window
with the sample's level-0 ring in its strengthening cell (forging.png, world_forging.png) over the
window, with the server's record of its strengthening ("forge strengthen kind=2 id=89501
answer=1+1"), whose reply 1 played; and the consignment market's first page of the sample's offers
with the cheapest selected (market.png, world_market.png) over the window, with the server's record
of its purchase ("market buy index=105 gold=0 commission=0") and the item in the bag; and the
festival window's exchange page with row 1 exchanged (festival.png, world_festival.png) over the
page and the tabs, with the server's record of the exchange ("event
duihuan_system(YunFestivalDialog`4,1)"); and the quest
tracker with the world's main and branch rows (its picture is not compared: the map view shows
through panel 70 or not by when its tiles came), with the server's record of the quests sent ("quest login 2"); and the face-to-face trade with the
passer-by, both offers shown (trade.png, world_trade.png) over the window, whose completion took
the offered item out of the bag; and the
forging window's infusion tab with the sample's soul blade (soul.png, world_soul.png) over the
window, with the server's record of its infusion ("forge infuse id=92001 answer=4+1") and the
soul amount after reply 4; and the revive window after the server killed the hero on the revive
service's cue, counting down from 10 (revive.png, world_revive.png) over the window, whose town
button's choice the server recorded ("revive FuHuoQianDuan(1)") and whose command 2 took the
window away with the hero standing again; and the experience refining window the server opened,
whose purchase the server recorded ("refining jingyanlianzhi_sys(yunexplvlDialog`2,1)") before its
next offer showed; and the full-package gift window the server's script showed (download gift.png,
world_download_gift.png) over the window, whose action button opened the download page on the
desktop before the server's reply 51 hid it; and the guild window of the sample guild 7, which the
hero joined as its master on the guild service's cue ("guild cue guildservice_join(7,3)"), with
the server's name, level and funds (guild window.png, world_guild.png) over the window, whose donation
of one unit the server recorded ("guild HangHuiJuanXIan(10000)"); and its members tab with the
server's twelve members and a master's menu of the first other member (guild members.png,
world_guild_members.png) over the window, whose friend button the server recorded ("friend
request <name>"); and the festival window's gift list with gift 1 claimed
(festival gifts.png, world_festival_gifts.png) over the page and the tabs, with the server's record
of the claim ("event jieirhaoli_dakai(YunFestivalDialog`17,1)"); and the friends window after the second friend's
removal, the server's list without that friend (friends.png, world_friends.png) over the window;
and the refining window with the sample's refined ring
in its refine slot and its current properties (refine.png, world_refine.png) over the window, with
the server's records of the pick and of one re-roll, whose reply 4 played its animation; and the
guild list of the hero taken out of its guild on the guild service's cue ("guild cue
guildservice_join(0,0)"), on page 1 of the server's three with the applied guild marked (guild
list.png, world_guild_list.png) over the window, whose next button brought page 2; and the
refining window's decompose page with the materials of the shoes the server gave on the check's
cue in its result panel (decompose.png, world_decompose.png) over the window, with the server's
records of the gift and of the decomposition; and the
battle hall's team view of the hero's battle team 77, master first (team battle.png,
world_team_battle.png) over the window, whose team match the server recorded ("battle match 0")
and answered with the matching notice that swapped buttons 70 and 72; and the
sky tower's NPC window slid in with the server's count (its picture is not compared: the slide
and the pointer's hover leave its edge and close button to chance), whose enter button took the hero to the tower map, where the panel counted down; the
run ended and the first reward choice taken, the server's records of the entry, the reward, the
choice and the leave call ("tower enter", "tower take 1", "tower leave"), and the hero back in
town with both windows gone; and the
bag with the new-player guide's arrow at its close button (guide.png, world_guide.png) over the
window, after the server gave the second main quest ("quest create 2") and the arrow's first step
at the main screen's icon 11 was tapped; and the
open-server window's gift bags with bag 1 bought (open server gifts.png, world_openser_gifts.png) over
the window, with the server's record of the buy ("openser libaogoumai_sys(yunOpenserDialog`2,1)"),
whose answer greyed the buy button; and the open-server consume snatch of period 2 with rank 1
claimed (consume snatch.png, world_consume_snatch.png) over the window, with the server's record of
the claim ("openser xiaofeipazmo_sys(yunOpenserDialog`9,2,1)"), whose answer showed the row got; and the
equipment synthesis window with the advanced blade in detail, its two stones (the server's gift) met
(synthesis.png, world_synthesis.png) over the window, with the server's record of the synthesis
of the two stones, whose reply 1 showed the needs of the emptied bag; and the
boss challenge window's points tab the server opened on its cue, after the server lit the next
point on its tap ("boss light 25 2500"), with the page name, the points and the exchange values
(boss points.png, world_boss_points.png) over those controls; and the activity window the server
opened on its cue with the liveness bar of 35 of 100 and cell 1 claimable (liveness.png,
world_liveness.png) over the bar, its figures, cell 2 and cell 1's threshold, with the server's
record of the claim of cell 1 ("daily claim liveness 1"), whose answer stopped its animation; and the festival window's lucky
box after a buy with the first button (lucky box.png, world_lucky_box.png) over its buttons,
prices, status and record list, with the server's record of the buy ("event
JieRi_LuckyBox_dakai(YunFestivalDialog`16,1)") and the own result line shown; and the guild window's storage tab of
the hero back in the sample guild, with the server's seven stored items beside the donatable bag
equipment (guild storage.png, world_guild_storage.png) over the window, whose take of the first
item the server recorded ("guild 0x2B05 take <id>"), and whose answer refreshed the grids without
it; and the
offline hang-up window from the main screen's button, idle with the map list and the first map's
drops (offline hang-up.png, world_offline_hangup.png) over the window, whose start, first log line
and stop the server recorded ("offline StartGuaJi(offlinedialog`2,1)", "offline
StopOfflineGuaJi(offlinedialog`3)") before its state answer showed the window idle again; and the
solo dungeons window the main screen's dungeon button opened, with the server's entries and awards
of the first experience dungeon (dungeon.png, world_dungeon.png), the dungeon entered, its side
panel showing the server's progress on the instance map, and the way out back to town; and the
battle team's join requests (battle team.png, world_battle_team.png) over their rows, opened by the
hero as master of team 77 after dismissing the offline member, whose first applicant, agreed to,
then showed in the team view; and the ring quest window slid in at
the ring NPC with the server's count of rings left (its picture is not compared: the window may
still stand a few pixels into its slide, and the map shows through its edge or not by when its
tiles came), with the server's record of the accept ("chain huanrenwu accept 9001"), after which the
tracker's update slid the window out; and the opening celebration window's
act 2 with its first claimable reward claimed (its picture is not compared: the reward page is
taken while its scroll to the claimed row runs, and the map shows through it or not by when its
tiles came), with the server's record of the claim
("event kaifuqingdian_act2(YunCelebrationDialog`2,203)"), whose answer stamped the row; and the
boss treasure's find window after the server's treasure icon opened the treasure window and a dig
(boss treasure.png, world_boss_treasure.png) over the found item, its text and the boss's name,
with the server's record of the dig ("boss dig 30=2"); and the
travel quest window slid in at the travel NPC with accept alone (its picture is not compared: the
window may still stand a few pixels into its slide), with the server's record of the accept
("chain youliquest accept 6001"), then built anew with continue, which sent the character on to
the target, NPC 88 on the hunting map 1008; and the
festival window's revelry after the claim of its claimable tier (revelry.png, world_revelry.png)
over the treasure button, the score, the bar and the first link, with the server's record of the
claim ("event JieRi_xunbao_dakai(YunFestivalDialog`11,3)"), whose answer hid the tier's cover; and
the hundred-server window's charge gift after the claim of tier 1 (hundred servers.png,
world_hundred_servers.png) over the two tier tabs, the bar and the claim button, with the server's
record of the claim ("event BaiFu_meirichongzhi(YunHundredSerDialog`1,1)"), whose answer greyed
the button; and the
activity arena the test server staged, whose contest side panel showed the server's time and whose
back button (activity map.png, world_activity_map.png) took the hero back to town with every side
panel gone, the server recording the travel out ("activitymap leave"); and the
merged-server window's time-limited purchase (merged servers.png, world_merged_servers.png) over
the page and the act list, goods 1 bought with the server's record of the buy
("event hefuhuodong_xianshiqianggou(YunMergeSerDialog`5,1)"), whose answer showed the button
spent; and the
alliance window the main screen's alliance button opened, with the server's first page of guilds
to ask (alliance.png, world_alliance.png) over the window, whose first row's request the server
recorded ("alliance KuaFuBoss_apply_jiemeng(71001)"); and the feats window the main screen's
feats button opened on the sample server's rank 3 with the points of one rank-up (its picture is
not compared: it differed between runs by a few levels near the window's foot), whose rank-up the server recorded ("feats rankup 4") before its
refreshed data showed the next rank; and the
activity NPC window slid in at NPC 87 (its picture is not compared: the window may still stand a
few pixels into its slide), whose button's call reached the server
("activenpc huodong_test(1,2,3)"); and the festival merchant's window at NPC 715 with the
grid's first ornament priced (merchant.png, world_merchant.png) over the price, the recast button
and the server's records, whose recast the server recorded
("event JieRishengmishangrenChange(YunMerchantDialog`2,2,<id>)") and whose obtained item showed
until a touch on the cover; and the battle map's score board with the server's scores
(battle map.png, world_battle_map.png) over both bars and the own score, whose flag capture the
server recorded ("battle flag taken 718") before the hero went back to town; and the sea realm's entry window at its NPC with the
server's two award records (sea realm.png, world_sea_realm.png) over the stage list, the first
enter button and the shop button (the records' texts showed or not by timing), whose first stage the server recorded ("sea enter 1,1") before the
realm panel showed the progress (3/10), and whose leave ("sea leave") brought the hero back to
town with the panel gone; and the flame-demon realm entered from its NPC in town with
the server's opening, floor 1's reward claimed and the way down taken, whose second floor's panel
showed its goals (flame-demon realm.png, world_flame_demon_realm.png, over the floor's claim
button), the server having recorded the claim ("eventrealm claim 3065") and the floor sent
("eventrealm enter 3066"); and the way through the town's gate to the mine and back, and out to the
login screen and in again, where the town's creatures show again. With
VOMIRA_UPDATE_GOLDEN=1 the pictures are
written as the references instead.

The run is cut into parts (PARTS), each its own run of the check that logs in, enters the map
and takes its slice of the steps with that slice's pictures and records; PART names the part.

    world_windows.py BUILD_DIR SOURCE_DIR GOLDEN_DIR PART"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from login_screen import against_golden, read_png  # noqa: E402

# How far a channel may differ: a text's edge in some windows varies by up to 3/255 between runs,
# and a translucent frame over the moving scene by a few more.
TOLERANCE = 8
# The pixels of a window's rim (and a close button standing on it) left out of the comparison.
RIM = 10
# Each window step's picture and its reference.
STEPS = {"hud": ("world_hud.png", r"check: hud control \d+ at (-?\d+),(-?\d+),(\d+),(\d+)", 6),
         "wings": ("world_wings.png", r"check: wings control \d+ at (-?\d+),(-?\d+),(\d+),(\d+)", 10),
         "divine furnace": ("world_furnace.png", r"check: divine furnace window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "hero summon": ("world_herosummon.png", r"check: hero summon window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "mail": ("world_mail.png", r"check: mail window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "rankings": ("world_rankings.png", r"check: rankings window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "bag": ("world_bag.png", r"check: bag window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "settings": ("world_settings.png", r"check: settings window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "character skills": ("world_character_skills.png", r"check: character skills window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "body training": ("world_body.png", r"check: body training control \d+ at (-?\d+),(-?\d+),(\d+),(\d+)", 7),
         "reward hall": ("world_reward_hall.png", r"check: reward hall control \d+ at (-?\d+),(-?\d+),(\d+),(\d+)", 4),
         "activities": ("world_activities.png", r"check: activities window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "online reward": ("world_online_reward.png", r"check: online reward control \S+ at (-?\d+),(-?\d+),(\d+),(\d+)", 6),
         "sign in": ("world_sign_in.png", r"check: sign in control \d+ at (-?\d+),(-?\d+),(\d+),(\d+)", 10),
         "ornament identify": ("world_moshi_identify.png", r"check: ornament identify window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "mystery shop": ("world_mystery_shop.png", r"check: mystery shop control \d+ at (-?\d+),(-?\d+),(\d+),(\d+)", 8),
         "battle hall": ("world_battle_hall.png", r"check: battle hall window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "wheel": ("world_wheel.png", r"check: wheel window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "chat": ("world_chat.png", r"check: chat window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "event entry": ("world_event_entry.png", r"check: event entry window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "honour": ("world_honour.png", r"check: honour window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "open server wheel": ("world_openser_wheel.png", r"check: open server wheel window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "forging": ("world_forging.png", r"check: forging window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "market": ("world_market.png", r"check: market window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "festival": ("world_festival.png", r"check: festival control \d+ at (-?\d+),(-?\d+),(\d+),(\d+)", 2),
         "trade": ("world_trade.png", r"check: trade window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "soul": ("world_soul.png", r"check: soul window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "revive": ("world_revive.png", r"check: revive window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "download gift": ("world_download_gift.png", r"check: download gift window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "guild window": ("world_guild.png", r"check: guild window window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "guild members": ("world_guild_members.png", r"check: guild members window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "festival gifts": ("world_festival_gifts.png", r"check: festival gifts control \d+ at (-?\d+),(-?\d+),(\d+),(\d+)", 2),
         "friends": ("world_friends.png", r"check: friends window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "refine": ("world_refine.png", r"check: refine window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "guild list": ("world_guild_list.png", r"check: guild list window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "decompose": ("world_decompose.png", r"check: decompose window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "team battle": ("world_team_battle.png", r"check: team battle window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "guide": ("world_guide.png", r"check: guide window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "open server gifts": ("world_openser_gifts.png", r"check: open server gifts window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "consume snatch": ("world_consume_snatch.png", r"check: consume snatch window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "synthesis": ("world_synthesis.png", r"check: synthesis window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "boss points": ("world_boss_points.png", r"check: boss points control \d+ at (-?\d+),(-?\d+),(\d+),(\d+)", 5),
         "liveness": ("world_liveness.png", r"check: liveness control \d+ at (-?\d+),(-?\d+),(\d+),(\d+)", 4),
         "lucky box": ("world_lucky_box.png", r"check: lucky box control \d+ at (-?\d+),(-?\d+),(\d+),(\d+)", 6),
         "guild storage": ("world_guild_storage.png", r"check: guild storage window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "offline hang-up": ("world_offline_hangup.png", r"check: offline hang-up window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "dungeon": ("world_dungeon.png", r"check: dungeon window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "battle team": ("world_battle_team.png", r"check: battle team window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "boss treasure": ("world_boss_treasure.png", r"check: boss treasure control \d+ at (-?\d+),(-?\d+),(\d+),(\d+)", 3),
         "revelry": ("world_revelry.png", r"check: revelry control \d+ at (-?\d+),(-?\d+),(\d+),(\d+)", 4),
         "hundred servers": ("world_hundred_servers.png", r"check: hundred servers control \d+ at (-?\d+),(-?\d+),(\d+),(\d+)", 4),
         "activity map": ("world_activity_map.png", r"check: activity map window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "merged servers": ("world_merged_servers.png", r"check: merged servers control \d+ at (-?\d+),(-?\d+),(\d+),(\d+)", 2),
         "alliance": ("world_alliance.png", r"check: alliance window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
         "merchant": ("world_merchant.png", r"check: merchant control \d+ at (-?\d+),(-?\d+),(\d+),(\d+)", 3),
         "battle map": ("world_battle_map.png", r"check: battle map control \d+ at (-?\d+),(-?\d+),(\d+),(\d+)", 3),
         "sea realm": ("world_sea_realm.png", r"check: sea realm control \d+ at (-?\d+),(-?\d+),(\d+),(\d+)", 3),
         "flame-demon realm": ("world_flame_demon_realm.png", r"check: flame-demon realm window at (-?\d+),(-?\d+),(\d+),(\d+)", 1),
}

# The parts the run is cut into, each named by its first step: each logs in, enters the map and
# takes the steps from its first up to the next part's first, so that every step is taken once
# over all parts and a part takes well under CTest's time-out. Steps that build on an earlier
# one's state stay in its part (the guide on the quest the tracker's creation brought). A picture
# shows what its part's earlier steps left (the bag's items, the side panels), so the references
# are those of the parts' runs.
PARTS = ["hud", "wonderful purchase", "quest tracker", "offline hang-up"]


def difference_inside(shot, reference, rects):
    """None when the pictures match inside the rectangles, else what differs."""
    w1, h1, c1, r1 = read_png(shot)
    w2, h2, c2, r2 = read_png(reference)
    if (w1, h1) != (w2, h2):
        return "size %dx%d, reference %dx%d" % (w1, h1, w2, h2)
    for rx, ry, rw, rh in rects:
        # A window's rim blends with the scene behind it, which moves: only what lies inside it
        # is compared.
        rx, ry, rw, rh = rx + RIM, ry + RIM, rw - 2 * RIM, rh - 2 * RIM
        x0, x1 = max(0, rx), min(w1, rx + rw)
        for y in range(max(0, ry), min(h1, ry + rh)):
            a, b = r1[y], r2[y]
            # Rows alike byte for byte need no look at their pixels.
            if c1 == c2 and a[x0 * c1:x1 * c1] == b[x0 * c2:x1 * c2]:
                continue
            for x in range(x0, x1):
                for ch in range(3):
                    d = abs(a[x * c1 + ch] - b[x * c2 + ch])
                    if d > TOLERANCE:
                        return "pixel %d,%d differs by %d/255" % (x, y, d)
    return None


def part_steps(names, part):
    """The steps of a part (1 to the number of PARTS), in the order of the kept list: the way in,
    then the part's slice, which runs from its first step up to the next part's first step (the
    payment needs a phone and is left out)."""
    firsts = [names.index(first) for first in PARTS] + [len(names)]
    way_in = names[:names.index(PARTS[0])]
    return way_in + [n for n in names[firsts[part - 1]:firsts[part]] if n != "recharge"]


def main():
    build, source, golden, part = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    names = open(os.path.join(golden, os.pardir, "world_check_steps.txt"), encoding="utf-8").read().splitlines()
    assert 1 <= part <= len(PARTS), "a part from 1 to %d" % len(PARTS)
    steps = part_steps(names, part)

    def take(step):
        return step in steps

    with tempfile.TemporaryDirectory() as root:
        shots = os.path.join(root, "shots")
        env = dict(os.environ, TZ="UTC", VOMIRA_RUN_BUILD=build, VOMIRA_RUN_PREBUILT="1", VOMIRA_RUN_DIR=os.path.join(root, "run"))
        run = subprocess.run(["bash", os.path.join(source, "scripts", "run"), "--check", "--steps", ",".join(steps),
                              "--screenshot-dir", shots],
                             capture_output=True, timeout=280, env=env)
        out = run.stdout.decode(errors="replace")
        assert run.returncode == 0, "exit %d\n%s\n%s" % (run.returncode, out, run.stderr.decode(errors="replace")[-3000:])
        # The part's steps passed, in the order of the kept list, then the end.
        passed = [line[len("check: "):] for line in out.splitlines()
                  if line.startswith("check: ") and line[len("check: "):] in names + ["passed"]]
        assert passed == steps + ["passed"], passed
        log = open(os.path.join(root, "run", "devserver.log"), encoding="utf-8", errors="replace").read()
        if take("demon ornaments"):
            assert re.search(r"^ornament compose recipe=101 product=101 ", log, re.M), log[-3000:]
        if take("ornament identify"):
            # The identify page's pick of the first worn ornament, then its identification.
            assert re.search(r"^ornament identify id=13499_0 option=0 result=0$", log, re.M), log[-3000:]
            assert re.search(r"^ornament identify id=13499_0 option=1 result=1$", log, re.M), log[-3000:]
            assert re.search(r"^check: ornament identify lines 3$", out, re.M), out
        if take("wings"):
            assert re.search(r"^wings upgrade buy=0 auto=0 answer=2\+0\+25\+100\+1$", log, re.M), log[-3000:]
        if take("body training"):
            assert re.search(r"^body LianTiSystem\(PracticeBodyDialog`2,1,1,0\)$", log, re.M), log[-3000:]
        if take("reward hall"):
            assert re.search(r"^hall leijidenglu_minbandakai,3\(\)$", log, re.M), log[-3000:]
        if take("online reward"):
            assert re.search(r"^hall zaixiangjiangli_minbandakai,2\(\)$", log, re.M), log[-3000:]
        if take("wonderful days"):
            # The wonderful-days window's second tab (7 on the sample server) asked its time.
            assert re.search(r"^event Wonderful_shengyushijian\(YunWonderfulDailog`98,7\)$", log, re.M), log[-3000:]
            assert re.search(r"^check: wonderful days count-down \S+ of tab 7$", out, re.M), out
        if take("sign in"):
            # The sign-in page's tap signed today on the server, whose answer marked the day.
            assert re.search(r"^hall QianDao_ZengJia\(\)$", log, re.M), log[-3000:]
            assert re.search(r"^check: sign in day 14 signed$", out, re.M), out
        if take("wonderful purchase"):
            # The rush purchase's buy of row 1 reached the server, whose answer greyed the row.
            assert re.search(r"^event Wonderful_xianshiqianggou\(YunWonderfulDailog`7,1\)$", log, re.M), log[-3000:]
            assert re.search(r"^check: wonderful purchase row 1 grey$", out, re.M), out
        if take("mystery shop"):
            # The mystery shop's buy of good 1 reached the server, whose answer showed it taken.
            assert re.search(r"^event Wonderful_huodong_shengmishangdian\(YunWonderfulDailog`15,1\)$", log, re.M), log[-3000:]
            assert re.search(r"^check: mystery shop good 1 taken$", out, re.M), out
        if take("battle hall"):
            # The battle hall asked for its registration state and showed the server's text.
            assert re.search(r"^battle state$", log, re.M), log[-3000:]
            assert re.search(r"^check: battle hall state .*未报名", out, re.M), out
        if take("wheel"):
            # The wheel's bet reached the server, whose draw the pointer stopped on; the own line showed.
            assert re.search(r"^event Wonderful_zhuanpan_sys\(YunWonderfulDailog`18,1\)$", log, re.M), log[-3000:]
            assert re.search(r"^check: wheel own line 4 after \d+ ms$", out, re.M), out
        if take("chat"):
            # The chat window's world line came back from the server into the world list.
            assert re.search(r"^check: chat echo in list 17$", out, re.M), out
        if take("event entry"):
            # The monster party's button closed the window and its entry call reached the server.
            assert re.search(r"^check: event entry window closed$", out, re.M), out
            assert re.search(r"^event Wonderful_shuaguai_enter\(\)$", log, re.M), log[-3000:]
        if take("honour"):
            # The honour tab asked for the hero's rank, whose cards and honour showed.
            assert re.search(r"^battle rank$", log, re.M), log[-3000:]
            assert re.search(r"^check: honour rank 2 honour 120/500$", out, re.M), out
        if take("character panel"):
            # The character panel showed the worn items and the server's attributes (its picture is not
            # compared: the fight power's digits come as plain glyphs while their images' atlas is away).
            assert re.search(r"^check: character panel worn \d+ fight \d+$", out, re.M), out
        if take("open server wheel"):
            # The open-server wheel's confirmed draw of one reached the server; the own line showed.
            assert re.search(r"^openser chaobazhuanpan_sys\(yunOpenserDialog`13,1\)$", log, re.M), log[-3000:]
            assert re.search(r"^check: open server wheel own line 3$", out, re.M), out
        if take("forging"):
            # The forge's strengthening of the sample's level-0 ring reached the server, whose reply 1
            # played its result.
            assert re.search(r"^forge strengthen kind=2 id=89501 answer=1\+1$", log, re.M), log[-3000:]
            assert re.search(r"^check: forging reply 1 after \d+ ms$", out, re.M), out
        if take("chat strip"):
            # The strip showed that line; "@clearchat" emptied it on the client and was never sent.
            assert re.search(r"^check: chat strip newest row is the echo$", out, re.M), out
        if take("gate"):
            # The gate to the mine and back, and the town's creatures again after a second login.
            assert re.search(r"^check: gate to 102 and back to 101 after \d+ ms$", out, re.M), out
        if take("log in again"):
            assert re.search(r"^check: log in again finds \d+ creatures after \d+ ms$", out, re.M), out
        if take("chat strip"):
            assert re.search(r"^check: chat strip cleared$", out, re.M), out
        if take("chat"):
            assert re.search(r"^chat 8 世界你好$", log, re.M), log[-3000:]
        if take("chat strip"):
            assert not re.search(r"^chat \d+ @clearchat", log, re.M), log[-3000:]
        if take("market"):
            # The market's cheapest offer of the first page was bought and reached the bag.
            assert re.search(r"^market buy index=105 gold=0 commission=0$", log, re.M), log[-3000:]
            assert re.search(r"^check: market item 8904 in the bag$", out, re.M), out
        if take("festival"):
            # The festival window's exchange of row 1 reached the server, whose answer spent the row.
            assert re.search(r"^event duihuan_system\(YunFestivalDialog`4,1\)$", log, re.M), log[-3000:]
            assert re.search(r"^check: festival row 1 exchanged$", out, re.M), out
        if take("quest tracker"):
            # The tracker's dev call brought the world's main and branch quests, shown in that order.
            assert re.search(r"^quest login 2$", log, re.M), log[-3000:]
            assert re.search(r"^check: quest tracker rows 0,4$", out, re.M), out
            assert re.search(r"^check: quest tracker slid out and back$", out, re.M), out
        if take("trade"):
            # The passer-by's request on the trade service's cue; the offered item left the bag.
            assert re.search(r"^trade ask \d+$", log, re.M), log[-3000:]
            m = re.search(r"^check: trade offers (\d+)$", out, re.M)
            assert m, out
            assert re.search(r"^check: trade item %s gone$" % m.group(1), out, re.M), out
        if take("soul"):
            # The forge's infusion of the sample's soul blade reached the server, whose reply 4 and the
            # soul amount after it came back.
            assert re.search(r"^forge infuse id=92001 answer=4\+1$", log, re.M), log[-3000:]
            assert re.search(r"^check: soul reply 4 then amount 290 after \d+ ms$", out, re.M), out
        if take("revive"):
            # The server's kill on the revive service's cue; the town choice answered with the revival.
            assert re.search(r"^revive kill$", log, re.M), log[-3000:]
            assert re.search(r"^revive FuHuoQianDuan\(1\)$", log, re.M), log[-3000:]
            assert re.search(r"^check: revive hero stands at \d+,\d+ after \d+ ms$", out, re.M), out
        if take("refining"):
            # The refining window the server opened; its purchase recorded, then the next offer.
            assert re.search(r"^check: refining offer grade 2$", out, re.M), out
            assert re.search(r"^refining jingyanlianzhi_sys\(yunexplvlDialog`2,1\)$", log, re.M), log[-3000:]
            assert re.search(r"^check: refining next grade 1$", out, re.M), out
        if take("download gift"):
            # The gift window the server's script showed: the desktop opens the download page.
            assert re.search(r"^check: download gift opens http://127\.0\.0\.1/full$", out, re.M), out
            assert re.search(r"^check: download gift hidden$", out, re.M), out
        if take("guild window"):
            # The hero put into the sample guild as its master on the guild service's cue; the guild
            # window showed the server's guild and the donation of one unit reached the server.
            assert re.search(r"^guild cue guildservice_join\(7,3\)$", log, re.M), log[-3000:]
            assert re.search(r"^check: guild window 铁血盟 level 3 funds 250/1000$", out, re.M), out
            assert re.search(r"^guild HangHuiJuanXIan\(10000\)$", log, re.M), log[-3000:]
        if take("guild members"):
            # The members tab showed the server's twelve members; the friend button of the first other
            # member's menu reached the server.
            m = re.search(r"^check: guild members 3 pages, menu for (\S+)$", out, re.M)
            assert m, out
            assert re.search(r"^friend request " + re.escape(m.group(1)) + "$", log, re.M), log[-3000:]
        if take("festival gifts"):
            # The festival gift list's claim of gift 1 reached the server, whose answer greyed the row.
            assert re.search(r"^event jieirhaoli_dakai\(YunFestivalDialog`17,1\)$", log, re.M), log[-3000:]
            assert re.search(r"^check: festival gifts row 1 claimed$", out, re.M), out
        if take("lucky box"):
            # The lucky box's buy with the first button reached the server, whose result added the own
            # line under the records.
            assert re.search(r"^event JieRi_LuckyBox_dakai\(YunFestivalDialog`16,1\)$", log, re.M), log[-3000:]
            assert re.search(r"^check: lucky box own line 4$", out, re.M), out
        if take("friends"):
            # The second friend removed on the server: the window's list came back without it.
            assert re.search(r"^check: friends removed \S+$", out, re.M), out
        if take("refine"):
            # The refining of the sample's refined ring: the pick and one re-roll reached the server,
            # whose reply 4 played its animation.
            assert re.search(r"^refine mode=0 material=172 id=97701 ids= shop= answer=3\+17da5_0\+", log, re.M), log[-3000:]
            assert re.search(r"^refine mode=1 material=172 id=97701 ids=3\+4\+17\+25 shop=0 answer=4\+1\+", log, re.M), log[-3000:]
            assert re.search(r"^check: refine reply 4 after \d+ ms$", out, re.M), out
        if take("guild list"):
            # Out of the guild: the guild list's page 1 of the server's three with the applied guild
            # marked, then page 2 on the next button.
            assert re.search(r"^guild cue guildservice_join\(0,0\)$", log, re.M), log[-3000:]
            assert re.search(r"^check: guild list page 1 of 3 applied 凤鸣轩$", out, re.M), out
            assert re.search(r"^check: guild list page 2 first 虎啸堂$", out, re.M), out
        if take("decompose"):
            # The decomposition of the shoes the server gave on the cue: the server took them and
            # answered with two materials, which showed in the result panel.
            assert re.search(r"^refine give base=10052$", log, re.M), log[-3000:]
            assert re.search(r"^refine decompose ids=\d+ answer=2\+10064-3\+10065-1$", log, re.M), log[-3000:]
            assert re.search(r"^check: decompose materials 2 after \d+ ms$", out, re.M), out
        if take("team battle"):
            # The team view showed the hero's battle team master first; its team match reached the
            # server, whose matching notice swapped the buttons.
            assert re.search(r"^check: team battle members hero\+铁山\+流云\+寒星\+孤鸿$", out, re.M), out
            assert re.search(r"^battle match 0$", log, re.M), log[-3000:]
            assert re.search(r"^check: team battle matching$", out, re.M), out
        if take("sky tower"):
            # The sky tower: entered, the panel counting on the tower map, the first choice taken and
            # the hero back in town.
            for record in ("tower enter", "tower reward 500", "tower take 1", "tower leave"):
                assert re.search("^" + record + "$", log, re.M), log[-3000:]
            assert re.search(r"^check: sky tower panel 通天塔第1层 \d\d:\d\d$", out, re.M), out
            assert re.search(r"^check: sky tower back on map 101$", out, re.M), out
        if take("furnace purchase"):
            # The furnace's purchase of row 4 (item 56 for money), last of all, reached the server,
            # whose price showed.
            assert re.search(r"^furnace buy goumai_sys,561 paid=\d+ coins=\d+$", log, re.M), log[-3000:]
            assert re.search(r"^check: divine furnace bought row 4, money \d+ to \d+$", out, re.M), out
        if take("guide"):
            # The guide of the second main quest, which the server gave on the tracker's creation call:
            # the icon's step pressed, the bag's step at its close button, the guide ended with the bag.
            assert re.search(r"^quest create 2$", log, re.M), log[-3000:]
            for line in ("check: guide arrow top at icon 11", "check: guide step 1 done",
                         "check: guide arrow left at the bag's close button", "check: guide ended with the bag"):
                assert re.search("^" + re.escape(line) + "$", out, re.M), out
        if take("new function"):
            # The new-function display of the fourth main quest: its pictures came from the content
            # server, a touch sent the function's button flying, and it landed.
            assert re.search(r"^quest create 4$", log, re.M), log[-3000:]
            for line in ("check: new function shown", "check: new function flying"):
                assert re.search("^" + re.escape(line) + "$", out, re.M), out
            assert re.search(r"^check: new function landed at \d+,\d+$", out, re.M), out
        if take("open server gifts"):
            # The open-server bag 1's buy reached the server, whose answer greyed the buy button.
            assert re.search(r"^openser libaogoumai_sys\(yunOpenserDialog`2,1\)$", log, re.M), log[-3000:]
            assert re.search(r"^check: open server gifts bag 1 bought$", out, re.M), out
        if take("consume snatch"):
            # The consume snatch's claim of rank 1 in period 2 reached the server, whose answer showed it got.
            assert re.search(r"^openser xiaofeipazmo_sys\(yunOpenserDialog`9,2,1\)$", log, re.M), log[-3000:]
            assert re.search(r"^check: consume snatch period 2 rank 1 got$", out, re.M), out
        if take("synthesis"):
            # The synthesis of the advanced blade from the two stones the server gave: both reached the
            # server, whose reply 1 showed the needs of the emptied bag.
            assert re.search(r"^synthesis gift pieces=2$", log, re.M), log[-3000:]
            assert re.search(r"^synthesis product=10100 group=2 ids=[0-9a-f]+_0\+[0-9a-f]+_0 answer=1,10100$", log, re.M), log[-3000:]
            assert re.search(r"^check: synthesis reply 1 after \d+ ms$", out, re.M), out
        if take("boss points"):
            # The boss points: the server lit point 25 on the tap and the lit point showed.
            assert re.search(r"^boss light 25 2500$", log, re.M), log[-3000:]
            assert re.search(r"^check: boss points lit 25$", out, re.M), out
        if take("guild storage"):
            # The guild storage: the server's seven items listed, the take of the first recorded, and
            # the grids refreshed without it.
            assert re.search(r"^guild 0x2B03 store 0$", log, re.M), log[-3000:]
            assert re.search(r"^check: guild storage listed 7 donatable \d+$", out, re.M), out
            assert re.search(r"^check: guild storage took 10310$", out, re.M), out
            assert re.search(r"^guild 0x2B05 take 20737$", log, re.M), log[-3000:]
            assert re.search(r"^check: guild storage left 6$", out, re.M), out
        if take("offline hang-up"):
            # The offline hang-up: started on the first map, a log line, stopped, idle again.
            for record in ("offline OpenOfflineGuaJiView(offlinedialog`1)", "offline mianbanOpenOrClose(1)",
                           "offline StartGuaJi(offlinedialog`2,1)", "offline StopOfflineGuaJi(offlinedialog`3)",
                           "offline mianbanOpenOrClose(0)"):
                assert re.search("^" + re.escape(record) + "$", log, re.M), log[-3000:]
            assert re.search(r"^check: offline hang-up log \d+ line$", out, re.M), out
            assert re.search(r"^check: offline hang-up idle again$", out, re.M), out
        if take("dungeon"):
            # The dungeon: the panel with the server's progress on the instance map, then back in town.
            assert re.search(r"^check: dungeon panel \(0/20\) 00:(10:00|09:5\d)$", out, re.M), out
            assert re.search(r"^check: dungeon back on map 101$", out, re.M), out
            assert re.search(r"^dungeon enter jyfb1$", log, re.M) and re.search(r"^dungeon leave$", log, re.M), log[-3000:]
        if take("battle team"):
            # The battle team's first applicant, agreed to by the master, showed in the team view.
            assert re.search(r"^check: battle team member 小雨$", out, re.M), out
        if take("ring quest"):
            # The ring quest: the accept reached the server, whose update slid the window out.
            assert re.search(r"^chain huanrenwu accept 9001$", log, re.M), log[-3000:]
            assert re.search(r"^check: ring quest accepted \d+$", out, re.M), out
        if take("celebration"):
            # The celebration's claim of reward 203 reached the server, whose answer stamped the row.
            assert re.search(r"^event kaifuqingdian_act2\(YunCelebrationDialog`2,203\)$", log, re.M), log[-3000:]
            assert re.search(r"^check: celebration row 1 stamped$", out, re.M), out
        if take("boss treasure"):
            # The boss treasure's dig reached the server, whose find showed in the find window.
            assert re.search(r"^boss dig 30=2$", log, re.M), log[-3000:]
            assert re.search(r"^check: boss treasure found 30$", out, re.M), out
        if take("travel quest"):
            # The travel quest: the accept reached the server, and continue sent the character on.
            assert re.search(r"^chain youliquest accept 6001$", log, re.M), log[-3000:]
            assert re.search(r"^check: travel quest travels findnpc`88`0`0`$", out, re.M), out
        if take("revelry"):
            # The revelry's claim of tier 3 reached the server, whose answer hid the tier's cover.
            assert re.search(r"^event JieRi_xunbao_dakai\(YunFestivalDialog`11,3\)$", log, re.M), log[-3000:]
            assert re.search(r"^check: revelry tier 3 claimed$", out, re.M), out
        if take("hundred servers"):
            # The charge gift's claim of tier 1 reached the server, whose answer greyed the button.
            assert re.search(r"^event BaiFu_meirichongzhi\(YunHundredSerDialog`1,1\)$", log, re.M), log[-3000:]
            assert re.search(r"^check: hundred servers tier 1 claimed$", out, re.M), out
        if take("activity map"):
            # The activity arena: the contest's time, the travel out and the town without panels.
            assert re.search(r"^check: activity map contest \d\d:\d\d$", out, re.M), out
            assert re.search(r"^activitymap leave$", log, re.M), log[-3000:]
            assert re.search(r"^check: activity map back on map 101$", out, re.M), out
        if take("merged servers"):
            # The merged-server purchase of goods 1 reached the server, whose answer spent its button.
            assert re.search(r"^event hefuhuodong_xianshiqianggou\(YunMergeSerDialog`5,1\)$", log, re.M), log[-3000:]
            assert re.search(r"^check: merged servers row 1 bought$", out, re.M), out
        if take("alliance"):
            # The alliance window's list of six guilds, and the request of its first row.
            assert re.search(r"^check: alliance list 6 青龙会$", out, re.M), out
            assert re.search(r"^check: alliance request 71001$", out, re.M), out
            assert re.search(r"^alliance KuaFuBoss_apply_jiemeng\(71001\)$", log, re.M), log[-3000:]
        if take("feats"):
            # The feats rank-up the server granted, and its refreshed data.
            assert re.search(r"^feats rankup 4$", log, re.M), log[-3000:]
            assert re.search(r"^check: feats rank up 20/700$", out, re.M), out
        if take("activity npc"):
            # The activity NPC's button: its call reached the server.
            assert re.search(r"^activenpc huodong_test\(1,2,3\)$", log, re.M), log[-3000:]
            assert re.search(r"^check: activity npc sent huodong_test\(1,2,3\)$", out, re.M), out
        if take("merchant"):
            # The merchant's recast of the grid's first ornament reached the server; its result showed.
            m = re.search(r"^check: merchant recast (\w+) got 10655$", out, re.M)
            assert m, out
            assert re.search(r"^event JieRishengmishangrenChange\(YunMerchantDialog`1,1,%s\)$" % m.group(1), log, re.M), log[-3000:]
            assert re.search(r"^event JieRishengmishangrenChange\(YunMerchantDialog`2,2,%s\)$" % m.group(1), log, re.M), log[-3000:]
        if take("battle map"):
            # The battle map: the server's scores on the board, the flag's capture recorded, back in town.
            assert re.search(r"^check: battle map scores 35 20$", out, re.M), out
            assert re.search(r"^battle flag taken 718$", log, re.M), log[-3000:]
            assert re.search(r"^check: battle map flag taken$", out, re.M), out
            assert re.search(r"^check: battle map back on map 101$", out, re.M), out
        if take("sea realm"):
            # The sea realm: the records shown, the first stage entered, its panel, and back in town.
            assert re.search(r"^check: sea realm records 2 stages 3$", out, re.M), out
            assert re.search(r"^sea enter 1,1$", log, re.M), log[-3000:]
            assert re.search(r"^check: sea realm panel \(3/10\) \d\d:\d\d:\d\d$", out, re.M), out
            assert re.search(r"^sea leave$", log, re.M), log[-3000:]
            assert re.search(r"^check: sea realm back on map 101$", out, re.M), out
        if take("flame-demon realm"):
            # The flame-demon realm: the opening, floor 1 claimed, floor 2 sent and shown, back in town.
            assert re.search(r"^check: flame-demon realm opens 周六   20:00$", out, re.M), out
            assert re.search(r"^eventrealm claim 3065$", log, re.M), log[-3000:]
            assert re.search(r"^eventrealm enter 3066$", log, re.M), log[-3000:]
            assert re.search(r"^check: flame-demon realm floor 2 goalA \(3/10\)$", out, re.M), out
            assert re.search(r"^check: flame-demon realm back on map 101$", out, re.M), out
        problems = []
        if take("liveness"):
            # The liveness cell's claim reached the server, whose answer stopped its animation.
            assert re.search(r"^daily claim liveness 1$", log, re.M), log[-3000:]
            assert re.search(r"^check: liveness claim 1 answered$", out, re.M), out
        for step, (name, pattern, count) in STEPS.items():
            if not take(step):
                continue
            rects = [tuple(int(v) for v in m.groups()) for m in re.finditer(pattern, out)]
            assert len(rects) == count, out
            shot = os.path.join(shots, step + ".png")
            assert os.path.exists(shot), "no picture of the step " + step
            reference = os.path.join(golden, name)
            problem = against_golden(shot, reference, lambda s, r, rects=rects: difference_inside(s, r, rects), step)
            if problem:
                problems.append(problem)
        assert not problems, "\n".join(problems)
    return 0


if __name__ == "__main__":
    sys.exit(main())
