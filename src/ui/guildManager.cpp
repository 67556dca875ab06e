#include "ui/guildManager.h"

#include "Game.h"
#include "ui/control.h"

namespace ui {

namespace {

std::shared_ptr<guildManager>& slot() {
    static std::shared_ptr<guildManager> s;
    return s;
}

}  // namespace

const std::shared_ptr<guildManager>& guildManager::Instance() {
    if (!slot()) slot() = std::make_shared<guildManager>();
    return slot();
}

std::shared_ptr<guildManager> guildManager::self() { return slot(); }

void guildManager::closeForceGuide() {
    if (auto g = Game::getme()) g->cleanGuildLayer();
    if (auto c = control::instance()) c->setBGpanelVisible(false, 14);
    count = 0;
}

}  // namespace ui
