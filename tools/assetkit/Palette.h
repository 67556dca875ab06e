// The sample world's colours, in one place: the ground, the figures and the windows draw from
// these, so that the pictures read as one world. 0xRRGGBBAA.
#pragma once

#include <cstdint>

namespace assetkit::palette {

// ---- ground ----
constexpr uint32_t kGrass = 0x5E8E3EFF;
// Terrain mixes grass from this toward kGrassLight with a weight of 40 to 210 out of 255, so
// neither end shows pure before the speckles are added. kGrass itself is the flat colour of a
// grass cell in Terrain::cellColour.
constexpr uint32_t kGrassDark = 0x44702CFF;
constexpr uint32_t kGrassLight = 0x7EA850FF;
constexpr uint32_t kRoad = 0xA88A62FF;
// The weight from this toward kRoad steps through 0, 85, 170 and 255, so unlike grass the road
// shows both of its ends. Sand and water are mixed in the same four steps.
constexpr uint32_t kRoadDark = 0x8A6E4AFF;
constexpr uint32_t kSand = 0xD8C08AFF;
constexpr uint32_t kSandDark = 0xBCA270FF;
constexpr uint32_t kWater = 0x3A78A8FF;
constexpr uint32_t kWaterDeep = 0x24557EFF;
// Mixed over the water at weight 140 where the ripple noise is 151 to 159; that narrow band makes
// thin crests.
constexpr uint32_t kWaterLight = 0x8CC4E4FF;
constexpr uint32_t kFloor = 0x9A968CFF;
constexpr uint32_t kFloorDark = 0x76726AFF;
constexpr uint32_t kWall = 0x5C5650FF;
constexpr uint32_t kWallTop = 0x7C766CFF;
// Joints between the bricks of a wall's front face, and also the crack drawn across a rock, so a
// change here shows in both.
constexpr uint32_t kWallDark = 0x3A3632FF;
constexpr uint32_t kRock = 0x6E6A64FF;
constexpr uint32_t kCave = 0x3C342CFF;
constexpr uint32_t kDust = 0x8E7A5EFF;
constexpr uint32_t kOutside = 0x1A1A1EFF;

// ---- plants and things ----
constexpr uint32_t kLeaf = 0x2F6A2AFF;
constexpr uint32_t kLeafLight = 0x4E9440FF;
// Shades the crowns, and stands for a whole tree cell in Terrain::cellColour whatever the ground
// below it.
constexpr uint32_t kLeafDark = 0x1E4A1CFF;
constexpr uint32_t kBark = 0x5A3C22FF;
constexpr uint32_t kWood = 0x8A6034FF;
constexpr uint32_t kWoodLight = 0xB08450FF;
constexpr uint32_t kWoodDark = 0x5E3E1EFF;
constexpr uint32_t kStraw = 0xD4B45AFF;
constexpr uint32_t kStrawDark = 0xA88838FF;
constexpr uint32_t kFlowerRed = 0xD8484CFF;
constexpr uint32_t kFlowerYellow = 0xF0D050FF;
constexpr uint32_t kFlowerWhite = 0xF2EEE2FF;
// Black at alpha 0x60, which is 96 of 255 or about 38 percent; it has to be blended to darken what
// lies under it.
constexpr uint32_t kShadow = 0x00000060;
constexpr uint32_t kOutline = 0x1C1612FF;

// ---- figures ----
constexpr uint32_t kSkin = 0xE8BC94FF;
constexpr uint32_t kSkinShade = 0xC89670FF;
constexpr uint32_t kHairDark = 0x2A1E18FF;
constexpr uint32_t kHairBrown = 0x6A4228FF;
constexpr uint32_t kHairGrey = 0xB4B0A8FF;
constexpr uint32_t kLeather = 0x6E4A2CFF;
constexpr uint32_t kSteel = 0xC8CCD2FF;
constexpr uint32_t kSteelDark = 0x7C8088FF;
constexpr uint32_t kGold = 0xD8A838FF;
constexpr uint32_t kGoldLight = 0xF4D47CFF;
constexpr uint32_t kCloth = 0xE6DCC8FF;
constexpr uint32_t kRobeBlue = 0x34509AFF;
constexpr uint32_t kRobeRed = 0x9A3040FF;
constexpr uint32_t kRobeGreen = 0x3E7A44FF;
constexpr uint32_t kRobePurple = 0x6A3C8AFF;
constexpr uint32_t kBoarHide = 0x6A4A34FF;
constexpr uint32_t kBoarDark = 0x3E2A1CFF;
constexpr uint32_t kTusk = 0xF0E6CCFF;
constexpr uint32_t kEyeRed = 0xE03A2AFF;
constexpr uint32_t kMagicGlow = 0x9AD8FFFF;

// ---- windows ----
constexpr uint32_t kPanel = 0x2A2018EE;
constexpr uint32_t kPanelLight = 0x4A3A2AFF;
constexpr uint32_t kFrame = 0x8C6A3CFF;
constexpr uint32_t kFrameLight = 0xD8B070FF;
constexpr uint32_t kFrameDark = 0x4A3418FF;
constexpr uint32_t kText = 0xF4E8C8FF;
constexpr uint32_t kTextDim = 0xA89C80FF;
constexpr uint32_t kButton = 0x7A4E26FF;
constexpr uint32_t kButtonLight = 0xB07A40FF;
constexpr uint32_t kButtonPressed = 0x5A3618FF;
constexpr uint32_t kButtonSelected = 0xC89A3AFF;
constexpr uint32_t kButtonDisabled = 0x5E5A54FF;

}  // namespace assetkit::palette
