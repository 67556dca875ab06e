// The launcher's download progress bar: a background, a fill revealed from the left by a mask,
// a glowing head of five frames that cycles every 40 ms while the bar is between empty and full,
// and a line of HTML text. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "rt/Event.h"
#include "rt/Timer.h"
#include "starling/native/Bitmap.h"
#include "starling/native/BitmapData.h"
#include "starling/native/Sprite.h"
#include "starling/native/TextField.h"

namespace launcher {

class ProgressBar : public starling::native::Sprite {
public:
    ProgressBar(int width, int height);
    ~ProgressBar() override;

    void setMaxValue(double v);
    int getMaxValue() const { return m_nMaxValue; }
    // Capped at the maximum (no lower bound), then shown.
    void setValue(double v);
    int getValue() const { return m_nValue; }
    void setText(const std::string& html);
    // The size given to the constructor.
    int barWidth() const { return m_nWidth; }
    int barHeight() const { return m_nHeight; }
    // Drops the pictures and stops the head.
    void dispose();

    int m_nMaxValue = 100;
    int m_nValue = 0;
    int m_nWidth;
    int m_nHeight;
    int m_nStartX = 0;
    int m_nNowPointIdx = 0;
    double m_nPrecent = 0;
    std::shared_ptr<starling::native::Bitmap> bottomimg;
    std::shared_ptr<starling::native::Bitmap> barImg;
    std::shared_ptr<starling::native::Sprite> m_cBgSprite;
    std::array<std::shared_ptr<starling::native::BitmapData>, 5> m_cPointArray;
    std::shared_ptr<starling::native::Bitmap> m_cPointBmp;
    std::shared_ptr<rt::Timer> m_Timer;
    std::shared_ptr<starling::native::TextField> m_TextField;

private:
    void show();
    void onTimer(rt::Event&);
    void centreHead();
    double fillWidth_ = 0, fillHeight_ = 0;
};

}  // namespace launcher
