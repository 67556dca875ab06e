// A row of the rank goods in the battle hall's honour rank tab: one goods entry
// "key,item,price" of the text "kfsbk" 28 (item holder 120, name 121, price 122, buy 124). The
// name takes its item's name colour; a purchase refreshes the honour rank tab; the rank-goods
// lock is the hall's s_bRCanBuy.
#pragma once

#include <memory>
#include <string>

#include "ui/sbk/KfyzGoodsCom.h"

namespace ui::sbk {

class KfyzRankBuyCom : public KfyzGoodsCom {
public:
    static constexpr Ids kIds{120, 121, 122, 124};

    explicit KfyzRankBuyCom(const std::shared_ptr<component::K3Component>& panel = nullptr);

    // Nothing for an empty entry.
    void setInfo(const std::string& info);
    void onBuy(rt::Event& e) override;
    std::shared_ptr<component::K3Component> newInstance() const override;
};

}  // namespace ui::sbk
