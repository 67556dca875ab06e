// The launcher's resources in an application folder:
//   - launcher/<image>.png: the progress bar (char_loding_bbg_1 700 x 62, char_loding_b_1
//     600 x 22, the head frames char_loding_1_1 ... char_loding_5_1 60 x 40), the alert box
//     (alertbg 500 x 300) and its button pictures (alert_btn_1, alert_btn_21, 180 x 60);
//   - assets/<platDir>/textures/loading1.png ... loading4.png (40 x 40), the waiting box's
//     frames, and assets/<platDir>/textures/background.jpg (1366 x 768);
//   - slides (a plain picture of a size and colour) and "start.hbd" (gb2312 text).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace assetkit {

class LauncherWriter {
public:
    static void pictures(const std::string& appFolder, std::string_view platDir = "res_and",
                         bool background = true);
    // A slide picture: PNG or JPEG by the path's extension.
    static void slide(const std::string& path, int width, int height, uint32_t rgba);
    static void startHbd(const std::string& appFolder, std::string_view text);
};

}  // namespace assetkit
