/*
 * Resets the cached guild data to empty, called through a Session-lifetime registration that is
 * made while the program's static objects are initialised.
 */
#include "ui/guild/myguildTemData.h"
#include "component/SessionScope.h"

namespace ui::guild {

void myguildTemData::dispose() {
    myguildmoney = 0;
    myguildlvupmoney = 0;
    myguildlvl = 0;
    myguildpover = 0;
    myguildid = 0;
    myguilmemberCount = 0;
    myguildmemberOnline = 0;
    myguildTotalNumber = 0;
    myguildName.clear();
    myguildNotice.clear();
    // New arrays instead of clearing: whoever still holds an old list keeps its contents.
    myguildHBinfos = std::make_shared<rt::Array>();
    myguildHBSendinfos = std::make_shared<rt::Array>();
    myguildHBGetinfos = std::make_shared<rt::Array>();
    mycangetHBtime = 0;
}

namespace {

// The role's guild.
[[maybe_unused]] const bool kJoined = component::SessionScope::join(
    component::Lifetime::Session, "ui::guild::myguildTemData", [] {
        myguildTemData::dispose();
    });

}  // namespace

}  // namespace ui::guild
