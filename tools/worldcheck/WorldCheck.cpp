#include "WorldCheck.h"

#include <iostream>
#include <utility>

#include "rt/Clock.h"
#include "rt/MainLoop.h"
#include "starling/utils/SystemUtil.h"
#include "steps/Steps.h"
#include "ui/tipmsg/stagenoticelabel.h"

namespace {

// The last step of the way in and the walks, and the first that watches the creatures.
constexpr const char* kLastWalk = "hit";
constexpr const char* kFirstWatching = "creatures move";

size_t indexOf(const char* name) {
    const auto& order = steps::order();
    for (size_t i = 0; i < order.size(); ++i)
        if (std::string(order[i].name) == name) return i;
    return order.size();
}

}  // namespace

WorldCheck::WorldCheck(int64_t timeoutMs, std::function<bool(int)> pictureTaken,
                       std::function<bool(const std::string&)> windowPicture,
                       std::function<bool(const std::string&)> worldPicture)
    : timeoutMs_(timeoutMs), start_(rt::nowMs64()) {
    context_.pictureTaken = std::move(pictureTaken);
    context_.windowPicture = std::move(windowPicture);
    context_.worldPicture = std::move(worldPicture);
    for (const auto& entry : steps::order()) steps_.push_back(entry.make());
    afterWalks_ = indexOf(kLastWalk) + 1;
    watchFrom_ = indexOf(kFirstWatching);
}

std::vector<std::string> WorldCheck::names() {
    std::vector<std::string> out;
    for (const auto& entry : steps::order()) out.emplace_back(entry.name);
    return out;
}

std::string WorldCheck::unknownStep(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (indexOf(name.c_str()) == steps::order().size()) return name.empty() ? std::string("(an empty name)") : name;
    return "";
}

std::string WorldCheck::setSteps(const std::vector<std::string>& names) {
    if (std::string unknown = unknownStep(names); !unknown.empty()) return unknown;
    if (names.empty()) return "";
    chosen_.assign(steps_.size(), false);
    for (const std::string& name : names) chosen_[indexOf(name.c_str())] = true;
    return "";
}

bool WorldCheck::wanted(size_t step) const {
    if (!chosen_.empty()) return chosen_[step];
    // The payment needs a phone: the desktop sends no order.
    return !steps::order()[step].phoneOnly || !starling::utils::SystemUtil::isWindows();
}

void WorldCheck::fail(const std::string& why) {
    context_.fail(why);
    over_ = true;
}

void WorldCheck::onFrame(rt::Event&) {
    if (over_) return;
    // The notices that pass over the screen as the server announces gains would cross the window
    // pictures at times of their own: the check keeps them off the stage.
    if (const auto& notice = ui::tipmsg::stagenoticelabel::getMe(); notice->parent()) notice->removeFromParent(false);
    const char* name = next_ < steps_.size() ? steps::order()[next_].name : "passed";
    if (rt::nowMs64() - start_ >= timeoutMs_) return fail(std::string(name) + " (timed out)");
    if (next_ >= watchFrom_) context_.watchCreatures();
    context_.watchGuildTable();
    while (next_ < steps_.size() && !wanted(next_)) ++next_;
    if (next_ == steps_.size()) {
        std::cout << "check: passed\n" << std::flush;
        over_ = true;
        rt::MainLoop::instance().exit(0);
        return;
    }
    context_.begin(steps::order()[next_].name);
    if (!context_.closing() && !context_.scrolling()) steps_[next_]->poll(context_);
    if (context_.failed()) {
        over_ = true;
        return;
    }
    if (!context_.passed()) return;
    // The way in and the walks keep the time given; each window step after them adds its own.
    if (next_ >= afterWalks_) timeoutMs_ += kStepMs;
    ++next_;
}
