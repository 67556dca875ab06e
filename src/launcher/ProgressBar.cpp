/*
 * Turns a value and its maximum into a share, and the share into the width of the fill's mask and
 * the place of the moving head. The constructor lays out the pictures and ends with setValue(0);
 * later changes of the value or the maximum also end in show(), which starts the timer on progress
 * and stops it at full. Each timer tick puts the next head picture in place.
 */
#include "launcher/ProgressBar.h"

#include <algorithm>

#include "launcher/Utils.h"
#include "rt/TimerEvent.h"

namespace launcher {

ProgressBar::ProgressBar(int width, int height)
    : m_nWidth(width),
      m_nHeight(height),
      bottomimg(std::make_shared<starling::native::Bitmap>(Utils::image("char_loding_bbg_1"))),
      barImg(std::make_shared<starling::native::Bitmap>(Utils::image("char_loding_b_1"))),
      m_cBgSprite(std::make_shared<starling::native::Sprite>()),
      m_cPointBmp(std::make_shared<starling::native::Bitmap>()),
      m_Timer(std::make_shared<rt::Timer>(40, 0)),
      m_TextField(std::make_shared<starling::native::TextField>()) {
    x = 200;
    y = 400;
    mouseEnabled = false;
    const double bgWidth = bottomimg->bitmapData() ? bottomimg->bitmapData()->width() : 0;
    if (barImg->bitmapData()) {
        fillWidth_ = barImg->bitmapData()->width();
        fillHeight_ = barImg->bitmapData()->height();
    }
    // Centres the fill on the background: widths 500 and 400 give x = 50, which is also where the
    // head's travel starts.
    m_cBgSprite->x = (bgWidth - fillWidth_) * 0.5;
    m_cBgSprite->y = 20;
    m_cBgSprite->mouseEnabled = false;
    m_nStartX = static_cast<int>(m_cBgSprite->x);
    m_cBgSprite->addChild(barImg);
    for (int i = 0; i < 5; ++i)
        m_cPointArray[static_cast<size_t>(i)] = Utils::image("char_loding_" + std::to_string(i + 1) + "_1");
    m_cPointBmp->setBitmapData(m_cPointArray[0]);
    m_cPointBmp->x = m_nStartX;
    centreHead();
    // The fill's mask starts as a 1 x 1 rectangle; the whole bar is clipped to (7, 0, w, h).
    m_cBgSprite->maskRect = starling::geom::Rectangle{0, 0, 1, 1};
    maskRect = starling::geom::Rectangle{7, 0, double(width), double(height)};
    addChild(bottomimg);
    addChild(m_cBgSprite);
    addChild(m_cPointBmp);
    m_TextField->setDefaultTextFormat(Utils::textFormat(20));
    m_TextField->setWidth(width);
    m_TextField->setHeight(height);
    m_TextField->y = 17;
    m_TextField->mouseEnabled = false;
    m_TextField->selectable = false;
    addChild(m_TextField);
    setValue(0);
}

ProgressBar::~ProgressBar() { m_Timer->stop(); }

void ProgressBar::setMaxValue(double v) {
    m_nMaxValue = rt::Value(v).toInt();
    // Caps the value again: at 80 a new maximum of 50 lowers it to 50, and raising the maximum
    // later does not bring the 80 back.
    setValue(m_nValue);
}

void ProgressBar::setValue(double v) {
    m_nValue = std::min(rt::Value(v).toInt(), m_nMaxValue);
    show();
}

void ProgressBar::setText(const std::string& html) { m_TextField->setHtmlText(html); }

void ProgressBar::centreHead() {
    const double h = m_cPointBmp->bitmapData() ? m_cPointBmp->bitmapData()->height() : 0;
    m_cPointBmp->y = m_nHeight * 0.5 - h * 0.5;
}

void ProgressBar::show() {
    // A maximum of 0 or less shows an empty bar.
    m_nPrecent = m_nMaxValue > 0 ? double(m_nValue) / m_nMaxValue : 0;
    // With a fill 400 wide, 25 of 100 shows its left 100 pixels.
    m_cBgSprite->maskRect = starling::geom::Rectangle{0, 0, std::max(0.0, fillWidth_ * m_nPrecent), fillHeight_};
    // For a bar 500 wide with a start of 50, a share of 0.25 gives 50 + 0.25 * 400 - 90 = 60.
    m_cPointBmp->x =
        std::max(double(m_nStartX), m_nStartX + m_nPrecent * (m_nWidth - 2 * m_nStartX)) - 90;
    centreHead();
    if (m_nPrecent >= 1) {
        m_Timer->stop();
        m_cPointBmp->setBitmapData(nullptr);
        return;
    }
    if (m_nPrecent == 0) return;
    if (!m_Timer->running()) {
        m_Timer->reset();
        m_Timer->addEventListener(rt::TimerEvent::TIMER, rt::fn(this, &ProgressBar::onTimer));
        m_Timer->start();
    }
}

void ProgressBar::onTimer(rt::Event&) {
    // Runs 0 to 4 and back to 0, matching the five pictures.
    m_nNowPointIdx = (m_nNowPointIdx + 1) % 5;
    m_cPointBmp->setBitmapData(m_cPointArray[static_cast<size_t>(m_nNowPointIdx)]);
    // Repeated for each picture, as their heights may differ.
    centreHead();
}

void ProgressBar::dispose() {
    // Stopped first, so that no tick reads the emptied frames.
    m_Timer->stop();
    bottomimg->setBitmapData(nullptr);
    barImg->setBitmapData(nullptr);
    m_cPointArray = {};
    m_cPointBmp->setBitmapData(nullptr);
}

}  // namespace launcher
