// The test server's warehouse cells and equipment recycling, answered through the server's
// scripts on the asking window's reply route:
//
//   "GetStorageCellStatus(<window>`<n>)"   -> "opendialog`<window>`<n>+<open>+<max>+<locked>"
//   "Getaddstoragecellinfo(<window>`<n>)"  -> "opendialog`<window>`<n>+<price>+<cells>"
//   "AddStorageCell(<window>`<n>)"         -> <step> more open cells (up to <max>; the locked
//                                             cells shown never reach past <max>), then the
//                                             status as above
//   "zhuangbeihuishousys(<k>,<window>`2,<x>)" recycles every held bag item whose base id has a
//       recycling experience (any <k>): their removals (0x0301), then
//       "opendialog`<window>`2+<experience>"
//   "zhuangbeihuishousys(0,<window>`1,0)"  -> "opendialog`<window>`1+<experience so far>"
//
// The answers are written from the service's own numbers. The item service (none: nothing is
// recycled) must outlive the service.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace devserver {

class ItemService;
class ScriptService;

struct BagCells {
    int open = 40;
    int max = 100;
    int locked = 4;
    int step = 4;
    std::string price = "100元宝";
    // Base id -> the experience one recycled piece gives.
    std::map<int, int> recycleExp = {{7300, 100}, {7301, 100}, {7302, 200}, {7303, 200}, {7304, 300}, {7305, 300}};
};

class BagService {
public:
    explicit BagService(ScriptService& scripts, BagCells cells = {}, ItemService* items = nullptr);
    ~BagService();
    BagService(const BagService&) = delete;
    BagService& operator=(const BagService&) = delete;

    // The cells open now.
    int openCells() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver
