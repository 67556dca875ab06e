/*
 * Gathers frame times from the stage's ENTER_FRAME and turns them into two columns of text, labels
 * and values, over a box that fits the number of lines. onEnterFrame keeps the running totals,
 * update() reads them to build the figures, and the totals are cleared only after that. The draw
 * count and the skipped frames are written from outside, by Starling::render().
 */
#include "starling/core/StatsDisplay.h"

#include <cmath>
#include <cstdio>

#include "rt/System.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"
#include "starling/text/BitmapFont.h"

namespace starling::core {

namespace {

constexpr double kBytesToMB = 1.0 / (1024 * 1024);
constexpr double kWidth = 90;
constexpr double kLineHeight = 10;

std::string fixed(double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

}  // namespace

StatsDisplay::StatsDisplay() {
    text::TextFormat format(text::BitmapFont::MINI, text::BitmapFont::NATIVE_SIZE, 0xFFFFFF,
                            text::Align::LEFT, text::Align::TOP);
    // Four lines of 10 and 5 to spare make 45; update() resizes all three children when lines are
    // added.
    background_ = std::make_shared<display::Quad>(kWidth, 4 * kLineHeight + 5, 0x0);
    labels_ = std::make_shared<text::TextField>(kWidth - 2, 4 * kLineHeight + 5, "", format);
    labels_->setX(2);
    format.setHorizontalAlign(text::Align::RIGHT);
    values_ = std::make_shared<text::TextField>(kWidth - 1, 4 * kLineHeight + 5, "", format);
    addChild(background_);
    addChild(labels_);
    addChild(values_);
    // Touches pass through to whatever lies beneath the display.
    setTouchable(false);
    addEventListener(events::Event::ENTER_FRAME, rt::fn(this, &StatsDisplay::onEnterFrame));
    update();
}

void StatsDisplay::onEnterFrame(rt::Event& e) {
    auto* frame = dynamic_cast<events::EnterFrameEvent*>(&e);
    totalTime_ += frame ? frame->passedTime() : 0;
    ++frameCount_;
    // Strictly more than the interval, so the span measured is a little longer than half a second;
    // the rate divides by the real total.
    if (totalTime_ > kUpdateInterval) {
        update();
        frameCount_ = skipCount_ = 0;
        totalTime_ = 0;
    }
}

void StatsDisplay::update() {
    // The half is a whole number: of 31 frames it is 15, so 16 skipped ones turn the box green.
    background_->setColor(skipCount_ > frameCount_ / 2 ? 0x003F00 : 0x0);
    // 30 frames in 0.6 seconds give 50. Right after a reset no time has passed, and the rate is 0.
    fps = totalTime_ > 0 ? frameCount_ / totalTime_ : 0;
    memory = static_cast<double>(rt::System::totalMemory()) * kBytesToMB;
    Starling* s = Starling::current();
    // There is no context before the first frame, and the figure is then 0.
    gpuMemory = s && s->context() ? static_cast<double>(s->context()->totalGPUMemory()) * kBytesToMB : 0;

    std::string labels = "frames/sec:\nstd memory:\ngpu memory:\ndraw calls:";
    // One decimal below 100 and none from there on, to keep the column narrow: 59.94 shows as 59.9
    // and 143.6 as 144.
    std::string values = fixed(fps, fps < 100 ? 1 : 0) + "\n" + fixed(memory, memory < 100 ? 1 : 0) +
                         "\n" + fixed(gpuMemory, gpuMemory < 100 ? 1 : 0) + "\n" +
                         std::to_string(drawCount);
    int lines = 4;
    if (linesProvider) {
        for (const std::string& line : linesProvider()) {
            values += "\n" + line;
            // An empty label line for each extra value keeps both columns the same height.
            labels += "\n";
            ++lines;
        }
    }
    // Two extra lines make 6 * 10 + 5 = 65.
    const double height = lines * kLineHeight + 5;
    background_->readjustSize(kWidth, height);
    labels_->setHeight(height);
    values_->setHeight(height);
    labels_->setText(labels);
    values_->setText(values);
}

}  // namespace starling::core
