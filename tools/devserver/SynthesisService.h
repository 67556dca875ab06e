// The test server's equipment synthesis, over the item service's bag. The call, on the route at
// the start of the argument text:
//
//   "zhuangbeihecheng_sys(<window>`<n>,<product>,<group>,<ids>)"
//     ids: unique ids "<low>_<high>" joined by "+" (empty places between them are skipped).
//     Every named id must be a bag item, each naming taking one piece of it: the piece's removal
//     (0x0301) when it is the last, else the stack's new count (0x030A); then a new stack of one
//     product (the item service's update) and "opendialog`<window>`<n>,<product>". A product the
//     script refuses, no id, an id the bag does not hold or a product that does not fit the bag
//     is answered "opendialog`<window>`0,<product>" with nothing changed.
//
// A development call without arguments, "synthesisservice_stones()", puts the script's gift into
// the bag (a new stack of one piece per entry, each the item service's update), for a run that
// then synthesises from it.
//
// Every call is recorded ("product=<p> group=<g> ids=<ids> answer=<reply>") and handed to the
// observer. The answers are written from the service's own values, never with the client's
// classes. The item service must outlive the service.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace devserver {

class ItemService;
class ScriptService;

struct SynthesisScript {
    // Products whose synthesis the server refuses.
    std::set<std::int32_t> refused;
    // The development call's gift: one base id per piece.
    std::vector<std::int32_t> gift{10120, 10120};
};

class SynthesisService {
public:
    static constexpr const char* kFunction = "zhuangbeihecheng_sys";
    static constexpr const char* kGiftCall = "synthesisservice_stones";

    SynthesisService(ScriptService& scripts, ItemService& items, SynthesisScript script = {});
    ~SynthesisService();
    SynthesisService(const SynthesisService&) = delete;
    SynthesisService& operator=(const SynthesisService&) = delete;

    std::vector<std::string> records() const;
    // Called on the server's thread with each record line.
    void onRecord(std::function<void(const std::string&)> observer);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver
