/*
 * Runs a dialog window whose controls live in a content panel and are found by id, while title,
 * overlay and close button are children of the dialog itself. Atlas loading and showing are
 * decoupled: setAtlas starts a load, setVisible(true) in the meantime only records the wish in
 * _waitVisible, and stopLoadTime carries it out once the textures are there. LoadokInit nests the
 * controls under their parents, and calls handed to whenLaidOut wait until layoutBuilt. Hiding
 * keeps the instance, whereas Close and dispose give up its slot, registration and atlas.
 */
#include "component/K3Dialog.h"

#include <algorithm>
#include <cmath>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3ComboBox.h"
#include "component/K3ContentPanel.h"
#include "component/K3Edit.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "component/K3SliderBar.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "starling/events/Event.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/SystemUtil.h"
#include "questMsg/npcdialog.h"
#include "ui/control.h"

namespace component {

using starling::events::Event;

using starling::utils::AssetManager;

// Picks the loading path in setAtlas. True queues .vmpk files from the platform's directory and
// completes through onTextureAdd; false queues plain names under srespath and completes through
// onQueueProgress.
bool K3Dialog::useVMPK = true;

// Names of the shown dialogs that have needSpaceClose set, each stored as both key and value.
// setVisible adds and erases the entries.
std::map<std::string, std::string>& K3Dialog::SpaceCloseOpenLst() {
    static std::map<std::string, std::string> list;
    return list;
}

const std::vector<std::string>& K3Dialog::NPC_DIALOG() {
    // The classes of the talk window's NPC dialogs.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& e : questMsg::npcdialog::NPC_DIALOG()) v.emplace_back(e.className);
        return v;
    }();
    return names;
}

namespace {

// The nearest integer, halves upward.
int roundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

}  // namespace

// The panel exists from construction on, so controls can be adopted before any layout is loaded.
// The hidden state is set through DisplayObject because this class's own setVisible also handles
// layers, events and other dialogs.
K3Dialog::K3Dialog() : _contentpanel(std::make_shared<K3ContentPanel>()) {
    addChild(_contentpanel);
    DisplayObject::setVisible(false);
    AssetManager::getme()->addEventListener(AssetManager::TEXTURES_RESTORED, rt::fn(this, &K3Dialog::onTextureRestored));
}

K3Dialog::K3Dialog(std::string dialogName) : K3Dialog() { _name = std::move(dialogName); }

K3Dialog::~K3Dialog() = default;

// ---- finders ----

std::shared_ptr<K3Component> K3Dialog::getComponent(int nid) const {
    // dispose drops the panel, so a lookup on a disposed dialog throws instead of answering null.
    // The table also holds nested controls, unlike the direct children the base method searches.
    if (!_contentpanel) rt::throwNullReference();
    auto it = _contentpanel->m_ALlChildren.find(nid);
    return it == _contentpanel->m_ALlChildren.end() ? nullptr : it->second;
}

std::shared_ptr<K3Button> K3Dialog::getButton(int id) const { return getTyped<K3Button>(id); }
std::shared_ptr<K3ComboBox> K3Dialog::getComboBox(int id) const { return getTyped<K3ComboBox>(id); }
std::shared_ptr<K3Animation> K3Dialog::getAnimation(int id) const { return getTyped<K3Animation>(id); }
std::shared_ptr<K3Tab> K3Dialog::getTab(int id) const { return getTyped<K3Tab>(id); }
std::shared_ptr<K3TabButton> K3Dialog::getTabButton(int id) const { return getTyped<K3TabButton>(id); }
std::shared_ptr<K3Label> K3Dialog::getLabel(int id) const { return getTyped<K3Label>(id); }
std::shared_ptr<K3Panel> K3Dialog::getPanel(int id) const { return getTyped<K3Panel>(id); }
std::shared_ptr<K3TouchSheet> K3Dialog::getTouchSheet(int id) const { return getTyped<K3TouchSheet>(id); }
std::shared_ptr<K3ListBox> K3Dialog::getListBox(int id) const { return getTyped<K3ListBox>(id); }
std::shared_ptr<K3SliderBar> K3Dialog::getSliderBar(int id) const { return getTyped<K3SliderBar>(id); }
std::shared_ptr<K3Edit> K3Dialog::getEdit(int id) const { return getTyped<K3Edit>(id); }
std::shared_ptr<K3CheckBox> K3Dialog::getCheckbox(int id) const { return getTyped<K3CheckBox>(id); }
std::shared_ptr<K3ProgressBar> K3Dialog::getProgressbar(int id) const { return getTyped<K3ProgressBar>(id); }

