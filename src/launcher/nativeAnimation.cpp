/*
 * Recentres the waiting box's text line vertically whenever the message changes.
 */
#include "launcher/nativeAnimation.h"

namespace launcher {

void nativeAnimation::setMessage(const std::string& str) {
    ::nativeAnimation::setMessage(str);
    // The base call must come first because the height depends on the new text: a height of 24
    // gives y = 38.
    mText->y = 50 - mText->textHeight() / 2;
}

}  // namespace launcher
