/*
 * Lays out a number as a row of character images, moving x along by each image's width. The
 * returned sprite takes the first character, and on a critical hit the mark before it; the
 * remaining characters go to outsp when one is given, otherwise to the same sprite. Texture names
 * are built as prefix, character and "_1".
 */
#include "starling/utils/getNumberTextures.h"

#include <cmath>

#include "rt/Text.h"
#include "starling/display/Image.h"
#include "starling/utils/AssetManager.h"

namespace starling::utils {

namespace {

// A new image of the stored texture of that name (none when the store lacks it) at x.
std::shared_ptr<display::Image> imageOf(const std::string& name, double x) {
    auto image = std::make_shared<display::Image>(AssetManager::getme()->getTexture(name));
    image->setX(x);
    image->setY(0);
    return image;
}

const char* specialIcon(int type) {
    switch (type) {
        case 1: return "control_spgold_1";
        case 2: return "control_spexp_1";
        case 3: return "control_spng_1";
        case 4: return "control_spgx_1";
        case 5: return "control_spcjjf_1";
        case 6: return "control_spboss_1";
        default: return "";
    }
}

}  // namespace

std::shared_ptr<display::Sprite> getNumberTextures(const std::string& number, bool isCrit,
                                                   const std::string& outurl,
                                                   const std::shared_ptr<display::Sprite>& outsp,
                                                   int specialType) {
    const std::string first = rt::charAt(number, 0);
    auto sp = std::make_shared<display::Sprite>();
    // Clears the images of an earlier number, so a caller can pass the same sprite again.
    if (outsp) outsp->removeChildren(0, -1, true);
    display::Sprite& tail = outsp ? *outsp : *sp;

    std::string prefix;
    double x = 0;
    if (!isCrit && specialType != 0) {
        auto icon = imageOf(specialIcon(specialType), 0);
        tail.addChild(icon);
        prefix = "control_sp_num";
        // The first character starts to the right of the icon.
        x = std::trunc(icon->width());
    } else if (!isCrit) {
        // "-25" uses main_hpnumber_sub for "-", "2" and "5" alike. Without a sign the prefix stays
        // empty unless outurl supplies one.
        prefix = first == "+" ? "main_hpnumber_add" : first == "-" ? "main_hpnumber_sub" : "";
    } else {
        prefix = "main_hpnumber_crit";
    }
    // Replaces the prefix of the characters only; the icon, the critical mark and the word images
    // keep their fixed names.
    if (!outurl.empty()) prefix = outurl;

    // These words are single images, so they return before being split into characters.
    if (number == "miss" || number == "withstand") {
        sp->addChild(imageOf("main_hpnumber_" + number + "_1", x));
        return sp;
    }
    if (isCrit) {
        auto mark = imageOf("main_hpnumber_crit_1", x);
        sp->addChild(mark);
        // A missing mark is 0 wide, as a missing character is.
        x = std::trunc(x + mark->textureframewidth() - 4);
        if (!number.empty()) {
            auto image = imageOf(prefix + "_" + first + "_1", x);
            sp->addChild(image);
            x = std::trunc(x + image->textureframewidth() - 4);
        }
    } else if (!number.empty()) {
        auto image = imageOf(prefix + "_" + first + "_1", x);
        sp->addChild(image);
        // The first character overlaps the next by 1, later ones by 4: widths 20 and 18 from x = 0
        // put the second at 19 and the third at 33.
        x = std::trunc(x + image->textureframewidth() - 1);
    }
    const size_t n = rt::utf16Length(number);
    // Starts at 1 because the first character is already placed; an empty number adds nothing.
    for (size_t i = 1; i < n; ++i) {
        auto image = imageOf(prefix + "_" + rt::charAt(number, static_cast<double>(i)) + "_1", x);
        tail.addChild(image);
        x = std::trunc(x + image->textureframewidth() - 4);
    }
    return sp;
}

}  // namespace starling::utils
