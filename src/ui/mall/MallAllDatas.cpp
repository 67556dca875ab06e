#include "ui/mall/MallAllDatas.h"

#include <memory>

#include "ui/mall/MsgDef/stMallGetAllItemEncoder.h"

namespace ui::mall {

void MallAllDatas::onGetAllMall() {
    auto m = std::make_shared<MsgDef::stMallGetAllItemEncoder>();
    m->send();
    m->Clear();
}

}  // namespace ui::mall
