// The cached data of the player's own guild: name, id, level, funds, the player's post, member
// counts, notice and the red-packet lists. The guild handler (MsgProc_Guild) and the guild
// windows write it; dispose() forgets it when the game goes back to the login screen.
#pragma once

#include <memory>
#include <string>

#include "rt/Array.h"

namespace ui::guild {

class myguildTemData {
public:
    myguildTemData() = delete;

    // The guild's current funds and the funds of its next level.
    static inline int myguildmoney = 0;
    static inline int myguildlvupmoney = 0;
    static inline int myguildlvl = 0;
    // The player's post in the guild (also the main player's m_nGuildMaster).
    static inline int myguildpover = 0;
    static inline int myguildid = 0;
    static inline int myguilmemberCount = 0;
    static inline int myguildmemberOnline = 0;
    // The member limit of the guild's level.
    static inline int myguildTotalNumber = 0;
    static inline std::string myguildName;
    static inline std::string myguildNotice;
    // Red packets of the guild, sent and received.
    static inline std::shared_ptr<rt::Array> myguildHBinfos = std::make_shared<rt::Array>();
    static inline std::shared_ptr<rt::Array> myguildHBSendinfos = std::make_shared<rt::Array>();
    static inline std::shared_ptr<rt::Array> myguildHBGetinfos = std::make_shared<rt::Array>();
    // When the player may claim red packets again.
    static inline double mycangetHBtime = 0;

    // Every value back to empty: texts "", numbers 0, new empty red-packet lists.
    static void dispose();
};

}  // namespace ui::guild
