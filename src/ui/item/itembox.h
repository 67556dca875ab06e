// The one item cell of every item list: a panel of 82 x 82 that keeps its own copy of an item
// record and draws it (quality frame, icon, stack count, strengthening and soul levels, the
// cannot-wear and better-equipment marks, two selection marks, a looping shine for the best
// items), answers a tap by opening the item detail panel (or by handing the item to the trade,
// consignment or merchant window) and asks the server to move its item.
//
// Layers, bottom to top: quality frame, icon, count label, soul label, strengthening label,
// shine; the two marks go in just below whatever is on top when shown, the selection marks on
// top. Pictures come from the atlas "itemicons" ("itemicon_<icon>", "itemiconMc5_<quality>",
// shine families "itemiconMc1" to "itemiconMc4" with frames _1 to _10, "itemicon_select_1",
// "itemicon_default_1"); the two marks are looked up by name alone ("main_disable_1",
// "main_up_1").
//
// The shine runs on the shell's icon tick (Game::IconAmiModel, at most every 100 ms): only a
// shining cell listens, one frame per tick, all cells in step.
//
// Type -99 and TYPE_STRENGBAG (0) cells never open the detail panel (their owners handle taps);
// a tap only closes an open one.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "StructDefines/stItem.h"
#include "component/K3Panel.h"
#include "starling/display/Image.h"
#include "starling/geom/Point.h"

namespace rt {
class Event;
}
namespace rt {
class Xml;
}
namespace starling::display {
class Image;
}
namespace starling::textures {
class Texture;
}
namespace component {
class K3Label;
}

namespace ui::item {

class itembox : public component::K3Panel {
public:
    static constexpr int kDefaultType = -999;
    // The type owners give cells whose taps they handle themselves.
    static constexpr int kOwnTapType = -99;
    static constexpr int ITEM_WIDTH = 83;
    static constexpr int ITEM_HEIGHT = 83;
    // The size the cell sets itself.
    static constexpr int kCellSize = 82;
    static constexpr const char* kAtlas = "itemicons";

    // The cell's frame, the part of it that takes the finger's touches; an owner may draw it in
    // a layer of its own, away from the cell (the bag does).
    class Frame final : public starling::display::Image {};

    explicit itembox(int type = kDefaultType);
    ~itembox() override;
    // Whether the object is a cell or its frame.
    static bool isCellOrFrame(const starling::display::DisplayObject* o);

    // ---- the record ----
    // The cell's own record, made empty on first read; never null.
    const std::shared_ptr<StructDefines::stItem>& m_cItem();
    const std::shared_ptr<StructDefines::stItem>& getStitem() { return m_cItem(); }
    // The record holds an item (its base id is not 0); reading it makes no record.
    bool hasItem() const { return _m_cItem && _m_cItem->dwBaseID != 0; }
    int getCount() const { return m_nCount; }
    int Type() const { return _type; }
    void setType(int v) { _type = v; }
    void setboxLocation(int v) { m_nLocation = v; }
    int boxLocation() const { return m_nLocation; }
    // The display name of the record (empty without an item base).
    std::string showname();

    // ---- showing an item ----
    // Copies the item into the cell's record and shows it; null empties the cell.
    void setitem(const std::shared_ptr<StructDefines::stItem>& item);
    void setItemIdandCount(int id, int count, int qh = 0, int zl = 0, int bing = 0);
    // Shows that item base: quality frame, icon, shine; a base id below 1 shows "itemicon_0".
    void setBaseItiemMsg(int id);
    // An item description element: base id in child "id", count in child "co".
    void setByXmlmsg(const rt::Xml& xml);
    // The same from text; the text is kept (itemXml). Malformed text shows nothing of it.
    void setNonpareilByXml(const std::string& xml);
    const std::string& itemXml() const { return m_strItemXml; }
    // "<i idx=1234 co=5>": base item 1234 with count 5.
    void setNonpareilByIdx(const std::string& text);
    // Empties the cell (keeps the grey filter and the second selection mark).
    void ClearImage();

    // ---- counts ----
    void changeCount(int count);
    // Rich text in the count label.
    void changeCount2(const std::string& text);
    // The count label's text.
    std::string countText() const;
    void changeQHCount(int level);
    void changeZLCount(int level);
    void changeTextColor(uint32_t colour);

    // ---- marks and looks ----
    void setableDress(bool b);
    void setStronger(bool b);
    void isdisableEq();
    void isStrongerEq();
    void setSelectImage();
    void clearSelectImage();
    void setisSelect(bool b);
    bool isSelected = false;
    void setIconGay(bool b);
    bool iconGay() const { return m_iconGay; }
    void setcolorbg(const std::shared_ptr<starling::textures::Texture>& t);
    // With a texture the frame moves to the point; null sets the default frame in place.
    void bagSetIconBg(const std::shared_ptr<starling::textures::Texture>& t, const starling::geom::Point& p = {});
    void setdefaultbg();
    void setHideEffect(bool b);

