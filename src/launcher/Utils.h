// The launcher's static platform and storage helpers. They answer with the game module's own
// rules (starling::utils::SystemUtil), so the launcher, the update-files worker and the game find
// one storage folder: documentsDirectory() joined with userStoragePath(), where "update.info",
// "filesversion.json", "lastversion.json" and the downloaded resources live.
//
// Cannot be constructed. Main thread only.
#pragma once

#include <string>

#include <memory>

#include "rt/File.h"

namespace starling::native {
class BitmapData;
struct TextFormat;
}

namespace launcher {

class Utils {
public:
    Utils() = delete;

    static bool isIOS();
    static bool isAndroid();
    // The desktop build counts as Windows.
    static bool isWindows();
    // The upper-cased operating-system text on iOS, else "".
    static std::string IosVerison();
    // "res_ios" or "res_and" (the desktop's is a setting).
    static std::string platDir();
    static std::string applicationVersion();
    // "Vomira/<application id>_<version>", "." replaced by "_".
    static std::string userStoragePath();
    // The folder that holds the storage folder (probed once with "sd0test.txt" off iOS).
    static rt::File documentsDirectory();
    // documentsDirectory() joined with userStoragePath() and then with name ("" for the folder).
    static rt::File storageFile(const std::string& name = "");
    // One of the launcher's own pictures, "launcher/<name>.png" of the application folder, decoded
    // at once; null when it is missing or does not decode.
    static std::shared_ptr<starling::native::BitmapData> image(const std::string& name);
    // The screens' text format: "Times New Roman" at the size, white, centred.
    static starling::native::TextFormat textFormat(double size);
};

}  // namespace launcher
