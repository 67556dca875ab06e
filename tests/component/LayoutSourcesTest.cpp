// Every layout source under assets/ui/, written by the kit as JSON and as XML: both encodings
// build the same controls, and each built control is of the class its type names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "component/DialogFixture.h"
#include "component/K3Component.h"
#include "component/K3Dialog.h"
#include "component/K3UIManager.h"

namespace {

using component::K3UIManager;

// The class a control type is built as (anything not listed: a plain component).
std::string classOfType(const std::string& type) {
    static const std::map<std::string, std::string> kClasses = {
        {"button", "K3Button"},       {"tabbutton", "K3TabButton"},     {"touchsheet", "K3TouchSheet"},
        {"combobox", "K3ComboBox"},   {"edit", "K3Edit"},               {"label", "K3Label"},
        {"panel", "K3Panel"},         {"imagebox", "K3Panel"},          {"checkbox", "K3CheckBox"},
        {"animation", "K3Animation"}, {"tab", "K3Tab"},                 {"joystick", "K3JoyStick"},
        {"listbox", "K3ListBox"},     {"sliderbar", "K3SliderBar"},     {"progressbar", "K3ProgressBar"},
        {"tree", "K3TreeBox"},
    };
    auto it = kClasses.find(type);
    return it == kClasses.end() ? "K3Component" : it->second;
}

std::string shortName(const std::string& qualified) {
    const size_t cut = qualified.rfind("::");
    return cut == std::string::npos ? qualified : qualified.substr(cut + 2);
}

class LayoutSources : public uitest::Dialogs {
protected:
    void SetUp() override {
        Dialogs::SetUp();
        kit({"atlas", source("textures", "ui_widgets", ".json"), dir.file("kit/textures"), "--vmpk"});
        install("kit/textures", "app/assets/res_and/textures");
    }
    // Control id -> the class built for it ("" when the layout leaves it unbuilt, as a page
    // built on first selection).
    std::map<int, std::string> build(const std::string& name) {
        std::map<int, std::string> built;
        auto d = K3UIManager::createdialog(name);
        EXPECT_TRUE(d) << name;
        if (!d) return built;
        for (const auto& node : d->layoutNodes) {
            if (!node->item) continue;
            const int id = node->item->parsedInt("id");
            auto c = d->getComponent(id);
            built[id] = c ? shortName(c->className()) : "";
            if (c) {
                EXPECT_EQ(built[id], classOfType(node->item->text("type").value_or("")))
                    << name << " control " << id;
            }
        }
        d->Close();
        return built;
    }
};

TEST_F(LayoutSources, EveryLayoutBuildsTheSameControlsFromJsonAndXml) {
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    ASSERT_TRUE(src);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(std::string(src) + "/assets/ui")) {
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    }
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        layout(name);
        ASSERT_EQ(dir.read("app/assets/ui/" + name + ".Xml").substr(0, 1), "{") << name;
        const auto fromJson = build(name);
        layout(name, {"--xml"});
        ASSERT_EQ(dir.read("app/assets/ui/" + name + ".Xml").substr(0, 1), "<") << name;
        const auto fromXml = build(name);
        EXPECT_FALSE(fromJson.empty()) << name;
        EXPECT_EQ(fromJson, fromXml) << name;
    }
}

// The scrolling widgets' layout: its tab defers its second and third pages; the rest is built.
TEST_F(LayoutSources, ScrollLayoutDefersTwoTabPages) {
    layout("scrolltest");
    const auto built = build("scrolltest");
    const std::set<int> deferred = {6, 7, 9, 10};
    ASSERT_EQ(built.size(), 17u);
    for (const auto& [id, cls] : built) EXPECT_EQ(cls.empty(), deferred.count(id) == 1) << id;
}

}  // namespace
