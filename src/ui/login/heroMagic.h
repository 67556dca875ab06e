// The hero magic that role selection and role creation show over the hero picture: two
// animation layers from the shared atlas "heroMagic" (the texture package
// "assets/<platform>/uishow/heroMagic.vmpk"), placed and counted by the table row "<job>_<sex>"
// of "clientdb_heroMagic_tbl". Role selection owns the atlas's removal.
#pragma once

#include <memory>

#include "rt/Function.h"

namespace component {
class K3Animation;
}
namespace starling::textures {
class TextureAtlas;
}

namespace ui::login::heroMagic {

inline constexpr const char* kAtlas = "heroMagic";

// The atlas when it is in memory; otherwise its package is queued and loaded, onProgress
// following the queue (its ratio reaches 1 at the end), and the answer is null.
std::shared_ptr<starling::textures::TextureAtlas> load(const rt::Function& onProgress);
// Makes both layers untouchable, drawn from the atlas "heroMagic" instead of the dialog's shared
// base atlas; a missing layer is a layout error (null reference).
void prepareLayers(const std::shared_ptr<component::K3Animation>& layer1,
                   const std::shared_ptr<component::K3Animation>& layer2);
// Stops both layers, then, with the atlas and the table row, plays layer 1 and, when the row
// counts two layers, layer 2 (layer 2 hidden otherwise). Answers whether the magic plays.
bool show(bool haveAtlas, const std::shared_ptr<component::K3Animation>& layer1,
          const std::shared_ptr<component::K3Animation>& layer2, int job, int sex);
// Whether the table has a row for that hero: without one, no magic ever plays for it.
bool hasMagic(int job, int sex);
// Removes and disposes the atlas when it is in memory.
void clear();

}  // namespace ui::login::heroMagic