// Gives a widget made in code the same standing as one from the layout: the table entry lets the
// finders return it and the panel dispose it. It must not be called after dispose, when the panel
// is null.
void K3Dialog::adoptWidget(int id, const std::shared_ptr<K3Component>& c) {
    c->setID(id);
    _contentpanel->addChild(c);
    _contentpanel->m_ALlChildren.put(id, c);
}

// ---- building ----

void K3Dialog::LoadokInit() {
    if (!_contentpanel) rt::throwNullReference();
    std::vector<std::shared_ptr<K3Tab>> tabs;
    // A snapshot in ascending ids (attaching runs listeners).
    const ControlTable table = _contentpanel->m_ALlChildren;
    // A control with parentid 5 is attached to control 5, while parentid 0 leaves it where it is.
    // Siblings are attached in ascending id order, so the higher id lies on top.
    for (const auto& [id, c] : table) {
        if (!c) continue;
        if (c->isWidgetKind(kTabKind)) tabs.push_back(std::static_pointer_cast<K3Tab>(c));
        if (c->parentid == 0) continue;
        auto it = table.find(c->parentid);
        // An unknown parent, an empty entry or a control naming itself as parent leaves the
        // control where it was.
        if (it == table.end() || !it->second || it->second == c) continue;
        // A ring of parents cannot be attached: skip what would contain its own parent.
        if (c->contains(it->second.get())) continue;
        if (freshLayout_) {
            it->second->addBuiltChild(c);
        } else {
            it->second->addChild(c);
        }
    }
    // Done after the loop, so the first page is selected when the tabs and their children are
    // already nested.
    for (const auto& tab : tabs) tab->setSelectIndex(0, false);
    isclosing = false;
    countTitleStep();
}

// Runs the call at once when the layout is ready, otherwise holds it for layoutBuilt. On a
// disposed dialog it is dropped without notice.
void K3Dialog::whenLaidOut(std::function<void()> apply, Keep keep, int key) {
    if (isDisposed() || !apply) return;
    if (layoutReady_) {
        apply();
        return;
    }
    pendingReplies_.hold(std::move(apply), keep, key);
}

void K3Dialog::layoutBuilt() {
    // Set before the replay, so a reply that itself calls whenLaidOut runs at once instead of
    // joining the list being replayed.
    layoutReady_ = true;
    // dispose empties the holder, which ends the replay.
    auto keep = self();
    pendingReplies_.replay([](const std::function<void()>& apply) { apply(); });
}

// Calls titleFinish exactly when the count reaches 2, for instance by LoadokInit and then a
// setTitleNameImage that finds its texture. Further steps, such as a title rebuilt after restored
// textures, count 3 and up and do not call it again; Close sets the count back to 0.
void K3Dialog::countTitleStep() {
    if (++e_switch == 2) titleFinish();
}

// An unchanged name skips the base step, but the atlas is still registered as in use, which
// dispose withdraws. When the atlas is in memory already, nComplete becomes true at once and no
// ATLAS_LOADED is dispatched.
void K3Dialog::setAtlas(std::string_view path) {
    if (m_AtlasName != path) K3Component::setAtlas(path);
    const std::string name(path);
    auto assets = AssetManager::getme();
    AssetManager::AddusingTextureAtlas(name);
    if (assets->getTextureAtlas(name)) {
        nComplete = true;
        return;
    }
    nComplete = false;
    loadingAtlas_ = name;
    if (useVMPK) {
        const std::string dir = srespath + "assets/" + starling::utils::SystemUtil::platDir() + "/textures/";
        assets->enqueue(std::vector<AssetManager::RawAsset>{dir + "ui_base.vmpk", dir + name + ".vmpk"});
        // The asset manager is shared and the listener stays until dispose, so the handler also
        // hears of textures other dialogs asked for and has to filter by name.
        assets->addEventListener(Event::TEXTURE_ADDED, rt::fn(this, &K3Dialog::onTextureAdd));
    } else {
        assets->enqueue(std::vector<AssetManager::RawAsset>{srespath + name, srespath + "ui_base"});
    }
    if (!starling::core::Starling::current()) {
        // No display yet (a headless session): the atlas waits for a later queue.
        rt::trace("[K3Dialog] no display to load the atlas", name);
        return;
    }
    assets->loadQueue(rt::fn(this, &K3Dialog::onQueueProgress));
}

