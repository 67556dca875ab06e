// Reads the input as every message of the relation, team, guild, guild storage, mail and battle
// team families' tables, and hands it to the relation, team, guild and mail handlers under each
// id of their tables, the guild handler with its windows open and closed and a player in sight,
// the guild storage handler with the guild window absent, hidden and shown (a reply that does not
// decode reaches nothing), the input's bytes as the names of a guild invitation, the mail dialog
// closed and then open, the team handler with the team window closed and open on a tab chosen by
// the input (the guild window absent and the mail and team windows closed when a byte of the
// input's head asks for it, else kept from the input before as it left them); the input as a
// name in the team and friend request prompts; the battle-team rows through their handler, also
// with the battle hall open on its team view, where a team info whose members the bytes do not
// hold leaves the view as it was and the next good one fills it; and with the battle-team list
// and the join-request windows open, where an applied list the bytes do not hold keeps the one
// before and the next good page is shown. A relation list that runs past its bytes leaves the
// friends window's rows as they were. Only rt::Error may come out (the range error of a short
// source or of a count the bytes do not hold); a list read in full holds no more records than
// the bytes can.
//
// Seeds (fuzz/seeds/fuzz_social_messages/) were made with python3:
//   friendlist: bytes([0]*6 + [0x0A, 0x02]) + (0).to_bytes(4,'little') + (2).to_bytes(4,'little')
//               + bytes(range(188)) + bytes(188)
//   team: bytes([0]*6 + [0x28, 0x09]) + (7).to_bytes(4,'little') + bytes(8)
//         + (1).to_bytes(4,'little') + bytes(i % 251 for i in range(173))
//   text: bytes([0]*6 + [0x0A, 0x17]) + (4).to_bytes(4,'little') + b'abcd'
//   guilds: bytes([0]*6 + [0x2A, 0x2B]) + bytes([3]) + (2).to_bytes(4,'little')
//           + (7).to_bytes(4,'little') + bytes(48) + bytes(8) + (8).to_bytes(4,'little') + bytes(56)
//   storage: bytes([0]*6 + [0x2B, 0x04]) + bytes([1]) + bytes(4) + (1).to_bytes(4,'little')
//            + bytes(i % 7 for i in range(636))
//   maillist: bytes([0]*6 + [0x08, 0x02, 0]) + (1).to_bytes(4,'little') + bytes(range(124))
//   maildetail: bytes([0]*6 + [0x08, 0x09, 0]) + bytes(707) + (1).to_bytes(4,'little')
//               + bytes(i % 251 for i in range(636))
//   battleteam: bytes([0]*6 + [0x2C, 0x0A, 0]) + bytes(i % 251 for i in range(198))
//               + (2).to_bytes(4,'little') + bytes(232)
//   battlelist: bytes([0]*6 + [0x2C, 0x04, 0]) + (3).to_bytes(4,'little') + (1).to_bytes(4,'little')
//               + (1).to_bytes(4,'little') + bytes(198)
#include <algorithm>
#include <cstdint>
#include <string>
#include <memory>
#include <vector>

