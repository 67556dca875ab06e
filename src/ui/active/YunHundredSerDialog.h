// The hundred-servers events window. Only its opening is here so far (the server's opendialog and the
// dialog registry reach it); its layout and content join with its feature.
#pragma once

#include <string>
#include <vector>
#include "component/SingletonDialog.h"
#include "ui/active/YunActShopPage.h"

namespace ui::active {

class YunHundredSerDialog : public component::SingletonDialog<YunHundredSerDialog> {
public:
    YunHundredSerDialog() : SingletonDialog("YunHundredSerDialog") {}
    // The main screen's summary for the window's own tabs (the fields kept until they join).
    void showRedTip(const std::vector<std::string>& fields) { m_redTipFields = fields; }
    std::vector<std::string> m_redTipFields;
    // Its mystery shop's row, for when its frame joins (no red-dot query after a refresh or a buy).
    static inline const ShopRow SHOP{6,
                                     "BaiFu_huodong_shengmishangdian",
                                     "BaiFu_shenmishangdian_shuaxin",
                                     false,
                                     108,
                                     104,
                                     106,
                                     107,
                                     109,
                                     110,
                                     {105, 106, 107, 109},
                                     {111, 112, 114, 115, "hundredSer_btn1", "hundredSer_btnGray1"}};
};

}  // namespace ui::active
