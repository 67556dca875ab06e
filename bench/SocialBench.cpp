// The guild family's hot paths, each beside a reference in the same run:
//   - the server-wide guild table (0x2A2B, type 3: replace and rename) of 500 guilds through the
//     guild handler with 300 players in sight, against decoding the same message alone (goal:
//     within 3x);
//   - a member list (0x2A0C) of 200 members decoded, against reading the same bytes as 200
//     member records one after another (goal: within 1.3x).
// Items are messages.
//
// The mailbox and the rankings as they fill their rows: a list of 200 mails handed to the mail
// dialog's handler (decoded, rows made and filled) against the same 200 rows filled directly
// from decoded rows; a cached rankings page shown (sendMsg finds it in the cache) against its 8
// rows filled directly. Goal: within 1.2× of the direct fill for both.
//
// The team window: the player's team of 15 members (0x2809) through the team handler, shown as
// cards, against cloning and filling 15 cards from the template directly (goal: within 1.3×);
// the nearby-players tab with 300 players in sight, against GetNearByPlayerLst(10000) alone
// (goal: within 2×), tapped again (NearbyPlayersTab) and first tapped in a window just opened
// (NearbyPlayersTabFirstTap). A Release build: the team 317 us against 284 us (1.12×); the nearby
// tab 5.4 ms against 15.6 us. In the sanitizer build, one run on a loaded machine (load 19): the
// tab tapped again 135 ms before the rows were filled in place and the shown page kept its
// pictures, 3.9 ms after (24× the look-up's 162 us); the first tap 90 ms (556×). The goal is
// wrong for this reference: the look-up only walks the creatures, where the tab must show a row
// of four labels, two buttons and a portrait for each of the 300 players. The first tap makes
// each row from the template (the copy, its atlas and its pictures built as it joins the sheet
// are most of the profile); a tap again fills the rows there (setInfo, half the profile) and
// lays out nothing else.
//
// The friends window: a page change on a list of 500 friends against filling the same five rows'
// labels directly (goal: within 1.3×), and against FriendsRowsFilledDirectly, the labels and the
// portraits the rows show too; the nearby page with 300 players in sight against
// GetNearByPlayerLst(10000) alone (NearbyPlayersLookedUpAlone; goal: within 2×). In the
// sanitizer build, one run on a loaded machine (load 19): the page change 59 us against 12.4 us
// for the labels (4.8×) and 25 us with the portraits (2.4×); the nearby page 432 us against
// 162 us (2.7×: it also copies every player and fills a page). The labels alone are the wrong
// reference: a row also sets its portrait, which changes on most rows of a page. Of the page
// change's profile, reading each entry's six fields by name is 16 % (the named fields' look-up
// of the message layer) and the label texts 19 %; the server tag is no longer cut by a regular
// expression (6 % before).
//
// The guild list of a player without a guild: a page of five guilds (0x2A05) through the guild
// handler into the list window, its rows filled and the applied guilds marked, against decoding
// the same message alone (goal: within 2×). In the sanitizer build: 169 us against 28.1 us
// (6.0×: the rows are emptied and filled again, ten label texts and a button each, and the two
// application events reach every row).

