// Layout documents: the same tree from every encoding of the reference layout, the edge cases
// of the control tree and of the member readings, deferred tab pages, bad documents, and layout
// files kept between openings until they change.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "component/DialogFixture.h"
#include "component/K3ComboBox.h"
#include "component/K3ContentPanel.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3ProgressBar.h"
#include "component/K3Tab.h"
#include "component/K3TabButton.h"
#include "component/LayoutFiles.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "rt/Settings.h"
#include "starling/utils/SystemUtil.h"

namespace {

using component::K3Component;
using component::K3Dialog;
using component::K3UIManager;
using uitest::Dialogs;

// Every control under the dialog: class, id, parent id and the parent's id on the display,
// rectangle and visibility, one line each in display order.
std::string tree(const std::shared_ptr<K3Dialog>& d) {
    std::ostringstream out;
    std::function<void(const starling::display::DisplayObjectContainer&, int)> walk =
        [&](const starling::display::DisplayObjectContainer& c, int depth) {
            for (const auto& child : c.children()) {
                auto k = std::dynamic_pointer_cast<K3Component>(child);
                if (!k) continue;
                out << std::string(depth, ' ') << k->className() << " #" << k->ID() << " p" << k->parentid << " "
                    << k->x() << "," << k->y() << "," << k->width() << "," << k->height()
                    << (k->visible() ? "" : " hidden") << "\n";
                walk(*k, depth + 1);
            }
        };
    walk(*d->ContentPanel(), 0);
    out << "ids:";
    for (const auto& [id, c] : d->ContentPanel()->m_ALlChildren) out << " " << id;
    return out.str();
}

class Layouts : public Dialogs {
protected:
    // A dialog from a JSON layout held in the object store under the name.
    std::shared_ptr<K3Dialog> fromJson(const std::string& name, const std::string& controls,
                                       const std::string& dialogMembers = "\"rect\": \"0,0,300,200\"",
                                       const rt::Value& forceFont = rt::Value::null()) {
        assets()->addObject(name, rt::JSON::parse("{\"dialog\": {" + dialogMembers + ", \"controls\": [" +
                                                  controls + "]}}"));
        return K3UIManager::createdialog(name, nullptr, rt::Value::null(), forceFont);
    }
};

TEST_F(Layouts, TheReferenceLayoutGivesOneTreeInEveryEncoding) {
    auto json = K3UIManager::createdialog("reference");
    const std::string expected = tree(json);
    EXPECT_NE(expected.find("component::K3Tab #20"), std::string::npos) << expected;
    // The deferred page 1 waits: its label is not built yet.
    EXPECT_EQ(expected.find("#25"), std::string::npos) << expected;
    EXPECT_EQ(json->x(), 100);
    EXPECT_EQ(json->width(), 600);
    for (const std::vector<std::string>& flags :
         {std::vector<std::string>{"--xml"}, {"--data"}, {"--xml", "--data"}}) {
        layout("reference", flags);
        assets()->removeObject("reference");
        auto other = K3UIManager::createdialog("reference");
        EXPECT_EQ(tree(other), expected) << flags[0];
        EXPECT_EQ(other->width(), 600);
    }
}

TEST_F(Layouts, ControlTreeEdgeCases) {
    // Duplicate ids: the later description, once per listing; the table keeps the last built.
    auto dup = fromJson("dup",
                        R"({"type": "panel", "id": 1, "parentid": 0, "rect": "0,0,10,10"},
                           {"type": "panel", "id": 2, "parentid": 0},
                           {"type": "label", "id": 1, "parentid": 2, "rect": "5,5,20,20"})");
    // Listed at the top (from the first) and under 2: the top-level build names parent 2 and
    // is attached nowhere; the table keeps the one under 2.
    EXPECT_EQ(dup->ContentPanel()->numChildren(), 1);
    ASSERT_TRUE(dup->getLabel(1));
    EXPECT_FALSE(dup->getPanel(1));
    EXPECT_EQ(dup->getLabel(1)->parent(), dup->getPanel(2).get());
    EXPECT_EQ(dup->getLabel(1)->x(), 5);

    // A parent ring and a control that is its own parent: none built.
    auto ring = fromJson("ring",
                         R"({"type": "panel", "id": 1, "parentid": 2}, {"type": "panel", "id": 2, "parentid": 1},
                            {"type": "panel", "id": 3, "parentid": 3}, {"type": "panel", "id": 4, "parentid": 0})");
    EXPECT_EQ(ring->ContentPanel()->m_ALlChildren.size(), 1u);
    EXPECT_TRUE(ring->getPanel(4));

    // A negative parent id: built and recorded, attached to nothing; siblings in layout order.
    auto neg = fromJson("neg",
                        R"({"type": "panel", "id": 7, "parentid": -1},
                           {"type": "panel", "id": 9, "parentid": 0}, {"type": "panel", "id": 8, "parentid": 0})");
    ASSERT_TRUE(neg->getPanel(7));
    EXPECT_EQ(neg->getPanel(7)->parent(), nullptr);
    EXPECT_EQ(neg->ContentPanel()->getChildIndex(neg->getPanel(9)), 0);
    EXPECT_EQ(neg->ContentPanel()->getChildIndex(neg->getPanel(8)), 1);

    // A self-parent reached from the top through a duplicate: nesting ends at the depth limit.
    auto deep = fromJson("deep", R"({"type": "panel", "id": 1, "parentid": 0}, {"type": "panel", "id": 1, "parentid": 1},
                                    {"type": "panel", "id": 1, "parentid": 1})");
    EXPECT_TRUE(deep->getPanel(1));
}

TEST_F(Layouts, MemberReadings) {
    auto d = fromJson("members",
                      R"({"type": "panel", "id": 1, "visible": 1}, {"type": "panel", "id": 2, "visible": "1.0"},
                         {"type": "panel", "id": 3, "visible": 0},
                         {"type": "label", "id": 4, "labeltextloc": "1"}, {"type": "label", "id": 5, "labeltextloc": 1},
                         {"type": "label", "id": 6},
                         {"type": "combobox", "id": 7, "title": "a,b"},
                         {"type": "panel", "id": 8, "rect": "10,20"},
                         {"type": "progressbar", "id": 9}, {"type": "progressbar", "id": 10, "hideshowtext": ""},
                         {"type": "label", "id": 11, "fontsize": 16, "titlecolor": "0xff8000", "title": 5})");
    EXPECT_FALSE(d->getPanel(1)->visible());
    EXPECT_FALSE(d->getPanel(2)->visible());
    EXPECT_TRUE(d->getPanel(3)->visible());
    auto vAlign = [](const std::shared_ptr<component::K3Label>& l) { return l->m_TextField()->format().verticalAlign(); };
    const std::string unchanged = vAlign(std::make_shared<component::K3Label>());
    EXPECT_EQ(vAlign(d->getLabel(4)), unchanged);
    EXPECT_EQ(vAlign(d->getLabel(5)), "top");
    EXPECT_EQ(d->getLabel(6)->fontsize(), 12u);
    auto combo = d->getComboBox(7);
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->items(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(combo->selectIndex(), -1);
    EXPECT_EQ(combo->text(), "") << "the title as a text is no item: the caption stays empty";
    auto p = d->getPanel(8);
    EXPECT_EQ(p->x(), 10);
    EXPECT_EQ(p->y(), 20);
    EXPECT_EQ(p->width(), 0);
    EXPECT_EQ(d->getProgressbar(9)->text(), "");
    EXPECT_NE(d->getProgressbar(10)->text(), "");
    EXPECT_EQ(d->getLabel(11)->fontsize(), 16u);
    EXPECT_EQ(d->getLabel(11)->textColor(), 0xff8000u);
    EXPECT_EQ(d->getLabel(11)->text(), "5");

    auto forced = rt::JSON::parse(R"({"fontName": "mini", "fontsize": 30})");
    auto f = fromJson("forced", R"({"type": "label", "id": 1}, {"type": "button", "id": 2, "title": "b"})",
                      "\"rect\": \"0,0,10,10\"", forced);
    EXPECT_EQ(f->getLabel(1)->fontsize(), 30u);
    EXPECT_EQ(f->getLabel(1)->fontName(), "mini");
    EXPECT_EQ(f->getButton(2)->fontName(), "mini");
}

TEST_F(Layouts, TabPagesWaitUntilSelected) {
    auto d = fromJson("tabs",
                      R"({"type": "tab", "id": 1},
                         {"type": "tabbutton", "id": 2, "parentid": 1, "tabidx": 1},
                         {"type": "tabbutton", "id": 7, "parentid": 1, "tabidx": 2},
                         {"type": "panel", "id": 3, "parentid": 1, "tabidx": 0},
                         {"type": "panel", "id": 4, "parentid": 1, "tabidx": 2},
                         {"type": "label", "id": 5, "parentid": 4},
                         {"type": "panel", "id": 6, "parentid": 1})");
    auto tab = d->getTab(1);
    ASSERT_TRUE(tab);
    EXPECT_TRUE(d->getTabButton(2));
    EXPECT_TRUE(d->getButton(2));
    EXPECT_TRUE(d->getPanel(3));
    EXPECT_FALSE(d->getPanel(4));
    EXPECT_FALSE(d->getPanel(6));
    EXPECT_EQ(tab->selectindex(), 0);
    EXPECT_FALSE(tab->isInitedAt(2));
    int created = 0;
    tab->addEventListener("TabComponentCreated", rt::fn([&] { ++created; }));
    tab->setSelectIndex(2);
    ASSERT_TRUE(d->getPanel(4));
    EXPECT_TRUE(d->getLabel(5));
    EXPECT_EQ(d->getLabel(5)->parent(), d->getPanel(4).get());
    EXPECT_EQ(created, 1);
    EXPECT_EQ(tab->selectindex(), 2);
    EXPECT_TRUE(tab->isInitedAt(2));
    // Built at once with createTab.
    assets()->addObject("tabsall", assets()->getObject("tabs"));
    auto all = K3UIManager::createdialog("tabsall", nullptr, rt::Value::null(), rt::Value::null(), true);
    EXPECT_TRUE(all->getPanel(4));
    EXPECT_TRUE(all->getPanel(6));
}

TEST_F(Layouts, DocumentSourcesAndFaults) {
    // A cached object wins over the server's text; the server's text names the dialog.
    assets()->addObject("cached", rt::JSON::parse(R"({"dialog": {"controls": [{"type": "panel", "id": 1}]}})"));
    auto cached = K3UIManager::createdialog("cached", nullptr,
                                            rt::Value(std::string(R"({"dialog": {"controls": [{"id": 2}]}})")));
    EXPECT_TRUE(cached->getPanel(1));
    EXPECT_EQ(cached->DialogName(), "cached");
    auto lua = K3UIManager::createdialog("luaone", nullptr,
                                         rt::Value(std::string(R"({"dialog": {"controls": [{"type": "label", "id": 2}]}})")));
    EXPECT_TRUE(lua->getLabel(2));
    EXPECT_EQ(K3UIManager::creategetmeDialog("luaone"), lua);

    // No document, bad server text, unsafe names, a document without a dialog, a null control.
    EXPECT_THROW(K3UIManager::createdialog("nosuchlayout"), rt::TypeError);
    EXPECT_THROW(K3UIManager::createdialog("badlua", nullptr, rt::Value(std::string("{nope"))), rt::TypeError);
    EXPECT_THROW(K3UIManager::createdialog("../../etc/passwd"), rt::TypeError);
    dir.write("app/assets/ui/arr.Xml", "[1, 2]");
    EXPECT_THROW(K3UIManager::createdialog("arr"), rt::TypeError);
    dir.write("app/assets/ui/bytes.Xml", "plain bytes");
    EXPECT_THROW(K3UIManager::createdialog("bytes"), rt::TypeError);
    assets()->addObject("nullentry", rt::JSON::parse(R"({"dialog": {"controls": [null]}})"));
    EXPECT_THROW(K3UIManager::createdialog("nullentry"), rt::TypeError);
    EXPECT_FALSE(K3UIManager::creategetmeDialog("nullentry"));
    // XML: every member is present and reads as text.
    dir.write("app/assets/ui/xmlone.Xml",
              "<any><dialog><rect>1,2,30,40</rect><controls><type>label</type><id>3</id>"
              "<labeltextloc>1</labeltextloc></controls><controls><id>4</id></controls></dialog></any>");
    auto x = K3UIManager::createdialog("xmlone");
    EXPECT_EQ(x->width(), 30);
    ASSERT_TRUE(x->getLabel(3));
    EXPECT_EQ(x->getLabel(3)->m_TextField()->format().verticalAlign(),
              std::make_shared<component::K3Label>()->m_TextField()->format().verticalAlign());
    EXPECT_TRUE(x->getComponent(4));
}

TEST_F(Layouts, XmlMembersReadAsTheirElementsText) {
    // A member read once per control: repeated elements join their texts in order, text around
    // a child element joins, a prefixed element answers to its local name, a missing member is
    // the empty text. Both with an attribute on the root and without one (markup without
    // attributes is read without the tidying pass).
    for (const char* root : {"<any xmlns:p=\"urn:p\">", "<any>"}) {
        SCOPED_TRACE(root);
        dir.write("app/assets/ui/xmlmembers.Xml",
                  std::string(root) + "<dialog><rect>0,0,50,60</rect>"
                  "<controls><type>label</type><id>1</id><title>ab</title><title>cd</title></controls>"
                  "<controls><type>label</type><id>2</id><title>x<i/>y</title><fontsize>1<i/>8</fontsize></controls>"
                  "<controls><p:type>button</p:type><id>3</id><p:title>ok</p:title><rect>1,2,3,4</rect></controls>"
                  "<controls><type>label</type><id>4</id><title/></controls>"
                  "</dialog></any>");
        auto d = K3UIManager::createdialog("xmlmembers");
        EXPECT_EQ(d->height(), 60);
        ASSERT_TRUE(d->getLabel(1));
        EXPECT_EQ(d->getLabel(1)->text(), "abcd");
        ASSERT_TRUE(d->getLabel(2));
        EXPECT_EQ(d->getLabel(2)->text(), "xy");
        EXPECT_EQ(d->getLabel(2)->fontsize(), 18u);
        ASSERT_TRUE(d->getButton(3));
        EXPECT_EQ(d->getButton(3)->text(), "ok");
        EXPECT_EQ(d->getButton(3)->x(), 1);
        ASSERT_TRUE(d->getLabel(4));
        EXPECT_EQ(d->getLabel(4)->text(), "");
        EXPECT_EQ(d->getLabel(4)->fontsize(), 12u);
        d->Close();
    }
}

// Layout files as a game keeps them: written once, an hour old when a window opens.
class KeptLayouts : public Layouts {
protected:
    using FileTime = std::filesystem::file_time_type;
    void TearDown() override { rt::Settings::setCurrent(settings); }

    // A layout of a label (id 1, its text title), a panel holding a button, and a tab whose
    // page 1 is built when selected, as the file "assets/ui/<name>.Xml" of the folder (the
    // application's, else the storage folder's), modified at `when`.
    std::string write(const std::string& name, const std::string& title, FileTime when, bool inStorage = false) {
        const std::string rel = "assets/ui/" + name + ".Xml";
        const std::string path =
            inStorage ? starling::utils::SystemUtil::documentsDirectory()
                            .resolvePath(starling::utils::SystemUtil::userStoragePath() + "/" + rel)
                            .nativePath()
                      : dir.file("app/" + rel);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text(title);
        std::filesystem::last_write_time(path, when);
        return path;
    }
    static std::string text(const std::string& title) {
        return R"({"dialog": {"rect": "0,0,300,200", "controls": [
            {"type": "label", "id": 1, "title": ")" + title + R"(", "rect": "10,10,100,20"},
            {"type": "panel", "id": 2, "rect": "0,40,200,100"},
            {"type": "button", "id": 3, "parentid": 2, "title": "ok", "rect": "5,5,40,20"},
            {"type": "tab", "id": 4, "rect": "0,150,200,50"},
            {"type": "tabbutton", "id": 5, "parentid": 4, "tabidx": 1},
            {"type": "panel", "id": 6, "parentid": 4, "tabidx": 1},
            {"type": "label", "id": 7, "parentid": 6, "title": "page"}]}})";
    }
    static uint64_t reads() { return component::LayoutFiles::instance().reads(); }
    // The label's text of one opening, closed again.
    static std::string opened(const std::string& name) {
        auto d = K3UIManager::createdialog(name);
        const std::string title = d->getLabel(1) ? d->getLabel(1)->text() : "(no label)";
        d->Close();
        return title;
    }

    const FileTime hourAgo = FileTime::clock::now() - std::chrono::hours(1);
    const rt::Settings settings = rt::Settings::current();
};

