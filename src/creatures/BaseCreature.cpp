#include "creatures/BaseCreature.h"

namespace creatures {

BaseCreature::BaseCreature(int tmpId, std::string name) : BaseCreature() {
    m_nTmpID = tmpId;
    m_szName = std::move(name);
}

BaseCreature::BaseCreature() : m_DressImage(std::make_shared<starling::display::Image>()) {
    addChild(m_DressImage);
}

bool BaseCreature::inTouch(const starling::geom::Point& localPoint) const {
    if (isDisposed() || sp_noTouch || !m_DressImage || !m_DressImage->texture()) return false;
    return m_DressImage->getBounds(this).containsPoint(localPoint);
}

}  // namespace creatures