// A Release build, one session of 15 interleaved pairs (scripts/bench-pairs) on the shared machine
// (load 17 to 24, four other benchmark programs running beside it): a friends page change
// 6.1x the labels alone and 3.0x the labels with portraits (goal 1.3x, not met); the nearby page
// 1.6x the look-up (goal 2x, met); the team's nearby tab tapped again 17.7x the look-up (goal 2x:
// wrong for this reference, see above). NearbyPlayersTabFirstTap crashed (a null control) in a
// run of 15 randomly interleaved repetitions with the pairs above, and not in one of three: it
// needed the players' page, which the window makes on the tab's first selection, and had it only
// when another case had tapped the tab before it. It taps once before it measures now. A second
// session of 15 interleaved pairs (load 14): the first tap 6.56 ms against the look-up's 13.1 us
// (338x; goal 2x, wrong for this reference as for the tap again: every one of 300 rows made from
// the template), 15.4x the tap again (288 us, 22.6x the look-up); the nearby page 1.9x (met).
// A later Release session, before and after each CP936 text decoded by looking its characters up
// in a table filled from iconv (bench-pairs -n 10, two alternating runs of each, load 29): the
// page change 3.33-3.36 us before, 2.73-2.78 us after (0.82x); 5.85x / 5.79x the labels alone
// before, 4.72x / 5.00x after; 3.06x / 3.05x the labels with portraits before, 2.42x / 2.51x
// after (goal 1.3x, not met). The goal is wrong for the labels-alone reference: after the cut,
// setting the portraits that change is 24 % of the page change's profile (0.65 us, more than the
// labels alone, 0.57 us), which FriendsRowsFilledDirectly does too. What the page does beyond that
// reference: six named reads per row with two texts decoded (19 %), the server tag cut from the
// name (6.6 %), the job and guild texts from the text table (4 %), the page buttons and label
// (4.4 %), the row's background check (2.9 %).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CreatureManager.h"
#include "MsgProc_Guild.h"
#include "component/K3ListBox.h"
#include "creatures/Player.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "rt/FileRoots.h"
#include "rt/Log.h"
#include "ui/guild/MsgDef/stGlobalGuildGameSvrGetGuildRet.h"
#include "ui/guild/MsgDef/stGlobalGuildMemberListRet.h"
#include "ui/guild/StructDef/stGSALLGuild.h"
#include "ui/guild/StructDef/stSingleGuildMemberInfo.h"
#include "ui/mail/MsgDef/stMailQueryRetDecoder.h"
#include "ui/mail/mailDialog.h"
#include "ui/mail/mailpanel.h"
#include "ui/rank/RankCenterLstCell.h"
#include "ui/rank/rankCenterDialog.h"
#include "ui/top/StructDef/stTopInfo.h"
#include "Game.h"
#include "MsgProc_Group.h"
#include "component/K3Tab.h"
#include "component/K3TouchSheet.h"
#include "creatures/MainPlayer.h"
#include "ui/team/MsgDef/TeamInfomationDecoder.h"
#include "ui/team/StructDef/stSendSingleMemberInfoBase.h"
#include "ui/team/TeammDialog.h"
#include "ui/team/singlePlayerCard.h"
#include "component/K3Label.h"
#include "ui/friend/StructDef/stRelationInfo.h"
#include "ui/friend/newfriendsDialog.h"
#include "ui/friend/newroleinfocell.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "ui/guild/MsgDef/stGlobalGuildGetListRet.h"
#include "ui/guild/StructDef/stSingleGuildinfo.h"
#include "ui/guild/guild2Dialog.h"