TEST_F(KeptLayouts, ASecondOpeningReadsNoFileAndBuildsAsTheLayoutSays) {
    write("kept", "first", hourAgo);
    const uint64_t before = reads();
    auto d = K3UIManager::createdialog("kept");
    EXPECT_EQ(reads(), before + 1);
    const std::string expected = tree(d);
    // The window changes its controls, its deferred page among them, and the layout the object
    // store holds while it is open.
    d->getLabel(1)->setText("changed");
    d->getLabel(1)->setPosition(70, 80);
    d->getButton(3)->removeFromParent(true);
    d->getTab(4)->setSelectIndex(1);
    ASSERT_TRUE(d->getLabel(7));
    d->getLabel(7)->setText("changed too");
    assets()->getObject("kept")["dialog"]["controls"][0].set("title", rt::Value(std::string("stored")));
    d->Close();
    EXPECT_TRUE(assets()->getObject("kept").isUndefined());

    auto again = K3UIManager::createdialog("kept");
    EXPECT_EQ(reads(), before + 1) << "the file was read again";
    EXPECT_EQ(tree(again), expected);
    EXPECT_EQ(again->getLabel(1)->text(), "first");
    EXPECT_FALSE(again->getLabel(7)) << "the page waits until selected";
    again->getTab(4)->setSelectIndex(1);
    ASSERT_TRUE(again->getLabel(7));
    EXPECT_EQ(again->getLabel(7)->text(), "page");
    // Held in the object store while open, as a layout read from its file.
    EXPECT_FALSE(assets()->getObject("kept").isUndefined());
    again->Close();
    // A new asset manager, as in a new process, reads the file again.
    starling::utils::AssetManager::reset();
    EXPECT_EQ(opened("kept"), "first");
    EXPECT_EQ(reads(), before + 2);
}

