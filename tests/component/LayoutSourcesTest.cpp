// Every layout source under assets/ui/, written by the kit as JSON and as XML: both encodings
// build the same controls, each built control is of the class its type names, every image the
// built dialog asks for is described in its atlas or in "ui_base", and a close button the frame
// shows has a picture (a button takes its picture's size: without one it is 0 x 0, and no player
// can tap it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "component/DialogFixture.h"
#include "component/K3Component.h"
#include "component/K3ContentPanel.h"
#include "component/K3Dialog.h"
#include "component/K3Tab.h"
#include "component/K3UIManager.h"
#include "assetkit/AtlasWriter.h"
#include "rt/Json.h"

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
        widgetAtlas();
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
                EXPECT_EQ(built[id], classOfType(std::string(node->item->text("type").value_or(""))))
                    << name << " control " << id;
            }
        }
        d->Close();
        return built;
    }

    // The sprite names of the kit's atlas description (none when there is no such atlas).
    const std::set<std::string>& sprites(const std::string& atlas) {
        auto [it, fresh] = sprites_.try_emplace(atlas);
        if (!fresh || atlas.empty()) return it->second;
        const auto path = source("textures", atlas, ".json");
        if (!std::filesystem::exists(path)) return it->second;
        std::ifstream in(path);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // As the kit reads it: a sprite with states stands for one sprite a state.
        for (const auto& s : assetkit::AtlasWriter::fromSource(text).sprites) it->second.insert(s.name);
        return it->second;
    }

    // Every image of the dialog (its deferred tab pages built) that neither its atlas nor
    // "ui_base" describes, as "atlas/image".
    std::vector<std::string> missingImages(const std::string& name) {
        std::vector<std::string> missing;
        auto d = K3UIManager::createdialog(name);
        if (!d) return {"no dialog " + name};
        auto check = [&](const std::string& atlas, const std::string& image) {
            if (image.empty() || sprites(atlas).count(image) || sprites("ui_base").count(image)) return;
            missing.push_back(atlas + "/" + image);
        };
        std::function<void(const std::shared_ptr<starling::display::DisplayObject>&)> walk =
            [&](const std::shared_ptr<starling::display::DisplayObject>& o) {
                auto c = std::dynamic_pointer_cast<component::K3Component>(o);
                if (c && c->m_BgNames) {
                    if (c->m_BgStar.starts_with("#")) check(c->m_AtlasName, c->m_BgName);
                    for (const auto& [key, image] : *c->m_BgNames) check(c->m_AtlasName, image);
                }
                if (auto box = std::dynamic_pointer_cast<starling::display::DisplayObjectContainer>(o))
                    for (const auto& child : box->children()) walk(child);
            };
        // Hidden tab pages are off the display: each control is walked from the id table.
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto& [id, c] : d->ContentPanel()->m_ALlChildren) {
                auto tab = std::dynamic_pointer_cast<component::K3Tab>(c);
                if (!tab) continue;
                for (const auto& [page, node] : std::map(tab->controls)) {
                    if (!node) continue;
                    tab->setSelectIndex(page);
                    grew = true;
                }
                if (grew) break;
            }
        }
        walk(d);
        for (const auto& [id, c] : d->ContentPanel()->m_ALlChildren) walk(c);
        check(d->m_AtlasName, d->m_titleimagename);
        check(d->m_AtlasName, d->m_titlenameimagename);
        d->Close();
        std::sort(missing.begin(), missing.end());
        missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
        return missing;
    }

    // Whether the frame shows its close button without a picture for it.
    bool closeButtonWithoutPicture(const std::string& name) {
        auto d = K3UIManager::createdialog(name);
        if (!d) return false;
        const auto close = d->getCloseBtn();
        const bool bare = close && close->visible() && close->m_BgName.empty();
        d->Close();
        return bare;
    }

private:
    std::map<std::string, std::set<std::string>> sprites_;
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
        EXPECT_EQ(missingImages(name), std::vector<std::string>{}) << name << " (JSON)";
        EXPECT_FALSE(closeButtonWithoutPicture(name)) << name << " shows a close button without a picture";
        layout(name, {"--xml"});
        ASSERT_EQ(dir.read("app/assets/ui/" + name + ".Xml").substr(0, 1), "<") << name;
        const auto fromXml = build(name);
        EXPECT_FALSE(fromJson.empty()) << name;
        EXPECT_EQ(fromJson, fromXml) << name;
        EXPECT_EQ(missingImages(name), std::vector<std::string>{}) << name << " (XML)";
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
