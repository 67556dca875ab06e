/*
 * Draws an item cell, with frame, icon, counts, marks and an animated shine, and turns taps on it
 * into an item panel or a hand-over to another dialog. The ways of setting an item all lead to
 * setBaseItiemMsg(), which loads the base row into the cell's record, picks the textures and
 * starts or stops the shine; the counts must be set after it, because it puts m_nCount back to 1.
 * The shine follows a tick shared through Game, and m_listening tells whether the cell is on it.
 * Touches pass through a small press state before they reach tapAction().
 */
#include "ui/item/itembox.h"

#include <cmath>
#include <map>

#include "Game.h"
#include "component/K3Label.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/RegExp.h"
#include "rt/Xml.h"
#include "starling/display/Image.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/events/TouchEvent.h"
#include "starling/filters/ColorMatrixFilter.h"
#include "starling/utils/AssetManager.h"
#include "ui/active/YunMerchantDialog.h"
#include "ui/bagsystem/MsgDef/stCretProcessingItemEndecoder.h"
#include "ui/business/businessDialog.h"
#include "ui/consignSales/ConsignSalesDialog.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/item/itemshowpanel.h"

namespace ui::item {

using starling::display::Image;
using starling::events::TouchPhase;
using starling::geom::Point;
using starling::utils::AssetManager;

namespace {

constexpr int kStrongerX = 60;
constexpr int kStrongerY = 53;
constexpr int kSelectOffset = 6;
constexpr int kShineOffset = -34;
constexpr int kDisableAt = 2;
// How far a finger may stray before a press stops counting as a tap.
constexpr double kStrayDistance = 10;
constexpr const char* kIoError = "ioError";

std::shared_ptr<starling::textures::Texture> iconTexture(std::string_view name) {
    // Without an asset manager there is no texture, and the callers pass the null on or fall back.
    const auto assets = AssetManager::getme();
    return assets ? assets->getTextureInAtlas(itembox::kAtlas, name) : nullptr;
}
std::shared_ptr<starling::textures::Texture> namedTexture(std::string_view name) {
    const auto assets = AssetManager::getme();
    return assets ? assets->getTexture(name) : nullptr;
}

// The shine family of a base row's god-item colour g and name colour c ("" for none).
const char* shineFamilyOf(int g, int c) {
    // Only these exact pairs shine; g 2 with c 4, for example, gives none.
    if (g == 1 && c == 4) return "itemiconMc2";
    if (g == 1 && c == 5) return "itemiconMc1";
    if (g == 2 && c == 5) return "itemiconMc3";
    if (g == 3 && c == 5) return "itemiconMc4";
    return "";
}

}  // namespace

itembox::itembox(int type) : _type(type) {
    m_colorbg = std::make_shared<Frame>();
    m_Image = std::make_shared<Image>();
    m_Image->setTouchable(false);
    _m_effect_AnImg = std::make_shared<Image>();
    _m_effect_AnImg->setPosition(kShineOffset, kShineOffset);
    _m_effect_AnImg->setTouchable(false);
    m_StrongerEq = std::make_shared<Image>();
    m_StrongerEq->setPosition(kStrongerX, kStrongerY);
    m_disableEq = std::make_shared<Image>();
    m_disableEq->setPosition(kDisableAt, kDisableAt);
    // The order of adding is the order of drawing: frame, icon, the three labels, then the shine
    // on top. The two marks made above join later, through showMark().
    addChild(m_colorbg);
    addChild(m_Image);
    m_cCountlabel = makeLabel(-3, 60, 0xFFFFFF);
    m_cZlCountlabel = makeLabel(-3, 60, 0x0066CC);
    m_cQhCountlabel = makeLabel(-3, 0, 0x00FF00);
    addChild(_m_effect_AnImg);
    setSize(kCellSize, kCellSize);
    // The same handler listens on the frame and on the cell, so one touch may reach it twice;
    // __onTouch() is written to act on a release once.
    const auto touch = rt::fn(this, &itembox::__onTouch);
    m_colorbg->addEventListener(starling::events::Event::TOUCH, touch);
    addEventListener(starling::events::Event::TOUCH, touch);
    addEventListener(kIoError, rt::fn(this, &itembox::onIoError));
}

itembox::~itembox() = default;

bool itembox::isCellOrFrame(const starling::display::DisplayObject* o) {
    // A null pointer gives false, as both casts of null are null.
    return dynamic_cast<const itembox*>(o) || dynamic_cast<const Frame*>(o);
}

std::shared_ptr<component::K3Label> itembox::makeLabel(int x, int y, uint32_t colour) {
    auto l = std::make_shared<component::K3Label>();
    l->setFontName("adobeblack_0");
    l->setFontsize(18);
    l->setHVAlign("bottomright");
    l->setBatchable(true);
    l->setTextColor(colour);
    // The text is aligned right in a label as wide as the cell; the x of -3 that the constructor
    // passes leaves 3 units free at the right edge.
    l->setSize(kCellSize, 22);
    l->setPosition(x, y);
    l->setText("");
    l->setTouchable(false);
    l->setVisible(false);
    addChild(l);
    return l;
}

const std::shared_ptr<StructDefines::stItem>& itembox::m_cItem() {
    // The record is made on demand, so callers never get null from here. They do get a reference
    // to the member itself, which turns null if ClearImage() runs while they hold it.
    if (!_m_cItem) _m_cItem = std::make_shared<StructDefines::stItem>();
    return _m_cItem;
}

std::string itembox::showname() {
    return _m_cItem ? _m_cItem->showname() : std::string();
}

// ---- showing an item ----

void itembox::setitem(const std::shared_ptr<StructDefines::stItem>& item) {
    if (!item) {
        ClearImage();
        return;
    }
    const auto& record = m_cItem();
    // The cell works on its own copy of the record; being handed that same copy again must not
    // clone it onto itself.
    if (record != item) record->cloneitem(*item);
    // The record already carries this id, so setBaseItiemMsg() skips the table lookup and keeps
    // the cloned base row.
    setBaseItiemMsg(record->dwBaseID);
    changeCount(record->dwCount);
    changeQHCount(record->btStrengCount);
    // Comes last because a level hides the count: count 5 with btSoulCount 3 shows only "+3".
    changeZLCount(record->btSoulCount);
}

void itembox::setItemIdandCount(int id, int count, int qh, int zl, int bing) {
    setBaseItiemMsg(id);
    // The count and the levels go to the labels and not into the record, which takes only the id,
    // its base row and the binding.
    changeCount(count);
    changeQHCount(qh);
    changeZLCount(zl);
    m_cItem()->btBinding = bing;
}

void itembox::setBaseItiemMsg(int id) {
    m_nItemId = id;
    // An id below 1 shows the icon "itemicon_0" and returns before the record, frame and shine are
    // touched.
    if (id < 1) {
        m_Image->setTexture(nullptr);
        m_Image->setTexture(iconTexture("itemicon_0"));
        m_nCount = 1;
        return;
    }
    const auto& record = m_cItem();
    // The table is read only when the id changes, so setting the same item again costs no lookup.
    if (record->dwBaseID != id) {
        record->ItemBase = mydb_gamecfg::mydb_item_base_map_get(id);
        record->dwBaseID = id;
        record->getbase();
    }
    // Needs the base row stored above, whose colours choose the shine.
    seteffect();
    if (const auto& base = record->ItemBase) {
        // Colour type 6 shares the frame of type 1, "itemiconMc5_1"; the other types use their own
        // number.
        const int q = base->namecolortype == 6 ? 1 : base->namecolortype;
        m_colorbg->setTexture(iconTexture("itemiconMc5_" + std::to_string(q)));
        auto icon = iconTexture("itemicon_" + std::to_string(base->icon));
        // An icon missing from the atlas falls back to "itemicon_0", as does an id without a base
        // row.
        m_Image->setTexture(icon ? icon : iconTexture("itemicon_0"));
    } else {
        m_Image->setTexture(iconTexture("itemicon_0"));
    }
    centreIcon();
    m_nCount = 1;
}

void itembox::centreIcon() {
    // Without a texture there is no size to centre by. An icon 60 wide in a cell 84 wide goes to x
    // 42 - 30 = 12.
    if (!m_Image->texture()) return;
    m_Image->setX(width() * 0.5 - m_Image->width() * 0.5);
    m_Image->setY(height() * 0.5 - m_Image->height() * 0.5);
}

void itembox::setByXmlmsg(const rt::Xml& xml) {
    // The child elements "id" and "co"; an award text of the server gives them as attributes.
    const auto value = [&](std::string_view name) {
        const auto child = xml.child(name);
        return child.empty() ? xml.attribute(name) : child.text();
    };
    setBaseItiemMsg(rt::parseIntLenient(value("id")));
    changeCount(rt::parseIntLenient(value("co")));
}

void itembox::setNonpareilByXml(const std::string& xml) {
    // Stored before parsing, so a malformed text is kept even though nothing of it is shown.
    m_strItemXml = xml;
    // A malformed description shows nothing of it.
    rt::Xml doc;
    try {
        doc = rt::Xml::parse(xml);
    } catch (const rt::Error&) {
        return;
    }
    setByXmlmsg(doc);
}

void itembox::setNonpareilByIdx(const std::string& text) {
    static const rt::RegExp open("<i idx=", "gi");
    static const rt::RegExp close(">", "gi");
    // "<i idx=1203 co=5>" becomes "1203 co=5", then is cut at "co=" into item 1203 and count 5.
    const std::string rest = rt::replace(rt::replace(text, open, ""), close, "");
    const size_t cut = rest.find("co=");
    const std::string first = cut == std::string::npos ? rest : rest.substr(0, cut);
    const std::string second = cut == std::string::npos ? std::string() : rest.substr(cut + 3);
    setBaseItiemMsg(rt::parseIntLenient(first));
    changeCount(rt::parseIntLenient(second));
}

void itembox::ClearImage() {
    // The record is emptied before it is let go, so anyone else still holding it, such as a panel
    // it was passed to, sees it emptied too.
    if (_m_cItem && _m_cItem->dwBaseID != 0) {
        _m_cItem->dwBaseID = 0;
        _m_cItem->Clear();
        _m_cItem.reset();
    }
    changeQHCount(0);
    changeZLCount(0);
    changeCount(0);
    hideMark(m_disableEq);
    hideMark(m_StrongerEq);
    m_Image->setTexture(nullptr);
    m_colorbg->setTexture(nullptr);
    if (m_cSelectImage) m_cSelectImage->setTexture(nullptr);
    m_nCount = 0;
    // Hiding a label leaves its text in place, so the texts are blanked as well; otherwise
    // countText() would still give the old number.
    for (const auto& l : {m_cCountlabel, m_cZlCountlabel, m_cQhCountlabel}) l->setHtmlText("");
    _m_effect_AnImg->setVisible(false);
    // Leaves the shared tick, so an empty cell costs nothing on it.
    listenTick(false);
}

// ---- counts ----

void itembox::changeCount(int count) {
    m_nCount = count;
    if (count >= 2) {
        std::string text = std::to_string(count);
        // From eight digits on the count is given in units of 10,000, rounded up: 12345678 shows
        // as "1235万". The sum is made in 64 bits because a count near the int limit would
        // overflow.
        if (text.size() > 7) text = std::to_string((static_cast<int64_t>(count) + 9999) / 10000) + "万";
        m_cCountlabel->setHtmlText(text);
        m_cCountlabel->setVisible(true);
        // Both labels stand at the same place, so only one of them may show.
        m_cZlCountlabel->setVisible(false);
    } else {
        m_cCountlabel->setVisible(false);
    }
}

// Shows free text in the count's place and leaves m_nCount as it was.
void itembox::changeCount2(const std::string& text) {
    m_cCountlabel->setHtmlText(text);
    m_cCountlabel->setVisible(true);
}

// Reads the label even while it is hidden, so after a count falls below 2 this still gives the
// last text shown.
std::string itembox::countText() const { return m_cCountlabel->text(); }

void itembox::changeQHCount(int level) {
    if (level >= 1) {
        m_cQhCountlabel->setHtmlText("+" + std::to_string(level));
        m_cQhCountlabel->setVisible(true);
    } else {
        m_cQhCountlabel->setVisible(false);
    }
}

void itembox::changeZLCount(int level) {
    if (level >= 1) {
        m_cZlCountlabel->setHtmlText("+" + std::to_string(level));
        m_cZlCountlabel->setVisible(true);
        // Takes the count's place. A later level of 0 hides only this label; the count comes back
        // with the next changeCount().
        m_cCountlabel->setVisible(false);
    } else {
        m_cZlCountlabel->setVisible(false);
    }
}

void itembox::changeTextColor(uint32_t colour) { m_cCountlabel->setTextColor(colour); }

// ---- marks and looks ----

void itembox::showMark(const std::shared_ptr<Image>& mark, const char* texture, double x, double y) {
    // Goes in just under the topmost child: with the constructor's six children the index is 5,
    // below the shine. A mark already attached keeps its depth.
    if (!mark->parent()) addChildAt(mark, std::max(numChildren() - 1, 0));
    mark->setTexture(namedTexture(texture));
    mark->setPosition(x, y);
}

void itembox::hideMark(const std::shared_ptr<Image>& mark) {
    // Detached without being disposed, because the same image is attached again the next time.
    if (mark->parent()) mark->removeFromParent(false);
    mark->setTexture(nullptr);
}

void itembox::setableDress(bool b) {
    if (b) {
        showMark(m_disableEq, "main_disable_1", kDisableAt, kDisableAt);
    } else {
        hideMark(m_disableEq);
    }
}

void itembox::setStronger(bool b) {
    if (b) {
        showMark(m_StrongerEq, "main_up_1", kStrongerX, kStrongerY);
    } else {
        hideMark(m_StrongerEq);
    }
}

// Sets the texture only; the mark is seen just when showMark() has attached it. The same holds for
// the next method.
void itembox::isdisableEq() { m_disableEq->setTexture(namedTexture("main_disable_1")); }
void itembox::isStrongerEq() { m_StrongerEq->setTexture(namedTexture("main_up_1")); }

void itembox::placeSelectMark(const std::shared_ptr<Image>& mark) const {
    // Lower right corner, 6 units in: a mark 20 wide in a cell 80 wide goes to x 54. The texture
    // must be set first, as the mark's size comes from it.
    mark->setX(width() - mark->width() - kSelectOffset);
    mark->setY(height() - mark->height() - kSelectOffset);
}

void itembox::setSelectImage() {
    if (!m_cSelectImage) m_cSelectImage = std::make_shared<Image>();
    if (!m_cSelectImage->parent()) addChild(m_cSelectImage);
    m_cSelectImage->setTexture(iconTexture("itemicon_select_1"));
    placeSelectMark(m_cSelectImage);
}

void itembox::clearSelectImage() {
    // A mark whose texture is not there is taken off as well.
    if (!m_cSelectImage) return;
    m_cSelectImage->setTexture(nullptr);
    m_cSelectImage->removeFromParent(false);
    m_cSelectImage.reset();
}

// Keeps a second mark, apart from that of setSelectImage(), though both use the same texture and
// place; clearing one leaves the other.
void itembox::setisSelect(bool b) {
    isSelected = b;
    if (b) {
        if (!m_cSelectImage2) m_cSelectImage2 = std::make_shared<Image>();
        if (!m_cSelectImage2->parent()) addChild(m_cSelectImage2);
        m_cSelectImage2->setTexture(iconTexture("itemicon_select_1"));
    } else if (m_cSelectImage2 && m_cSelectImage2->texture()) {
        m_cSelectImage2->setTexture(nullptr);
        m_cSelectImage2->removeFromParent(false);
        m_cSelectImage2.reset();
    }
    if (m_cSelectImage2) placeSelectMark(m_cSelectImage2);
}

void itembox::setIconGay(bool b) {
    m_iconGay = b;
    // The old filter is disposed before it is replaced, so repeated calls do not pile filters up.
    if (const auto f = m_Image->filter()) f->dispose();
    m_Image->setFilter(nullptr);
    if (b) {
        auto grey = std::make_shared<starling::filters::ColorMatrixFilter>();
        // A saturation of -1 takes all colour out.
        grey->adjustSaturation(-1);
        m_Image->setFilter(grey);
    }
}

void itembox::setcolorbg(const std::shared_ptr<starling::textures::Texture>& t) { m_colorbg->setTexture(t); }

void itembox::bagSetIconBg(const std::shared_ptr<starling::textures::Texture>& t, const Point& p) {
    if (t) {
        m_colorbg->setTexture(t);
        m_colorbg->setPosition(p.x, p.y);
    } else {
        // Without a texture the default background is used and the given point is ignored.
        setdefaultbg();
    }
}

void itembox::setdefaultbg() { m_colorbg->setTexture(iconTexture("itemicon_default_1")); }

std::shared_ptr<starling::textures::Texture> itembox::getItemboxtexture() const { return m_Image->texture(); }

// ---- the shine ----

void itembox::setHideEffect(bool b) {
    // Stored first, because seteffect() reads it to decide whether the shine may show.
    m_nHideEffect = b;
    if (b) {
        _m_effect_AnImg->setVisible(false);
        listenTick(false);
    } else {
        seteffect();
    }
}

void itembox::listenTick(bool on) {
    // m_listening mirrors the registration, so repeated calls neither add a second listener nor
    // remove one that is not there.
    if (on == m_listening) return;
    m_listening = on;
    const auto& ticks = Game::IconAmiModel();
    if (on) {
        ticks->addEventListener(Game::kIconAniEvent, rt::fn(this, &itembox::Update_Ani));
    } else {
        ticks->removeEventListener(Game::kIconAniEvent, rt::fn(this, &itembox::Update_Ani));
    }
}

const std::array<std::string, 10>& itembox::frameNames(const std::string& family) {
    // Shared by all cells, so the ten names of a family are built once. Entries of a std::map do
    // not move when others are added, which lets each cell keep a pointer in m_frameNames.
    static std::map<std::string, std::array<std::string, 10>, std::less<>> names;
    auto it = names.find(family);
    if (it == names.end()) {
        std::array<std::string, 10> n;
        for (size_t i = 0; i < n.size(); ++i) n[i] = family + "_" + std::to_string(i + 1);
        it = names.emplace(family, std::move(n)).first;
    }
    return it->second;
}

void itembox::seteffect() {
    if (m_nHideEffect) {
        _m_effect_AnImg->setVisible(false);
        listenTick(false);
        return;
    }
    const auto& record = m_cItem();
    // A cell that shows no shine ends up not listening: it is not added to the shared tick only
    // to be taken off again (each is a walk of the tick's listeners).
    const std::string family =
        record->ItemBase ? shineFamilyOf(record->ItemBase->goditemcolor, record->ItemBase->namecolortype) : "";
    listenTick(!record->ItemBase || !family.empty());
    if (!record->ItemBase) return;
    if (!family.empty()) {
        // The pointer is looked up again only when the family changes.
        if (family != cur_frameName) m_frameNames = &frameNames(family);
        cur_frameName = family;
        _m_effect_AnImg->setVisible(true);
    } else {
        _m_effect_AnImg->setVisible(false);
    }
}

void itembox::Update_Ani() {
    if (!_m_effect_AnImg || !_m_effect_AnImg->visible() || cur_frameName.empty() || !m_frameNames) return;
    // cur_frame runs from 1 to 10 and wraps at 11, so the index below stays within the ten names.
    // A frame without a texture leaves the last image up and the count goes on.
    if (cur_frame >= 11) cur_frame = 1;
    if (auto t = iconTexture((*m_frameNames)[static_cast<size_t>(cur_frame - 1)])) _m_effect_AnImg->setTexture(std::move(t));
    ++cur_frame;
}

// ---- touch and taps ----

std::shared_ptr<starling::display::DisplayObject> itembox::hitTest(const Point& localPoint) {
    // The usual child test goes first. If it finds nothing, any point inside the cell still hits,
    // so a cell with no frame or icon texture can be tapped, as long as the frame is still its
    // child.
    if (auto hit = K3Panel::hitTest(localPoint)) return hit;
    if (isDisposed() || !visible() || !touchable() || !hitTestMask(localPoint)) return nullptr;
    if (m_colorbg->parent() != this) return nullptr;
    // The left and top edges count as inside, the right and bottom ones do not: in a cell 80 wide
    // x 79.5 hits and 80 misses.
    if (localPoint.x < 0 || localPoint.y < 0 || localPoint.x >= width() || localPoint.y >= height()) return nullptr;
    return self();
}

void itembox::__onTouch(rt::Event& event) {
    if (m_bTcouh) return;
    auto* te = dynamic_cast<starling::events::TouchEvent*>(&event);
    if (!te) return;
    auto touch = te->getTouch(this);
    if (!touch) touch = te->getTouch(m_colorbg.get());
    if (!touch) {
        // state is 0 at rest, 1 while hovered and 2 while pressed; losing the touch ends any
        // press.
        state = 0;
        return;
    }
    const std::string& phase = touch->phase();
    if (phase == TouchPhase::HOVER) {
        state = 1;
    } else if (phase == TouchPhase::BEGAN) {
        if (state != 2) state = 2;
    } else if (phase == TouchPhase::MOVED) {
        // A press that was dropped stays dropped even if the finger comes back; only a new BEGAN
        // starts another.
        if (state != 2) return;
        if (isInTouchSheet()) {
            const Point m = touch->getMovement(parent());
            // Here one single movement of more than 10 on either axis drops the press. In the
            // other branch the finger may wander freely within the cell's bounds widened by 10:
            // with bounds from x 100 to 180 it may go from 90 to 190.
            if (std::abs(m.x) > kStrayDistance || std::abs(m.y) > kStrayDistance) state = 0;
        } else {
            const auto b = getBounds(stage());
            const double x = touch->globalX(), y = touch->globalY();
            if (x < b.x - kStrayDistance || y < b.y - kStrayDistance || x > b.right() + kStrayDistance ||
                y > b.bottom() + kStrayDistance) {
                state = 0;
            }
        }
    } else if (phase == TouchPhase::ENDED) {
        if (state == 2 && isShowTip) {
            // Reset before the action, so the same release arriving through the other listener
            // finds no press and does not tap again.
            state = 0;
            tapAction();
        }
    }
}

// A tap made by code: it needs no press before it and does not look at m_bTcouh, but isShowTip
// still blocks it.
void itembox::callclick(bool) {
    if (!isShowTip) return;
    state = 0;
    tapAction();
}

void itembox::tapAction() {
    const Point at = getDialogPoint();
    const auto self = std::static_pointer_cast<itembox>(shared_from_this());
    // For these two types a tap only closes an open item panel; it never opens one.
    if (_type == kOwnTapType || _type == itemboxContainerPanel::TYPE_STRENGBAG) {
        if (const auto panel = itemshowpanel::instance(); panel && panel->visible()) {
            panel->setVisible(false);
            LianTiBool = -1;
        }
        return;
    }
    const auto panel = itemshowpanel::getme();
    const auto show = [&] {
        panel->showitempanel(m_cItem(), _type, self, m_nLocation, at, isShowOpera, guidlsptips, false, m_liantinum,
                             LianTiBool);
    };
    if (panel->visible()) {
        // The panel's own icon cell, or the cell it was opened from: a second tap closes it.
        if (panel->getItem() && (panel->getItemBox() == self || panel->getOpener() == self)) {
            panel->setVisible(false);
        } else {
            show();
        }
        return;
    }
    switch (_type) {
    case itemboxContainerPanel::TYPE_BUSINESS:
        business::businessDialog::getme()->AddbusinessItem(m_cItem());
        break;
    case itemboxContainerPanel::TYPE_CONSIGN:
        // The cell is handed over only if that dialog exists; otherwise the tap does nothing.
        if (consignSales::ConsignSalesDialog::instance()) consignSales::ConsignSalesDialog::getme()->addSalesItem(self);
        break;
    case itemboxContainerPanel::TYPE_MERCHANT:
        if (active::YunMerchantDialog::instance()) active::YunMerchantDialog::getme()->addRecastItem(self);
        break;
    default:
        show();
    }
}

Point itembox::getDialogPoint() const {
    double x = std::trunc(this->x());
    double y = std::trunc(this->y());
    for (const auto* p = parent(); p; p = p->parent()) {
        // Each level is cut to a whole number, not just the end result: 10.7 inside a parent at
        // 5.6 gives 10, then 15, where the plain sum 16.3 would give 16. Scale and pivot are not
        // counted.
        x = std::trunc(x + p->x());
        y = std::trunc(y + p->y());
    }
    return Point(x, y);
}

// ---- moving the item ----

void itembox::sendMoveItemMsg(int btLocation, int btIndex, int btTableID, bool) {
    const auto& record = m_cItem();
    bagsystem::MsgDef::stCretProcessingItemEndecoder m;
    // An item without a location leaves the message's source unset; the destination is taken from
    // the arguments.
    if (record->location) {
        if (const auto src = record->location->tostItemLocation()) m.setSrcLocation(*src);
    }
    m.destLocation()->setBtLocation(btLocation);
    m.destLocation()->setBtIndex(btIndex);
    m.destLocation()->setBtTableID(btTableID);
    m.setI64ItemId(record->i64ItemID());
    m.send();
    m.Clear();
}

// ---- the delayed icon ----

void itembox::onCheckImage(const std::shared_ptr<starling::core::StageTimerData>&) {
    const auto& params = CheckImageParams();
    if (params.empty()) return;
    // Tries again on each timer call until the icon is in the atlas, then shows it, centres it for
    // its new size and stops the timer.
    if (auto t = iconTexture("itemicon_" + params[0].toString())) {
        m_Image->setTexture(std::move(t));
        centreIcon();
        stopCheckImage();
    }
}

void itembox::onIoError(rt::Event&) {
    stopCheckImage();
    // The item with base id 3 keeps the image it has; others get the fallback icon.
    if (_m_cItem && _m_cItem->ItemBase && _m_cItem->ItemBase->id == 3) return;
    m_Image->setTexture(iconTexture("itemicon_0"));
}

// ---- life ----

void itembox::dispose() {
    // A second call returns here, before it could take the cell apart again.
    if (isDisposed()) return;
    if (const auto f = m_Image->filter()) f->dispose();
    m_Image->setFilter(nullptr);
    m_liantinum = 0;
    LianTiBool = -1;
    // Takes the cell off the shared tick, which would otherwise go on calling it, and must run
    // while the images and labels still exist.
    ClearImage();
    removeEventListener(starling::events::Event::TOUCH, rt::fn(this, &itembox::__onTouch));
    // ClearImage() keeps a record whose id is 0, so that one is let go here.
    if (_m_cItem) {
        _m_cItem->Clear();
        _m_cItem.reset();
    }
    m_colorbg->removeFromParent(true);
    m_Image->removeFromParent(true);
    K3Panel::dispose();
}

}  // namespace ui::item
