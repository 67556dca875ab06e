/*
 * Shows a share of a maximum by clipping an image child with a rectangle drawn on a canvas mask.
 * Position is the state that is kept: value is computed from it, and setValue turns a value into a
 * position. Changes of position, maximum or style go through setPosition, which redraws the mask
 * and rewrites the text. A resize opens the mask fully, so code that resizes must set the position
 * afterwards to clip again.
 */
#include "component/K3ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "rt/Value.h"

namespace component {

namespace {
// Halves go towards positive infinity: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
double roundHalfUp(double v) { return std::floor(v + 0.5); }
}  // namespace

K3ProgressBar::K3ProgressBar()
    : mImage(std::make_shared<K3Component>()), mask_(std::make_shared<starling::display::Canvas>()) {
    addChildAt(mImage, 0);
    // Only the image is masked, so the text, its sibling, is not clipped with it.
    mImage->setMask(mask_);
}

void K3ProgressBar::setPosition(double p) {
    // With 0.0 as the first argument of std::max, a NaN also becomes 0.
    mPosition = std::min(1.0, std::max(0.0, p));
    const double W = width(), H = height();
    // A style outside 0 ... 2 leaves the mask as it was.
    if (mStyle >= K3PROGRESSBAR_HORIZONTAL && mStyle <= K3PROGRESSBAR_HORIZONTALRIGHT) {
        mask_->clear();
        mask_->beginFill(0);
        if (mStyle == K3PROGRESSBAR_HORIZONTAL) mask_->drawRectangle(0, 0, mPosition * W, H);
        else if (mStyle == K3PROGRESSBAR_VERTICAL) mask_->drawRectangle(0, (1 - mPosition) * H, W, H);
        else mask_->drawRectangle((1 - mPosition) * W, 0, W, H);
        mask_->endFill();
    }
    if (mTextField)
        mTextField->setText(rt::Value(value()).toString() + "/" + rt::Value(mmaxValue).toString());
}

double K3ProgressBar::value() const { return roundHalfUp(mmaxValue * mPosition); }

void K3ProgressBar::setValue(double v) {
    // With a maximum of 0, any value but 0 fills the bar; 0 / 0 is NaN, which setPosition turns
    // into 0.
    const double maximum = mmaxValue == 0 ? v : mmaxValue;
    const double p = v / maximum;
    if (p != mPosition) setPosition(p);
}

void K3ProgressBar::setMaxValue(double v) {
    if (v == mmaxValue) return;
    mmaxValue = v;
    // The position stays and the value moves with the maximum: at 0.5, going from 100 to 200
    // changes the value from 50 to 100. The call refreshes the text.
    setPosition(mPosition);
}

// Uses the rounded value, so the width moves in whole-value steps: maximum 4, position 0.3 and
// width 200 give value 1 and width 50, not 60.
int K3ProgressBar::getPositionWidth() const { return rt::Value(value() / mmaxValue * width()).toInt(); }

void K3ProgressBar::setStyle(int v) {
    mStyle = v;
    setPosition(mPosition);
}

// Needs an existing text field; callers check that first.
void K3ProgressBar::layoutText(double fieldHeight) {
    mTextField->setWidth(width());
    mTextField->setHeight(fieldHeight);
    mTextField->setY((height() - fieldHeight) * 0.5);
}

void K3ProgressBar::setShowtext(bool on) {
    if (isDisposed()) return;
    if (!on) {
        if (mTextField) {
            mTextField->removeFromParent(true);
            mTextField = nullptr;
        }
        return;
    }
    if (!mTextField) {
        mTextField = std::make_shared<starling::text::TextField>(1, 1, "");
        mTextField->setFontSize(m_uFontSize);
        mTextField->setColor(m_uColor);
        if (!mFontName.empty()) mTextField->setFontName(mFontName);
        layoutText(m_uFontSize * 1.2);
        addChildAt(mTextField, getChildIndex(mImage.get()) + 1);
    }
    // Fills in the text, which is empty in a new field.
    setPosition(mPosition);
}

std::string K3ProgressBar::text() const { return mTextField ? mTextField->text() : std::string(); }

void K3ProgressBar::setTextColor(uint32_t v) {
    m_uColor = v;
    if (mTextField) mTextField->setColor(v);
}

void K3ProgressBar::setFontsize(uint32_t v) {
    m_uFontSize = v;
    if (!mTextField) return;
    mTextField->setFontSize(v);
    layoutText(v);
}

void K3ProgressBar::setFontName(std::string_view v) {
    mFontName = std::string(v);
    if (mTextField) mTextField->setFontName(v);
}

void K3ProgressBar::resized() {
    if (isDisposed()) return;
    mask_->clear();
    mask_->beginFill(0);
    mask_->drawRectangle(0, 0, width(), height());
    mask_->endFill();
    if (mTextField) layoutText(m_uFontSize * 1.2);
}

void K3ProgressBar::setWidth(double v) {
    K3Component::setWidth(v);
    if (mImage) mImage->setWidth(v);
    resized();
}

void K3ProgressBar::setHeight(double v) {
    K3Component::setHeight(v);
    if (mImage) mImage->setHeight(v);
    resized();
}

void K3ProgressBar::setBgImage(std::string_view bgname, std::string_view star, bool boautosize) {
    if (mImage) mImage->setBgImage(bgname, star, boautosize);
}

void K3ProgressBar::addtexture() {
    if (mImage) mImage->addtexture();
}

void K3ProgressBar::clone(const std::shared_ptr<K3Component>& tpl) {
    K3Component::clone(tpl);
    auto p = std::dynamic_pointer_cast<K3ProgressBar>(tpl);
    if (!p || isDisposed()) return;
    mImage->clone(p->mImage);
    mStyle = p->mStyle;
    mmaxValue = p->mmaxValue;
    m_uFontSize = p->m_uFontSize;
    m_uColor = p->m_uColor;
    mFontName = p->mFontName;
    // Dropping the field first makes the next line build a new one with the font, size and colour
    // just copied.
    setShowtext(false);
    if (p->mTextField) setShowtext(true);
    resized();
    // Must follow resized(), which has opened the mask over the whole bar.
    setPosition(p->mPosition);
}

void K3ProgressBar::dispose() {
    if (isDisposed()) return;
    K3Component::dispose();
    if (mTextField) mTextField->dispose();
    mTextField = nullptr;
}

}  // namespace component
