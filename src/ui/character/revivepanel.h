// The rebirth page of the character panel: the rebirth level, the properties of the current and
// of the next level, the cultivation points the next rebirth costs and those owned, the rebirth
// button, and the exchange drawer that slides in to trade character levels for cultivation
// points. Every figure is the server's, handed on by the character panel (replies 5, 6 and 7).
#pragma once

#include <memory>
#include <string>

#include "component/K3Panel.h"

namespace component {
class K3Animation;
class K3Button;
class K3Label;
}  // namespace component

namespace ui::character {

class revivepanel : public component::K3Panel {
public:
    static constexpr int PROP_LEADING = 4;

    explicit revivepanel(const std::shared_ptr<component::K3Panel>& templte);
    static std::shared_ptr<revivepanel> make(const std::shared_ptr<component::K3Panel>& templte);

    std::shared_ptr<component::K3Panel> getUppanel() const { return templte; }
    std::shared_ptr<component::K3Panel> getrightPanel() const;

    // Fields 1 to 5 of reply 5 or 6: level, current and next properties, cost, owned points.
    void onMsg(const std::string& level, const std::string& nowProps, const std::string& nextProps,
               const std::string& cost, const std::string& owned);
    // Fields 1 to 3 of reply 7: gained, count, gold.
    void onUpMsg(const std::string& gained, const std::string& count, const std::string& gold);
    // A property list "key=value*key=value…" as rich text ("0": empty).
    static std::string setPartBaseMsg(const std::string& list);
    void setLvchange(int level);
    void adjustPropLabel(const std::shared_ptr<component::K3Label>& label);
    void showAni();

    void __onRevive();
    void __onExchange();
    void __onMove();

    std::shared_ptr<component::K3Panel> templte;
    int m_nNowLevel = 0;
    bool isBuyShow = false;
    // Where the exchange panel rests while slid in: below the page's clip, its handle above it.
    int m_nDrawerRestY = 668;
    std::shared_ptr<component::K3Label> m_cxhxwlabel, m_cyyxwlabel, m_chdxwlabel, m_chaveCountlabel, m_cneedGoldlabel;
    std::shared_ptr<component::K3Button> m_cBtn;
    std::shared_ptr<component::K3Label> m_cNowTF, m_cNextTF, m_cZSLevelLabel, m_cZSLabel;
    std::shared_ptr<component::K3Panel> m_cTopPanel, m_cArrows, m_cLeftPanel, m_cRightPanel;
    std::shared_ptr<component::K3Animation> m_cAni;
    std::shared_ptr<component::K3Label> m_cLevelNow, m_cLevelAfter;

private:
    void init();
    void onRevive(rt::Event&) { __onRevive(); }
    void onExchange(rt::Event&) { __onExchange(); }
    void onMove(rt::Event&) { __onMove(); }
    void onBuy(rt::Event&) {}
};

}  // namespace ui::character