// With .vmpk files the queue's ratio is ignored, because completion is told per texture. Otherwise
// ratio 1 finishes the load: the pictures are built first, then a waiting window is shown, and
// ATLAS_LOADED goes out last, so its listeners meet a finished dialog.
void K3Dialog::onQueueProgress(double ratio) {
    if (useVMPK) return;
    nRate = ratio;
    if (ratio == 1) {
        AssetManager::getme()->getTextureAtlas(loadingAtlas_);
        addtexture();
        stopLoadTime();
        dispatchEventWith(Event::ATLAS_LOADED);
    }
}

// Reacts only to the dialog's own atlas: the arrival of "ui_base", queued alongside it, does not
// complete a dialog that uses another one. The steps then follow the same order as in
// onQueueProgress.
void K3Dialog::onTextureAdd(rt::Event& e) {
    if (e.data.toString() != m_AtlasName) return;
    if (!AssetManager::getme()->getTextureAtlas(m_AtlasName)) return;
    addtexture();
    stopLoadTime();
    dispatchEventWith(Event::ATLAS_LOADED);
}

void K3Dialog::onTextureRestored(rt::Event&) { addtexture(); }

void K3Dialog::__LoadTimer(rt::Value) {
    if (nRate != oldrate) oldrate = nRate;
}

void K3Dialog::stopLoadTime() {
    // Must precede setVisible, which would otherwise take its waiting branch again. _waitVisible
    // is still true during that call, which tells an ordinary window that its opening was
    // announced earlier.
    nComplete = true;
    if (_waitVisible) setVisible(true);
}

// ---- textures and decorations ----

std::shared_ptr<starling::textures::Texture> K3Dialog::textureWithFallback(std::string_view name) const {
    // The dialog's own atlas wins over the shared "ui_base". Null means neither has the picture,
    // which callers also use to test for optional art.
    auto assets = AssetManager::getme();
    if (auto t = assets->getTextureInAtlas(m_AtlasName, name)) return t;
    return assets->getTextureInAtlas("ui_base", name);
}

void K3Dialog::addtexture() {
    K3Component::addtexture();
    // A stored name implies that the image object exists, since the setters create it before
    // storing the name. That is why both are dereferenced here without a check.
    if (!m_titleimagename.empty()) setTitleImage(m_titleimagename, rt::toInt32(m_titleimage->y()));
    if (!m_titlenameimagename.empty()) setTitleNameImage(m_titlenameimagename, rt::toInt32(m_titlenameimage->y()));
    if (m_closebtn && !m_closebtn->m_BgName.empty() && !m_closebtn->m_BgStar.empty()) {
        m_closebtn->setBgImage(m_closebtn->m_BgName, m_closebtn->m_BgStar, true);
        placeCloseBtn();
    }
    // The overlay, also when the atlas arrived after the background was set.
    if (m_topImage || (!m_BgName.empty() && textureWithFallback(m_BgName + "_top"))) setOverlay();
}

// Lays the picture named after the background plus "_top" over the whole dialog. It is not
// touchable, so taps reach the controls beneath it.
void K3Dialog::setOverlay() {
    auto overlay = textureWithFallback(m_BgName + "_top");
    if (!m_topImage) {
        m_topImage = std::make_shared<starling::display::Image>();
        m_topImage->setTouchable(false);
    }
    m_topImage->setTexture(overlay);
    if (!overlay) return;
    // Drops the leading "#" of the grid form: "#10,20,30,40" becomes Rectangle(10, 20, 30, 40). A
    // missing part turns into NaN, and the grid is then not set at all.
    const std::string grid = m_BgStar.size() > 1 ? m_BgStar.substr(1) : std::string();
    const auto parts = rt::split(grid, ",");
    auto part = [&](size_t i) { return i < parts.size() ? rt::stringToNumber(parts[i]) : std::nan(""); };
    const starling::geom::Rectangle r(part(0), part(1), part(2), part(3));
    if (std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height)) {
        m_topImage->setScale9Grid(r);
    }
    m_topImage->setWidth(width());
    m_topImage->setHeight(height());
    // Adding a child that is already present moves it to the top, so each call lifts the overlay
    // above the content and the other decorations.
    addChild(m_topImage);
}

