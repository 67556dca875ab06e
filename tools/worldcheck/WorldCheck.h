// The newcomer's check of the client against the test server's sample world
// (vomira-worldcheck): with the taps of --enter it logs in with the demo account and enters the sample map,
// then watches the creatures and walks by a tap. Its steps, in order, each printed as "check: "
// and its name once passed:
//
//   log in              the login screens led to the role screen
//   enter the map       the game runs on the sample map (101) with the stage ready
//   hud                 the main screen is the UI root's child 0 and shown, and its attack
//                       button, character and bag buttons, portrait, experience bar, chat
//                       strip and quest tracker are each shown up to the root, inside the
//                       stage, and found by a stage hit test at their centre
//   wings               once the wings function is open (as the server says), the command
//                       "opendialog`specialshenyidialog" run as the server sends it shows the
//                       loading window, which hands over to the cover and the wings window; it
//                       shows the server's stages (2001 and 2002: their pictures 100001 and
//                       100002, name pictures and titles) and experience bar (15 of 100) and
//                       the current stage's picture; a press of the upgrade button is answered
//                       with the step's experience (25 on the bar; the server prints the call,
//                       "wings upgrade buy=0 auto=0 ..."); the window is closed by its close
//                       button afterwards, taking the cover with it (at most five seconds from
//                       the command)
//   creatures move      at least five creatures stood on another cell than where they were seen
//                       first
//   a creature comes back   one creature left sight and came back
//   tap                 a tap on a walkable cell ten cells away (|dx| + |dy|), on no control
//                       of the main screen, went through the
//                       window's mouse events and the map touch, and the map view found a path
//   walk                the character stands on that cell, the server having accepted as many
//                       steps as the path has and refused none
//   bag                 a tap on the HUD's bag button (button 17, through the window's mouse
//                       events) shows the cover and the bag with the world's bag items in their
//                       cells ("check: bag window at x,y,w,h"); a tap on its close button closes
//                       it and the cover goes
//   guild names         the passer-by's plate shows the guild line "铁血盟" of the server's
//                       guild table, within 5 s of the table (or of the step, when the table
//                       came before it)
//   away and back       the character walks (as a minimap tap walks) to a cell twenty cells from
//                       where the town's creatures were first seen, where the client has let
//                       them all go, and back to the cell it entered on; every creature in sight
//                       from there when one came back is shown again
//   hit                 the character walks next to the nearest monster and a tap on it (window
//                       mouse events, the map touch) sends the hit; the server's answer shows
//                       its damage number over the monster
//   divine furnace      the furnace window opens as its button opens it (the server's function
//                       list holds its key) and shows tab 0's track from the server's answer; an
//                       upgrade press is answered with one more received step, which only the
//                       server's recorded upgrade gives
//   hero summon         the hero summon window opens as the hero button opens it and presses the
//                       tab of the server's summonable hero with its model; a summon press is
//                       answered with the recall button and the "in use" marker, which only the
//                       server's recorded summon gives
//   demon ornaments     with the function "40" opened and the character a warrior (the server
//                       sends neither the list of opened functions nor the character's own
//                       feature yet; the check puts them there), a tap on the HUD's demon
//                       ornament button shows the window, its first category lays out the
//                       recipe grid ("check: demon ornaments window at x,y,w,h"), a tap on
//                       recipe 101 shows its detail with every material carried, and a tap on
//                       compose sends the call; the server's answer starts the result
//                       animation
//   mail                the mailbox opens with the server's mails, a tap on the first one shows
//                       its text and attachments, and taking them marks its row read
//   rankings            the rankings open on the first tab's first page, a touched row offers
//                       the equipment view, and the next page's first row shows rank 9
//   body training       the HUD's body training button shows the cover and the window with part
//                       0's data; a tap on panel 8 shows part 1's (level 17), and one training
//                       step moves its bar from 60 to 90 of 400, which only the server's
//                       recorded step gives
//   reward hall         a tap on the main screen's reward hall icon (the server's icon 16) shows
//                       the hall with the server's six pages and three red dots; the login page shows
//                       day 3 with its awards, and a claim marks day 3 claimed, which only the
//                       server's recorded claim gives
//   shop                once the server's mall list is there, a tap on its main screen icon (20)
//                       opens the shop on category 1, and one unit of its first entry is bought:
//                       the server's confirmation (purchase result 16, 0) arrives and its gold
//                       label changes
//   wonderful days      a tap on its main screen icon (31) shows the window with the server's
//                       activities as tabs; a tap on the second tab asks its time, and its
//                       count-down shows ("check: wonderful days count-down <text>"); then it
//                       closes
//   activities          a tap on its main screen icon (6) shows the cover and the window with the
//                       server's daily counts; a tap on the mine NPC's join closes it and the
//                       travel request names map 102
//   treasure            the lottery opened through its check on the function the server lists;
//                       one draw, which only the server's answer (the cached wins growing by
//                       one) completes; then it closes
//   online reward       the hall opened again on its online page: the server's four awards,
//                       the second claimable and animating, the third and fourth counting down;
//                       the claim button claims it, which only the server's answer marks
//   open server contest a tap on its main screen icon (17) shows the open-server window on activity 3's
//                       contest list; a tap on its claimable row's claim button marks the row
//                       claimed, which only the server's recorded claim gives; then it closes
//   wonderful gifts     the wonderful-days window opens on activity 1's gift list; a tap on row
//                       1's claim button sends the claim, and the row shows claimed, which only
//                       the server's recorded claim gives ("check: wonderful gifts row 1
//                       claimed"); then it closes
//   sign in             the hall opened on its sign-in page with the server's month and today
//                       marked; a tap on sign in marks today signed, which only the server's
//                       answer gives
//   exchange            the lottery again, whose exchange button opens the points exchange in
//                       its place; the cheapest entry the player can pay is exchanged, and the
//                       server's lower points (command 4) pass the step; then it closes
//   ornament identify   the demon ornament window opens again on its identify page, showing the
//                       worn ornaments; a tap on the first goes through the item detail panel
//                       into the slot, and the server's identify data fill the materials and
//                       both property lists (the step's picture); after the identify button's
//                       delay its press is answered with the success animation and the
//                       identified lines in label 60 ("check: ornament identify lines <n>"),
//                       which only the server's recorded identification gives
//   boss challenge      the boss button's command "opendialog`bossChallengeDialog" shows the
//                       boss challenge window with the server's live bosses; a tap on the mine
//                       boss's place row closes it, and the travel it hands on leads to map 102
//   vip                 the VIP window from its HUD button at the server's level 5; level 3
//                       claimed, and command 2 keeps it on show
//   recharge            (phone profiles only) the HUD's recharge button opens the offer grid; a
//                       tap on the 6-yuan offer pays it through the channel substitute (android:
//                       the pay server's order, the channel's notification to the pay server)
//                       or the store substitute (ios: the receipt proven at the pay server); it
//                       passes when the balance rose by 600 with the server's coin message, the
//                       order was reported finished once and, on ios, the store's transaction
//                       is finished ("check: recharge order <id> credited 600"); then it closes
//   wonderful purchase  the wonderful-days window opens again; on activity 7's rush purchase
//                       list a tap on row 1's buy button sends the buy, and the row shows grey,
//                       which only the server's recorded buy gives ("check: wonderful purchase
//                       row 1 grey"; a picture of its list and tabs, "check: wonderful
//                       purchase control <id> at x,y,w,h"); then it closes
//   quest tracker       the quest tracker's dev call has the server send the world's quests:
//                       the tracker shows the main and the branch row, in that order ("check:
//                       quest tracker rows 0,4"; a picture, "check: quest tracker window at
//                       x,y,w,h" over panel 70); a tap on button 157 slides it out (tab 71
//                       hidden) and a second tap slides it back
//   trade               the trade service's dev call has the passer-by ask the hero to trade;
//                       the trade icon's question is accepted, the window opens, the first
//                       bag item is offered ("check: trade offers <id>"), and once the
//                       partner's offer shows a picture is taken ("check: trade window at
//                       x,y,w,h"); lock and confirm, and the server's completion closes the
//                       window with the item gone from the bag ("check: trade item <id> gone")
//   revive              the revive service's dev call has the server kill the hero; the revive
//                       window shows with the server's seconds still counting (a picture,
//                       "check: revive window at x,y,w,h"), its town button is pressed, and the
//                       server's command 2 takes the window away with the hero standing again
//                       ("check: revive hero stands at <x>,<y> after <ms> ms")
//   refining            the daily service's dev call has the server open the experience
//                       refining window; its offer shows ("check: refining offer grade <g>"),
//                       refine is pressed, and the server's next offer follows the purchase
//                       ("check: refining next grade <g>")
//   download gift       the daily service's dev call pushes the script that shows the
//                       full-package gift window (a picture, "check: download gift window at
//                       x,y,w,h"); its action button is tapped: on the desktop, which reads no
//                       property list, it opens the download page ("check: download gift opens
//                       <url>"), and the server's reply 51 hides the window ("check: download
//                       gift hidden")
//   friends             the social menu's friends button opens the friends window on the hero's
//                       friends, the second friend is selected and its removal confirmed; the
//                       step passes when the server's list without that friend shows (a
//                       picture, "check: friends window at x,y,w,h"; "check: friends removed
//                       <name>")
//   guild list          the guild service's dev call takes the hero out of its guild; the social
//                       menu's guild button opens the guild list on page 1 of the server's
//                       three with the applied guild marked ("check: guild list page 1 of 3
//                       applied <names>"; a picture,
//                       "check: guild list window at x,y,w,h"); its next button asks for page
//                       2, and the step passes on that answer ("check: guild list page 2 first
//                       <name>")
//   decompose           the server gives shoes of wear level 90 on the check's cue; the refining
//                       window's decompose page lists them, they are picked into the first slot
//                       and decomposed; the step passes when the server's reply 2 shows its
//                       materials (a picture, "check: decompose window at x,y,w,h"; "check:
//                       decompose materials <n> after <ms> ms")
//   team battle         the battle hall opens on its team battle tab, whose info has the sample
//                       server name the hero's battle team 77 in the hero's feature; the team
//                       button shows that team, master first (a picture,
//                       "check: team battle members <names>"); team match goes out and the
//                       server's matching notice swaps buttons 70 and 72 ("check: team battle
//                       matching"); the match is cancelled again and the hall closed
//   sky tower           the hero walks within five cells of the tower NPC (157) when it is not
//                       in view that near (its window closes six cells away); a tap on it
//                       slides its window in with the server's count (a picture, "check: sky
//                       tower window at x,y,w,h"); enter takes the hero to map 1311, where the
//                       panel counts down in place of the quest tracker ("check: sky tower
//                       panel <floor> <mm:ss>"); the run is ended, the reward window's first
//                       choice taken, and the step passes back in town with both windows gone
//                       ("check: sky tower back on map <id>")
//   furnace purchase    after the earlier windows' pictures, so that none of them holds what it
//                       bought (the guide's bag picture, later, does): the furnace window
//                       opens again, tab 2 slides its purchase panel in and buys row 4 (item 56
//                       for money); the step passes when the money label shows the amount the
//                       server sent after taking the price ("check: divine furnace bought row 4,
//                       money <m> to <n>")
//   guide               the quest tracker's creation call has the server give the second main
//                       quest, whose guide points at the main screen's icon 11 ("check: guide
//                       arrow top at icon 11"); the check presses it, the step completes ("check:
//                       guide step 1 done"), the icon's window is closed, and the bag opened from
//                       its menu button takes the next step with the arrow at its close button
//                       (a picture, "check: guide arrow left at the bag's close button");
//                       closing the bag from the main screen ends the guide with the tracker not
//                       resumed ("check: guide ended with the bag")
//   new function        the quest tracker's creation call has the server give the fourth main
//                       quest, whose new-function step darkens the stage and, once its
//                       pictures came from the content server, shows the function's button
//                       large ("check: new function shown"); a touch of the stage sends it
//                       flying ("check: new function flying"), and the step passes when it
//                       landed on its place with the function's button shown again ("check:
//                       new function landed at x,y")
//   open server gifts   the open-server window on activity 1's gift bags; bag 1, which the sample
//                       server lets be bought, is bought, and the step passes when the server's
//                       answer greys the buy button (a picture, "check: open server gifts window
//                       at x,y,w,h"; "check: open server gifts bag 1 bought")
//   consume snatch      the open-server window on activity 8's consume snatch, which follows the
//                       sample server to period 2; rank 1, which the hero won, is claimed, and the
//                       step passes when the server's answer shows the row got (a picture,
//                       "check: consume snatch window at x,y,w,h", the running count-down's text
//                       and the award cells left out; "check: consume snatch period 2 rank 1
//                       got")
//   synthesis           the synthesis service's dev call puts two synthesis stones into the bag;
//                       the equipment synthesis window opens from the main screen on its third
//                       tab; the advanced blade (from the two stones) opens in detail
//                       with its needs met (a picture, "check: synthesis window at x,y,w,h"),
//                       synthesise is pressed, and the server's reply 1 shows the needs of the
//                       emptied bag ("check: synthesis reply 1 after <ms> ms")
//   boss points         (the last step, after the boss challenge and the pictures of the other
//                       windows) the test server's cue "bossservice_open" opens the boss
//                       challenge window; its points tab (function "9") shows the server's
//                       points page, and a tap on the next point is answered by the server's
//                       reply 5, which lights it ("check: boss points lit <n>"; a picture over
//                       the page name, the points and the exchange values)
//   liveness            the test server's cue "dailyservice_activities" opens the activity
//                       window, whose liveness bar shows the server's 35 of 100 with cell 1
//                       claimable (a picture over the bar, its figures, cell 2 and cell 1's
//                       threshold, "check: liveness control <n> at x,y,w,h"); a tap on cell 1's
//                       animation claims it, and the step passes when the server's answer stops
//                       the animation ("check: liveness claim 1 answered")
//   lucky box           the festival window on activity 16's lucky box, with the sample server's
//                       records; the first buy button is pressed, and the step passes when the
//                       server's result has added the own line under them ("check: lucky box own
//                       line <n>"; a picture over the buttons, their prices, the status and the
//                       list)
//   guild storage       the hero joins the sample guild again as its master on the guild
//                       service's cue; in the guild window, opened by the social menu's guild
//                       button, the storage tab, its filters off, shows the server's listing
//                       beside the donatable bag equipment ("check: guild
//                       storage listed <n> donatable <m>"; a picture, "check: guild storage
//                       window at x,y,w,h"); a tap on the first stored item shows its tip, whose
//                       take button is tapped ("check: guild storage took <base id>"); the
//                       take reaches the server, whose answer refreshes both grids without it
//                       ("check: guild storage left <n>")
//   offline hang-up     the main screen's hang-up button opens the hang-up window with the
//                       server's idle state and its map list (a picture, "check: offline hang-up
//                       window at x,y,w,h"); the first map's hang-up is started, the battle log
//                       writes its first line ("check: offline hang-up log 1 line"), the hang-up
//                       is stopped, and the step passes when the server's state answer after the
//                       stop shows the window idle again ("check: offline hang-up idle again");
//                       the window is closed
//   dungeon             the main screen's dungeon button opens the dungeons window behind the
//                       cover with the server's entries (a picture, "check: dungeon window at
//                       x,y,w,h"); Enter takes the first experience dungeon: the instance map
//                       (1411) brings the side panel with the server's progress ("check: dungeon
//                       panel <kills> <time>"); leaving, confirmed, brings the player back to
//                       town with the panel gone ("check: dungeon back on map <id>")
//   battle team         the hero, master of the sample server's battle team 77, opens the team
//                       view in the battle hall, dismisses the offline member to make room and
//                       opens the join requests, which show the server's first page (a picture
//                       of the rows, "check: battle team window at x,y,w,h"); the first
//                       applicant is agreed to, and the step passes when the team view shows the
//                       new member ("check: battle team member <name>")
//   ring quest          the hero walks within five cells of the ring NPC (703) when it is not in
//                       view that near (its window closes six cells away); a tap on it slides
//                       the ring window in with the rings left of the server's count (a
//                       picture over its controls 30, 27, 15, 23 and 36, "check: ring quest
//                       control <id> at x,y,w,h"); accept is pressed, and the step passes once
//                       the ring is under way and the tracker's update has slid the window out
//                       ("check: ring quest accepted <rings left>")
//   celebration         the opening celebration window opens by name; act 2 is selected and
//                       its first claimable reward (row 3, the server's reward 203) claimed;
//                       the step passes when the server's states-only answer shows the row's
//                       stamp ("check: celebration row 1 stamped", a picture over the reward
//                       page and the act list)
//   boss treasure       the test server's cue "bossservice_treasure" pushes the main screen's
//                       reply 35 (7950 on the mine, two rewards); the treasure icon shows, its
//                       button opens the treasure window with its rewards, dig is pressed, and
//                       the step passes when the find window shows the server's item ("check:
//                       boss treasure found 30"; a picture over the find's item, its text and the
//                       boss's name)
//   travel quest        the server's travel quest offered (the dev call "questchain_offer
//                       (youliquest)"), a tap on the travel NPC (704), within five cells of it
//                       as for the ring NPC, slides its window in with accept alone (a picture
//                       over the accept and close buttons, "check: travel quest control <id> at
//                       x,y,w,h"); accept is pressed and, once the quest is under way, the
//                       window closed; a second tap builds it anew with continue, which is
//                       pressed: the step passes once the window slid out and the travel to the
//                       target, NPC 88 on the hunting map 1008, went out ("check: travel quest
//                       travels findnpc`88`0`0`")
//   revelry             the festival window opens from its main screen icon (30); activity 11 is
//                       selected and the server's claimable tier (3 of the sample's ladder) claimed
//                       with a tap on its cover; the step passes when the server's answer hid the
//                       cover and stopped its blink ("check: revelry tier 3 claimed", a picture
//                       over the treasure button, the score, the bar and the first link)
//   hundred servers     the hundred-server window opens from its main screen icon (34); activity 1
//                       (the charge gift) is selected and tier 1 claimed; the step passes when the
//                       server's answer greyed the tier's button ("check: hundred servers tier 1
//                       claimed", a picture over the two tier tabs, the bar and the claim button)
//   activity map        the test server's call "activitymap_enter" stages the activity arena
//                       (map 103), whose row opens the side panels; once the contest panel shows
//                       the server's time ("check: activity map contest <mm:ss>", a picture over
//                       its back button) the back button is tapped, and the step passes when the
//                       travel call went out and the hero is back in town with no side panel or
//                       rank window open ("check: activity map back on map <id>")
//   merged servers      the merged-server window opens by name; act 5 is selected and goods 1
//                       bought (button 47); the step passes when the server's answer shows the
//                       button spent ("check: merged servers row 1 bought", a picture over the
//                       purchase page and the act list)
//   alliance            the forging menu's alliance button opens the alliance window behind the
//                       cover with the server's list of guilds on its first page (a picture,
//                       "check: alliance window at x,y,w,h"; "check: alliance list <count>
//                       <first guild>"); the first row's request is pressed ("check: alliance
//                       request <master id>", which the test server records) and the window is
//                       closed
//   feats               the server's dev call gives the points of one rank-up; the forging
//                       menu's feats button opens the feats window with the server's rank 3 and its
//                       points (a picture, "check: feats window at x,y,w,h"; "check: feats
//                       points 520/500"); rank-up is pressed, and the step passes when the
//                       server's refreshed data shows rank 4 ("check: feats rank up 20/700"); the
//                       window is closed
//   activity npc        the hero leaves the monster of the hit step and, within four cells of
//                       the activity NPC 87 (walking there first when farther or when it is not
//                       in view), taps it; its window slides in with the row's one button
//                       (a picture over its descriptions 10 and 11 and the button panel 23,
//                       "check: activity npc control <id> at x,y,w,h"); the button is pressed,
//                       its call "huodong_test(1,2,3)" goes to the server, which prints it
//                       ("activenpc huodong_test(1,2,3)") ("check: activity npc sent
//                       huodong_test(1,2,3)"), and the step passes once its close button 20 has
//                       closed the window
//   merchant            the hero leaves any fight and walks to the nearest cell within nine
//                       cells of the festival merchant 715 when it is not in view (on a cell
//                       nearer at a time while it is off the stage or under the interface);
//                       a tap on it as soon as it is drawn in view opens its window with
//                       the server's records; the grid's first ornament is touched, the server's
//                       price and possible results fill the recast slot (a picture over the price 19, the
//                       recast button 20 and the record list 31, "check: merchant control <id> at
//                       x,y,w,h"); the recast goes to the server, which prints its call ("event
//                       JieRishengmishangrenChange(YunMerchantDialog`2,2,<id>)"), and once the
//                       obtained item shows ("check: merchant recast <id> got <item>") a touch on
//                       the cover hides it and the window is closed
//   battle map          the test server's call "battlemap_enter" stages the battle map 3060
//                       with the hero in camp 1, three cells from the flag's NPC; once the score
//                       board shows the server's scores ("check: battle map scores 35 20", a
//                       picture over both bars and the own score, "check: battle map control
//                       <id> at x,y,w,h") the flag's NPC is tapped; its capture runs and reports
//                       to the server, which prints "battle flag taken 718"; once the capture
//                       window is gone ("check: battle map flag taken") the call
//                       "battlemap_leave" brings the hero back to town, and the step passes when
//                       the board has closed there ("check: battle map back on map <id>")
//   sea realm           a tap on the realm NPC (160), across the town's wall east of which it
//                       stands, within nine cells of it (walking there first when farther or when
//                       it is not in view), opens the realm's entry window with the server's
//                       two award records and the three stages (a picture over the stage list
//                       44, the first enter button 4 and the shop button 11, "check: sea realm
//                       control <id> at x,y,w,h"; "check: sea realm records 2 stages 3"); the
//                       first enter button takes the hero to the realm map 201, whose panel
//                       shows the progress and the count-down ("check: sea realm panel (3/10)
//                       <hh:mm:ss>"); leave is pressed and confirmed, and the step passes back in
//                       town with the panel gone ("check: sea realm back on map 101")
//   flame-demon realm   the hero, within four cells of the realm NPC (717) in town (walking
//                       there first when farther or when it is not in view), taps it; the NPC
//                       window shows the server's opening ("check: flame-demon realm opens
//                       周六   20:00"), enter is pressed and the window closed; on floor 1 (3065)
//                       the panel shows its goal ("check: flame-demon realm floor 1 goalA
//                       (3/10)"), the claim is pressed and, once the server took it ("进入下层"),
//                       the way down; the step passes
//                       when the server has sent floor 2 (3066) and the panel shows its goals
//                       ("check: flame-demon realm floor 2 goalA (3/10)", a picture over its
//                       button 14, "check: flame-demon realm window at x,y,w,h"), then the main
//                       screen's leave button (236) takes the hero back to town, the panel gone
//                       ("check: flame-demon realm back on map 101")
//   gate                (after the windows, from where they left the character) the
//                       character walks to a cell beside the town's gate to the mine (the
//                       game's gate table, as the minimap marks it; a walk of up to 30 s) and
//                       onto the gate; from there, within five seconds, the server's
//                       stage takes it to the mine (map 102, whose package comes from the content
//                       server), where it steps off the mine's gate and onto it again, and the
//                       stage brings it back to the town on the gate's cell ("check: gate to 102
//                       and back to 101 after <ms> ms")
//   log in again        (the last step) the desktop's back key (Escape) closes the open windows
//                       one a press and then asks whether to return to the login screen; its
//                       confirmation returns there, the test login panel logs the demo account
//                       in again (the password typed as at the first login), the role screen's
//                       Enter takes the role in, and the step passes on the town's map when
//                       every creature seen from the start cell is shown again ("check: log in
//                       again finds <n> creatures after <ms> ms"), within five seconds
//
// A run may name the steps it takes (setSteps, vomira-worldcheck --steps): the others are left out. By
// default every step is taken, "recharge" only on a phone profile. names() gives every step's
// name in the order the check takes them (vomira-worldcheck --list prints them).
//
// It ends the run with status 0 once all passed ("check: passed"), else with status 4 after the
// time-out (the time given for the way in and the walks, and five seconds more for each window
// step passed after them), or at once on a refused step, printing "check failed: <step>". When the run writes a
// picture of each screen (--screenshot-dir), "enter the map" also waits for the game's picture,
// so that it shows the map as entered, and each window step ("hud", "wings", "divine furnace",
// "hero summon", "demon ornaments", "mail", "rankings", "body training", "reward hall", "bag", "activities", "online reward") writes <step>.png with the map view
// "hero summon", "demon ornaments", "mail", "rankings", "body training", "reward hall", "bag", "activities", "ornament identify") writes <step>.png with the map view
// hidden for that one picture ("wings" after printing where its checked controls lie, "check:
// wings control <id> at x,y,w,h"; "mail" with the opened mail and its attachments, "rankings"
// with the equipment view offered, each printing where its window lies; "body training" with
// part 1's data, printing where its texts and bar lie, "check: body training control <id> at
// x,y,w,h"; "reward hall" with the login page's day 3, printing where its
// list, day cells, picture and claim button lie, "check: reward hall control <id> at x,y,w,h"); "activities" with the daily
// tab, printing where its window lies; "online reward" with the online page, printing where its list,
// first award, value labels and buttons lie, "check: online reward control <id> at x,y,w,h",
// the time labels and the running animation left out).
//
// The runner (WorldCheck) takes the steps in the order of steps/Order.cpp, one a frame at a time.
// Each step is an object with its own state (Step.h), in the file of its feature under steps/;
// what the steps share, the player's actions, the pictures and what the check watches of the
// world, is the Context (Context.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Context.h"
#include "Step.h"
#include "rt/EventDispatcher.h"

