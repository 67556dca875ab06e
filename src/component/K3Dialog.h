// The base of every window: a component whose content panel holds the layout's controls (and
// finds each by id, at any depth), whose atlas loads in the background with the window shown
// only once its textures are in memory, with a close button, a title image, a title-name image
// and a top overlay laid out against its width.
//
// Showing (setVisible) follows the UI layers by dialog name: "control" goes to the bottom of the
// UI root, the login and chat windows to its top at once, "reviveDialog" to the over layer,
// "loadmap", "noticedialog" and "AdvertisementDialog" to the top layer (announced on every
// show); every other window is placed on top of the UI root once its atlas is in memory (a
// show while it loads waits, announced once). Any show but its own closes "qqVipDialog".
//
// Close tells the close listeners, empties the class's instance slot (the next getme builds
// anew), drops the cached layout and the registry entry, and disposes the dialog; dispose
// hands the atlas back with a release delay of 15000 ms.
//
// An answer that comes before the layout is built waits for it (whenLaidOut): it runs once
// createdialog's LoadokInit has returned, and closing the dialog (also at the end of the session)
// drops what still waits.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Component.h"
#include "component/K3Panel.h"
#include "component/K3UIManager.h"
#include "component/PendingReplies.h"
#include "rt/Event.h"
#include "starling/display/Image.h"

namespace component {

class K3Animation;
class K3CheckBox;
class K3ComboBox;
class K3ContentPanel;
class K3Edit;
class K3Label;
class K3ListBox;
class K3ProgressBar;
class K3SliderBar;
class K3Tab;
class K3TabButton;
class K3TouchSheet;

class K3Dialog : public K3Component {
public:
    K3Dialog();
    // A dialog built in code under that name.
    explicit K3Dialog(std::string dialogName);
    ~K3Dialog() override;

    // ---- statics ----
    static inline bool isEditor = false;
    static inline std::string srespath;
    // Whether dialog atlases come as texture packages (true) or as single files.
    static bool useVMPK;
    // The shown dialogs that close on a tap outside them, by name.
    static std::map<std::string, std::string>& SpaceCloseOpenLst();
    static const std::vector<std::string>& NPC_DIALOG();

    // ---- fields ----
    bool needSpaceClose = false;
    bool _waitVisible = false;
    bool nComplete = true;
    bool isclosing = false;
    std::string xmlName;
    std::string m_nLuastr;
    std::shared_ptr<starling::display::Image> m_topImage;
    std::shared_ptr<starling::display::Image> m_titleimage;
    std::string m_titleimagename;
    std::shared_ptr<starling::display::Image> m_titlenameimage;
    std::string m_titlenameimagename;
    bool m_nocloebtn = false;
    std::shared_ptr<K3Button> m_closebtn;
    int m_btnX = 0;
    int m_btnY = 0;
    int e_switch = 0;
    double oldrate = 0;
    double nRate = 0;
    // The nodes of the layout the dialog was built from (deferred tab pages read them).
    std::vector<std::shared_ptr<K3UIManager::Node>> layoutNodes;

    // ---- finders: the control of that id when it is of the class, else null ----
    template <class T>
    std::shared_ptr<T> getTyped(int id) const {
        return std::dynamic_pointer_cast<T>(getComponent(id));
    }
    std::shared_ptr<K3Button> getButton(int id) const;
    std::shared_ptr<K3ComboBox> getComboBox(int id) const;
    std::shared_ptr<K3Animation> getAnimation(int id) const;
    std::shared_ptr<K3Tab> getTab(int id) const;
    std::shared_ptr<K3TabButton> getTabButton(int id) const;
    std::shared_ptr<K3Label> getLabel(int id) const;
    std::shared_ptr<K3Panel> getPanel(int id) const;
    std::shared_ptr<K3TouchSheet> getTouchSheet(int id) const;
    std::shared_ptr<K3ListBox> getListBox(int id) const;
    std::shared_ptr<K3SliderBar> getSliderBar(int id) const;
    std::shared_ptr<K3Edit> getEdit(int id) const;
    std::shared_ptr<K3CheckBox> getCheckbox(int id) const;
    std::shared_ptr<K3ProgressBar> getProgressbar(int id) const;
    // The entry of the content panel's id table (not the direct children). Throws the
    // null-reference error once disposed.
    std::shared_ptr<K3Component> getComponent(int nid) const override;

    // ---- building ----
    // Re-attaches every control under its parent control, shows the first page of each tab and
    // counts towards titleFinish. Dialog classes bind their controls here.
    virtual void LoadokInit();
    const std::string& DialogName() const { return _name; }
    void setDialogName(std::string name) { _name = std::move(name); }
    // Makes path the atlas and loads it (with "ui_base") when it is not in memory.
    void setAtlas(std::string_view path) override;
    std::shared_ptr<K3ContentPanel> ContentPanel() const { return _contentpanel; }

    // ---- answers before the layout ----
    // Runs apply at once when the layout is built; before, holds it by keep's rule under key and
    // runs it once createdialog's LoadokInit has returned. A closed dialog runs and holds nothing.
    // apply may use the dialog freely: the dialog holds it and runs it itself, never after dispose.
    void whenLaidOut(std::function<void()> apply, Keep keep = Keep::Last, int key = 0);
    // Whether createdialog has built the layout and LoadokInit has returned.
    bool layoutReady() const { return layoutReady_; }
    const PendingReplies<std::function<void()>>& pendingReplies() const { return pendingReplies_; }

    // ---- decorations ----
    void setNoCloseBtn(bool value);
    virtual bool hasCloseBtn() const { return !m_nocloebtn; }
    void setCloseBtn(std::string_view btnBg, std::string_view btnBgIdx, int btnX = 0, int btnY = 0);
    std::shared_ptr<K3Button> getCloseBtn() const { return m_closebtn; }
    void CloseBtntoTop();
    void setTitleImage(std::string_view value, int valueY);
    void setTitleNameImage(std::string_view value, int valueY);
    // Runs once after LoadokInit and the first title-name image, in either order.
    virtual void titleFinish() {}
    // Lifts a control of the content panel onto the dialog itself.
    void UppertoTop(const std::shared_ptr<K3Component>& k3p);
    // Each of these buttons that exists gets its caption at (x, y) and its size again from its
    // caption, the text bounds reset.
    void initTabBtn(const std::vector<int>& ids, int x, int y);
    // Each of these labels that exists gets the shared outline of names as its native filter.
    void initNativeLabels(const std::vector<int>& ids);

    // ---- showing and closing ----
    // Shows or hides by the rules of the UI layers (see the top of this file).
    virtual void setVisible(bool value);
    bool isloading() const { return _waitVisible; }
    // What the close button does: hides (unless isEditor).
    virtual void onClose();
    virtual void Close();
    // Whether Close or dispose has run.
    bool closed() const { return isDisposed(); }
    // Marks the atlas as loaded and performs a waiting show.
    void stopLoadTime();
    virtual void EventRate(double rate) { (void)rate; }

    // ---- the server script bridge ----
    // arr: the command word, the dialog name, then the fields for OnScriptMsg.
    void OnMsgBefore(std::vector<std::string> arr);
    virtual void OnScriptMsg(const std::vector<std::string>& arr) { (void)arr; }
    // Adds a button or a label described by server fields under every control of an id.
    void addComtoDialog(const std::vector<std::string>& arr);

    // ---- component overrides ----
    void setBgImage(std::string_view bgname, std::string_view star = "", bool boautosize = false) override;
    void addtexture() override;
    void setWidth(double v) override;
    void setHeight(double v) override;
    // The base removal; a removed control that takes its parent's atlas loses it.
    Ptr removeChild(const Ptr& child, bool dispose = false);
    Ptr removeChildAt(int index, bool dispose = false);
    void dispose() override;
    std::shared_ptr<K3Component> newInstance() const override { return std::make_shared<K3Dialog>(); }

protected:
    // Empties the class's instance slot when it holds this dialog (SingletonDialog does it).
    virtual void releaseInstance() {}
    // For dialogs still built without a layout: a control of that id in the content panel (the
    // one there already when it has that class).
    template <class T>
    std::shared_ptr<T> addWidget(int id) {
        if (auto c = getTyped<T>(id)) return c;
        auto c = std::make_shared<T>();
        adoptWidget(id, c);
        return c;
    }
    void adoptWidget(int id, const std::shared_ptr<K3Component>& c);
    std::shared_ptr<K3Button> addButton(int id) { return addWidget<K3Button>(id); }
    std::shared_ptr<K3Panel> addPanel(int id) { return addWidget<K3Panel>(id); }

private:
    friend class K3UIManager;
    // Set while createdialog runs LoadokInit over the controls it has just built.
    bool freshLayout_ = false;
    bool layoutReady_ = false;
    PendingReplies<std::function<void()>> pendingReplies_;
    // createdialog's LoadokInit has returned: the held answers run, oldest first.
    void layoutBuilt();
    void onTextureRestored(rt::Event& e);
    void onTextureAdd(rt::Event& e);
    void onDialogClose(rt::Event& e);
    void __LoadTimer(rt::Value data);
    void onQueueProgress(double ratio);
    void placeCloseBtn();
    // The top overlay from the background's name: "<background>_top" over the whole dialog.
    void setOverlay();
    void centreTitle();
    void countTitleStep();
    void showIn(const std::shared_ptr<starling::display::Sprite>& layer, int index);
    // The texture from the dialog's atlas, else from "ui_base".
    std::shared_ptr<starling::textures::Texture> textureWithFallback(std::string_view name) const;
    std::shared_ptr<K3ContentPanel> _contentpanel;
    std::string _name;
    std::string loadingAtlas_;
};

}  // namespace component
