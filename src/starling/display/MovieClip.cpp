/*
 * Keeps textures with their durations, and a position made of a frame index and the time spent in
 * that frame. advanceTime moves the position on, carries leftover time into the following frames
 * and shows the texture it ends on. Jumping to a frame restarts that frame's time.
 */
#include "starling/display/MovieClip.h"

#include "rt/Error.h"
#include "starling/events/Event.h"

namespace starling::display {

MovieClip::MovieClip(std::vector<std::shared_ptr<textures::Texture>> textures, double fps)
    : Image(textures.empty() ? nullptr : textures[0]), fps_(fps) {
    // The base is built before this check, so the initializer has to test for an empty list before
    // it reads textures[0].
    if (textures.empty()) throw rt::ArgumentError("Empty texture array");
    if (!(fps > 0)) throw rt::ArgumentError("Invalid fps: " + std::to_string(fps));
    for (auto& t : textures) frames_.push_back(Frame{t, 1.0 / fps});
}

void MovieClip::addFrame(std::shared_ptr<textures::Texture> texture, double duration) {
    if (!texture) return;
    frames_.push_back(Frame{std::move(texture), duration > 0 ? duration : 1.0 / fps_});
}

double MovieClip::totalTime() const {
    double t = 0;
    for (const auto& f : frames_) t += f.duration;
    return t;
}

void MovieClip::setFps(double fps) {
    if (!(fps > 0)) throw rt::ArgumentError("Invalid fps: " + std::to_string(fps));
    // Custom durations scale too: going from 12 to 24 fps turns a frame of 0.5 s into 0.25 s.
    for (auto& f : frames_) f.duration = f.duration * fps_ / fps;
    fps_ = fps;
}

void MovieClip::setCurrentFrame(int frame) {
    if (frame < 0 || frame >= numFrames()) throw rt::RangeError("Invalid frame index");
    current_ = frame;
    inFrame_ = 0;
    setTexture(frames_[static_cast<size_t>(current_)].texture);
}

bool MovieClip::isComplete() const {
    return !loop_ && current_ == numFrames() - 1 &&
           inFrame_ >= frames_[static_cast<size_t>(current_)].duration;
}

bool MovieClip::isPlaying() const { return playing_ && (loop_ || !isComplete()); }

void MovieClip::stop() {
    playing_ = false;
    setCurrentFrame(0);
}

void MovieClip::advanceTime(double time) {
    if (!playing_ || time <= 0 || frames_.empty() || isDisposed()) return;
    std::shared_ptr<Object> hold = strongRef();
    bool completed = false;
    // With frames of 0.5 s and 0.25 s already spent, a step of 1 s makes 1.25 s: two frames pass
    // and 0.25 s is left in the next.
    inFrame_ += time;
    // Bounded: at most one pass over the frames per whole clip time left, plus one.
    for (int guard = 0; guard < 100000; ++guard) {
        double d = frames_[static_cast<size_t>(current_)].duration;
        if (inFrame_ < d) break;
        if (current_ == numFrames() - 1) {
            if (!loop_) {
                // Holding the time at exactly d is what makes isComplete true from here on.
                inFrame_ = d;
                completed = true;
                break;
            }
            inFrame_ -= d;
            current_ = 0;
        } else {
            inFrame_ -= d;
            ++current_;
        }
    }
    setTexture(frames_[static_cast<size_t>(current_)].texture);
    if (completed && playing_) {
        // Cleared before the dispatch, so a listener that calls play() is not overruled
        // afterwards.
        playing_ = false;
        dispatchEventWith(events::Event::COMPLETE);
    }
}

}  // namespace starling::display