void K3Dialog::setBgImage(std::string_view bgname, std::string_view star, bool boautosize) {
    K3Component::setBgImage(bgname, star, boautosize);
    // While the atlas is still loading this test can fail; addtexture repeats it when the textures
    // arrive.
    if (textureWithFallback(std::string(bgname) + "_top")) setOverlay();
}

void K3Dialog::placeCloseBtn() {
    if (!m_closebtn) return;
    // Aligned to the right edge, with m_btnX as an offset: width 800, a button of 60 and an offset
    // of -10 give x = 730.
    m_closebtn->setX(width() - m_closebtn->width() + m_btnX);
    m_closebtn->setY(m_btnY);
}

// The button is made once and restyled by later calls. Its background is set before placeCloseBtn,
// which reads the button's width.
void K3Dialog::setCloseBtn(std::string_view btnBg, std::string_view btnBgIdx, int btnX, int btnY) {
    if (!m_closebtn) {
        m_closebtn = std::make_shared<K3Button>(nullptr, "", "atlas");
        m_closebtn->setVisible(!m_nocloebtn);
    }
    m_btnX = btnX;
    m_btnY = btnY;
    m_closebtn->addActionListener(rt::fn(this, &K3Dialog::onDialogClose), 0);
    addChild(m_closebtn);
    m_closebtn->setBgImage(btnBg, btnBgIdx, true);
    placeCloseBtn();
}

void K3Dialog::setNoCloseBtn(bool value) {
    // Remembered, so that a button created later by setCloseBtn starts with the right visibility.
    m_nocloebtn = value;
    if (m_closebtn) m_closebtn->setVisible(!value);
}

void K3Dialog::CloseBtntoTop() {
    if (m_closebtn) addChild(m_closebtn);
}

// Leaves a button's width free on both sides, so the title stays centred without running under the
// close button. With width 800 and a button of 80, a frame of 652 leaves 148, less than 160, so
// the title shrinks to 640 at x = 80; a frame of 500 keeps its size at x = 150.
void K3Dialog::centreTitle() {
    if (!m_titleimage || !m_titleimage->texture()) return;
    const double frame = m_titleimage->texture()->frameWidth();
    double w = frame;
    if (m_closebtn && width() - frame < 2 * m_closebtn->width()) w = width() - 2 * m_closebtn->width();
    m_titleimage->setWidth(w);
    m_titleimage->setX(roundHalfUp((width() - w) * 0.5));
}

void K3Dialog::setTitleImage(std::string_view value, int valueY) {
    if (!m_titleimage) m_titleimage = std::make_shared<starling::display::Image>();
    // Stored before the texture is looked up, so addtexture can try again once the atlas has
    // arrived.
    m_titleimagename = std::string(value);
    auto t = textureWithFallback(value);
    if (!t) return;
    m_titleimage->setTexture(t);
    // The left 190 units keep their width and the 272 after them stretch, which lets centreTitle
    // change the width without distorting the ends.
    m_titleimage->setScale9Grid(starling::geom::Rectangle(190, 0, 272, 68));
    addChild(m_titleimage);
    centreTitle();
    m_titleimage->setY(valueY);
}

void K3Dialog::setTitleNameImage(std::string_view value, int valueY) {
    if (!m_titlenameimage) m_titlenameimage = std::make_shared<starling::display::Image>();
    m_titlenameimagename = std::string(value);
    // Set before the early returns, because addtexture reads the position back from the image when
    // it retries.
    m_titlenameimage->setY(valueY);
    auto assets = AssetManager::getme();
    // Waits for the dialog's own atlas even if "ui_base" has the picture, so neither the fallback
    // is used nor the title step counted too early.
    if (!assets->getTextureAtlas(m_AtlasName)) return;
    auto t = textureWithFallback(value);
    if (!t) return;
    m_titlenameimage->setTexture(t);
    // Takes the size of the new texture; without it a replaced picture would keep the old width
    // and be centred wrongly.
    m_titlenameimage->readjustSize();
    addChild(m_titlenameimage);
    m_titlenameimage->setX(roundHalfUp((width() - m_titlenameimage->width()) * 0.5));
    countTitleStep();
}

