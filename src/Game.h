// The root of the game's display. Only what the session layer and the item logic use so far is
// here: the singleton and the player's own character; the layers, the map view and the frame
// work join with the application shell.
#pragma once

#include <memory>

#include "creatures/MainPlayer.h"
#include "rt/EventDispatcher.h"

class Game : public rt::EventDispatcher {
public:
    Game() = default;

    // The singleton, or none while it does not exist yet.
    static std::shared_ptr<Game> getme();
    // Makes the singleton (the shell does it when Starling creates its root).
    static std::shared_ptr<Game> create();

    // The player's own character, made on first use.
    static const std::shared_ptr<creatures::MainPlayer>& mainPlayer();
};
