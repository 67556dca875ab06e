// The reincarnation page of the character panel: the road and layer as pictures, six layer marks,
// the cultivation points owned against those the next layer needs, the values of the current and
// the next layer from the reincarnation table, the advance button, and the exchange drawer with its
// two item cells. The server decides every advance; the page shows reply 8 and the table.
#pragma once

#include <memory>
#include <vector>

#include "component/K3Panel.h"

namespace component {
class K3Animation;
class K3Button;
class K3Label;
class K3ProgressBar;
}  // namespace component
namespace ui::item {
class itembox;
}

namespace ui::character {

class lunhuiPanel : public component::K3Panel {
public:
    static constexpr int kAdvanceGapMs = 2000;

    explicit lunhuiPanel(const std::shared_ptr<component::K3Panel>& tmp);
    static std::shared_ptr<lunhuiPanel> make(const std::shared_ptr<component::K3Panel>& tmp);

    // Reply 8: road, layer, level, level after an exchange, gain, owned points.
    void setinfo(int road, int layer, int level, int levelAfter, int gain, int owned);
    void setdao(int road);
    void setceng(int layer);
    void setdoudou(int count);
    void setduihuaninfo(int level, int levelAfter, int gain);
    void setxiuwei(int owned, int needed);

    void onClicklua1();
    void onClickLua2();
    void onClickhuodexiuwei();

    std::shared_ptr<component::K3Panel> tmp;
    bool issow = false;
    std::vector<std::shared_ptr<component::K3Animation>> anis;
    std::vector<std::shared_ptr<component::K3Panel>> locks;
    std::shared_ptr<component::K3ProgressBar> xw_bar;
    std::shared_ptr<component::K3Label> xw_lab;
    std::shared_ptr<component::K3Button> xiulian_btn, huodexiuwei_btn, duihuan_btn;
    std::vector<std::shared_ptr<component::K3Label>> cur_labs, next_labs, pur_labs;
    std::shared_ptr<component::K3Panel> por_full, dao_pic, ceng_pic, move_p, arrow, icon_1, icon_2;
    std::shared_ptr<component::K3Label> cur_level, next_level, hs_xw;
    std::shared_ptr<component::K3Label> item1_name_lab, item2_name_lab, item1_des_lab, item2_des_lab;
    std::shared_ptr<item::itembox> m_cItem1, m_cItem2;

    void dispose() override;

private:
    void init();
    void onAdvance(rt::Event&) { onClicklua1(); }
    void onExchange(rt::Event&) { onClickLua2(); }
    void onDrawer(rt::Event&) { onClickhuodexiuwei(); }
};

}  // namespace ui::character
