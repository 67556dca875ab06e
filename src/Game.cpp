#include "Game.h"

namespace {

std::shared_ptr<Game>& slot() {
    static std::shared_ptr<Game> s;
    return s;
}

}  // namespace

std::shared_ptr<Game> Game::getme() { return slot(); }

std::shared_ptr<Game> Game::create() {
    if (!slot()) slot() = std::make_shared<Game>();
    return slot();
}

const std::shared_ptr<creatures::MainPlayer>& Game::mainPlayer() {
    static const auto player = std::make_shared<creatures::MainPlayer>();
    return player;
}
