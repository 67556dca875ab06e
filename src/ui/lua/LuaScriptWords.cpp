// The small words of the server's command strings: the PK-mode lock, script text for the
// interpreter, the activity rank window, the delayed auto-fight, the players shown, a passed-on
// script call, a web page, the castle's guild.
#include <algorithm>

#include "CreatureManager.h"
#include "Game.h"
#include "Kelb_Main.h"
#include "ascript/parse/Lex.h"
#include "ascript/parser/Script.h"
#include "creatures/MainPlayer.h"
#include "creatures/Player.h"
#include "gamemap.h"
#include "rt/ByteArray.h"
#include "rt/Clock.h"
#include "rt/Convert.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/FileUtil.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "rt/NavigateToURL.h"
#include "rt/URLRequest.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/Base64.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/HashMap.h"
#include "starling/utils/SystemUtil.h"
#include "ui/active/ActRankInfoDialog.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

using starling::utils::AssetManager;
using starling::utils::SystemUtil;

namespace ui::lua {

namespace {

// A script file name the server may name: letters, digits, "_", "." and "-", not starting
// with ".".
bool plainScriptName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '.' || c == '-';
    });
}

// The text of a script file under the storage path's "assets/script/", or none when the name is
// refused or the file does not exist. A file that cannot be read, or is larger than the
// interpreter takes, throws.
std::optional<std::string> readScriptFile(const std::string& name) {
    if (!plainScriptName(name)) {
        rt::trace("script file name refused:", name);
        return std::nullopt;
    }
    const rt::File root =
        rt::File::documentsDirectory().resolvePath(SystemUtil::userStoragePath() + "/assets/script");
    const auto file = rt::resolveInside(root, name);
    if (!file || !file->exists()) return std::nullopt;
    auto bytes = AssetManager::PopByteArray();
    bytes->writeBytes(rt::ByteArray(rt::readFileBytes(file->nativePath(), ascript::parse::Lex::maxSourceBytes())));
    bytes->setPosition(0);
    std::string text;
    try {
        const auto decoded = starling::utils::BdfManager::decodeBDF(bytes);
        if (!decoded) rt::throwNullReference();
        decoded->setPosition(0);
        text = decoded->readMultiByte(decoded->length(), "gb2312");
    } catch (...) {
        AssetManager::PushByteArray(bytes);
        throw;
    }
    AssetManager::PushByteArray(bytes);
    return text;
}

}  // namespace

bool LuaScript::changePKMode(Cmd& cmd) {
    const auto hud = control::getme();
    // Loose equality with 0: "0" and "" match, an absent field does not.
    if (cmd.has(1) && rt::Value(cmd.f[1]).toNumber() == 0) {
        hud->bindingPkModel(rt::Value(cmd.text(2)).toInt());
    } else {
        hud->unBindingPkModel();
    }
    return cmd.done();
}

bool LuaScript::runAS3(Cmd& cmd) {
    const std::string sub = cmd.text(1);
    using ascript::parser::Script;
    if (sub == "loadfile" || sub == "dofile") {
        const auto text = readScriptFile(cmd.text(2));
        if (text) {
            if (sub == "loadfile") Script::LoadFromString(*text);
            else Script::execute(*text);
        }
    } else if (sub == "loadstring" || sub == "dotring") {
        if (!cmd.has(2)) rt::throwNullReference();
        if (!cmd.f[2].empty()) {
            const std::string code = starling::utils::Base64::decode(cmd.f[2]);
            if (sub == "loadstring") Script::LoadFromString(code);
            else Script::execute(code);
        }
    }
    return cmd.done();
}

bool LuaScript::guildwar(Cmd& cmd) {
    const auto window = active::ActRankInfoDialog::getme();
    const std::string data = cmd.text(1);
    const std::string kind = rt::split(std::string_view(data), std::string_view("+"))[0];
    if (kind == "15") window->setInfo(data, 0);
    else if (kind == "16") window->setInfo(data, 1);
    window->setVisible(Kelb_Main::ClientMapchangeComplete);
    return cmd.done();
}

bool LuaScript::delayautoAttack(Cmd& cmd) {
    const auto game = Game::getme();
    if (!game) rt::throwNullReference();
    if (game->delayautoatt <= 0) game->delayautoatt = rt::getTimer();
    return cmd.done();
}

bool LuaScript::mapplaynum(Cmd& cmd) {
    const double n = rt::parseInt(cmd.text(1));
    gamemap::m_nAllpeopleNum = n > 0 ? rt::Value(n).toInt() : (n <= 0 ? 30 : 0);
    return cmd.done();
}

bool LuaScript::sendluapack(Cmd& cmd) {
    const std::string function = cmd.text(1);
    std::string args;
    for (size_t i = 2; i < cmd.f.size(); ++i) {
        if (i > 2) args += "`";
        args += cmd.f[i];
    }
    sendLuaPack(function, args, 1, false, false);
    return cmd.done();
}

bool LuaScript::openurl(Cmd& cmd) {
    const std::string url = cmd.text(1);
    if (rt::isWebAddress(url)) {
        rt::navigateToURL(rt::URLRequest::make(url), "_blank");
    } else {
        rt::trace("openurl refused:", rt::substring(url, 0, 64));
    }
    return cmd.done();
}

bool LuaScript::guildowner(Cmd& cmd) {
    const auto& player = Game::mainPlayer();
    if (!player) rt::throwNullReference();
    player->m_nGuildOwner = rt::Value(rt::parseInt(cmd.text(1))).toInt();
    for (const rt::Value& p : CreatureManager::NowProcessPlayer()->values()) {
        if (auto other = p.instanceAs<creatures::Player>(); other && other->getGuildID() == player->m_nGuildOwner)
            other->changeGuildName();
    }
    return cmd.done();
}

}  // namespace ui::lua
