// Reads the input as every message of the relation and team families and as their records, and
// hands it to the two family handlers under each of their ids. Only rt::Error may come out (the
// range error of a short source or of a count the bytes do not hold); a list read in full holds
// no more records than the bytes can.
//
// Seeds (fuzz/seeds/fuzz_social_messages/) were made with python3:
//   friendlist: bytes([0]*6 + [0x0A, 0x02]) + (0).to_bytes(4,'little') + (2).to_bytes(4,'little')
//               + bytes(range(188)) + bytes(188)
//   team: bytes([0]*6 + [0x28, 0x09]) + (7).to_bytes(4,'little') + bytes(8)
//         + (1).to_bytes(4,'little') + bytes(i % 251 for i in range(173))
//   text: bytes([0]*6 + [0x0A, 0x17]) + (4).to_bytes(4,'little') + b'abcd'
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "MsgProc_Group.h"
#include "MsgProc_Relation.h"
#include "network/Struct.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "ui/control.h"
#include "ui/friend/MsgDef/stAdvertiseFriendRet.h"
#include "ui/friend/MsgDef/stRelationAddAnswerQuery.h"
#include "ui/friend/MsgDef/stRelationAddQuery.h"
#include "ui/friend/MsgDef/stRelationAddRet.h"
#include "ui/friend/MsgDef/stRelationDeleteRet.h"
#include "ui/friend/MsgDef/stRelationGetListRet.h"
#include "ui/friend/MsgDef/stRelationListDelete.h"
#include "ui/friend/MsgDef/stRelationLocationRet.h"
#include "ui/friend/MsgDef/stRelationRecordQuestRet.h"
#include "ui/friend/MsgDef/stRelationSearchFriendRet.h"
#include "ui/friend/MsgDef/stRelationSetAddFriendTypeRet.h"
#include "ui/friend/addfriendsDialog.h"
#include "ui/friend/newfriendsDialog.h"
#include "ui/team/MsgDef/TeamAgreeInviteEnDecoder.h"
#include "ui/team/MsgDef/TeamAgreeJoinDecoder.h"
#include "ui/team/MsgDef/TeamAgreeJoinEncoder.h"
#include "ui/team/MsgDef/TeamBaseInfoDecoder.h"
#include "ui/team/MsgDef/TeamBuildDecoder.h"
#include "ui/team/MsgDef/TeamChangeCaptainEnDecoder.h"
#include "ui/team/MsgDef/TeamInfomationDecoder.h"
#include "ui/team/MsgDef/TeamInviteEnDecoder.h"
#include "ui/team/MsgDef/TeamInviteMasterDecoder.h"
#include "ui/team/MsgDef/TeamInvitePlayerDecoder.h"
#include "ui/team/MsgDef/TeamKickoutDecoder.h"
#include "ui/team/MsgDef/TeamQuitDecoder.h"
#include "ui/team/MsgDef/TeamReplyCaptainEnDecoder.h"
#include "ui/team/MsgDef/UpdateAvaterLocationDecoder.h"
#include "ui/team/MsgDef/stGlobalPlayerGroupChange.h"
#include "ui/team/TeammDialog.h"

namespace {

namespace fm = ui::friend_::MsgDef;
namespace teammsg = ui::team::MsgDef;

void check(bool ok) {
    if (!ok) std::abort();
}

// Builds T over the bytes from position `at`; a failure must be the codec's range error.
template <class T>
void decode(const std::shared_ptr<rt::ByteArray>& bytes, uint32_t at) {
    bytes->setPosition(at);
    try {
        T m(bytes);
        check(m.size() > 0);
        m.Clear();
    } catch (const rt::RangeError&) {
    }
}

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

void handle(int id, const std::shared_ptr<rt::ByteArray>& bytes) {
    bytes->setPosition(0);
    try {
        if ((id >> 8) == 10) {
            MsgProc_Relation::ProcessMsg(id, bytes);
        } else {
            MsgProc_Group::ProcessMsg(id, bytes);
        }
    } catch (const rt::RangeError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto bytes = std::make_shared<rt::ByteArray>(data, size);
    const uint32_t start = size > 0 ? data[0] % 16 : 0;
    for (uint32_t at : {0u, start}) {
        decode<fm::stRelationAddRet>(bytes, at);
        decode<fm::stRelationAddQuery>(bytes, at);
        decode<fm::stRelationAddAnswerQuery>(bytes, at);
        decode<fm::stRelationListDelete>(bytes, at);
        decode<fm::stRelationDeleteRet>(bytes, at);
        decode<fm::stRelationLocationRet>(bytes, at);
        decode<fm::stRelationSetAddFriendTypeRet>(bytes, at);
        decode<fm::stRelationRecordQuestRet>(bytes, at);
        decodeList(bytes, at, &fm::stRelationGetListRet::friendlist);
        decodeList(bytes, at, &fm::stRelationSearchFriendRet::results);
        decodeList(bytes, at, &fm::stAdvertiseFriendRet::results);
        decode<teammsg::TeamBuildDecoder>(bytes, at);
        decode<teammsg::TeamQuitDecoder>(bytes, at);
        decode<teammsg::TeamKickoutDecoder>(bytes, at);
        decode<teammsg::TeamAgreeJoinEncoder>(bytes, at);
        decode<teammsg::TeamAgreeJoinDecoder>(bytes, at);
        decode<teammsg::TeamInviteEnDecoder>(bytes, at);
        decode<teammsg::TeamAgreeInviteEnDecoder>(bytes, at);
        decode<teammsg::UpdateAvaterLocationDecoder>(bytes, at);
        decode<teammsg::TeamChangeCaptainEnDecoder>(bytes, at);
        decode<teammsg::TeamReplyCaptainEnDecoder>(bytes, at);
        decode<teammsg::stGlobalPlayerGroupChange>(bytes, at);
        decode<teammsg::TeamInviteMasterDecoder>(bytes, at);
        decode<teammsg::TeamInvitePlayerDecoder>(bytes, at);
        decode<teammsg::TeamBaseInfoDecoder>(bytes, at);
        decodeList(bytes, at, &teammsg::TeamInfomationDecoder::Members);
    }

    // Every id of both families through the handlers, the friends dialog shown so that lists
    // reach it. Nothing of this input is kept for the next one.
    ui::friend_::newfriendsDialog::getme()->setVisible(true);
    for (int sub = 0x01; sub <= 0x2A; ++sub) handle(0x0A00 | sub, bytes);
    for (int sub = 0x01; sub <= 0x21; ++sub) handle(0x2800 | sub, bytes);
    handle(network::Struct::ReadPackCmd(bytes), bytes);
    ui::friend_::newfriendsDialog::getme()->Close();
    if (auto d = ui::friend_::addfriendsDialog::instance()) d->Close();
    if (auto d = ui::team::TeammDialog::instance()) d->Close();
    auto screen = ui::control::getme();
    screen->friendsinfos.clear();
    screen->guildinfos.clear();
    screen->teaminviteinfos.clear();
    screen->teamapplyinfos.clear();
    return 0;
}
