// The martial soul page of the character panel: the four souls' levels (attack, defence, life,
// inner power), the selected soul's experience against its next level's need, the property values
// of the four levels from the martial soul table, a raise marker per soul, the raise button and
// two purchases whose figures the server sends, and a description pop-up. Every decision is the
// server's; the character panel hands its replies on.
#pragma once

#include <memory>

#include "component/K3Panel.h"

namespace component {
class K3Animation;
class K3Button;
class K3Label;
}  // namespace component

namespace ui::character {

// One soul's figures as the server last sent them.
struct yuan_infodate {
    bool yuan_type = false;
    int yuan_lvl = 0;
    double yuan_exp = 0;
    double yuan_needexp = 0;
    double yuan_totalexp = 0;
    void setdata(int lvl, double exp, double needexp, double totalexp) {
        yuan_lvl = lvl;
        yuan_exp = exp;
        yuan_needexp = needexp;
        yuan_totalexp = totalexp;
        yuan_type = true;
    }
};

class wuhunpanel : public component::K3Panel {
public:
    static constexpr int TYPE_GONGJI = 13, TYPE_FANGYU = 14, TYPE_SHENGMING = 15, TYPE_NEIGONG = 16;
    static constexpr int kPressGapMs = 1500;

    explicit wuhunpanel(const std::shared_ptr<component::K3Panel>& tmp);
    static std::shared_ptr<wuhunpanel> make(const std::shared_ptr<component::K3Panel>& tmp);

    void setinfo();
    void artsoulinfo();
    void upfresh();
    // Forgets which souls reported and asks for the four again.
    void expchange();
    void resetReported();
    void maichange(int a, int b, int c, int d);
    void colorcontral(double exp, double needexp);
    void lvlupanim();
    void stopMvs();
    // Selects a soul by its type (13 to 16).
    void ontouch(int type);
    void showdescription();
    void onHidedescription(rt::Event& e);
    void lvlupe();
    void goldupe();
    void rmbupe();
    // The soul record of a reply (21 to 24), or none.
    yuan_infodate* soulOfReply(int reply);

    std::shared_ptr<component::K3Panel> tmp;
    int curtype = TYPE_GONGJI;
    yuan_infodate mgongji, mfangyu, mshengming, mneigong;
    bool up_gongji = false, up_shengming = false, up_fangyu = false, up_neigong = false;
    std::shared_ptr<component::K3Animation> ani1, ani2, ani3, ani4, m_Anim;
    std::shared_ptr<component::K3Panel> up1, up2, up3, up4, select, locp1, locp2, locp3, locp4, despan;
    std::shared_ptr<component::K3Label> lab1, lab2, lab3, lab4, lab5, lab6, lab7, lab8, lab9, lab10, lab11, lab12,
        lab13, lab14, lab15, lab16, lab17, deslab;
    std::shared_ptr<component::K3Button> desbut, uplvl, goldup, rmbup;

private:
    void init();
    void ontouch1(rt::Event&) { ontouch(TYPE_GONGJI); }
    void ontouch2(rt::Event&) { ontouch(TYPE_SHENGMING); }
    void ontouch3(rt::Event&) { ontouch(TYPE_FANGYU); }
    void ontouch4(rt::Event&) { ontouch(TYPE_NEIGONG); }
    void onUp(rt::Event&) { lvlupe(); }
    void onGold(rt::Event&) { goldupe(); }
    void onRmb(rt::Event&) { rmbupe(); }
    void onDes(rt::Event&) { showdescription(); }
};

}  // namespace ui::character
