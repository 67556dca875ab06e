/*
 * Shows a loading panel: a message and a cycling picture, both centred on (100, 100) of a 200 by
 * 200 rounded backdrop. The constructor draws the backdrop and loads the frame images; setMessage
 * sets the text and starts the timer, whose ticks swap the picture. stop ends the ticks and takes
 * the panel off its parent; setMessage does not put it back, so that is up to the caller.
 */
#include "nativeAnimation.h"

#include "rt/ByteArray.h"
#include "rt/File.h"
#include "rt/FileStream.h"
#include "rt/TimerEvent.h"
#include "starling/native/TextFormat.h"
#include "starling/utils/SystemUtil.h"

nativeAnimation::nativeAnimation()
    : mLoadimg(std::make_shared<starling::native::Bitmap>(nullptr, "auto", false)),
      mText(std::make_shared<starling::native::TextField>()),
      mTimer(std::make_shared<rt::Timer>(100, 0)) {
    graphics.beginFill(0x000000, 0.7);
    graphics.drawRoundRect(0, 0, 200, 200, 10, 10);
    graphics.endFill();

    starling::native::TextFormat format;
    format.font = "";
    format.size = 18;
    format.color = 0xFFFFFF;
    format.bold = false;
    format.italic = false;
    format.underline = false;
    format.align = "center";
    mText->setDefaultTextFormat(format);
    mText->setTextColor(0xFFFFFF);
    mText->mouseEnabled = false;
    mText->type = "dynamic";
    mText->setAutoSize("center");
    addChild(mText);
    addChild(mLoadimg);

    const rt::File app = rt::File::applicationDirectory();
    // Slots run from 1 to 4 like the file names; a skipped frame leaves its slot empty, which
    // onTimer checks.
    for (int i = 1; i <= 4; ++i) {
        const rt::File file = app.resolvePath("assets/" + starling::utils::SystemUtil::platDir() +
                                              "/textures/loading" + std::to_string(i) + ".png");
        if (!file.exists()) continue;
        try {
            rt::FileStream stream;
            stream.open(file, "read");
            rt::ByteArray bytes;
            stream.readBytes(bytes, 0, stream.bytesAvailable());
            stream.close();
            auto loader = std::make_shared<starling::native::Loader>();
            loader->loadBytes(bytes);
            mLoadingImage[static_cast<size_t>(i)] = loader;
        } catch (const rt::Error&) {
            // An unreadable frame is left out, as a missing one is.
        }
    }
}

void nativeAnimation::setMessage(const std::string& str) {
    // The text must be set before it is measured: a width of 60 then gives x = 70.
    mText->setText(str);
    mText->x = 100 - mText->textWidth() / 2;
    mText->y = 100 - mText->textHeight() / 2;
    mTimer->addEventListener(rt::TimerEvent::TIMER, rt::fn(this, &nativeAnimation::onTimer));
    mTimer->start();
}

void nativeAnimation::stop() {
    mTimer->removeEventListener(rt::TimerEvent::TIMER, rt::fn(this, &nativeAnimation::onTimer));
    mTimer->stop();
    removeFromParent();
}

void nativeAnimation::onTimer(rt::Event&) {
    // A count of 4 gives k = 0 and slot 1, a count of 5 gives slot 2.
    const int k = mTimer->currentCount() % 4;
    const auto& loader = mLoadingImage[static_cast<size_t>(k + 1)];
    if (!loader) return;
    // Null content also casts to null, so a frame without a bitmap leaves the previous picture
    // showing.
    auto bitmap = std::dynamic_pointer_cast<starling::native::Bitmap>(loader->content());
    if (!bitmap || !bitmap->bitmapData()) return;
    // Centred again on each swap, after the new bitmap is in, because frames may differ in size.
    mLoadimg->setBitmapData(bitmap->bitmapData());
    mLoadimg->x = 100 - mLoadimg->width() / 2;
    mLoadimg->y = 100 - mLoadimg->height() / 2;
}
