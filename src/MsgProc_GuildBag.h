// The handler of the guild storage family (module 43): the answers to a donation, to taking an
// item, the storage contents and the donation log. It shows the donation results' texts
// ("guildbagecode" 0 to 5) and hands data and completions to the guild window, which owns the
// storage page and sends the requests. The family's table (network::MessageTables::guildBag())
// holds the reactions.
#pragma once

#include <memory>

#include "rt/ByteArray.h"

class MsgProc_GuildBag {
public:
    // The donation results that have a text; a code from here on shows none.
    static constexpr int kCodeTexts = 6;

    // Takes every message of the family (the full id, the whole message) and runs its reaction;
    // ids it does not know are ignored. Keeps no reference to pbuf. A malformed message throws
    // RangeError 2006 before anything of it reaches the guild window.
    static void ProcessMsg(int ncmd, const std::shared_ptr<rt::ByteArray>& pbuf);

    // ---- the reactions of the table's rows ----
    // 0x2B02: the result's text; the waiting flag cleared whenever the guild window exists; a
    // success while it is shown asks for the storage again and redraws the donatable items.
    static void onBeginDonateEquipRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x2B04: the contents of a store, into the guild window (built when absent; where the
    // client has no screens, as in a tool without its layouts, it is dropped).
    static void onViewGuildPackageRet(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x2B07: the waiting flag cleared whenever the guild window exists; a success while it is
    // shown as for a donation. No text.
    static void onSucessGetGuildPackageItem(const std::shared_ptr<rt::ByteArray>& pbuf);
    // 0x2B0B: the donation log, into the guild window (built as for the contents).
    static void onGuildDonateItemLogRet(const std::shared_ptr<rt::ByteArray>& pbuf);
};
