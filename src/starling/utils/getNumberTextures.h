// The images of a floating or panel number, one per character: prefix + "_" + character + "_1"
// from the asset manager's textures, side by side with neighbouring digits overlapping by 4
// pixels. A leading "+" or "-" picks the gain or loss digits, a critical hit puts its mark in
// front, "miss" and "withstand" are whole-word images, and the special types 1 to 6 put an icon
// (gold, experience, inner power, contribution, achievement points, boss) before the digits.
#pragma once

#include <memory>
#include <string>

#include "starling/display/Sprite.h"

namespace starling::utils {

// A new sprite holding the number's images. With outsp, its children are disposed first, the
// special icon and the characters after the first go into outsp, and the first character's
// image stays in the sprite answered. outurl, when not empty, replaces the prefix. A missing
// texture gives an image without texture, counted as 0 wide.
std::shared_ptr<display::Sprite> getNumberTextures(const std::string& number, bool isCrit = false,
                                                   const std::string& outurl = "",
                                                   const std::shared_ptr<display::Sprite>& outsp = nullptr,
                                                   int specialType = 0);

}  // namespace starling::utils