#include "KeptWindows.h"
#include "MessageFuzz.h"
#include "WindowSchedule.h"
#include "CreatureManager.h"
#include "Game.h"
#include "MsgProc_Group.h"
#include "MsgProc_Guild.h"
#include "MsgProc_GuildBag.h"
#include "MsgProc_Relation.h"
#include "network/MessageTables.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "rt/Charset.h"
#include "rt/Error.h"
#include "rt/FrameDriver.h"
#include "rt/Trail.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "ui/control.h"
#include "ui/friend/MsgDef/stAdvertiseFriendRet.h"
#include "ui/friend/MsgDef/stRelationGetListRet.h"
#include "ui/friend/MsgDef/stRelationSearchFriendRet.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "ui/friend/addfriendsDialog.h"
#include "ui/friend/friendsBeAddDialog.h"
#include "ui/friend/newfriendsDialog.h"
#include "ui/friend/newroleinfocell.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildAskJoinGuildUserRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildCurGuildInfoRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildGetAskJoinListRet.h"
#include "ui/sbk/MsgDef/stGlobalMinGuildGetListRet.h"
#include "ui/sbk/MsgProc_battleTeam.h"
#include "ui/sbk/KfyzApplyListDialog.h"
#include "ui/sbk/KfyzTeam.h"
#include "ui/sbk/KfyzTeamDialog.h"
#include "ui/sbk/KfyzTeamMember.h"
#include "ui/sbk/KfyzTeamTip.h"
#include "ui/sbk/kf_sbkdialog.h"
#include "ui/mail/MsgDef/stMailDetail.h"
#include "ui/mail/MsgDef/stMailGetItemRetDecoder.h"
#include "ui/mail/MsgDef/stMailQueryRetDecoder.h"
#include "ui/mail/mailDialog.h"
#include "ui/team/MsgDef/TeamInfomationDecoder.h"
#include "ui/guild/GuildEditDialog.h"
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuildUserRet.h"
#include "ui/guild/MsgDef/stGlobalGuildGameSvrGetGuildRet.h"
#include "ui/guild/MsgDef/stGlobalGuildGetAskJoinListRet.h"
#include "ui/guild/MsgDef/stGlobalGuildGetListRet.h"
#include "ui/guild/MsgDef/stGlobalGuildMemberListRet.h"
#include "ui/guild/MsgDef/stViewGuildPackageRet.h"
#include "ui/guild/guild2Dialog.h"
#include "ui/guild/guildalertDialog.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/myguildTemData.h"
#include "component/K3Tab.h"
#include "component/K3TouchSheet.h"
#include "ui/team/TeammDialog.h"
#include "ui/team/asktointvGroup.h"

