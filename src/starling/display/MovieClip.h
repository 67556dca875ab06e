// An image that shows a list of textures one after another at a frame rate, advanced by a
// juggler. A clip that does not loop stops on its last frame and dispatches "complete".
#pragma once

#include <memory>
#include <vector>

#include "starling/animation/IAnimatable.h"
#include "starling/display/Image.h"

namespace starling::display {

class MovieClip : public Image, public animation::IAnimatable {
public:
    // ArgumentError for no textures or a frame rate of 0 or less.
    explicit MovieClip(std::vector<std::shared_ptr<textures::Texture>> textures, double fps = 12);

    void addFrame(std::shared_ptr<textures::Texture> texture, double duration = -1);
    int numFrames() const { return static_cast<int>(frames_.size()); }
    double totalTime() const;
    double fps() const { return fps_; }
    void setFps(double fps);
    bool loop() const { return loop_; }
    void setLoop(bool v) { loop_ = v; }
    int currentFrame() const { return current_; }
    void setCurrentFrame(int frame);
    bool isPlaying() const;
    bool isComplete() const;

    void play() { playing_ = true; }
    void pause() { playing_ = false; }
    // Pauses and goes back to the first frame.
    void stop();

    void advanceTime(double time) override;

private:
    struct Frame {
        std::shared_ptr<textures::Texture> texture;
        double duration;
    };
    std::vector<Frame> frames_;
    double fps_;
    bool loop_ = true;
    bool playing_ = true;
    int current_ = 0;
    double inFrame_ = 0;
};

}  // namespace starling::display
