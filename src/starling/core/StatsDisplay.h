// The statistics display that Starling::setShowStats puts on top of the stage: frames per
// second, memory (the process's resident set), graphics memory and draw calls, in the small
// built-in bitmap font on a dark box. It updates every half second from the stage's
// "enterFrame"; the box turns green while more than half the frames were skipped (drawn
// nothing). Lines the game adds after the draw calls come from its lines provider.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "starling/display/Quad.h"
#include "starling/display/Sprite.h"
#include "starling/text/TextField.h"

namespace starling::core {

class StatsDisplay : public display::Sprite {
public:
    static constexpr double kUpdateInterval = 0.5;
    // The values text after the draw-call count, one entry a line.
    using LinesProvider = std::function<std::vector<std::string>()>;

    StatsDisplay();

    // Recomputes the figures and the texts now.
    void update();
    // Counts a frame in which nothing was drawn.
    void markFrameAsSkipped() { ++skipCount_; }

    int drawCount = 0;
    double fps = 0;
    double memory = 0;
    double gpuMemory = 0;
    LinesProvider linesProvider;

    const std::string& labelsText() const { return labels_->text(); }
    const std::string& valuesText() const { return values_->text(); }
    uint32_t backgroundColor() const { return background_->color(); }

private:
    void onEnterFrame(rt::Event& e);

    std::shared_ptr<display::Quad> background_;
    std::shared_ptr<text::TextField> labels_;
    std::shared_ptr<text::TextField> values_;
    double totalTime_ = 0;
    int frameCount_ = 0;
    int skipCount_ = 0;
};

}  // namespace starling::core