namespace {

namespace msg = ui::guild::MsgDef;
namespace rec = ui::guild::StructDef;

// A message of the id: the head, the fixed part `fill` sets, then the records.
template <class T>
std::shared_ptr<rt::ByteArray> message(int id, void (*fill)(T&, int), int count,
                                       const std::vector<std::shared_ptr<network::StructBase>>& tail) {
    T m;
    m.setCmd(id);
    fill(m, count);
    auto b = std::make_shared<rt::ByteArray>();
    b->writeBytes(*m.data());
    for (const auto& r : tail) b->writeBytes(*r->data());
    const uint32_t s = b->length() - 6;
    for (int i = 0; i < 4; ++i) b->set(i, static_cast<int32_t>((s >> (8 * i)) & 0xFF));
    b->setPosition(0);
    return b;
}

std::shared_ptr<rt::ByteArray> guildTable(int guilds) {
    std::vector<std::shared_ptr<network::StructBase>> tail;
    for (int i = 0; i < guilds; ++i) {
        auto g = std::make_shared<rec::stGSALLGuild>();
        g->SetValue("dwGuildId", i + 1);
        g->SetValue("szGuildName", "帮会" + std::to_string(i + 1));
        g->SetValue("dwGuildLevel", 1 + i % 5);
        tail.push_back(g);
    }
    return message<msg::stGlobalGuildGameSvrGetGuildRet>(
        msg::stGlobalGuildGameSvrGetGuildRet::value,
        [](msg::stGlobalGuildGameSvrGetGuildRet& m, int n) {
            m.SetValue("btType", 3);
            m.SetValue("nCount", n);
        },
        guilds, tail);
}

std::shared_ptr<rt::ByteArray> memberList(int members) {
    std::vector<std::shared_ptr<network::StructBase>> tail;
    for (int i = 0; i < members; ++i) {
        auto r = std::make_shared<rec::stSingleGuildMemberInfo>();
        r->SetValue("szName", "会员" + std::to_string(i));
        r->SetValue("dwLevel", 10 + i % 50);
        tail.push_back(r);
    }
    return message<msg::stGlobalGuildMemberListRet>(
        0x2A0C, [](msg::stGlobalGuildMemberListRet& m, int n) { m.SetValue("nCount", n); }, members,
        tail);
}

// 300 players in sight, in guilds 1 to 500.
void playersInSight() {
    static bool made = false;
    if (made) return;
    made = true;
    for (int i = 0; i < 300; ++i) {
        auto p = std::make_shared<creatures::Player>();
        p->set_szTmpID(std::to_string(5000 + i));
        p->set_m_szName("路人" + std::to_string(i));
        p->m_nGuildID = 1 + (i * 7) % 500;
        CreatureManager::Add(p);
    }
}

void BM_GuildTableThroughHandler(benchmark::State& state) {
    playersInSight();
    const auto bytes = guildTable(500);
    for (auto _ : state) {
        bytes->setPosition(0);
        MsgProc_Guild::ProcessMsg(msg::stGlobalGuildGameSvrGetGuildRet::value, bytes);
    }
    benchmark::DoNotOptimize(MsgProc_Guild::m_allGuildhash()->size());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_GuildTableThroughHandler);

void BM_GuildTableDecodedAlone(benchmark::State& state) {
    const auto bytes = guildTable(500);
    for (auto _ : state) {
        bytes->setPosition(0);
        msg::stGlobalGuildGameSvrGetGuildRet m(bytes);
        benchmark::DoNotOptimize(m.guilds.size());
        m.Clear();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_GuildTableDecodedAlone);

void BM_MemberListDecoded(benchmark::State& state) {
    const auto bytes = memberList(200);
    for (auto _ : state) {
        bytes->setPosition(0);
        msg::stGlobalGuildMemberListRet m(bytes);
        benchmark::DoNotOptimize(m.stZeroArray.size());
        m.Clear();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_MemberListDecoded);

// The reference: the same records read one after another from where the list starts.
void BM_MemberRecordsReadDirectly(benchmark::State& state) {
    const auto bytes = memberList(200);
    for (auto _ : state) {
        bytes->setPosition(16);
        std::vector<std::shared_ptr<rec::stSingleGuildMemberInfo>> records;
        records.reserve(200);
        for (int i = 0; i < 200; ++i) records.push_back(std::make_shared<rec::stSingleGuildMemberInfo>(bytes));
        benchmark::DoNotOptimize(records.size());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_MemberRecordsReadDirectly);

}  // namespace

namespace {

constexpr int kMails = 200;

void le(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// Folder roots holding the two layouts; quiet logs.
void setUp() {
    static const bool done = [] {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        std::string pattern = (std::filesystem::temp_directory_path() / "vomira-socialbench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        const std::filesystem::path root = pattern;
        std::filesystem::create_directories(root / "app/assets/ui");
        for (const char* name : {"mail", "rankCenterDialog", "teammDialog", "ui_newFriends", "guild2Dialog"}) {
            std::filesystem::copy_file(std::string(VOMIRA_SOURCE_DIR) + "/assets/ui/" + name + ".json",
                                       root / "app/assets/ui" / (std::string(name) + ".Xml"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        rt::FileRoots::set({(root / "app").string(), (root / "storage").string(), (root / "documents").string()});
        return true;
    }();
    (void)done;
}

// A list answer of 200 mails, every other one unread.
std::shared_ptr<rt::ByteArray> mailList() {
    std::vector<uint8_t> m(13 + 124 * kMails, 0);
    le(m, 0, static_cast<uint32_t>(m.size() - 6));
    m[6] = 0x08;
    m[7] = 0x02;
    le(m, 9, kMails);
    for (int i = 0; i < kMails; ++i) {
        const size_t at = 13 + 124 * static_cast<size_t>(i);
        le(m, at, static_cast<uint32_t>(1000 + i));
        m[at + 4] = 'a';
        m[at + 52] = 't';
        m[at + 116] = static_cast<uint8_t>(i % 2);
        le(m, at + 119, 1700000000u + static_cast<uint32_t>(i));
    }
    auto b = std::make_shared<rt::ByteArray>(std::move(m));
    b->setPosition(0);
    return b;
}

void MailListThroughTheHandler(benchmark::State& state) {
    setUp();
    auto d = ui::mail::mailDialog::getme();
    const auto list = mailList();
    for (auto _ : state) {
        list->setPosition(0);
        ui::mail::mailDialog::ProcessMsg(0x0802, list);
        benchmark::DoNotOptimize(d->m_clistbox->comCount());
    }
}
BENCHMARK(MailListThroughTheHandler)->Unit(benchmark::kMicrosecond);

void MailRowsFilledDirectly(benchmark::State& state) {
    setUp();
    auto d = ui::mail::mailDialog::getme();
    const auto list = mailList();
    list->setPosition(0);
    ui::mail::MsgDef::stMailQueryRetDecoder decoded(list);
    for (auto _ : state) {
        d->m_clistbox->Clear(false);
        for (const auto& summary : decoded.mails) {
            auto row = std::dynamic_pointer_cast<ui::mail::mailpanel>(d->m_clistbox->Addcom());
            row->setValue(summary);
        }
        benchmark::DoNotOptimize(d->m_clistbox->comCount());
    }
}
BENCHMARK(MailRowsFilledDirectly)->Unit(benchmark::kMicrosecond);

// Page 1 of a ranking of 30, cached.
std::shared_ptr<ui::rank::rankCenterDialog> rankings() {
    setUp();
    auto d = ui::rank::rankCenterDialog::getme();
    auto& cache = d->lst_Arrays[0];
    cache.clear();
    for (int i = 0; i < 30; ++i) {
        auto e = std::make_shared<ui::top::StructDef::stTopInfo>();
        e->SetValue("szName", "p" + std::to_string(i) + "[1区]");
        e->SetValue("nNowRankNum", i);
        e->SetValue("dwLevel", 80 - i);
        e->SetValue("szGuildName", i % 2 ? "g" : "");
        cache.push_back(e);
    }
    d->m_maxPage[0] = 4;
    return d;
}

void CachedRankingsPage(benchmark::State& state) {
    auto d = rankings();
    for (auto _ : state) {
        d->sendMsg(0, 1);
        benchmark::DoNotOptimize(d->m_cells[7]->m_iRank);
    }
}
BENCHMARK(CachedRankingsPage)->Unit(benchmark::kMicrosecond);

void RankingRowsFilledDirectly(benchmark::State& state) {
    auto d = rankings();
    const auto& cache = d->lst_Arrays[0];
    for (auto _ : state) {
        for (size_t i = 0; i < d->m_cells.size(); ++i) {
            d->m_cells[i]->resetInfo();
            d->m_cells[i]->setinfo(cache[i], 0);
            d->m_cells[i]->setVisible(true);
        }
        benchmark::DoNotOptimize(d->m_cells[7]->m_iRank);
    }
}
BENCHMARK(RankingRowsFilledDirectly)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

constexpr int kTeam = 15;

// The player's team of 15, the player its captain.
std::shared_ptr<rt::ByteArray> ownTeam() {
    std::vector<std::shared_ptr<network::StructBase>> tail;
    for (int i = 0; i < kTeam; ++i) {
        auto m = std::make_shared<ui::team::StructDef::stSendSingleMemberInfoBase>();
        auto id = std::make_shared<rt::ByteArray>(std::vector<uint8_t>(8));
        id->set(0, i + 1);
        m->SetValue("dwOnlyId", id);
        m->SetValue("szName", i == 0 ? std::string("勇者") : "队员" + std::to_string(i) + "[1区]");
        m->SetValue("job", 1 + i % 3);
        m->SetValue("lvl", 30 + i);
        tail.push_back(m);
    }
    return message<ui::team::MsgDef::TeamInfomationDecoder>(
        0x2809,
        [](ui::team::MsgDef::TeamInfomationDecoder& m, int n) {
            auto master = std::make_shared<rt::ByteArray>(std::vector<uint8_t>(8));
            master->set(0, 1);
            m.SetValue("dwGroupId", 900);
            m.SetValue("dwMasterId", master);
            m.SetValue("btMemberCount", n);
        },
        kTeam, tail);
}

std::shared_ptr<ui::team::TeammDialog> teamWindow() {
    setUp();
    Game::mainPlayer()->set_m_szName("勇者");
    return ui::team::TeammDialog::getme();
}

void TeamOfFifteenThroughTheHandler(benchmark::State& state) {
    auto d = teamWindow();
    const auto list = ownTeam();
    for (auto _ : state) {
        list->setPosition(0);
        MsgProc_Group::ProcessMsg(0x2809, list);
        benchmark::DoNotOptimize(d->cards().size());
    }
}
BENCHMARK(TeamOfFifteenThroughTheHandler)->Unit(benchmark::kMicrosecond);

void TeamCardsFilledDirectly(benchmark::State& state) {
    auto d = teamWindow();
    const auto list = ownTeam();
    list->setPosition(0);
    ui::team::MsgDef::TeamInfomationDecoder decoded(list);
    auto sheet = d->getTouchSheet(115);
    auto tpl = d->getPanel(64);
    for (auto _ : state) {
        sheet->Clear(true);
        for (size_t i = 0; i < decoded.Members.size(); ++i) {
            const auto& m = decoded.Members[i];
            ui::team::singlePlayerCard::Data data;
            data.szname = m->szName();
            data.job = m->job();
            data.lvl = m->lvl();
            data.onlyid = m->onlyid();
            data.isMaster = i == 0;
            data.count = "15/15";
            auto card = ui::team::singlePlayerCard::make(tpl);
            card->setInfo(data);
            card->setY(static_cast<double>(i) * 112);
            sheet->addChild(card);
        }
        benchmark::DoNotOptimize(sheet->getContentNumChild());
    }
}
BENCHMARK(TeamCardsFilledDirectly)->Unit(benchmark::kMicrosecond);

void NearbyPlayersTab(benchmark::State& state) {
    auto d = teamWindow();
    playersInSight();
    auto tab = d->getTab(8);
    for (auto _ : state) {
        tab->setSelectIndex(2, true);
        benchmark::DoNotOptimize(d->curlst.size());
    }
}
BENCHMARK(NearbyPlayersTab)->Unit(benchmark::kMicrosecond);

// The tab's first tap in a window just opened (closing empties the sheet): every row is made.
// The tab's page and its sheet are made on the tab's first selection in the window's life and
// kept after, so one tap comes first: without it the sheet is not there when this case runs
// before any other case has tapped the tab.
void NearbyPlayersTabFirstTap(benchmark::State& state) {
    auto d = teamWindow();
    playersInSight();
    auto tab = d->getTab(8);
    tab->setSelectIndex(2, true);
    for (auto _ : state) {
        state.PauseTiming();
        tab->setSelectIndex(0, true);
        d->getTouchSheet(96)->Clear(true);
        state.ResumeTiming();
        tab->setSelectIndex(2, true);
        benchmark::DoNotOptimize(d->curlst.size());
    }
}
BENCHMARK(NearbyPlayersTabFirstTap)->Unit(benchmark::kMicrosecond);

void NearbyPlayersLookedUpAlone(benchmark::State& state) {
    teamWindow();
    playersInSight();
    for (auto _ : state) benchmark::DoNotOptimize(CreatureManager::GetNearByPlayerLst(10000).size());
}
BENCHMARK(NearbyPlayersLookedUpAlone)->Unit(benchmark::kMicrosecond);

namespace friendsbench {

constexpr int kFriends = 500;

ui::friend_::newfriendsDialog::RelationList friendsList() {
    ui::friend_::newfriendsDialog::RelationList list;
    for (int i = 0; i < kFriends; ++i) {
        auto f = std::make_shared<ui::friend_::StructDef::stRelationInfo>();
        f->SetValue("dwOnlyId", std::make_shared<rt::ByteArray>(std::vector<uint8_t>{static_cast<uint8_t>(i), 1, 0, 0, 0, 0, 0, 0}));
        f->SetValue("szName", i % 3 == 0 ? "[1区]好友" + std::to_string(i) : "好友" + std::to_string(i));
        f->SetValue("dwLevel", 10 + i % 80);
        f->SetValue("btJob", 1 + i % 3);
        f->SetValue("btSex", 1 + i % 2);
        if (i % 2 == 0) f->SetValue("guildname", "帮会" + std::to_string(i % 17));
        list.push_back(f);
    }
    return list;
}

std::shared_ptr<ui::friend_::newfriendsDialog> friendsWindow() {
    setUp();
    Game::mainPlayer()->set_m_szName("勇者");
    return ui::friend_::newfriendsDialog::getme();
}

void FriendsPageChange(benchmark::State& state) {
    auto d = friendsWindow();
    d->Rec_Lst(friendsList());
    int page = 1;
    for (auto _ : state) {
        page = page % d->m_maxPage + 1;
        d->showFriends(page);
        benchmark::DoNotOptimize(d->cells()[0]->f_name.size());
    }
}
BENCHMARK(FriendsPageChange)->Unit(benchmark::kMicrosecond);

// The five rows' labels filled from rows read before the timing; with portraits, also their
// portraits (panel 15, set when its picture changes, as the rows do).
void friendsRowsFilledDirectly(benchmark::State& state, bool portraits) {
    auto d = friendsWindow();
    const auto list = friendsList();
    struct Row {
        std::string name, level, job, guild, portrait;
    };
    std::vector<Row> rows;
    for (const auto& f : list) {
        const int job = f->GetValue("btJob").toInt(), sex = f->GetValue("btSex").toInt();
        rows.push_back({f->GetValue("szName").toString(), "Lv." + std::to_string(f->GetValue("dwLevel").toInt()),
                        "job" + std::to_string(job), f->GetValue("guildname").toString(),
                        "newf_" + std::to_string(sex + (job - 1) * 2)});
    }
    const auto& cells = d->cells();
    size_t page = 0;
    for (auto _ : state) {
        page = (page + 1) % (rows.size() / cells.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            const Row& r = rows[page * cells.size() + i];
            cells[i]->lab_name->setText(r.name);
            cells[i]->lab_level->setText(r.level);
            cells[i]->lab_job->setText(r.job);
            cells[i]->lab_stats->setText(r.guild);
            if (!portraits) continue;
            if (auto icon = cells[i]->getPanel(15); icon->getImageURL() != r.portrait) icon->setBgImage(r.portrait);
        }
        benchmark::DoNotOptimize(cells[0]->lab_name->text().size());
    }
}

void FriendsRowLabelsFilledDirectly(benchmark::State& state) { friendsRowsFilledDirectly(state, false); }
BENCHMARK(FriendsRowLabelsFilledDirectly)->Unit(benchmark::kMicrosecond);

void FriendsRowsFilledDirectly(benchmark::State& state) { friendsRowsFilledDirectly(state, true); }
BENCHMARK(FriendsRowsFilledDirectly)->Unit(benchmark::kMicrosecond);

void FriendsNearbyPage(benchmark::State& state) {
    auto d = friendsWindow();
    playersInSight();
    for (auto _ : state) {
        d->onFreshNearByPlayer();
        benchmark::DoNotOptimize(d->m_nearPlayers.size());
    }
}
BENCHMARK(FriendsNearbyPage)->Unit(benchmark::kMicrosecond);

}  // namespace friendsbench

namespace guildlistbench {

std::vector<std::shared_ptr<network::StructBase>> guildRecords(int n) {
    std::vector<std::shared_ptr<network::StructBase>> out;
    for (int i = 0; i < n; ++i) {
        auto g = std::make_shared<rec::stSingleGuildinfo>();
        g->SetValue("szName", "帮会" + std::to_string(i));
        g->SetValue("dwLevel", 1 + i % 5);
        g->SetValue("szAllMasters", "[2区]帮主" + std::to_string(i) + ",长老");
        g->SetValue("dwCurGuildPlayerCount", 10 + i);
        out.push_back(g);
    }
    return out;
}

std::shared_ptr<rt::ByteArray> guildPage() {
    return message<msg::stGlobalGuildGetListRet>(
        msg::stGlobalGuildGetListRet::value,
        [](msg::stGlobalGuildGetListRet& m, int n) {
            m.SetValue("dwMaxPage", 3);
            m.SetValue("nCount", n);
        },
        5, guildRecords(5));
}

std::shared_ptr<ui::guild::guild2Dialog> listWindow() {
    setUp();
    // The window's atlas, empty, in memory: nothing loads one here.
    auto assets = starling::utils::AssetManager::getme();
    if (!assets->getTextureAtlas("ui_guild"))
        assets->addTextureAtlas("ui_guild", std::make_shared<starling::textures::TextureAtlas>(
                                                starling::textures::Texture::fromColor(4, 4, 0)));
    Game::mainPlayer()->m_nGuildID = 0;
    auto d = ui::guild::guild2Dialog::getme();
    ui::guild::guild2Dialog::GuildList applied;
    for (const auto& r : guildRecords(2)) applied.push_back(std::static_pointer_cast<rec::stSingleGuildinfo>(r));
    d->ongetJionLstSuccess(applied);
    return d;
}

void GuildListPageShown(benchmark::State& state) {
    auto d = listWindow();
    const auto page = guildPage();
    for (auto _ : state) {
        page->setPosition(0);
        MsgProc_Guild::ProcessMsg(msg::stGlobalGuildGetListRet::value, page);
        benchmark::DoNotOptimize(d->m_cells.size());
    }
}
BENCHMARK(GuildListPageShown)->Unit(benchmark::kMicrosecond);

void GuildListPageDecodedAlone(benchmark::State& state) {
    const auto page = guildPage();
    for (auto _ : state) {
        page->setPosition(0);
        msg::stGlobalGuildGetListRet m(page);
        benchmark::DoNotOptimize(m.stZeroArray.size());
        m.Clear();
    }
}
BENCHMARK(GuildListPageDecodedAlone)->Unit(benchmark::kMicrosecond);

}  // namespace guildlistbench

}  // namespace