namespace {

using fuzzsupport::check;
namespace fm = ui::friend_::MsgDef;
namespace teammsg = ui::team::MsgDef;
namespace gm = ui::guild::MsgDef;
namespace mailmsg = ui::mail::MsgDef;
namespace btmsg = ui::sbk::MsgDef;

// The lists read in full hold no more records than the bytes can.
template <class T, class R>
void decodeList(const std::shared_ptr<rt::ByteArray>& bytes, uint32_t at,
                std::vector<std::shared_ptr<R>> T::*list) {
    bytes->setPosition(at);
    try {
        T m(bytes);
        check((m.*list).size() * static_cast<size_t>(R::kSize) <= bytes->length());
        check(bytes->position() <= bytes->length() || (m.*list).empty());
    } catch (const rt::RangeError&) {
    }
}

const network::MessageTable* const kTables[] = {
    &network::MessageTables::relation(), &network::MessageTables::team(),
    &network::MessageTables::guild(), &network::MessageTables::guildBag(),
    &network::MessageTables::mail(), &network::MessageTables::battleTeam()};
// The tables whose handlers run every id.
const network::MessageTable* const kHandled[] = {&network::MessageTables::relation(),
                                                 &network::MessageTables::team(),
                                                 &network::MessageTables::guild(),
                                                 &network::MessageTables::mail(),
                                                 &network::MessageTables::battleTeam()};

// A session whose folders hold the mail dialog's layout.
struct Setup {
    Setup() {
        fuzzsupport::quietSession();
        fuzzsupport::installLayout("mail");
        fuzzsupport::installLayout("teammDialog");
        fuzzsupport::installLayout("newTipDialog");
        fuzzsupport::installLayout("guildDialog");
        fuzzsupport::installLayout("guildEditDialog");
        fuzzsupport::installLayout("guild2Dialog");
        fuzzsupport::installLayout("ui_newFriends");
        fuzzsupport::installLayout("Addfriendsdialog");
        fuzzsupport::installLayout("kfyzdailog");
        fuzzsupport::installLayout("kfyzTeam");
        fuzzsupport::installLayout("kfyzApplyList");
        // The friends windows' atlas, empty, in memory: nothing loads one here.
        auto assets = starling::utils::AssetManager::getme();
        for (const char* atlas : {"ui_friend", "ui_team"}) {
            if (!assets->getTextureAtlas(atlas))
                assets->addTextureAtlas(atlas, std::make_shared<starling::textures::TextureAtlas>(
                                                   starling::textures::Texture::fromColor(4, 4, 0)));
        }
    }
    // The clock the handlers' timeouts run on: an input's timeouts are run at its end.
    rt::FrameDriver driver;
};

// The windows' layouts, read once; put back before each handler and after the closes here, as
// windows are closed and built again within an input.
const fuzzsupport::KeptLayouts& keptLayouts() {
    static const fuzzsupport::KeptLayouts layouts{"mail", "teammDialog", "newTipDialog", "guildDialog",
                                                  "guildEditDialog", "guild2Dialog", "ui_newFriends",
                                                  "Addfriendsdialog", "kfyzdailog", "kfyzTeam", "kfyzApplyList"};
    return layouts;
}

void handle(int id, const std::shared_ptr<rt::ByteArray>& bytes) {
    keptLayouts().restore();
    bytes->setPosition(0);
    try {
        if ((id >> 8) == 10) {
            MsgProc_Relation::ProcessMsg(id, bytes);
        } else if ((id >> 8) == 42) {
            MsgProc_Guild::ProcessMsg(id, bytes);
        } else if ((id >> 8) == 8) {
            ui::mail::mailDialog::ProcessMsg(id, bytes);
        } else if ((id >> 8) == 43) {
            MsgProc_GuildBag::ProcessMsg(id, bytes);
        } else if ((id >> 8) == 44) {
            ui::sbk::MsgProc_battleTeam::ProcessMsg(id, bytes);
        } else {
            MsgProc_Group::ProcessMsg(id, bytes);
        }
    } catch (const rt::RangeError&) {
    }
}

// The main player (in a guild) and one player in sight, made once.
void inSight() {
    static bool made = false;
    if (made) return;
    made = true;
    Game::mainPlayer()->m_nGuildID = 7;
    auto p = std::make_shared<creatures::Player>();
    p->set_szTmpID("501");
    p->m_nGuildID = 7;
    CreatureManager::Add(p);
}

// A team info (0x2C0A, btType 0) of n members named "m0" to "m<n-1>", the first the master.
// A page of n battle teams (0x2C04) named "A", "B", ..., of 5 pages, this one page 2.
std::shared_ptr<rt::ByteArray> teamPage(int n) {
    std::vector<uint8_t> b(6, 0);
    b.insert(b.end(), {0x2C, 0x04, 0, 5, 0, 0, 0, 2, 0, 0, 0});
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(n >> (8 * i)));
    for (int k = 0; k < n; ++k) {
        std::vector<uint8_t> t(198, 0);
        t[4] = static_cast<uint8_t>('A' + k);
        t[68] = 5;   // of five members
        t[120] = 1;  // one now
        b.insert(b.end(), t.begin(), t.end());
    }
    auto bytes = std::make_shared<rt::ByteArray>(b);
    bytes->setPosition(0);
    return bytes;
}

std::shared_ptr<rt::ByteArray> teamInfo(int n) {
    std::vector<uint8_t> b(6, 0);
    b.insert(b.end(), {0x2C, 0x0A, 0});
    std::vector<uint8_t> team(198, 0);
    team[4 + 0] = 'T';
    team[120 + 12] = 'm';
    team[120 + 13] = '0';
    b.insert(b.end(), team.begin(), team.end());
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(n >> (8 * i)));
    for (int k = 0; k < n; ++k) {
        std::vector<uint8_t> m(116, 0);
        m[0] = 'm';
        m[1] = static_cast<uint8_t>('0' + k);
        m[114] = 1;  // online
        m[115] = 1;  // ready
        b.insert(b.end(), m.begin(), m.end());
    }
    auto out = std::make_shared<rt::ByteArray>(b.data(), b.size());
    out->setPosition(0);
    return out;
}

