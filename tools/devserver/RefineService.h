// The test server's refining: the refined extra properties of the player's equipment, through
// the item service's records. The calls, on the route at the start of the argument text:
//
//   "ZhuangbeiXiLian(<window>`<n>,<low>_<high>,<material>,<mode>,<ids>[,<shop>])"
//     mode 0 (the pick): "<n>+<id>+<current>+<pending>", the current properties the item's
//       refined records (or the script's text for the item), the pending result the script's.
//     mode 1 (one re-roll): the next roll of the script, "<n>+<ok>+<properties>+<refined>"; a
//       roll that succeeds becomes the pending result; one with refined "1" is kept at once.
//     mode 2 (save): the pending result (else the current one) is kept: the item's new record
//       (0x0302) with those properties, then "<n>+<kept>".
//     mode 3 (automatic): "<n>+1+<properties>" with the next roll's properties, until the
//       script's stopAfter ticks have been answered; from then on "<n>+0+".
//   "GetZhuangBeiXilianMaxValue(<window>`<n>,<low>_<high>)": "<n>+<maximum values>".
//   "ZhuangbeiFenjie(<window>`<n>,<id>+<id>…)" (decompose): each bag item named is taken out of
//     the bag (0x0301), the script's next yield is put in (each "<base>-<count>" entry as a new
//     bag stack, an update 0x0302; an entry of another form only goes into the answer), then
//     "<n>+<yield>" ("<n>" alone for an empty yield).
//   "ZhuangbeiXilianshuxingZhuanYi(<window>`<n>,<source>, ,0)": "<n>+<the source's properties>".
//   "ZhuangbeiXilianshuxingZhuanYi(<window>`<n>,<source>,<target>,1)": the source's properties
//     move onto the target (both records sent again, 0x0302), then "<n>+<the target's new
//     properties>".
//   "refineservice_give(<base>)" (a cue, no route): one piece of that base item into the first
//     free bag cell (0x0302), for a world whose bag holds nothing to decompose.
// Property texts are "<type>=<value>" joined by "-". An item the bag and the body do not hold is
// answered as one without properties. Every call is recorded ("mode=<m> material=<c>
// id=<low> ids=<ids> shop=<s> answer=<reply>", "max id=<low> answer=<reply>",
// "decompose ids=<low>+<low>… answer=<reply>", "transfer mode=<m> from=<low> to=<low>
// answer=<reply>", "give base=<base>") and handed to the observer. The answers are written from the script's texts, never with the client's classes. The
// item service must outlive the service.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace devserver {

class ItemService;
class ScriptService;

struct RefineScript {
    struct Roll {
        bool ok = true;
        std::string props;
        bool refined = false;
    };
    struct Item {
        std::string current;
        std::string pending;
    };
    // The re-rolls in turn, from the first again after the last.
    std::vector<Roll> rolls{{true, "3=130-4=90-17=2", false}, {true, "3=110-4=60-25=900", false}, {false, "", false}};
    // Texts of single items (by the id's low word) in place of their records.
    std::map<std::uint32_t, Item> items;
    std::string maxValues = "3=300-4=200-5=300-6=200-17=7-25=2000";
    // Automatic ticks answered with properties before the server stops them.
    int stopAfter = 6;
    // What the decompositions yield in turn, from the first again after the last: entries of
    // "<base>-<count>" joined by "+".
    std::vector<std::string> yields{"10064-3+10065-1"};
};

class RefineService {
public:
    RefineService(ScriptService& scripts, ItemService& items, RefineScript script = {});
    ~RefineService();
    RefineService(const RefineService&) = delete;
    RefineService& operator=(const RefineService&) = delete;

    std::vector<std::string> records() const;
    // Called on the server's thread with each record line.
    void onRecord(std::function<void(const std::string&)> observer);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver
