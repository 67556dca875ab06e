#include "component/EditorPlaceholder.h"

#include "component/K3Dialog.h"
#include "starling/textures/TextureAtlas.h"
#include "starling/utils/AssetManager.h"

namespace component {

std::shared_ptr<starling::textures::Texture> editorPlaceholder() {
    if (!K3Dialog::isEditor) return nullptr;
    auto atlas = starling::utils::AssetManager::getme()->getTextureAtlas("ui_miniui");
    return atlas ? atlas->getTexture("badimage_as") : nullptr;
}

}  // namespace component