// The guild window closed (the storage answers meet no window); the list and edit windows are
// kept between inputs.
void closeGuildWindow() {
    if (auto d = ui::guild::guildDialog::instance()) d->Close();
    keptLayouts().restore();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    keptLayouts().restore();
    auto bytes = std::make_shared<rt::ByteArray>(data, size);
    const uint32_t start = size > 0 ? data[0] % 16 : 0;
    for (uint32_t at : {0u, start}) {
        for (const network::MessageTable* t : kTables) {
            for (const auto& row : t->rows()) {
                bytes->setPosition(at);
                fuzzsupport::decodeRow(row, bytes);
            }
        }
        decodeList(bytes, at, &fm::stRelationGetListRet::friendlist);
        decodeList(bytes, at, &fm::stRelationSearchFriendRet::results);
        decodeList(bytes, at, &fm::stAdvertiseFriendRet::results);
        decodeList(bytes, at, &teammsg::TeamInfomationDecoder::Members);
        decodeList(bytes, at, &gm::stGlobalGuildGetListRet::stZeroArray);
        decodeList(bytes, at, &gm::stGlobalGuildMemberListRet::stZeroArray);
        decodeList(bytes, at, &gm::stGlobalGuildGetAskJoinListRet::stZeroArray);
        decodeList(bytes, at, &gm::stGlobalGuildAskJoinGuildUserRet::stZeroArray);
        decodeList(bytes, at, &gm::stGlobalGuildGameSvrGetGuildRet::guilds);
        decodeList(bytes, at, &gm::stViewGuildPackageRet::items);
        decodeList(bytes, at, &mailmsg::stMailQueryRetDecoder::mails);
        decodeList(bytes, at, &mailmsg::stMailGetItemRetDecoder::items);
        decodeList(bytes, at, &mailmsg::stMailDetail::items);
        decodeList(bytes, at, &btmsg::stGlobalMinGuildGetListRet::teams);
        decodeList(bytes, at, &btmsg::stGlobalMinGuildGetAskJoinListRet::teams);
        decodeList(bytes, at, &btmsg::stGlobalMinGuildAskJoinGuildUserRet::players);
        decodeList(bytes, at, &btmsg::stGlobalMinGuildCurGuildInfoRet::members);
    }

    inSight();
    // The storage family with the guild window absent (first, when the input asks), hidden and
    // shown (the window the guild family below leaves). A reply that does not decode reaches the
    // window with nothing; the next message is handled. Shown, the window's storage page is built
    // and selected: the storage answers fill its grids.
    const auto grid = [] {
        const auto d = ui::guild::guildDialog::instance();
        const auto sheet = d ? d->getTouchSheet(137) : nullptr;
        return sheet ? sheet->getContentNumChild() : -1;
    };
    const auto storage = [&](int state) {
        if (state > 0) ui::guild::guildDialog::getme()->setVisible(state == 2);
        if (state == 2)
            if (auto tab = ui::guild::guildDialog::getme()->getTab(88)) tab->setSelectIndex(2, false);
        for (const auto& row : network::MessageTables::guildBag().rows()) {
            const auto d = ui::guild::guildDialog::instance();
            const rt::trail::Sink calls(ui::guild::guildDialog::kTrail);
            const int cellsBefore = grid();
            bool whole = true;
            if (row.message) {
                bytes->setPosition(0);
                try {
                    row.message->create(bytes)->Clear();
                } catch (const rt::RangeError&) {
                    whole = false;
                }
            }
            handle(row.id, bytes);
            const auto after = ui::guild::guildDialog::instance();
            if (!whole) check(d == after && (!after || calls.count() == 0) && grid() == cellsBefore);
        }
        handle(network::Struct::ReadPackCmd(bytes), bytes);
    };
    // The passes with windows absent, when the input's fifth byte asks for them: the guild window
    // for the storage family, and the team and mail windows for the handlers' first pass. Else
    // the three are kept from the input before (building them was most of an input's time).
    const uint8_t absent = size > 4 ? data[4] : 0;
    if (absent & 1) {
        closeGuildWindow();
        storage(0);
    }
    if (auto d = ui::team::TeammDialog::instance(); d && (absent & 2)) d->Close();
    if (auto d = ui::mail::mailDialog::instance(); d && (absent & 4)) d->Close();
    keptLayouts().restore();
    // Every id of the tables through the handlers, the friends dialog shown so that lists reach
    // it (kept from the input before as a new one opens).
    fuzzsupport::reopenedFriends();
    for (const network::MessageTable* t : kHandled) {
        for (const auto& row : t->rows()) handle(row.id, bytes);
    }
    handle(network::Struct::ReadPackCmd(bytes), bytes);
    {
        // A list that does not hold its count leaves the rows as they were; a good one fills
        // as many rows as it holds, up to a page.
        auto friends = ui::friend_::newfriendsDialog::getme();
        std::vector<std::string> before;
        for (const auto& c : friends->cells()) before.push_back(c->f_name);
        bytes->setPosition(0);
        bool whole = true;
        try {
            fm::stRelationGetListRet probe(bytes);
        } catch (const rt::RangeError&) {
            whole = false;
        }
        handle(fm::stRelationGetListRet::value, bytes);
        std::vector<std::string> after;
        for (const auto& c : friends->cells()) after.push_back(c->f_name);
        if (!whole) check(after == before);
        // A row tapped: the action panel opens for a named row only.
        if (!friends->cells().empty()) friends->cells()[0]->dispatchEventWith("triggered", true);
    }
    // The guild family again with its windows open (shown, then the list window hidden) and
    // with the player out of a guild.
    const bool shown = size > 1 && (data[1] & 1);
    ui::guild::guildDialog::getme()->setVisible(true);
    ui::guild::guild2Dialog::getme()->setVisible(shown);
    ui::guild::GuildEditDialog::getme();
    for (int guild : {7, 0}) {
        Game::mainPlayer()->m_nGuildID = guild;
        for (const auto& row : network::MessageTables::guild().rows()) handle(row.id, bytes);
    }
    Game::mainPlayer()->m_nGuildID = 7;
    storage(1);
    storage(2);
    // The input's bytes as the names of an invitation. The invitation and the two request
    // prompts below are kept from the input before, as an open prompt is when the next request
    // comes: showing one sets its text and places it again.
    {
        const std::string text(reinterpret_cast<const char*>(data), std::min<size_t>(size, 96));
        auto box = ui::guild::guildalertDialog::getme();
        box->setinfo(text, text.substr(text.size() / 2));
    }
    MsgProc_Guild::m_allGuildhash()->clear();
    ui::guild::myguildTemData::dispose();
    // The mail family once more with its dialog open: lists and answers reach the rows.
    ui::mail::mailDialog::getme()->setVisible(true);
    for (const auto& row : network::MessageTables::mail().rows()) handle(row.id, bytes);
    // The team family (run above with the team window closed or kept) with the window open on
    // each tab with the player in a team and without; names of the input through the request
    // prompt.
    {
        // The tab and the player's team by the input.
        const int tab = size > 2 ? data[2] % 3 : 0;
        auto d = ui::team::TeammDialog::getme();
        d->setVisible(true);
        Game::mainPlayer()->m_nGroupID = size > 2 && (data[2] & 4) ? 7 : 0;
        d->getTab(8)->setSelectIndex(tab);
        for (const auto& row : network::MessageTables::team().rows()) handle(row.id, bytes);
    }
    Game::mainPlayer()->m_nGroupID = 0;
    {
        auto prompt = ui::team::asktointvGroup::getme();
        // As names arrive: gb2312 bytes of the wire.
        const std::string name = rt::decodeText(data, std::min<size_t>(size, 200), "gb2312");
        prompt->showInfo(name, size > 0 ? data[0] % 3 : 0);
        auto ask = ui::friend_::friendsBeAddDialog::getme();
        ask->showinfo(name);
    }
    {
        // The battle-team family with the hall open on its team view.
        using ui::sbk::kf_sbkdialog;
        auto hall = kf_sbkdialog::getme();
        if (!hall->m_bInitBattle) hall->initBattle();
        Game::mainPlayer()->m_nMinGuildId = size > 3 && (data[3] & 1) ? 77 : 0;
        hall->setTeamInfo(nullptr);
        bytes->setPosition(0);
        bool whole = true;
        try {
            btmsg::stGlobalMinGuildCurGuildInfoRet probe(bytes);
        } catch (const rt::RangeError&) {
            whole = false;
        }
        const std::string team = hall->getTeamName();
        const int count = hall->m_iMemCount;
        handle(btmsg::stGlobalMinGuildCurGuildInfoRet::value, bytes);
        if (!whole) check(hall->getTeamName() == team && hall->m_iMemCount == count);
        check(hall->m_members.size() <= static_cast<size_t>(kf_sbkdialog::MEMBER_MAX));
        for (const auto& row : network::MessageTables::battleTeam().rows()) handle(row.id, bytes);
        if (kf_sbkdialog::instance() == hall) {
            // The next good answer is handled: three rows, the master first.
            handle(0x2C0A, teamInfo(3));
            check(hall->m_iMemCount == 3 && hall->getTeamName() == "T");
            check(hall->m_members.size() == 5 && hall->m_members[0]->getName() == "m0" && !hall->m_members[3]->visible());
        }
        Game::mainPlayer()->m_nMinGuildId = 0;
    }
    {
        // The battle-team list and the join requests open (the hall, kept from above or made
        // again when an answer closed it, open for the answers), every row of the family
        // through their windows.
        using ui::sbk::KfyzApplyListDialog;
        using ui::sbk::KfyzTeamDialog;
        auto hall = ui::sbk::kf_sbkdialog::getme();
        auto list = KfyzTeamDialog::getme();
        auto requests = KfyzApplyListDialog::getme();
        handle(0x2C04, teamPage(2));
        // An applied list the bytes do not hold keeps the one before.
        bytes->setPosition(0);
        bool whole = true;
        try {
            btmsg::stGlobalMinGuildGetAskJoinListRet probe(bytes);
        } catch (const rt::RangeError&) {
            whole = false;
        }
        const auto before = list->m_cListRet;
        handle(btmsg::stGlobalMinGuildGetAskJoinListRet::value, bytes);
        if (!whole) check(list->m_cListRet == before);
        for (const auto& row : network::MessageTables::battleTeam().rows()) {
            handle(row.id, bytes);
            if (auto d = KfyzTeamDialog::instance()) check(d->m_teams.size() == KfyzTeamDialog::TEAM_MAX);
            if (auto d = KfyzApplyListDialog::instance()) check(d->m_players.size() == KfyzApplyListDialog::PLAYER_MAX);
        }
        if (KfyzTeamDialog::instance() == list) {
            // The next good page is shown: two rows, the others hidden.
            handle(0x2C04, teamPage(6));
            check(list->m_iPage == 2 && list->m_teams[3]->visible() && list->m_teams[0]->getName() == "A");
            handle(0x2C04, teamPage(2));
            check(list->m_teams[1]->visible() && !list->m_teams[2]->visible());
        }
        // The hall, the list and the requests are kept for the next input (the first answers
        // above put them back as opened: no team info, page 2 of two teams).
        if (auto d = ui::sbk::KfyzTeamTip::instance()) d->Close();
        keptLayouts().restore();
        (void)hall;
        (void)requests;
    }
    if (auto d = ui::friend_::addfriendsDialog::instance()) d->Close();
    keptLayouts().restore();
    auto screen = ui::control::getme();
    screen->friendsinfos.clear();
    screen->guildinfos.clear();
    screen->teaminviteinfos.clear();
    screen->teamapplyinfos.clear();
    // The timeouts the input's answers set (a created guild's window flag) run now.
    setup.driver.turn(static_cast<int64_t>(ui::guild::guild2Dialog::kCreateWindowMs) + 1);
    fuzzsupport::endInput();
    return 0;
}
