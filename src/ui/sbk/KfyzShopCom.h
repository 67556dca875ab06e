// A cell of the battle hall's honour shop grid: one goods entry "key,item,price,bing" of the
// text "kfsbk" 29 (item holder 133, name 132, price 135, buy 136). A purchase refreshes the
// honour points of the shop tab; the honour-shop lock is the hall's s_bShCanBuy.
#pragma once

#include <memory>
#include <string>

#include "ui/sbk/KfyzGoodsCom.h"

namespace ui::sbk {

class KfyzShopCom : public KfyzGoodsCom {
public:
    static constexpr Ids kIds{133, 132, 135, 136};

    explicit KfyzShopCom(const std::shared_ptr<component::K3Component>& panel = nullptr);

    // Nothing for an empty entry.
    void setInfo(const std::string& info);
    void onBuy(rt::Event& e) override;
    std::shared_ptr<component::K3Component> newInstance() const override;
};

}  // namespace ui::sbk