TEST_F(KeptLayouts, AChangedFileIsReadAgain) {
    namespace fs = std::filesystem;
    const std::string app = write("swap", "aaaa", hourAgo);
    EXPECT_EQ(opened("swap"), "aaaa");
    const uint64_t first = reads();
    EXPECT_EQ(opened("swap"), "aaaa");
    EXPECT_EQ(reads(), first);
    std::string storage;
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string title;
        bool keptAfter;
    };
    const std::vector<Case> cases = {
        // A new file renamed over the old one, of the same size and time: only its inode differs
        // (the old one is held by a second name, so its number cannot be reused).
        {"renamed over",
         [&] {
             fs::create_hard_link(app, app + ".old");
             const std::string next = write("swap.next", "bbbb", hourAgo);
             fs::rename(next, app);
             fs::remove(app + ".old");
         },
         "bbbb", true},
        {"rewritten in place with an older time", [&] { write("swap", "cccc", hourAgo - std::chrono::hours(1)); },
         "cccc", true},
        {"rewritten in place to another size at the same time",
         [&] { write("swap", "dddddd", hourAgo - std::chrono::hours(1)); }, "dddddd", true},
        // Modified a moment ago: a same-sized write within the same tick would look alike.
        {"just written", [&] { write("swap", "eeee", FileTime::clock::now()); }, "eeee", false},
        {"a copy in the storage folder", [&] { storage = write("swap", "ffff", hourAgo, true); }, "ffff", true},
        {"the storage copy gone", [&] { fs::remove(storage); }, "eeee", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const uint64_t before = reads();
        EXPECT_EQ(opened("swap"), c.title);
        EXPECT_EQ(reads(), before + 1);
        EXPECT_EQ(opened("swap"), c.title);
        EXPECT_EQ(reads(), before + (c.keptAfter ? 1 : 2));
    }
}

