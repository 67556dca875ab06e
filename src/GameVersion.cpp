// Placeholder translation unit so the game library exists before its first class lands.
namespace game_build {
const char* buildName() { return "vomira"; }
}
