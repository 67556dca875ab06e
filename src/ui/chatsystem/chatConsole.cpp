// The chat's console commands: a text equal to one of them (whole, case-sensitive) runs on the
// client and is never sent. They are tools for testing on a device; "@fix" and "@chargetest" only
// with the setting "chat.developerCommands" on (it is off in the shipped settings), and are sent
// as chat otherwise.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "CreatureManager.h"
#include "Game.h"
#include "MsgDefines/AvatarMsgs/AvaterInSightCreationDecoder.h"
#include "StructDefines/stCretFeature.h"
#include "StructDefines/stCretLocation.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "rt/Array.h"
#include "rt/Random.h"
#include "rt/SafePath.h"
#include "rt/Settings.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"
#include "rt/TimerQueue.h"
#include "MsgDefines/AvatarMsgs/ChatMessageEnDecoder.h"
#include "rt/Charset.h"
#include "rt/File.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "starling/core/Starling.h"
#include "starling/utils/StarlingStats.h"
#include "starling/utils/SystemUtil.h"
#include "ui/bossChallenge/bossChallengeDialog.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/ChongZhiDialog.h"

namespace ui::chatsystem {

namespace {

using Chat = MsgDefines::AvatarMsgs::ChatMessageEnDecoder;
using starling::utils::SystemUtil;

constexpr const char* kCommandFile = "chat.txt";
constexpr int kCommandLines = 200;
constexpr size_t kCommandFileBytes = 1 << 20;

// Whether the developer's commands (the command file, the payment test switch) run: only where
// the settings turn them on, never in the shipped ones; elsewhere they are plain chat.
bool developerCommands() { return rt::Settings::current().getBool("chat.developerCommands", false); }

void systemLine(const std::string& text) { chatDialog::AddChat(Chat::CHAT_TYPE_SYSTEM, "", text, ""); }

// Runs up to 200 lines of the application folder's command file as server commands.
void runCommandFile() {
    const rt::File file = rt::File::applicationDirectory().resolvePath(kCommandFile);
    if (!file.exists()) return;
    std::vector<uint8_t> bytes;
    try {
        bytes = rt::readFileBytes(file.nativePath(), kCommandFileBytes);
    } catch (const std::exception& e) {
        rt::trace("chat: the command file cannot be read:", e.what());
        return;
    }
    const std::string text = rt::decodeText(bytes.data(), bytes.size(), rt::Charset::Cp936);
    const std::vector<std::string> lines = rt::split(text, "\n");
    // Numbers past the file's last line run nothing.
    for (size_t i = 0; i < lines.size() && i < static_cast<size_t>(kCommandLines); ++i) lua::LuaScript::script(lines[i]);
}

// The looks the test avatars draw from: the sample world's weapon and dress art.
constexpr int kTestWeapons[] = {20001, 0};
constexpr int kTestDresses[] = {30011, 0};
constexpr int kTestRadius = 5;
constexpr int kTestMotionMs = 1000;

using TestAvatars = std::vector<std::pair<std::string, std::weak_ptr<creatures::BaseCreature>>>;

// Each test avatar still in the creatures' registry takes a random motion, then again a second
// later; the cycle ends once none is left (a map change takes them all).
void testMotions(const std::shared_ptr<TestAvatars>& avatars) {
    bool any = false;
    const auto& registry = CreatureManager::m_CreatureHashById();
    for (const auto& [id, weak] : *avatars) {
        const auto c = weak.lock();
        if (!c || !registry || registry->get(rt::Value(id)).instanceAs<creatures::BaseCreature>() != c) continue;
        any = true;
        const double r = rt::Random::global().next();
        c->SetMotionFrame(r > 0.8 ? 6 : r > 0.6 ? 3 : r > 0.4 ? 1 : 0, false);
    }
    if (any) rt::setTimeout([avatars] { testMotions(avatars); }, kTestMotionMs);
}

// 121 avatars on the cells around the player, each in a random look, moving a second later.
void addTestPlayers() {
    using MsgDefines::AvatarMsgs::AvaterInSightCreationDecoder;
    const auto& mp = Game::mainPlayer();
    if (!mp) return;
    auto avatars = std::make_shared<TestAvatars>();
    const auto pick = [](const auto& list) {
        const size_t n = std::size(list);
        return list[std::min(n - 1, static_cast<size_t>(rt::Random::global().next() * static_cast<double>(n)))];
    };
    for (int x = mp->m_nMapX - kTestRadius; x <= mp->m_nMapX + kTestRadius; ++x) {
        for (int y = mp->m_nMapY - kTestRadius; y <= mp->m_nMapY + kTestRadius; ++y) {
            auto m = std::make_shared<AvaterInSightCreationDecoder>();
            m->location->SetValue("mapid", mp->m_nMapId());
            m->location->SetValue("ncurx", x);
            m->location->SetValue("ncury", y);
            m->location->SetValue("ncurz", 0);
            const int id = x + y * 100 + 100000;
            m->SetValue("dwTmpId", id);
            m->SetValue("szExtShowName", "");
            m->SetValue("szShowName", "test" + std::to_string(x) + "_" + std::to_string(y));
            m->SetValue("lifestate", 0);
            m->SetValue("lvl", 50);
            for (const char* f : {"nNowHp", "nMaxHp", "nNowMp", "nMaxMp", "nMaxNG", "nNowNG"}) m->SetValue(f, 100);
            m->SetValue("btDir", 100);
            m->feature->SetValue("btCretType", 1);
            m->feature->Feature->SetValue("sex", 1);
            m->feature->Feature->SetValue("job", 1);
            m->feature->Feature->SetValue("hair", 0);
            m->feature->Feature->SetValue("dwFaceId", 1);
            m->feature->Feature->SetValue("weapon", 0);
            m->feature->Feature->SetValue("dress", 0);
            for (const char* f : {"nTitleId", "btBattleCamp", "dwLightEffect", "n_bo_AllFeature", "colortype"})
                m->feature->SetValue(f, 0);
            m->feature->SetValue("nLevel", 50);
            m->SetValue("bCreate", true);
            const auto c = CreatureManager::AddCreature(m);
            if (const auto p = std::dynamic_pointer_cast<creatures::Player>(c)) {
                p->set_m_nDress(pick(kTestDresses));
                p->set_m_nWeaponID(pick(kTestWeapons));
                p->set_m_nDir(0);
                avatars->emplace_back(std::to_string(id), p);
            }
        }
    }
    rt::setTimeout([avatars] { testMotions(avatars); }, kTestMotionMs);
}

// ---- the interface images report ----

constexpr const char* kReportFile = "uifiles.txt";

using AtlasRegions = std::vector<std::pair<std::string, std::vector<std::string>>>;

std::vector<std::string>* regionsOf(AtlasRegions& atlases, const std::string& name) {
    for (auto& [atlas, regions] : atlases)
        if (atlas == name) return &regions;
    return nullptr;
}

std::string textOf(const rt::Value& v) { return v.isString() ? v.asString() : std::string(); }

// Takes off the list the first region image + "_" + index, for the indexes in order.
void markPair(std::vector<std::string>& regions, const rt::Value& entry, const char* indexKey, const char* imageKey) {
    const std::string indexes = textOf(entry[indexKey]);
    const std::string image = textOf(entry[imageKey]);
    if (indexes.empty() || image.empty()) return;
    for (const std::string& index : rt::split(indexes, ",")) {
        const auto it = std::find(regions.begin(), regions.end(), image + "_" + index);
        if (it == regions.end()) continue;
        regions.erase(it);
        return;
    }
}

void markLayout(std::vector<std::string>& regions, const rt::Value& dialog) {
    markPair(regions, dialog, "closebtnimageiedx", "closebtnimage");
    markPair(regions, dialog, "bgimageidx", "bgimageurl");
    const rt::Value controls = dialog["controls"];
    if (controls.isArray()) {
        const auto& list = *controls.asArray();
        for (uint32_t i = 0; i < list.length(); ++i) {
            const rt::Value c = list[i];
            if (!c.isObject()) continue;
            const std::string type = textOf(c["type"]);
            if (type == "button" || type == "tabbutton") markPair(regions, c, "frontimageidx", "frontimage");
            else if (type == "joystick") markPair(regions, c, "joybtnimageidx", "joybtnimage");
            else if (type == "sliderbar") markPair(regions, c, "scrollbtnidx", "scrollbtnurl");
        }
    }
    if (const std::string title = textOf(dialog["titleimage"]); !title.empty())
        if (const auto it = std::find(regions.begin(), regions.end(), title); it != regions.end()) regions.erase(it);
}

// Atlases a layout names but that are not loaded, then the "ui_" atlases' regions no layout
// uses, into the user storage folder's report file.
void writeImagesReport() {
    const auto assets = starling::utils::AssetManager::getme();
    AtlasRegions atlases;
    for (const std::string& name : assets->getTextureNames("ui_")) {
        if (name.rfind("ui_", 0) != 0 || regionsOf(atlases, name)) continue;
        if (const auto atlas = assets->getTextureAtlas(name)) atlases.emplace_back(name, atlas->getNames(""));
    }
    std::string report;
    for (const std::string& name : assets->getObjectNames("")) {
        const rt::Value dialog = assets->getObject(name)["dialog"];
        if (!dialog.isObject()) continue;  // no layout
        const std::string atlas = textOf(dialog["atlas"]);
        if (auto* regions = regionsOf(atlases, atlas)) markLayout(*regions, dialog);
        else report += "UI:未找到 " + atlas + "\n";
    }
    for (const auto& [atlas, regions] : atlases)
        for (const std::string& region : regions) report += "资源未调用:" + atlas + " " + region + "\n";
    const auto path = rt::resolveInside(SystemUtil::documentsDirectory().nativePath(),
                                        SystemUtil::userStoragePath() + "/" + kReportFile);
    if (!path) {
        rt::trace("chat: no place for the images report");
        return;
    }
    try {
        std::filesystem::create_directories(std::filesystem::path(*path).parent_path());
        rt::writeFileAtomic(*path, rt::encodeText(report, rt::Charset::Cp936));
    } catch (const std::exception& e) {
        rt::trace("chat: the images report cannot be written:", e.what());
    }
}

// Loads every interface atlas and layout of the application folder, then writes the report once.
void checkInterfaceImages() {
    const auto assets = starling::utils::AssetManager::getme();
    if (!starling::core::Starling::current()) return;  // nothing to load on
    try {
        assets->enqueue("assets/" + SystemUtil::platDir() + "/textures/");
        assets->enqueue(std::string("assets/ui/"));
    } catch (const std::exception& e) {
        rt::trace("chat: the interface files cannot be queued:", e.what());
    }
    auto done = std::make_shared<bool>(false);
    assets->loadQueue(rt::fn([done](double progress) {
        if (progress < 1 || *done) return;
        *done = true;
        writeImagesReport();
    }));
}

}  // namespace

bool chatDialog::runCommand(const std::string& t) {
    if (t.empty() || t[0] != '@') return false;
    auto* starling = starling::core::Starling::current();
    if (t == "@gc") {
        Game::gc();
    } else if (t == "@test") {
        const auto d = bossChallenge::bossChallengeDialog::getme();
        d->setVisible(true);
        d->setprivatepage();
    } else if (t == "@fps") {
        if (starling) starling->setShowStats(!starling->showStats());
    } else if (t == "@fix") {
        if (!developerCommands()) return false;
        runCommandFile();
    } else if (t == "@log") {
        SystemUtil::openTestLog = !SystemUtil::openTestLog;
        systemLine(SystemUtil::openTestLog ? "测试日志开启" : "测试日志关闭");
    } else if (t == "@chargetest") {
        if (!developerCommands()) return false;
        if (SystemUtil::isAndroid()) {
            mall::ChongZhiDialog::chargetest = !mall::ChongZhiDialog::chargetest;
            systemLine(mall::ChongZhiDialog::chargetest ? "测试充值模式开启:每次只充1元" : "测试充值模式关闭");
        } else {
            systemLine("IOS请使用沙箱账号测试");
        }
    } else if (t == "@clearchat") {
        if (const auto d = ifLaidOut()) {
            d->clear();
        } else {
            clearStore();
            if (const auto hud = control::instance()) hud->clearChat();
        }
    } else if (t == "@ping") {
        control::getme()->pingshow();
    } else if (t == "@testplayer") {
        addTestPlayers();
    } else if (t == "@packmsg") {
        // swallowed
    } else if (t == "@checkui") {
        checkInterfaceImages();
    } else if (t == "@childcount") {
        systemLine("所有精灵数:" + std::to_string(starling ? starling::utils::StarlingStats::getAllChildCount(*starling) : 0));
    } else {
        return false;
    }
    return true;
}

}  // namespace ui::chatsystem