TEST_F(KeptLayouts, TheLeastRecentlyUsedGoBeyondTheBound) {
    for (const char* name : {"la", "lb", "lc"}) write(name, "same", hourAgo);
    const auto size = static_cast<int>(text("same").size());
    rt::Settings::setCurrent(rt::Settings::loadFromText("{\"ui\": {\"maxKeptLayoutBytes\": " +
                                                        std::to_string(size * 5 / 2) + "}}"));
    auto& files = component::LayoutFiles::instance();
    // Each step: the layout opened and whether its file was read.
    const std::vector<std::pair<const char*, bool>> steps = {
        {"la", true}, {"lb", true}, {"lc", true},  // la dropped for lc
        {"lc", false}, {"lb", false},
        {"la", true},                               // lc, the least recently used, dropped
        {"lb", false}, {"lc", true},
    };
    for (const auto& [name, read] : steps) {
        SCOPED_TRACE(name);
        const uint64_t before = reads();
        EXPECT_EQ(opened(name), "same");
        EXPECT_EQ(reads(), before + (read ? 1 : 0));
        EXPECT_LE(files.kept(), 2u);
        EXPECT_LE(files.keptBytes(), static_cast<uint64_t>(size * 5 / 2));
    }
    // A file larger than the bound is read at each opening.
    write("big", std::string(static_cast<size_t>(size) * 3, 'x'), hourAgo);
    const uint64_t before = reads();
    opened("big");
    opened("big");
    EXPECT_EQ(reads(), before + 2);
}

