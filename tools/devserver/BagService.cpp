/*
 * Answers the warehouse-cell and recycling scripts from one State that holds the cells and the
 * experience gained so far. A call is matched by function name under the lock, its reply is built
 * there, and the messages are sent after the lock is released, item removals ahead of the reply. A
 * call without a reply route or with another function name gets no answer.
 */
#include "devserver/BagService.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "devserver/GameConnection.h"
#include "devserver/ItemService.h"
#include "devserver/ScriptService.h"

namespace devserver {

struct BagService::State {
    std::mutex mutex;
    BagCells cells;
    ItemService* items = nullptr;
    int experience = 0;

    std::string status() const {
        // Caps the locked cells at the closed ones left: with 98 open of 100 and 4 locked it shows
        // +98+100+2.
        const int locked = std::max(0, std::min(cells.locked, cells.max - cells.open));
        return "+" + std::to_string(cells.open) + "+" + std::to_string(cells.max) + "+" + std::to_string(locked);
    }
};

BagService::BagService(ScriptService& scripts, BagCells cells, ItemService* items) : state_(std::make_shared<State>()) {
    state_->cells = std::move(cells);
    state_->items = items;
    std::weak_ptr<State> weak = state_;
    scripts.alsoOnCall([weak](GameConnection& conn, const ScriptCall& call) {
        auto s = weak.lock();
        if (!s || call.routeDialog.empty()) return;
        const std::string head = "opendialog`" + call.routeDialog + "`" + call.routeNumber;
        std::vector<Bytes> before;
        std::string reply;
        {
            std::lock_guard lock(s->mutex);
            if (call.function == "GetStorageCellStatus") {
                reply = head + s->status();
            } else if (call.function == "Getaddstoragecellinfo") {
                reply = head + "+" + s->cells.price + "+" + std::to_string(s->cells.step);
            } else if (call.function == "AddStorageCell") {
                // Stops at max: with a step of 4, 98 open cells become 100, and a further call
                // leaves 100.
                s->cells.open = std::min(s->cells.max, s->cells.open + s->cells.step);
                reply = head + s->status();
            } else if (call.function == "zhuangbeihuishousys") {
                // Number 2 recycles and reports this call's gain; another number reports the total
                // since the service began.
                if (call.routeNumber == "2") {
                    int gained = 0;
                    if (s->items) {
                        for (const HeldItem& i : s->items->items()) {
                            const auto exp = s->cells.recycleExp.find(i.base);
                            if (!i.held || i.where != kBagContainer || exp == s->cells.recycleExp.end()) continue;
                            // A piece counts once its removal succeeded, and a count below 1
                            // counts as one piece: three of base 7302 give 3 * 200 = 600.
                            if (auto removal = s->items->remove(i.id, kBagContainer)) {
                                before.push_back(std::move(*removal));
                                gained += exp->second * std::max(i.count, 1);
                            }
                        }
                    }
                    s->experience += gained;
                    reply = head + "+" + std::to_string(gained);
                } else {
                    reply = head + "+" + std::to_string(s->experience);
                }
            } else {
                return;
            }
        }
        for (const Bytes& m : before) conn.sendMessage(m);
        conn.sendMessage(makeScriptCommand(reply));
    });
}

BagService::~BagService() = default;

int BagService::openCells() const {
    std::lock_guard lock(state_->mutex);
    return state_->cells.open;
}

}  // namespace devserver
