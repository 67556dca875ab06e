// The treasure lottery of the test game server, from a readable source: a prize list drawn in
// turn, the points each draw earns, the player's storage of won items and the whole server's
// records. It answers the lottery's calls on the script service it is given, on the call's own
// reply route:
//
//   "cangbaoge_choujiang(<n>,<route>)"        n of 1, 5 or 10: the next n prizes into the
//                                              storage, n x <per draw> points, answered
//                                              "<n route>+<points>+<id>=<count>+…"; then the
//                                              round's wins "7+<player>=<id>+…" on the same window
//   "cangbaoge_lingqu(1,<pos>+<pos>…,<route>)" the named storage positions (1-based; each once,
//   "cangbaoge_lingqu(0,0,<route>)"            positions not held skipped), or all of them, into
//                                              the bag (the item service's updates, when one is
//                                              given), answered "<n route>+<pos>+…"
//   "cangbaoge_getrecord(<route>)"             "<n route>+<player>=<id>+…" of every record
//   "cangbaoge_shangxianfasong()"              "3+<points>" on "treasuredialog"
//
// and the points exchange's:
//
//   "cbg_jifen(0,0,<route>)"                   "<n route>+<points>+<entry>+…": the catalogue
//   "cbg_jifen(<index>,1,<route>,control`16)"  when the entry exists and the points reach its
//                                              cost: the points taken, the item into the bag,
//                                              answered "<n route>+<points>" and the main
//                                              screen's "16"; else nothing
//   "cangbaoge_getjifenrecord(<route>)"        "<n route>+<player>=<id>+…" of every exchange
//
// Source lines ("#" lines and blank lines skipped):
//
//   prize <id>=<count> ...     the prizes, drawn in turn from the first and round again
//   perdraw <points>           the points one draw earns (default 10)
//   points <points>            the points to start with (default 0)
//   player <name>              the name the round's wins are recorded under (default "tester")
//   record <name>=<id> ...     the whole server's records to start with
//   exchange <entry> ...       the exchange catalogue, entries as the client reads them:
//                              "<index>&<id>=<count>&<key>=<points>" or
//                              "<index>&<id>=<count>&<needed id>=<n>-<key>=<points>" (the
//                              needed item is not checked); any other text is sent as it is
//   exrecord <name>=<id> ...   the whole server's exchanges to start with
//
// Thread safety: calls are answered on the game server's thread; records() may be called from
// any thread. The game server must outlive the service's calls.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/Frames.h"

namespace devserver {

class ItemService;
class ScriptService;

struct TreasureSource {
    struct Prize {
        int id = 0;
        int count = 1;
    };
    std::vector<Prize> prizes;
    int perDraw = 10;
    int points = 0;
    std::string player = "tester";
    std::vector<std::string> records;  // "<name>=<id>"
    std::vector<std::string> exchange;  // catalogue entries as sent
    std::vector<std::string> exchangeRecords;  // "<name>=<id>"
};

// Reads the source; throws std::invalid_argument naming the line for an unknown verb or a
// malformed field.
TreasureSource parseTreasure(std::string_view source);

class TreasureService {
public:
    TreasureService(ScriptService& scripts, TreasureSource source, ItemService* items = nullptr);
    TreasureService(const TreasureService&) = delete;
    TreasureService& operator=(const TreasureService&) = delete;

    // Each answered call as a line ("draw 10 points=120", "take 2+7", "take all", "record",
    // "points", "catalogue", "exchange 1007 points=40", "exchange records").
    void onRecord(std::function<void(const std::string&)> record);
    // The storage as "<id>=<count>" entries, in order.
    std::vector<std::string> storage() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver
