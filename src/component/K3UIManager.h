// What every dialog shares: the UI layers dialogs are placed in, the design size, the registry
// of dialogs by name with the listeners told when one opens and when one closes, and the
// builders that turn a layout document into a dialog's controls.
//
// Registry. One live dialog per name: registering a dialog under a name that holds another
// live dialog closes the earlier one first; removing by name and dialog (what Close does)
// removes the entry only when it still holds that dialog. A dialog made from its class is
// registered under the class's short name, a server-described one under its layout name.
//
// Layouts. createdialog takes the document from the asset manager's object store (a cached
// layout, also over server text), else from the server's JSON text, else from the file
// "assets/ui/<name>.Xml" (JSON or XML; a name that is no safe relative path reads as none);
// it applies the dialog members, arranges the controls into a tree by id and parent id, builds
// them, calls LoadokInit and registers the dialog, all before it returns. No document throws
// the null-reference error after logging. Nesting deeper than the setting "ui.maxLayoutDepth"
// (64) and controls beyond "ui.maxLayoutControls" (20000) per build are logged and not built,
// so no layout can exhaust the stack or memory.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "component/LayoutItem.h"
#include "rt/Function.h"
#include "rt/Value.h"
#include "starling/display/Sprite.h"
#include "starling/geom/Rectangle.h"
#include "starling/utils/HashMap.h"

namespace component {

class K3Component;
class K3Dialog;

class K3UIManager {
public:
    K3UIManager() = delete;

    // ---- UI roots ----
    // Stores the UI root, the design size, the top layer and the layer above the dialogs (the
    // registry and the listener lists exist from the start and are kept).
    static void InitUI(const std::shared_ptr<starling::display::Sprite>& _UIRoot, int stagewidth,
                       int stageheight, const std::shared_ptr<starling::display::Sprite>& topui,
                       const std::shared_ptr<starling::display::Sprite>& overui);
    // The layers given to InitUI (the root's own: weak here), null before.
    static std::shared_ptr<starling::display::Sprite> UIRoot() { return ins_.lock(); }
    static std::shared_ptr<starling::display::Sprite> TopUIRoot() { return topins_.lock(); }
    static std::shared_ptr<starling::display::Sprite> OverUI() { return overUI_.lock(); }
    static std::shared_ptr<starling::display::Sprite> ins() { return UIRoot(); }
    static std::shared_ptr<starling::display::Sprite> topins() { return TopUIRoot(); }
    static std::shared_ptr<starling::display::Sprite> overUI() { return OverUI(); }
    static inline int UIStageWidth = 0;
    static inline int UIStageHeight = 0;

    // ---- registry ----
    // Dialog name -> dialog.
    static const std::shared_ptr<starling::utils::HashMap>& m_cStaticDialogHashMap();
    // Called with a dialog's name when it opens and when it closes, in the order added.
    static std::vector<rt::Function>& handleLst();
    static std::vector<rt::Function>& closehandleLst();

    // The dialog registered under the name; null for "" or no entry. Nothing is created.
    static std::shared_ptr<K3Dialog> creategetmeDialog(std::string_view strFileName);
    // Removes the entry; false for "" or no entry.
    static bool removegetmeDialog(std::string_view strFileName);
    // Removes the entry only when it holds that dialog.
    static bool removegetmeDialog(std::string_view strFileName, const K3Dialog* dialog);
    // Registers the dialog under its DialogName, closing a different live dialog held there.
    static void registerDialog(const std::shared_ptr<K3Dialog>& dialog);
    // Each listener with the name; a listener that throws is logged and skipped.
    static void openDialogFun(const std::string& d_name);
    static void closeDialogFun(const std::string& d_name);

    // ---- dialog classes ----
    // What the registry knows of a dialog class: its factory (getme) and its instance slot.
    struct DialogClass {
        std::function<std::shared_ptr<K3Dialog>()> getme;
        std::function<std::shared_ptr<K3Dialog>()> instance;
    };
    // Registers a class under a name (SingletonDialog registers every class under its short
    // name and its qualified one, "package::Class").
    static bool registerDialogClass(const std::string& name, DialogClass entry);
    // The class of that name, or null.
    static const DialogClass* dialogClass(std::string_view name);
    // Every name a class is registered under, in name order.
    static std::vector<std::string> dialogClassNames();

    // ---- layouts ----
    // A control description with its children, in layout order; the root has no item. The
    // dialog owns the nodes of its layout (duplicate ids can make rings, so children are weak).
    struct Node {
        std::optional<LayoutItem> item;
        std::vector<std::weak_ptr<Node>> childs;
    };
    // Whether createdialog finds a document of that name (in the object store or as a file),
    // without reading it.
    static bool hasLayout(const std::string& name);
    // forceFont: an object with fontName and fontsize that replace every text control's font;
    // any other value is none. isluaXml: a layout sent by the game server (JSON text); a
    // non-text value is none. Throws when no document is found or the document is malformed.
    static std::shared_ptr<K3Dialog> createdialog(const std::string& name,
                                                  std::shared_ptr<K3Dialog> clonecon = nullptr,
                                                  const rt::Value& isluaXml = rt::Value::null(),
                                                  const rt::Value& forceFont = rt::Value::null(),
                                                  bool createTab = false);
    // Builds one control node into a widget, attaches and records it, and builds its children.
    static std::shared_ptr<K3Component> createComponent(const std::shared_ptr<K3Dialog>& dialog,
                                                        const std::shared_ptr<K3Component>& parent,
                                                        const std::shared_ptr<Node>& obj,
                                                        bool isCreateTab = false,
                                                        const rt::Value& forceFont = rt::Value::null());

    // ---- value readers ----
    static starling::geom::Rectangle getRectFromXmlString(const std::optional<std::string>& s);
    static starling::geom::Rectangle getRectFromXML(const rt::XmlList& xl, std::string_view key);
    static int32_t getIntFromXmlString(const std::optional<std::string>& s);
    static bool getBoolFromXmlString(const std::optional<std::string>& s);
    static std::vector<std::string> getArrayFromXmlString(const std::optional<std::string>& s);

    static int maxLayoutDepth();
    static int maxLayoutControls();

private:
    static std::shared_ptr<K3Component> build(const std::shared_ptr<K3Dialog>& dialog,
                                              const std::shared_ptr<K3Component>& parent,
                                              const std::shared_ptr<Node>& obj, bool isCreateTab,
                                              const rt::Value& forceFont, int depth);
    static void tellListeners(const std::vector<rt::Function>& list, const std::string& d_name);

    static inline std::weak_ptr<starling::display::Sprite> ins_;
    static inline std::weak_ptr<starling::display::Sprite> topins_;
    static inline std::weak_ptr<starling::display::Sprite> overUI_;
    // Controls built in the running createdialog (or tab page).
    static inline int built_ = 0;
};

}  // namespace component
