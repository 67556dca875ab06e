// The hall of the cross-server team battle. Only its matching and purchase flags are here so
// far, with clear(), which leaving the game server calls; the window joins with the battle.
#pragma once

#include <string>
#include <vector>
#include "component/SingletonDialog.h"

namespace ui::sbk {

class kf_sbkdialog : public component::SingletonDialog<kf_sbkdialog> {
public:
    kf_sbkdialog() : SingletonDialog("kf_sbkdialog") {}
    // The matching reply's fields (kept until the hall shows them).
    static void setMatching(const std::vector<std::string>& res) { m_matching = res; }
    static inline std::vector<std::string> m_matching;

    // A personal / team match is being looked for.
    static inline bool s_bTIsMatching = false;
    static inline bool s_bPIsMatching = false;
    // The rank goods / the honour shop may be bought.
    static inline bool s_bRCanBuy = true;
    static inline bool s_bShCanBuy = true;

    // Back to no matching, everything buyable.
    static void clear() {
        s_bTIsMatching = false;
        s_bPIsMatching = false;
        s_bRCanBuy = true;
        s_bShCanBuy = true;
    }
};

}  // namespace ui::sbk