// Moves a direct child of the content panel into the dialog itself, above the panel and the
// decorations. Its table entry stays, so the finders still return it; other components are left
// alone.
void K3Dialog::UppertoTop(const std::shared_ptr<K3Component>& k3p) {
    if (k3p && k3p->parent() == _contentpanel.get()) addChild(k3p);
}

void K3Dialog::initTabBtn(const std::vector<int>& ids, int x, int y) {
    for (int id : ids) {
        if (auto btn = getButton(id)) {
            btn->setTextFieldXY(x, y);
            btn->readjustSize(true);
        }
    }
}

void K3Dialog::initNativeLabels(const std::vector<int>& ids) {
    const K3Label::FilterList glow{starling::utils::K3Filter::nameNativeFilter()};
    for (int id : ids)
        if (auto label = getLabel(id)) label->setNativeFilter(glow);
}

void K3Dialog::setWidth(double v) {
    // Comes first because the placements below read width(). The button is likewise refreshed
    // before centreTitle, which depends on the button's width.
    K3Component::setWidth(v);
    if (_contentpanel) _contentpanel->setWidth(v);
    if (m_topImage) m_topImage->setWidth(v);
    if (m_closebtn && !m_closebtn->m_BgName.empty() && !m_closebtn->m_BgStar.empty()) {
        m_closebtn->setBgImage(m_closebtn->m_BgName, m_closebtn->m_BgStar, true);
        placeCloseBtn();
    }
    centreTitle();
    if (m_titlenameimage && m_titlenameimage->texture()) {
        m_titlenameimage->setX(roundHalfUp((width() - m_titlenameimage->width()) * 0.5));
    }
}

// No decoration is placed relative to the height, so only the panel and the overlay follow.
void K3Dialog::setHeight(double v) {
    K3Component::setHeight(v);
    if (_contentpanel) _contentpanel->setHeight(v);
    if (m_topImage) m_topImage->setHeight(v);
}

K3Dialog::Ptr K3Dialog::removeChild(const Ptr& child, bool dispose) {
    Ptr removed = K3Component::removeChild(child, dispose);
    if (auto c = std::dynamic_pointer_cast<K3Component>(removed); c && c->needSetSuperAltes) {
        // Undoes the atlas inheritance that came with adding the child. The qualified call
        // bypasses overrides such as this class's setAtlas, which could start a load.
        c->K3Component::setAtlas("");
        c->removetexture();
    }
    return removed;
}

// Goes through removeChild, so that removal by index also clears the inherited atlas.
K3Dialog::Ptr K3Dialog::removeChildAt(int index, bool dispose) {
    return removeChild(getChildAt(index), dispose);
}

// ---- showing and closing ----

void K3Dialog::showIn(const std::shared_ptr<starling::display::Sprite>& layer, int index) {
    // Uses the base setter, since setVisible is the caller and would be entered again. A negative
    // index puts the dialog on top of the layer and 0 at its bottom; without a layer it is only
    // marked visible.
    DisplayObject::setVisible(true);
    if (!layer) return;
    if (index < 0) {
        layer->addChild(self());
    } else {
        layer->addChildAt(self(), index);
    }
}