    // ---- touch and taps ----
    // The cell's whole square takes touches, whatever of it is drawn (an icon takes none, a
    // frame may not have arrived), unless its owner draws its frame elsewhere: the frame is then
    // where the finger presses it.
    std::shared_ptr<starling::display::DisplayObject> hitTest(const starling::geom::Point& localPoint) override;
    void notTouch(bool b) { m_bTcouh = b; }
    void callclick(bool isforchild = false) override;
    // The cell's place on the stage: its x and y plus every ancestor's, truncated at each step.
    starling::geom::Point getDialogPoint() const;

    // ---- moving the item ----
    // Asks the server to move the record's item to (location, index, table).
    void sendMoveItemMsg(int btLocation, int btIndex, int btTableID, bool unused = false);

    // ---- parts ----
    const std::shared_ptr<starling::display::Image>& image() const { return m_Image; }
    const std::shared_ptr<starling::display::Image>& colorbg() const { return m_colorbg; }
    std::shared_ptr<starling::textures::Texture> getItemboxtexture() const;
    const std::shared_ptr<component::K3Label>& countlabel() const { return m_cCountlabel; }
    const std::shared_ptr<component::K3Label>& Zlcountlabel() const { return m_cZlCountlabel; }
    const std::shared_ptr<component::K3Label>& Qhcountlabel() const { return m_cQhCountlabel; }
    const std::shared_ptr<starling::display::Image>& m_effect_AnImg() const { return _m_effect_AnImg; }
    void setM_effect_AnImg(std::shared_ptr<starling::display::Image> v) { _m_effect_AnImg = std::move(v); }
    const std::shared_ptr<starling::display::Image>& disableMark() const { return m_disableEq; }
    const std::shared_ptr<starling::display::Image>& strongerMark() const { return m_StrongerEq; }
    const std::shared_ptr<starling::display::Image>& selectMark() const { return m_cSelectImage; }
    const std::shared_ptr<starling::display::Image>& selectMark2() const { return m_cSelectImage2; }
    // The shine: its family ("" for none) and the next frame.
    const std::string& shineFamily() const { return cur_frameName; }
    int shineFrame() const { return cur_frame; }
    // The cell listens to the icon tick.
    bool listensToTick() const { return m_listening; }
    int touchState() const { return state; }

    // Values owners set for the detail panel, handed on unchanged.
    int m_liantinum = 0;
    int LianTiBool = -1;
    bool isShowTip = true;
    bool isShowOpera = true;
    int guidlsptips = -1;
    // The base id last asked for (setBaseItiemMsg) and the shown count.
    int m_nItemId = 0;
    int m_nCount = 0;

    void dispose() override;

protected:
    void onCheckImage(const std::shared_ptr<starling::core::StageTimerData>& event) override;

private:
    void __onTouch(rt::Event& event);
    void onIoError(rt::Event& event);
    // The shine's next frame, on the icon tick (whose event it does not read).
    void Update_Ani();
    void tapAction();
    void seteffect();
    void listenTick(bool on);
    void centreIcon();
    void showMark(const std::shared_ptr<starling::display::Image>& mark, const char* texture, double x, double y);
    void hideMark(const std::shared_ptr<starling::display::Image>& mark);
    void placeSelectMark(const std::shared_ptr<starling::display::Image>& mark) const;
    std::shared_ptr<component::K3Label> makeLabel(int x, int y, uint32_t colour);
    // The ten frame names of a shine family, made once per family.
    static const std::array<std::string, 10>& frameNames(const std::string& family);

    std::shared_ptr<StructDefines::stItem> _m_cItem;
    std::shared_ptr<starling::display::Image> m_colorbg;
    std::shared_ptr<starling::display::Image> m_Image;
    std::shared_ptr<starling::display::Image> m_cSelectImage;
    std::shared_ptr<starling::display::Image> m_cSelectImage2;
    std::shared_ptr<starling::display::Image> _m_effect_AnImg;
    int _type;
    bool m_bTcouh = false;
    std::shared_ptr<component::K3Label> m_cCountlabel;
    std::shared_ptr<component::K3Label> m_cZlCountlabel;
    std::shared_ptr<component::K3Label> m_cQhCountlabel;
    std::shared_ptr<starling::display::Image> m_StrongerEq;
    std::shared_ptr<starling::display::Image> m_disableEq;
    int m_nLocation = 0;
    bool m_nHideEffect = false;
    int cur_frame = 1;
    std::string cur_frameName;
    const std::array<std::string, 10>* m_frameNames = nullptr;
    bool m_iconGay = false;
    int state = 0;
    bool m_listening = false;
    std::string m_strItemXml;
};

}  // namespace ui::item
