// The layout editor's mark of a texture that is missing: the widgets that look their textures up
// themselves (button, check box, animation) show it in place of a missing one.
#pragma once

#include <memory>

namespace starling::textures {
class Texture;
}

namespace component {

// "badimage_as" of the atlas "ui_miniui" while K3Dialog::isEditor is set and that atlas is
// loaded, else null.
std::shared_ptr<starling::textures::Texture> editorPlaceholder();

}  // namespace component
