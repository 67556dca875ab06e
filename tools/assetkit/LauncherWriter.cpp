/*
 * Builds the launcher's pictures from a flat background and a few coloured rectangles, then
 * renders, encodes and writes each to a fixed place under the application folder. The start text
 * skips the picture steps and is written directly after its conversion to code page 936.
 */
#include "assetkit/LauncherWriter.h"

#include <vector>

#include "assetkit/ImageWriter.h"
#include "assetkit/Output.h"
#include "assetkit/PictureWriter.h"
#include "rt/Charset.h"

namespace assetkit {

namespace {

// The path serves twice, as the target and as the choice of encoder. An unsupported extension
// throws before the file is written.
void save(const std::string& path, const Picture& p) {
    writeFile(path, ImageWriter::byExtension(PictureWriter::render(p), path));
}

Picture plain(int w, int h, uint32_t background, std::vector<Picture::Rect> rects = {}) {
    Picture p;
    p.width = w;
    p.height = h;
    p.background = background;
    p.rects = std::move(rects);
    return p;
}

}  // namespace

void LauncherWriter::pictures(const std::string& app, std::string_view platDir, bool background) {
    const std::string l = app + "/launcher/";
    save(l + "char_loding_bbg_1.png", plain(700, 62, 0x202830FF, {{40, 18, 620, 26, 0x101418FF}}));
    save(l + "char_loding_b_1.png", plain(600, 22, 0x30C050FF, {{0, 0, 600, 6, 0x70F090FF}}));
    // The block widens by 4 and moves left by 2 per frame, so its middle stays at x = 30: frame 1
    // covers 18 to 42, frame 5 covers 10 to 50.
    for (int i = 1; i <= 5; ++i)
        save(l + "char_loding_" + std::to_string(i) + "_1.png",
             plain(60, 40, 0, {{20 - 2 * i, 10, 20 + 4 * i, 20, 0xFFFFA0C0}}));
    save(l + "alertbg.png", plain(500, 300, 0x1A2A40F0, {{0, 0, 500, 4, 0xC0A060FF}, {0, 296, 500, 4, 0xC0A060FF}}));
    save(l + "alert_btn_1.png", plain(180, 60, 0x3060A0FF, {{4, 4, 172, 52, 0x4070B0FF}}));
    save(l + "alert_btn_21.png", plain(180, 60, 0x204070FF, {{4, 4, 172, 52, 0x305080FF}}));
    const std::string t = app + "/assets/" + std::string(platDir) + "/textures/";
    const uint32_t frames[] = {0xFF4040FF, 0x40FF40FF, 0x4040FFFF, 0xFFFF40FF};
    // An 8 pixel bar steps to the right, at x = 0, 8, 16 and 24. File numbers start at 1, hence
    // the `i - 1` into the colours.
    for (int i = 1; i <= 4; ++i)
        save(t + "loading" + std::to_string(i) + ".png",
             plain(40, 40, 0, {{i * 8 - 8, 0, 8, 40, frames[i - 1]}}));
    if (background) {
        std::vector<Picture::Rect> bands;
        // Eight bands of 96 fill the 768 rows exactly. The shift by 16 raises the green byte
        // alone: the last band adds 84 to 0x20, giving 0x74, so nothing carries into red.
        for (int i = 0; i < 8; ++i)
            bands.push_back({0, i * 96, 1366, 96, 0x102040FF + (uint32_t(i * 12) << 16)});
        save(t + "background.jpg", plain(1366, 768, 0x000000FF, bands));
    }
}

void LauncherWriter::slide(const std::string& path, int width, int height, uint32_t rgba) {
    save(path, plain(width, height, rgba));
}

void LauncherWriter::startHbd(const std::string& app, std::string_view text) {
    writeFile(app + "/start.hbd", rt::encodeText(text, rt::Charset::Cp936));
}

}  // namespace assetkit