// An XML member is text: its number and its loose comparison follow the text rules, whatever
// shortcut reads the usual forms.
TEST(LayoutReaders, XmlTextsReadByTheTextRules) {
    const char* texts[] = {"0xffffff", "0XFF", "0x00Ff00", "0xFFFFFFFF", "0x123456789", "0x", "0xG1", " 0x10",
                           "0x10 ",    "-0x10", "16711680", "1",       "01",         "1.0", " 1 ", "true", ""};
    for (const char* text : texts) {
        const auto item = component::LayoutItem::fromXml(rt::XmlList(
            {rt::Xml::parse(std::string("<c><titlecolor>") + text + "</titlecolor><visible>" + text + "</visible></c>")}));
        EXPECT_EQ(item.colour("titlecolor"), rt::toUint32(rt::stringToNumber(text))) << text;
        EXPECT_EQ(item.looselyEquals("visible", 1), looseEquals(rt::Value(text), rt::Value(1))) << text;
    }
}

TEST(LayoutReaders, Values) {
    using R = starling::geom::Rectangle;
    EXPECT_EQ(K3UIManager::getIntFromXmlString(std::string(" 0x1F")), 31);
    EXPECT_EQ(K3UIManager::getIntFromXmlString(std::nullopt), 0);
    EXPECT_TRUE(K3UIManager::getBoolFromXmlString(std::string("2")));
    EXPECT_FALSE(K3UIManager::getBoolFromXmlString(std::string("true")));
    const R r = K3UIManager::getRectFromXmlString(std::nullopt);
    EXPECT_EQ(r.width, 0);
    EXPECT_EQ(K3UIManager::getArrayFromXmlString(std::string(" a,b ")), (std::vector<std::string>{" a", "b "}));
    EXPECT_THROW(K3UIManager::getArrayFromXmlString(std::nullopt), rt::TypeError);
}

}  // namespace
