/*
 * Presents the properties of the current and the next level in two columns, with the points owned
 * against the cost, and a sliding drawer with an exchange offer. init finds the controls and hooks
 * the buttons; onMsg fills the columns and onUpMsg the drawer's figures, and both refresh the
 * level pair through setLvchange. Property lists arrive as text, become rows in setPartBaseMsg and
 * are fitted to the page by adjustPropLabel. __onRevive and __onExchange only send script calls,
 * while __onMove also slides the drawer and keeps its state in isBuyShow.
 */
#include "ui/character/revivepanel.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "Game.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/LabelFit.h"
#include "creatures/MainPlayer.h"
#include "rt/Convert.h"
#include "rt/Text.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/ReplyFields.h"
#include "ui/character/pagePath.h"

namespace ui::character {

using component::K3Label;
using component::K3Panel;
using starling::utils::BdfManager;

namespace {

constexpr const char* kValueColour = "#74e60e";
constexpr uint32_t kEnough = 0xFFCC00, kShort = 0xFF3300, kAbove = 0x74E60E;

int intOf(const std::string& t) { return starling::utils::ReplyFields::read32(t, starling::utils::ReplyFields::Rule::Lenient); }

// The UTF-8 characters of a text.
std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xE4 starts three bytes. A stray continuation byte
        // counts as one, so the loop always moves on, and substr cuts short a character broken off
        // at the end.
        const size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Two-character names spread to the width of four, three-character names to that of five.
std::string spaced(const std::string& name) {
    // The length is counted in characters, not bytes, or a name of two three-byte characters would
    // count as six. Names of one character or of four and more pass unchanged.
    const auto cs = characters(name);
    if (cs.size() == 2) return cs[0] + std::string(9, ' ') + cs[1];
    if (cs.size() == 3) return cs[0] + "  " + cs[1] + "  " + cs[2];
    return name;
}

std::string line(const std::string& name, const std::string& value) {
    return "<font size='22' color='#ffffcc'>" + name + " <font color='" + kValueColour + "'>" + value + "</font><br>";
}

}  // namespace

revivepanel::revivepanel(const std::shared_ptr<K3Panel>& t) : templte(t) {}

std::shared_ptr<revivepanel> revivepanel::make(const std::shared_ptr<K3Panel>& templte) {
    auto p = std::make_shared<revivepanel>(templte);
    p->init();
    return p;
}

std::shared_ptr<K3Panel> revivepanel::getrightPanel() const { return childAt<K3Panel>(templte, {95}); }

void revivepanel::init() {
    if (!templte) return;
    const K3Label::FilterList glow{starling::utils::K3Filter::nameNativeFilter()};
    auto label = [&](std::initializer_list<int> path) { return childAt<K3Label>(templte, path); };
    // Hands the label back, empty or not, so a lookup can be given the filter and stored in one
    // step.
    auto glowing = [&](const std::shared_ptr<K3Label>& l) {
        if (l) l->setNativeFilter(glow);
        return l;
    };
    for (auto path : {std::initializer_list<int>{78, 80, 238}, {78, 82, 85, 241}, {78, 83, 86, 242}, {79, 89},
                      {79, 90}, {95, 98, 245}, {95, 113, 246}})
        glowing(label(path));
    m_cLeftPanel = childAt<K3Panel>(templte, {78, 82});
    m_cRightPanel = childAt<K3Panel>(templte, {78, 83});
    m_cNowTF = glowing(label({78, 82, 162}));
    m_cNextTF = glowing(label({78, 83, 163}));
    for (const auto& l : {m_cNowTF, m_cNextTF}) {
        if (!l) continue;
        l->setFontName("msyh");
        l->setHVAlign("left");
        l->setAutoSize("horizontal");
    }
    m_cArrows = childAt<K3Panel>(templte, {78, 244});
    m_cZSLevelLabel = glowing(label({78, 243}));
    if (m_cZSLevelLabel) m_cZSLevelLabel->setHVAlign("left");
    m_cZSLabel = glowing(label({78, 160}));
    m_cTopPanel = childAt<K3Panel>(templte, {78, 205});
    if (auto b = childAt<component::K3Button>(templte, {79, 93})) b->addActionListener(rt::fn(this, &revivepanel::onRevive));
    m_cxhxwlabel = glowing(label({79, 239, 91}));
    m_cyyxwlabel = glowing(label({79, 240, 92}));
    for (auto path : {std::initializer_list<int>{95, 114, 121}, {95, 114, 165}, {95, 115, 120}, {95, 115, 166}})
        if (auto l = glowing(label(path))) {
            l->setAutoSize("horizontal");
            l->setHVAlign("left");
        }
    for (auto path : {std::initializer_list<int>{95, 114, 125}, {95, 115, 126}})
        if (auto b = childAt<component::K3Button>(templte, path)) b->addActionListener(rt::fn(this, &revivepanel::onBuy));
    if (auto b = childAt<component::K3Button>(templte, {95, 124})) b->addActionListener(rt::fn(this, &revivepanel::onExchange));
    m_chdxwlabel = label({95, 110});
    m_cneedGoldlabel = label({95, 109});
    for (const auto& l : {m_chdxwlabel, m_cneedGoldlabel}) {
        if (!l) continue;
        l->setAutoSize("horizontal");
        l->setHVAlign("left");
    }
    m_chaveCountlabel = label({95, 112});
    if (m_chaveCountlabel) m_chaveCountlabel->setHVAlign("left");
    m_cLevelNow = label({95, 128});
    m_cLevelAfter = label({95, 129});
    // The layout places the exchange panel so that its handle shows at the foot of the page.
    if (const auto drawer = getrightPanel()) m_nDrawerRestY = static_cast<int>(drawer->y());
    m_cBtn = childAt<component::K3Button>(templte, {95, 127});
    if (m_cBtn) {
        m_cBtn->addActionListener(rt::fn(this, &revivepanel::onMove));
        m_cBtn->setTextFieldXY(0, 4);
        m_cBtn->reAdjustSize();
    }
    m_cAni = childAt<component::K3Animation>(templte, {277});
    if (m_cAni) {
        m_cAni->setVisible(false);
        m_cAni->setTouchable(false);
        m_cAni->playOnce(true, {});
    }
    // The clip hides what lies lower than the page's own height plus 8, which is where the closed
    // drawer rests apart from its handle.
    templte->setClipRect(starling::geom::Rectangle(0, 0, templte->width() + 2, templte->height() + 8));
}

// ---- replies ----

void revivepanel::onMsg(const std::string& level, const std::string& nowProps, const std::string& nextProps,
                        const std::string& cost, const std::string& owned) {
    const int lv = intOf(level);
    if (const auto& player = Game::mainPlayer()) {
        // The stored level is compared before the next line overwrites it; the other way round a
        // rise would never be seen. An equal or lower level plays nothing.
        if (lv > player->ZSlevel()) showAni();
        player->set_ZSlevel(lv);
    }
    m_nNowLevel = lv;
    if (m_cxhxwlabel) m_cxhxwlabel->setText(cost);
    if (m_cyyxwlabel) {
        m_cyyxwlabel->setText(owned);
        // Unreadable figures compare as false.
        const double have = rt::parseInt(owned), need = rt::parseInt(cost);
        // Equal amounts are enough: 500 owned for a cost of 500 takes kEnough.
        m_cyyxwlabel->setTextColor(have >= need ? kEnough : kShort);
    }
    if (m_nNowLevel >= 1 && m_cZSLevelLabel)
        m_cZSLevelLabel->setText(BdfManager::globalText("system", 227) + std::to_string(m_nNowLevel));
    if (m_cZSLabel) m_cZSLabel->setVisible(m_nNowLevel >= 1);
    if (m_cNowTF) m_cNowTF->setHtmlText(setPartBaseMsg(nowProps));
    if (m_cNextTF) m_cNextTF->setHtmlText(setPartBaseMsg(nextProps));
    adjustPropLabel(m_cNowTF);
    adjustPropLabel(m_cNextTF);
    // A next list of "0" means that no further level follows; setPartBaseMsg turns it into an
    // empty column.
    const bool top = nextProps == "0";
    if (m_cTopPanel) m_cTopPanel->setVisible(top);
    // The visibility test makes this change happen once. Without it each later reply would lower
    // the left panel by another 30, from 100 to 130 and then to 160.
    if (top && m_cRightPanel && m_cRightPanel->visible()) {
        // One column from now on: the current level's, centred.
        if (m_cArrows) m_cArrows->setVisible(false);
        if (m_cLeftPanel) {
            if (const auto* parent = m_cLeftPanel->parent())
                component::centreIn(*m_cLeftPanel, parent->width());
            m_cLeftPanel->setY(m_cLeftPanel->y() + 30);
        }
        m_cRightPanel->setVisible(false);
    }
    setLvchange(playerLevel());
}

void revivepanel::onUpMsg(const std::string& gained, const std::string& count, const std::string& gold) {
    if (m_chdxwlabel) m_chdxwlabel->setText(gained);
    if (m_chaveCountlabel) m_chaveCountlabel->setText(count);
    if (m_cneedGoldlabel) m_cneedGoldlabel->setText(gold);
    setLvchange(playerLevel());
}

std::string revivepanel::setPartBaseMsg(const std::string& list) {
    if (list == "0") return "";
    std::vector<std::pair<int, int>> items;
    // Items are parted by * and read key=value, so "1=100*3=20*4=10" gives three pairs. A key
    // without a value gets 0.
    for (const std::string& item : rt::split(list, "*")) {
        const auto kv = rt::split(item, "=");
        items.emplace_back(intOf(kv[0]), kv.size() > 1 ? intOf(kv[1]) : 0);
    }
    std::string html;
    // Rows come out in a fixed order of groups whatever the list's order: keys 1 and 2, the
    // ranges, then keys from 13 up. Within the first and last group the list's order stays, and a
    // repeated key gives a row each time.
    for (const auto& [key, value] : items)
        if (key == 1 || key == 2)
            html += line(spaced(BdfManager::globalText("luapropert", key)) + ":", std::to_string(value));
    std::map<int, int> ranges;
    // A repeated range key keeps its last value.
    for (const auto& [key, value] : items)
        if (key >= 3 && key <= 12) ranges[key] = value;
    for (int r = 0; r < 5; ++r) {
        // An odd key holds the upper end and the even key after it the lower: round 0 pairs 3 with
        // 4, round 4 pairs 11 with 12. So 3=20 and 4=10 read "10 - 20". A missing key counts as 0,
        // and an upper end below 1 drops the row even if a lower end was sent.
        const int max = ranges.count(3 + 2 * r) ? ranges[3 + 2 * r] : 0;
        const int min = ranges.count(4 + 2 * r) ? ranges[4 + 2 * r] : 0;
        if (max >= 1)
            html += line(BdfManager::globalText("itemshowpanel", 11 + r), std::to_string(min) + " - " + std::to_string(max));
    }
    for (const auto& [key, value] : items)
        if (key >= 13) html += line(BdfManager::globalText("luapropert", key) + ":", std::to_string(value));
    return html;
}

void revivepanel::adjustPropLabel(const std::shared_ptr<K3Label>& label) {
    if (!label) return;
    // The label has to be fitted to its text first, since centring works from the resulting width.
    component::fitToText(*label);
    if (const auto* parent = label->parent()) component::centreIn(*label, parent->width());
}

void revivepanel::setLvchange(int level) {
    if (m_cLevelNow) m_cLevelNow->setText(std::to_string(level));
    // The level after an exchange is one lower but not below 79: 85 gives 84 in kAbove, while 80
    // and anything lower give 79 in kShort.
    const int after = std::max(level - 1, 79);
    if (m_cLevelAfter) {
        m_cLevelAfter->setText(std::to_string(after));
        m_cLevelAfter->setTextColor(after > 79 ? kAbove : kShort);
    }
}

void revivepanel::showAni() {
    if (m_cAni && !m_cAni->running()) m_cAni->start();
}

// ---- buttons ----

void revivepanel::__onRevive() { askServer("shuxingxitong_shengji", "characterDialog`6,6"); }

void revivepanel::__onExchange() {
    askServer("zhuansheng_xiouweiduihuan", "characterDialog`7");
}

void revivepanel::__onMove() {
    const auto drawer = getrightPanel();
    // The flag holds the state before the press. Closing returns the drawer to the resting y noted
    // in init; opening moves it to 63 and sends a script call, which closing does not.
    if (isBuyShow) {
        // The button is a child of the drawer, so this is a place within it and the button travels
        // along: -66 when closed, -58 when open.
        if (m_cBtn) m_cBtn->setPosition(58, -66);
        if (drawer) drawer->moveto(643, m_nDrawerRestY, 250);
    } else {
        if (m_cBtn) m_cBtn->setPosition(58, -58);
        if (drawer) drawer->moveto(643, 63, 250);
        askServer("zhuansheng_mianban", "characterDialog`7");
    }
    isBuyShow = !isBuyShow;
}

}  // namespace ui::character
