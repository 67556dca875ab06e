/*
 * Creates the picture of a lasting effect and takes it down again, either for reuse or for good.
 */
#include "magicsystem/stMagicBuffInfo.h"

namespace magicsystem {

stMagicBuffInfo::stMagicBuffInfo() : BuffImage(std::make_shared<starling::display::Image>()) {}

void stMagicBuffInfo::StopBuff() {
    if (!BuffImage) return;
    BuffImage->setTexture(nullptr);
    BuffImage->removeFromParent(false);
}

void stMagicBuffInfo::DisposeBuff() {
    if (!BuffImage) return;
    BuffImage->setTexture(nullptr);
    BuffImage->removeFromParent(false);
    BuffImage->dispose();
    // The null pointer makes a repeated call, or a later StopBuff, return at once.
    BuffImage.reset();
}

}  // namespace magicsystem
