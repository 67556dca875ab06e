// The small waiting notice of the native display list, shown before Starling runs and above its
// content at any time: a dark rounded square of 200 x 200 with a line of text and a four-frame
// spinner that steps every 100 ms (frames 2, 3, 4, 1, ... after the ticks). Kelb_Main keeps one
// (mLoadAni) and shows it with stageNotice.
//
// The spinner frames are "assets/<platDir>/textures/loading<i>.png" (i 1 to 4) of the
// application folder, decoded by native loaders at construction; a frame that is missing or not
// decoded yet is skipped. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "rt/Event.h"
#include "rt/Timer.h"
#include "starling/native/Bitmap.h"
#include "starling/native/Loader.h"
#include "starling/native/Sprite.h"
#include "starling/native/TextField.h"

class nativeAnimation : public starling::native::Sprite {
public:
    nativeAnimation();

    std::shared_ptr<starling::native::Bitmap> mLoadimg;
    std::shared_ptr<starling::native::TextField> mText;
    std::shared_ptr<rt::Timer> mTimer;
    // Index i (1 to 4) holds the loader of spinner frame i; index 0 stays empty.
    std::array<std::shared_ptr<starling::native::Loader>, 5> mLoadingImage;

    // Shows the text centred on (100, 100) and starts the spinner.
    void setMessage(const std::string& str);
    // Stops the spinner and takes the notice off its parent.
    void stop();
    // One spinner step.
    void onTimer(rt::Event& e);
};
