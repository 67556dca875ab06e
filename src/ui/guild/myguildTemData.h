// The cached data of the player's guild. Nothing is cached yet (the guild windows fill it once
// they exist); dispose() is where leaving the game server forgets it.
#pragma once

namespace ui::guild {

class myguildTemData {
public:
    static void dispose() {}
};

}  // namespace ui::guild