// The runner: takes the steps of steps::order() one after another, a frame at a time, keeps the
// run's time-out and ends the run.
class WorldCheck : public rt::EventDispatcher {
public:
    static constexpr int kFailed = Context::kFailed;
    // The time each window step after the way in and the walks adds to the run's time-out.
    static constexpr int64_t kStepMs = 5000;
    // pictureTaken(state): whether the picture of that progress state is written, or none is
    // asked for.
    // windowPicture(step): writes the picture of a window step, the map view hidden for it;
    // false when it could not be written (true when no pictures are asked for).
    // worldPicture(step): writes a step's picture with the map view shown.
    WorldCheck(int64_t timeoutMs, std::function<bool(int state)> pictureTaken,
               std::function<bool(const std::string& step)> windowPicture = {},
               std::function<bool(const std::string& step)> worldPicture = {});
    void onFrame(rt::Event&);
    // Takes only the named steps, in their order above; "" when every name is a step's, else
    // the first name that is none.
    std::string setSteps(const std::vector<std::string>& names);
    // The first of the names that is no step's ("(an empty name)" for ""), or "".
    static std::string unknownStep(const std::vector<std::string>& names);
    // Every step's name, in the order taken.
    static std::vector<std::string> names();

private:
    bool wanted(size_t step) const;
    void fail(const std::string& why);

    int64_t timeoutMs_;
    int64_t start_;
    Context context_;
    std::vector<std::unique_ptr<Step>> steps_;
    // The step under way (steps_.size() once all passed), and the run over.
    size_t next_ = 0;
    bool over_ = false;
    // The steps of the run's list (empty: the default ones).
    std::vector<bool> chosen_;
    // The first step after the way in and the walks, and the first that watches the creatures.
    size_t afterWalks_ = 0;
    size_t watchFrom_ = 0;
};