// Chooses layer and timing by _name. The "control" dialog goes to the bottom of the UI root, the
// kOnRoot names on top of it and "reviveDialog" to the over layer, none of them waiting for the
// atlas. The onTop names and all remaining dialogs are attached only when nComplete is set.
void K3Dialog::setVisible(bool value) {
    if (isDisposed()) return;
    // Keep the dialog alive while it is moved between layers.
    auto keep = self();
    if (needSpaceClose) {
        if (value) {
            SpaceCloseOpenLst()[_name] = _name;
        } else {
            SpaceCloseOpenLst().erase(_name);
        }
    }
    // Showing another dialog hides and closes "qqVipDialog"; the name test keeps that one from
    // closing itself when it is being shown.
    if (value && _name != "qqVipDialog") {
        auto vip = K3UIManager::creategetmeDialog("qqVipDialog");
        auto ctrl = K3UIManager::creategetmeDialog("control");
        if (vip) {
            const auto& npc = NPC_DIALOG();
            if (std::find(npc.begin(), npc.end(), _name) != npc.end()) {
                if (auto hud = std::dynamic_pointer_cast<ui::control>(ctrl)) hud->setBGpanelVisible(false);
            }
            vip->setVisible(false);
            vip->Close();
        }
    }
    static const std::vector<std::string> kOnRoot{"selectrole",    "chatDialog",  "NewselectserverDialog",
                                                  "createhero",    "itemshowpanel", "welcomedialog",
                                                  "auxiliaryDialog"};
    const bool isControl = _name == "control";
    const bool onRoot = std::find(kOnRoot.begin(), kOnRoot.end(), _name) != kOnRoot.end();
    const bool isRevive = _name == "reviveDialog";
    const bool onTop = _name == "loadmap" || _name == "noticedialog" || _name == "AdvertisementDialog";
    if (isControl || onRoot || isRevive) {
        if (value) {
            if (isControl) showIn(K3UIManager::UIRoot(), 0);
            else if (isRevive) showIn(K3UIManager::OverUI(), -1);
            else showIn(K3UIManager::UIRoot(), -1);
            K3UIManager::openDialogFun(_name);
            broadcastEventWith(Event::ADDED_TO_STAGE);
        } else {
            DisplayObject::setVisible(false);
            // These dialogs leave their layer when hidden but are not disposed, so the same
            // instance can be shown again.
            removeFromParent(false);
            broadcastEventWith(Event::REMOVED_FROM_STAGE);
        }
        return;
    }
    if (!value) {
        DisplayObject::setVisible(false);
        // Cancels a show still waiting for its atlas; otherwise stopLoadTime would bring the
        // hidden window up when the load ends. The window stays a child of its layer and is merely
        // invisible.
        _waitVisible = false;
        broadcastEventWith(Event::REMOVED_FROM_STAGE);
        return;
    }
    if (onTop) {
        if (nComplete) showIn(K3UIManager::TopUIRoot(), -1);
        // Set even when the window was attached just now, so a later atlas load runs through
        // setVisible(true) again.
        _waitVisible = true;
        K3UIManager::openDialogFun(_name);
        broadcastEventWith(Event::ADDED_TO_STAGE);
        return;
    }
    if (nComplete) {
        // A show whose atlas had to load first was announced when it was asked for; every other
        // show (a window whose atlas stayed from an earlier opening, say) is announced here, once
        // the window is on its layer. A window already shown there is not shown again.
        const auto root = K3UIManager::UIRoot();
        const bool announced = _waitVisible || (visible() && root && parent() == root.get());
        _waitVisible = false;
        DisplayObject::setVisible(true);
        if (auto ctrl = K3UIManager::creategetmeDialog("control")) ctrl->EventRate(1);
        if (root) root->addChild(self());
        if (!announced) K3UIManager::openDialogFun(_name);
        broadcastEventWith(Event::ADDED_TO_STAGE);
    } else {
        // The opening is announced now although nothing is drawn yet. When stopLoadTime shows the
        // window, openDialogFun is not repeated, but ADDED_TO_STAGE is broadcast a second time.
        _waitVisible = true;
        K3UIManager::openDialogFun(_name);
        broadcastEventWith(Event::ADDED_TO_STAGE);
    }
}

void K3Dialog::onDialogClose(rt::Event&) { onClose(); }

// The close button only hides the window, and in the editor does nothing. Giving up the instance
// is left to Close.
void K3Dialog::onClose() {
    if (!isEditor) setVisible(false);
}

void K3Dialog::Close() {
    if (isDisposed()) return;
    // releaseInstance and the removals below may drop the last other reference, so the object is
    // held until the end. The name is copied because dispose clears _name.
    auto keep = self();
    const std::string name = _name;
    K3UIManager::closeDialogFun(name);
    releaseInstance();
    if (!xmlName.empty()) AssetManager::getme()->removeObject(xmlName);
    K3UIManager::removegetmeDialog(name, this);
    removeFromParent(true);
    // Without a parent, removeFromParent disposes nothing, so it is done here.
    if (!isDisposed()) dispose();
    e_switch = 0;
}

