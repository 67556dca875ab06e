// The event windows' fuzz targets: the game made in game on the UI layers with the sent calls
// kept, the server's answers given through the bridge's dispatcher on a window's route, and a
// window with an act list shown once laid out. The target defines VOMIRA_LAYOUT_DIR (the kit's
// layout folder).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "Kelb_Main.h"
#include "MessageFuzz.h"
#include "MsgProc.h"
#include "component/K3Label.h"
#include "component/K3ListBox.h"
#include "component/K3UIManager.h"
#include "rt/Error.h"
#include "rt/FrameDriver.h"
#include "starling/display/Sprite.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"

namespace fuzzsupport {

// The UI on three layers of a 1366 x 768 stage, the game made and in game, the main screen made
// and the calls the windows send kept; the layers are the caller's to hold.
inline std::vector<std::shared_ptr<starling::display::Sprite>> startGameOnLayers() {
    MsgProc::Init();
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
    for (int i = 0; i < 3; ++i) layers.push_back(std::make_shared<starling::display::Sprite>());
    component::K3UIManager::InitUI(layers[0], 1366, 768, layers[1], layers[2]);
    Game::create();
    Kelb_Main::g_gameProc = Kelb_Main::PROG_GAME;
    Kelb_Main::ClientMapchangeComplete = true;
    ui::control::getme();
    ui::lua::LuaScript::keepSentCalls(true);
    return layers;
}

// The server's answer on the route "opendialog`<window>`".
inline void replyTo(const std::string& window, const std::string& text) {
    try {
        ui::lua::LuaScript::script("opendialog`" + window + "`" + text);
    } catch (const rt::Error&) {
        // The runtime's own errors are the dispatcher's answer to a malformed command.
    }
}

// The answer an input makes: the answer number byte 0 picks out of answers (by its value modulo
// their count), then the rest of the input; the input holds at least byte 0.
template <size_t N>
std::string answerOf(const char* const (&answers)[N], const uint8_t* data, size_t size) {
    return answers[data[0] % N] + std::string(reinterpret_cast<const char*>(data + 1), size - 1);
}

// The window, made or found, shown and laid out as far as its act list.
template <class W>
std::shared_ptr<W> shownWithActList(rt::FrameDriver& driver) {
    auto d = W::getme();
    d->setVisible(true);
    driver.runUntil([&] { return d->getListBox(W::kActList) != nullptr; }, 50);
    check(d->getListBox(W::kActList) != nullptr);
    return d;
}

// A kept act window with the revelry and siege pages put back as a new one is before its list
// answer: its tab selection forgotten (the list answer then selects its first act), the revelry's
// tier cells gone (made again, and given their rewards again, when the activity is selected) and
// the siege's items and first text cleared (an empty text marks a window opened anew).
template <class W>
void reopenedWithRevelry(W& d) {
    d.resetCurCell();
    d.clearRevelry();
    d.clearSbk();
    if (const auto l = d.getLabel(168)) l->setText("");
}

// A quiet session for an event window with an act list: the kit's layout, the window's act rows
// read from the kit's table source (count of them checked) into rows, and the game started.
template <class W>
struct ActWindowSession {
    template <class Rows>
    ActWindowSession(const char* window, const char* layout, const char* table, Rows& rows, int count) : name(window) {
        quietSession();
        installLayout(layout);
        rows = kitTableRows(table, false);
        check(rows->size() == count);
        layers = startGameOnLayers();
    }
    void reply(const std::string& text) const { replyTo(name, text); }
    std::shared_ptr<W> shown() { return shownWithActList<W>(driver); }
    // The window as a new one is before its list answer: the one kept from the input before with
    // its tab selection forgotten (the list answer then selects its first act, as in a new
    // window), or a new one.
    std::shared_ptr<W> opened() {
        auto d = shown();
        d->resetCurCell();
        return d;
    }

    std::string name;
    rt::FrameDriver driver;
    std::vector<std::shared_ptr<starling::display::Sprite>> layers;
};

}  // namespace fuzzsupport
