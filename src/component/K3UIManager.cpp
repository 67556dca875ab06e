/*
 * Builds dialogs from layout documents and keeps the registry of dialogs by name, the open and
 * close listeners and the table of dialog classes. createdialog finds the document, sets the
 * dialog's own members, links the flat list of controls into a tree of nodes and hands the top
 * ones to build, which makes one widget through makeWidget, attaches it and recurses. The finished
 * dialog is registered last, closing an earlier one of the same name. The counter built_ and the
 * file-wide limits are shared by a whole build, so createdialog and createComponent set them
 * before calling build.
 */
#include "component/K3UIManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <exception>
#include <type_traits>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3ComboBox.h"
#include "component/K3ContentPanel.h"
#include "component/K3Dialog.h"
#include "component/K3Edit.h"
#include "component/K3JoyStick.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "component/K3SliderBar.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "component/K3TreeBox.h"
#include "component/LayoutFiles.h"
#include "component/interfaces/IK3TabableComponent.h"
#include "component/interfaces/ITextComponent.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/SafePath.h"
#include "rt/Settings.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/K3XmlParse.h"
#include "starling/utils/SystemUtil.h"

namespace component {

using starling::geom::Rectangle;
using starling::utils::AssetManager;

// ---- UI roots ----

void K3UIManager::InitUI(const std::shared_ptr<starling::display::Sprite>& _UIRoot, int stagewidth,
                         int stageheight, const std::shared_ptr<starling::display::Sprite>& topui,
                         const std::shared_ptr<starling::display::Sprite>& overui) {
    ins_ = _UIRoot;
    UIStageWidth = stagewidth;
    UIStageHeight = stageheight;
    topins_ = topui;
    overUI_ = overui;
}

// ---- registry ----

const std::shared_ptr<starling::utils::HashMap>& K3UIManager::m_cStaticDialogHashMap() {
    // Created on first use, so the map is ready for a caller that runs during static
    // initialisation. The listener lists and the class table work the same way.
    static const auto map = std::make_shared<starling::utils::HashMap>();
    return map;
}

std::vector<rt::Function>& K3UIManager::handleLst() {
    static std::vector<rt::Function> list;
    return list;
}

std::vector<rt::Function>& K3UIManager::closehandleLst() {
    static std::vector<rt::Function> list;
    return list;
}

// A lookup that creates nothing: null for an empty name, an unknown one, or an entry that is not a
// dialog.
std::shared_ptr<K3Dialog> K3UIManager::creategetmeDialog(std::string_view strFileName) {
    if (strFileName.empty()) return nullptr;
    return m_cStaticDialogHashMap()->get(rt::Value(std::string(strFileName))).instanceAs<K3Dialog>();
}

bool K3UIManager::removegetmeDialog(std::string_view strFileName) {
    if (!creategetmeDialog(strFileName)) return false;
    m_cStaticDialogHashMap()->remove(rt::Value(std::string(strFileName)));
    return true;
}

// Removes the name if it still belongs to this dialog. One that closes after a successor took its
// name therefore leaves the successor registered.
bool K3UIManager::removegetmeDialog(std::string_view strFileName, const K3Dialog* dialog) {
    auto held = creategetmeDialog(strFileName);
    if (!held || held.get() != dialog) return false;
    return removegetmeDialog(strFileName);
}

void K3UIManager::registerDialog(const std::shared_ptr<K3Dialog>& dialog) {
    if (!dialog) return;
    const std::string name = dialog->DialogName();
    if (auto earlier = creategetmeDialog(name); earlier && earlier != dialog) {
        rt::trace("[K3UIManager] a second dialog named", name, "closes the first");
        // Closed before the new dialog is stored, so whatever the earlier one removes under this
        // name while closing cannot be the new entry. Registering the same dialog again closes
        // nothing.
        earlier->Close();
    }
    m_cStaticDialogHashMap()->put(rt::Value(name), rt::Value(dialog));
}

void K3UIManager::tellListeners(const std::vector<rt::Function>& list, const std::string& d_name) {
    // The listeners run from a copy, so they may add or remove listeners meanwhile. One removed
    // during the round is still called in it, and one added waits for the next.
    const std::vector<rt::Function> snapshot = list;
    for (const rt::Function& f : snapshot) {
        if (!f) continue;
        try {
            // A listener that throws a standard exception is logged and the rest still run; an
            // exception of another kind ends the round and reaches the caller.
            f(rt::Value(d_name));
        } catch (const std::exception& e) {
            rt::trace("[K3UIManager] a dialog listener failed:", e.what());
        }
    }
}

void K3UIManager::openDialogFun(const std::string& d_name) { tellListeners(handleLst(), d_name); }

void K3UIManager::closeDialogFun(const std::string& d_name) { tellListeners(closehandleLst(), d_name); }

namespace {

// The transparent comparison lets dialogClass search by string_view without making a string.
std::map<std::string, K3UIManager::DialogClass, std::less<>>& dialogClasses() {
    static std::map<std::string, K3UIManager::DialogClass, std::less<>> classes;
    return classes;
}

}  // namespace

// A second registration under a name replaces the first entry in place. Pointers handed out by
// dialogClass stay valid and then show the new entry, since map nodes do not move.
bool K3UIManager::registerDialogClass(const std::string& name, DialogClass entry) {
    dialogClasses()[name] = std::move(entry);
    return true;
}

const K3UIManager::DialogClass* K3UIManager::dialogClass(std::string_view name) {
    auto it = dialogClasses().find(name);
    return it == dialogClasses().end() ? nullptr : &it->second;
}

// The names come out sorted, as the map holds them, not in order of registration.
std::vector<std::string> K3UIManager::dialogClassNames() {
    std::vector<std::string> out;
    for (const auto& [name, entry] : dialogClasses()) out.push_back(name);
    return out;
}

// ---- value readers ----

Rectangle K3UIManager::getRectFromXmlString(const std::optional<std::string>& s) {
    // Absent text gives an empty rectangle, just as it gives 0 and false in the readers below;
    // getArrayFromXmlString throws instead.
    if (!s) return Rectangle();
    return starling::utils::K3XmlParse::getRectFromXmlString(*s);
}

Rectangle K3UIManager::getRectFromXML(const rt::XmlList& xl, std::string_view key) {
    return starling::utils::K3XmlParse::getRectFromXML(xl, key);
}

int32_t K3UIManager::getIntFromXmlString(const std::optional<std::string>& s) {
    return s ? starling::utils::K3XmlParse::getIntFromXmlString(*s) : 0;
}

// True for numbers above 0: "2" is true, while "0", "-1" and absent text are false.
bool K3UIManager::getBoolFromXmlString(const std::optional<std::string>& s) {
    return getIntFromXmlString(s) > 0;
}

std::vector<std::string> K3UIManager::getArrayFromXmlString(const std::optional<std::string>& s) {
    if (!s) rt::throwNullReference();
    return starling::utils::K3XmlParse::getArrayFromXmlString(*s);
}

int K3UIManager::maxLayoutDepth() { return rt::Settings::current().getInt("ui.maxLayoutDepth", 64); }

int K3UIManager::maxLayoutControls() { return rt::Settings::current().getInt("ui.maxLayoutControls", 20000); }

// ---- layouts ----

namespace {

int rectPart(double d) { return rt::toInt32(d); }

// The nesting and count limits, read from the settings once per build.
struct BuildLimits {
    int depth = 64;
    int controls = 20000;
    static BuildLimits current() { return {K3UIManager::maxLayoutDepth(), K3UIManager::maxLayoutControls()}; }
};
// Read by build and set by its two callers. The values stay the same through one build even if the
// settings change meanwhile.
BuildLimits limits;

// The layout document of a name, or none.
std::optional<LayoutItem> findDocument(const std::string& name, const rt::Value& isluaXml) {
    // Three sources in a fixed order: an object already held by the asset manager, the text passed
    // in, then the layout file. A cached object wins even when text is given.
    auto assets = AssetManager::getme();
    if (rt::Value cached = assets->getObject(name); !cached.isUndefined()) return LayoutItem::fromJson(cached);
    if (isluaXml.isString() && !isluaXml.asString().empty()) {
        try {
            return LayoutItem::fromJson(rt::JSON::parse(isluaXml.asString()));
        } catch (const std::exception& e) {
            rt::trace("Could not parse JSON: ", e.what());
            rt::trace("[K3UIManager]", e.what());
        }
        // Text that does not parse ends the search; the file of the same name is not tried in its
        // place.
        return std::nullopt;
    }
    // The name becomes part of a file path, so one that safeRelative refuses is logged and counts
    // as no document.
    const auto safe = rt::safeRelative(name);
    if (!safe) {
        rt::trace("[K3UIManager] refused layout name", name);
        return std::nullopt;
    }
    // The loader's answer, kept between openings while the file stays as it was.
    AssetManager::BinaryFile file = LayoutFiles::instance().load(assets, "assets/ui/" + *safe + ".Xml");
    if (auto* v = std::get_if<rt::Value>(&file)) return LayoutItem::fromJson(*v);
    if (auto* x = std::get_if<rt::Xml>(&file)) {
        // A null XML document counts as not found, which createdialog reports, while raw bytes
        // raise a type error below.
        if (x->isNull()) return std::nullopt;
        return LayoutItem::fromXml(rt::XmlList({*x}));
    }
    if (std::holds_alternative<std::shared_ptr<rt::ByteArray>>(file)) {
        // Neither JSON nor XML: the document has no dialog.
        rt::throwTypeCoercion("ByteArray", "Object");
    }
    return std::nullopt;
}

std::string shortClassName(const K3Dialog& d) {
    std::string full = d.className();
    // Cuts everything up to the last "::", so "component::K3Dialog" gives "K3Dialog"; a name
    // without a namespace stays whole.
    const size_t cut = full.rfind("::");
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

bool isTrueValue(const rt::Value& v) { return v.toBoolean(); }

// The rectangle of a member's text; none gives (0, 0, 0, 0).
Rectangle rectOf(const LayoutText& text) {
    return text ? starling::utils::K3XmlParse::getRectFromXmlString(*text) : Rectangle();
}

// A built widget with its interfaces, known from its class (no cross-casts per control).
struct MadeWidget {
    // Owns the widget. The three pointers below look into the same object, so they are valid just
    // as long as it lives, and stay null where the class lacks that side.
    std::shared_ptr<K3Component> widget;
    interfaces::IK3TabableComponent* tabable = nullptr;
    interfaces::ITextComponent* text = nullptr;
    K3Tab* tab = nullptr;

    // The pointers follow the static type T, so makeWidget must pass the pointer as its concrete
    // class: a K3Tab handed over as shared_ptr<K3Component> would leave all three null.
    template <class T>
    MadeWidget(std::shared_ptr<T> w) {  // NOLINT: every widget class converts
        if constexpr (std::is_base_of_v<interfaces::IK3TabableComponent, T>) tabable = w.get();
        if constexpr (std::is_base_of_v<interfaces::ITextComponent, T>) text = w.get();
        if constexpr (std::is_base_of_v<K3Tab, T>) tab = w.get();
        // Moved last, because the lines above still read w.
        widget = std::move(w);
    }
};

// The common members makeWidget reads too, read once.
struct CommonMembers {
    // A reference to the caller's text, so this struct must not outlive the call it is made for.
    const LayoutText& title;
    uint32_t titlecolor;
    int32_t fontsize;  // as written
};

// Builds the widget of a control type with its type-specific settings.
MadeWidget makeWidget(std::string_view type, const LayoutItem& item, const CommonMembers& common) {
    // Applies what is special to a type. Size, position, background, tips and, for text widgets,
    // font and title follow in build, which may set a value again.
    const LayoutText& title = common.title;
    auto frontImage = [&](auto& button) {
        // Both members must be present and true in the script sense, so an image without its index
        // sets nothing.
        if (item.has("frontimage") && item.has("frontimageidx") && isTrueValue(item.raw("frontimage")) &&
            isTrueValue(item.raw("frontimageidx"))) {
            button->setFgImage(item.raw("frontimage").toString(), item.raw("frontimageidx").toString());
        }
    };
    if (type == "button") {
        auto b = std::make_shared<K3Button>(nullptr, title.value_or(""), "atlas");
        frontImage(b);
        return b;
    }
    if (type == "tabbutton") {
        auto b = std::make_shared<K3TabButton>(nullptr, "", "atlas");
        frontImage(b);
        return b;
    }
    if (type == "touchsheet") {
        auto t = std::make_shared<K3TouchSheet>();
        t->setStyle(item.numberInt("touchstyle"));
        return t;
    }
    if (type == "combobox") {
        auto c = std::make_shared<K3ComboBox>();
        // The title holds the list of entries. They are set first, then the index -1 is chosen, so
        // the box starts without one of them selected.
        if (title && !(*title).empty()) {
            c->setView(starling::utils::K3XmlParse::getArrayFromXmlString(*title));
            c->setSelectIndex(-1);
        }
        return c;
    }
    if (type == "edit") return std::make_shared<K3Edit>();
    if (type == "label") {
        auto l = std::make_shared<K3Label>();
        l->setText(title.value_or(""));
        l->setTextColor(common.titlecolor);
        const int size = common.fontsize;
        // A size below 1 becomes 20 here, while the text step in build takes 12; that is why the
        // size is passed as written.
        l->setFontsize(static_cast<uint32_t>(size < 1 ? 20 : size));
        // The alignment takes numbers only: a text "1" leaves it as it is (so an XML member,
        // always text, never sets it).
        if (!item.isXml()) {
            const rt::Value loc = item.raw("labeltextloc");
            static const char* const kAlign[] = {"center", "top", "left", "bottom", "right"};
            for (int i = 0; i < 5; ++i) {
                if (strictEquals(loc, rt::Value(i))) l->setHVAlign(kAlign[i]);
            }
        }
        return l;
    }
    if (type == "panel" || type == "imagebox") return std::make_shared<K3Panel>();
    if (type == "checkbox") {
        auto c = std::make_shared<K3CheckBox>();
        c->setText(title.value_or(""));
        return c;
    }
    if (type == "animation") {
        auto a = std::make_shared<K3Animation>();
        // The delay is set before the animation starts.
        a->setDelay(item.numberInt("delay"));
        a->start();
        return a;
    }
    if (type == "tab") return std::make_shared<K3Tab>();
    if (type == "joystick") {
        auto j = std::make_shared<K3JoyStick>();
        j->setJoyBtnImage(item.text("joybtnimage").value_or(""), item.text("joybtnimageidx").value_or(""));
        return j;
    }
    if (type == "listbox") return std::make_shared<K3ListBox>();
    if (type == "sliderbar") {
        auto s = std::make_shared<K3SliderBar>();
        s->setSliderBgImage(item.text("scrollbtnurl").value_or(""), item.text("scrollbtnidx").value_or(""));
        s->setStyle(item.numberInt("sliderstyle"));
        return s;
    }
    if (type == "progressbar") {
        auto p = std::make_shared<K3ProgressBar>();
        p->setStyle(item.numberInt("barstyle"));
        return p;
    }
    if (type == "tree") return std::make_shared<K3TreeBox>();
    // An unknown or absent type still gives a plain component, so the control keeps its id and
    // place and its children have a parent.
    return std::make_shared<K3Component>();
}

}  // namespace

// Asks the sources findDocument uses, in the same order, without parsing anything: true means that
// a document exists, not that it can be read. Layout text passed to createdialog is not considered
// here.
bool K3UIManager::hasLayout(const std::string& name) {
    const auto assets = AssetManager::getme();
    if (!assets->getObject(name).isUndefined()) return true;
    const auto safe = rt::safeRelative(name);
    if (!safe) return false;
    const std::string url = "assets/ui/" + *safe + ".Xml";
    return assets->getByteArray(assets->getName(url)) || AssetManager::findFile(url).has_value();
}

// Fills the dialog given as clonecon, or a new plain one, from the named layout and returns it
// registered. A missing document is logged and then thrown as a null reference, so the caller gets
// no null result. An exception on the way leaves the dialog unregistered, since registration is
// the last step.
std::shared_ptr<K3Dialog> K3UIManager::createdialog(const std::string& name, std::shared_ptr<K3Dialog> clonecon,
                                                    const rt::Value& isluaXml, const rt::Value& forceFont,
                                                    bool createTab) {
    // 1-2: the document.
    const std::optional<LayoutItem> doc = findDocument(name, isluaXml);
    if (!doc) {
        rt::trace("K3UImanager找不到uidata");
        starling::utils::SystemUtil::filelog("error", "createdialog find no xml", name);
        rt::throwNullReference();
    }
    // 3: the dialog description (a JSON document must be an object holding it).
    if (!doc->isXml() && !doc->raw("dialog").isObject()) rt::throwNullReference();
    const LayoutItem desc = doc->member("dialog");

    // 4-5: the dialog object and its name.
    std::shared_ptr<K3Dialog> dialog = clonecon;
    std::string dialogName = name;
    if (dialog) {
        // A given object goes by its class name without namespace, a plain dialog by the layout
        // name. Layout text passed in puts the layout name back before registration.
        dialogName = shortClassName(*dialog);
    } else {
        dialog = std::make_shared<K3Dialog>();
    }
    dialog->setDialogName(dialogName);
    // 6-15: the dialog members.
    dialog->setAtlas(desc.text("atlas").value_or(""));
    const Rectangle rect = rectOf(desc.text("rect"));
    dialog->setPosition(rectPart(rect.x), rectPart(rect.y));
    dialog->setSize(rectPart(rect.width), rectPart(rect.height));
    dialog->setLocation(desc.numberInt("location"));
    dialog->setBgImage(desc.text("bgimageurl").value_or(""), desc.text("bgimageidx").value_or(""), false);
    dialog->setLayOut(0);
    // Keeps the layout's name even where the dialog goes by its class name; build uses it in its
    // log lines.
    dialog->xmlName = name;
    dialog->setNoCloseBtn(desc.boolean("noclosebtn"));
    dialog->setCloseBtn(desc.text("closebtnimage").value_or(""), "1,11,21", desc.parsedInt("closebtnx"),
                        desc.parsedInt("closebtny"));
    dialog->setTitleImage(desc.text("titleimage").value_or(""), desc.numberInt("titleimagey"));
    if (desc.has("titlenameimage")) {
        const auto t = desc.text("titlenameimage");
        if (t && !(*t).empty()) dialog->setTitleNameImage(*t, desc.numberInt("titlenameimagey"));
    }
    // 16-19: the controls.
    if (dialog->ContentPanel()) {
        // The controls come as a flat list with id and parentid. A parent may stand after its
        // children, so nodes are made for ids, not for entries, and the tree is linked before a
        // widget is built.
        std::vector<LayoutItem> entries = desc.list("controls");
        // The nodes, one per id met as a control or as a parent, in the order first met, held
        // in one block; every pointer to a node shares the block's ownership.
        struct Link {
            int32_t id;
            int32_t parent;
        };
        std::vector<Link> links;
        links.reserve(entries.size());
        // The ids sorted, and beside each its node index (-1 until the id is first met).
        std::vector<int32_t> ids;
        ids.reserve(entries.size() * 2);
        // The numbers are read out first, because the entries are moved into the nodes further
        // down.
        for (const LayoutItem& entry : entries) {
            const Link l{entry.parsedInt("id"), entry.parsedInt("parentid")};
            links.push_back(l);
            ids.push_back(l.id);
            // A parent below 1 stands for the top level and needs no node of its own.
            if (l.parent >= 1) ids.push_back(l.parent);
        }
        std::sort(ids.begin(), ids.end());
        // Needs the sorted order above, since unique drops neighbouring duplicates alone. indexOf
        // depends on the order too, for its binary search.
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        std::vector<int32_t> slots(ids.size(), -1);
        // One node for each id and a last one as the root. The block must not grow from here on:
        // root, nodes and the pointers made by nodeAt refer into it.
        auto block = std::make_shared<std::vector<Node>>(ids.size() + 1);
        std::vector<Node>& nodes = *block;
        Node& root = nodes.back();
        int32_t met = 0;
        // Numbers the ids in the order they are first met; the id must be in ids. With entries 7
        // under 0, 9 under 7 and 4 under 7, ids is 4, 7, 9 and the indexes become 7 = 0, 9 = 1, 4
        // = 2, so slots ends as 2, 0, 1.
        auto indexOf = [&](int32_t id) {
            auto& slot = slots[static_cast<size_t>(std::lower_bound(ids.begin(), ids.end(), id) - ids.begin())];
            if (slot < 0) slot = met++;
            return slot;
        };
        // Points at one node but owns the whole block, so a single pointer still held keeps all
        // nodes alive.
        auto nodeAt = [&](int32_t index) { return std::shared_ptr<Node>(block, &nodes[static_cast<size_t>(index)]); };
        // The links twice: first to size each child list, then to fill them.
        std::vector<int32_t> parentIndex(links.size());
        std::vector<int32_t> nodeIndex(links.size());
        std::vector<uint32_t> childCount(nodes.size(), 0);
        const auto rootIndex = static_cast<int32_t>(nodes.size() - 1);
        for (size_t i = 0; i < links.size(); ++i) {
            nodeIndex[i] = indexOf(links[i].id);
            // In the example for indexOf the root has index 3 and one child, and node 0 has two.
            parentIndex[i] = links[i].parent < 1 ? rootIndex : indexOf(links[i].parent);
            ++childCount[static_cast<size_t>(parentIndex[i])];
        }
        for (size_t n = 0; n < nodes.size(); ++n) nodes[n].childs.reserve(childCount[n]);
        dialog->layoutNodes.reserve(dialog->layoutNodes.size() + static_cast<size_t>(met));
        // These are the owning pointers that keep the block after this function. The child lists
        // hold weak ones, so the block does not own itself. The root is left out.
        for (int32_t n = 0; n < met; ++n) dialog->layoutNodes.push_back(nodeAt(n));
        for (size_t i = 0; i < entries.size(); ++i) {
            // Entries with the same id share a node: the later one's members win, and the node is
            // listed once for each entry. A parent id that no entry describes keeps an empty item
            // and hangs under nothing, so its children are not built.
            nodes[static_cast<size_t>(nodeIndex[i])].item = std::move(entries[i]);
            nodes[static_cast<size_t>(parentIndex[i])].childs.push_back(nodeAt(nodeIndex[i]));
        }
        dialog->ContentPanel()->m_ALlChildren.reserve(dialog->ContentPanel()->m_ALlChildren.size() + entries.size());
        built_ = 0;
        limits = BuildLimits::current();
        // Nodes that the root does not reach, such as two controls naming each other as parent,
        // stay unbuilt.
        for (const auto& node : root.childs) build(dialog, nullptr, node.lock(), createTab, forceFont, 0);
        // The flag is up just while LoadokInit runs. The catch lowers it before passing the error
        // on, so a failed start does not leave it set.
        dialog->freshLayout_ = true;
        try {
            dialog->LoadokInit();
        } catch (...) {
            dialog->freshLayout_ = false;
            throw;
        }
        dialog->freshLayout_ = false;
        dialog->layoutBuilt();
    }
    // 20-21: the name of a server-described dialog, and the registration.
    if (isluaXml.isString() && !isluaXml.asString().empty()) dialog->setDialogName(name);
    // Comes after the last change of name, because the registry takes its key from DialogName().
    registerDialog(dialog);
    return dialog;
}

// Builds one node with its descendants into an existing dialog, for instance a tab page that build
// left in tab->controls. The count starts at 0 and the depth at this node, however deep it sits in
// the layout.
std::shared_ptr<K3Component> K3UIManager::createComponent(const std::shared_ptr<K3Dialog>& dialog,
                                                          const std::shared_ptr<K3Component>& parent,
                                                          const std::shared_ptr<Node>& obj, bool isCreateTab,
                                                          const rt::Value& forceFont) {
    built_ = 0;
    limits = BuildLimits::current();
    return build(dialog, parent, obj, isCreateTab, forceFont, 0);
}

// Makes the widget of one node, attaches and records it, then does the same for its children and
// returns the widget. Order matters: makeWidget goes first, the common settings follow, and the
// widget is attached with its settings in place before children are added to it.
std::shared_ptr<K3Component> K3UIManager::build(const std::shared_ptr<K3Dialog>& dialog,
                                                const std::shared_ptr<K3Component>& parent,
                                                const std::shared_ptr<Node>& obj, bool isCreateTab,
                                                const rt::Value& forceFont, int depth) {
    // A node known only as a parent id has no item and cannot be built.
    if (!obj || !obj->item) rt::throwNullReference();
    const LayoutItem& item = *obj->item;
    // 2: the common members.
    // The texts are views of the description's text, which obj holds.
    const LayoutText typeText = item.text("type");
    const std::string_view type = typeText.value_or("");
    const LayoutText tip = item.text("tip");
    const LayoutText disabletip = item.text("disabletip");
    const int32_t id = item.parsedInt("id");
    const Rectangle rect = rectOf(item.text("rect"));
    const LayoutText title = item.text("title");
    const LayoutText bgimageurl = item.text("bgimageurl");
    const LayoutText bgimageidx = item.text("bgimageidx");
    const uint32_t titlecolor = item.colour("titlecolor");
    const int32_t recid = item.numberInt("recid");

    // 3-4: the widget.
    int fontsize = item.parsedInt("fontsize");
    // The title is passed by reference and the font size before its default is applied, as
    // CommonMembers expects.
    const MadeWidget made = makeWidget(type, item, {title, titlecolor, fontsize});
    const std::shared_ptr<K3Component>& widget = made.widget;
    if (made.tabable) made.tabable->setTabidx(item.numberInt("tabidx"));
    // 5-6: the text step.
    if (fontsize < 1) fontsize = 12;
    if (auto* text = made.text) {
        // A font object replaces both name and size of the layout; colour and title still come
        // from the layout.
        const bool forced = forceFont.isObject();
        text->setFontName(forced ? forceFont.get("fontName").toString() : std::string("msyh"));
        text->setFontsize(forced ? forceFont.get("fontsize").toUint() : static_cast<uint32_t>(fontsize));
        text->setTextColor(titlecolor);
        text->setText(title.value_or(""));
    }
    // 7-15.
    if (recid > 0) widget->setRecordID(recid);
    widget->setSize(rectPart(rect.width), rectPart(rect.height));
    widget->setPosition(rectPart(rect.x), rectPart(rect.y));
    // Throws before the widget is attached or recorded, so a missing dialog leaves nothing half
    // added.
    if (!dialog) rt::throwNullReference();
    // The qualified call runs the base version and bypasses overrides of setAtlas in the widget's
    // class.
    widget->K3Component::setAtlas(dialog->m_AtlasName);
    // The member works as a hide flag: 1 hides the widget, other values leave it visible.
    widget->setVisible(!item.looselyEquals("visible", 1));
    widget->setID(id);
    widget->setDToolTipText(disabletip.value_or(""));
    widget->setToolTipText(tip.value_or(""));
    widget->parentid = item.parsedInt("parentid");
    widget->setLocation(item.numberInt("location"));
    if (type == "progressbar") {
        // The unchecked cast relies on makeWidget giving a K3ProgressBar for this same type name,
        // so the two have to change together.
        auto p = std::static_pointer_cast<K3ProgressBar>(widget);
        // A 0 shows the text, in line with the member's meaning as a switch for hiding.
        p->setShowtext(item.looselyEquals("hideshowtext", 0));
        p->setMaxValue(item.number("maxvalue"));
    }
    widget->setBgImage(bgimageurl.value_or(""), bgimageidx.value_or(""), false);
    // 16-17: attach and record.
    auto panel = dialog->ContentPanel();
    if (!panel) rt::throwNullReference();
    // parentid 0 attaches to the content panel, even when a parent was passed. Another value needs
    // the parent: a control with parentid -1 is linked to the root and gets none, so it is
    // recorded below but attached nowhere.
    if (widget->parentid != 0) {
        if (parent) parent->addBuiltChild(widget);
    } else {
        panel->addBuiltChild(widget);
    }
    panel->m_ALlChildren.put(id, widget);
    ++built_;
    // 18: the descendants.
    if (obj->childs.empty()) return widget;
    // With a limit of 64, depths 0 to 63 are built and a control at depth 63 loses its children.
    // This also ends a loop in the ids, as when id 3 is listed once under 0 and once under itself.
    if (depth + 1 >= limits.depth) {
        rt::trace("[K3UIManager] layout nested too deep under control", id, "in", dialog->xmlName);
        starling::utils::SystemUtil::filelog("error", "createdialog nesting too deep", dialog->xmlName, id);
        return widget;
    }
    K3Tab* tab = made.tab;
    // By index: the list is read afresh at each step.
    for (size_t i = 0; i < obj->childs.size(); ++i) {
        const std::shared_ptr<Node> child = obj->childs[i].lock();
        if (!child) continue;
        // The remaining children are left out and what was built stays. The count is shared, so
        // the loops further up stop at their next child as well.
        if (built_ >= limits.controls) {
            rt::trace("[K3UIManager] too many controls in", dialog->xmlName);
            starling::utils::SystemUtil::filelog("error", "createdialog too many controls", dialog->xmlName);
            return widget;
        }
        // Pages of a tab are put off unless isCreateTab is set. With panels of tabidx 0, 1 and 2,
        // the first is built now and the other two are kept as nodes in tab->controls under their
        // page number.
        if (tab && !isCreateTab) {
            if (!child || !child->item) rt::throwNullReference();
            const LayoutItem& c = *child->item;
            // Without a tabidx a child belongs to no page and is skipped, together with its
            // descendants.
            if (!c.has("tabidx")) continue;
            const int32_t page = c.parsedInt("tabidx");
            if (c.text("type").value_or("") == "panel" && page != 0) {
                // A second panel with the same page number replaces the first one here.
                tab->controls[page] = child;
                continue;
            }
            // Controls that are not panels are built now whatever their page. The false is passed
            // on, so tabs nested deeper put off their pages too.
            build(dialog, widget, child, false, forceFont, depth + 1);
        } else {
            build(dialog, widget, child, isCreateTab, forceFont, depth + 1);
        }
    }
    return widget;
}

}  // namespace component