void K3Dialog::dispose() {
    if (isDisposed()) return;
    auto assets = AssetManager::getme();
    // The asset manager outlives the dialog and would otherwise go on calling a disposed object.
    assets->removeEventListener(AssetManager::TEXTURES_RESTORED, rt::fn(this, &K3Dialog::onTextureRestored));
    assets->removeEventListener(Event::TEXTURE_ADDED, rt::fn(this, &K3Dialog::onTextureAdd));
    const std::string atlas = m_AtlasName;
    // Held to the end: the slot given up below may hold the last reference.
    const auto keep = strongRef();
    K3Component::dispose();
    // A dialog disposed without its close (with its parent or the stage it was on) gives up its
    // instance slot and its registration too: what looks for it afterwards finds none, and the
    // next getme() builds a new one.
    releaseInstance();
    // Needs _name, so it has to come before the name is cleared below.
    K3UIManager::removegetmeDialog(_name, this);
    nComplete = false;
    isclosing = false;
    _contentpanel = nullptr;
    _name.clear();
    if (auto* s = starling::core::Starling::current()) s->removeStageEnterFrameListener(rt::fn(this, &K3Dialog::__LoadTimer));
    m_topImage = nullptr;
    layoutNodes.clear();
    pendingReplies_.clear();
    // Withdrawn last, when the pictures drawn from the atlas are already disposed; the name was
    // copied before the base disposal.
    AssetManager::RemoveusingTextureAtlas(atlas, 15000);
}

// ---- the server script bridge ----

void K3Dialog::OnMsgBefore(std::vector<std::string> arr) {
    // The first two fields are stripped before the script handler sees the message: three fields
    // pass on the third alone, and two or fewer pass on nothing.
    if (arr.size() < 2) return;
    arr.erase(arr.begin(), arr.begin() + 2);
    if (!arr.empty()) OnScriptMsg(arr);
}

// Adds a button or label, described by text fields, to each control with a given id. Field 2 is
// the id, 3 the type, 4 the rectangle, 5 the background, its index and the caption, and 6 an
// optional script. A rectangle "10,20,100,30" means position (10, 20) and size 100 x 30, with 0
// for missing parts. Other types add nothing.
void K3Dialog::addComtoDialog(const std::vector<std::string>& arr) {
    if (arr.empty()) return;
    if (!_contentpanel) rt::throwNullReference();
    auto field = [&](size_t i) { return i < arr.size() ? arr[i] : std::string("undefined"); };
    m_nLuastr.clear();
    // Turns the message's substitutes back into script characters: "a^b$c" becomes "a,b`c".
    if (arr.size() > 6 && !arr[6].empty()) m_nLuastr = rt::replaceAll(rt::replaceAll(arr[6], "$", "`"), "^", ",");
    const int id = rt::parseIntLenient(field(2));
    const std::string type = field(3);
    const auto rect = rt::split(field(4), ",");
    auto rectPart = [&](size_t i) { return i < rect.size() ? rt::parseIntLenient(rect[i]) : 0; };
    const auto look = rt::split(field(5), ",");
    auto lookPart = [&](size_t i) { return i < look.size() ? look[i] : std::string(); };
    const std::string bg = lookPart(0), idx = lookPart(1), text = lookPart(2);
    // A copy, because adding children can run listeners that change the table. The new widget
    // itself is not entered there, so the finders do not return it.
    const auto table = _contentpanel->m_ALlChildren;
    for (const auto& [key, c] : table) {
        if (!c || c->ID() != id) continue;
        if (type == "K3Button") {
            auto b = std::make_shared<K3Button>(nullptr, "", "atlas");
            b->setPosition(rectPart(0), rectPart(1));
            b->setSize(rectPart(2), rectPart(3));
            if (!bg.empty() && !idx.empty()) b->setFgImage(bg, idx);
            if (!text.empty()) b->setText(text);
            if (!m_nLuastr.empty()) b->dispatchEventWith(Event::TRIGGERED);
            c->addChild(b);
        } else if (type == "K3Label") {
            auto l = std::make_shared<K3Label>();
            l->setPosition(rectPart(0), rectPart(1));
            l->setSize(rectPart(2), rectPart(3));
            if (!bg.empty() && !idx.empty()) l->setBgImage(bg, idx, false);
            if (!text.empty()) l->setText(text);
            if (!m_nLuastr.empty()) dispatchEventWith(Event::ADDCOMTODIALOGEVE);
            c->addChild(l);
        }
    }
}

}  // namespace component
