/*
 * Passes platform and path questions on to SystemUtil and adds helpers for storage files, pictures
 * and the text format. Nothing is cached here, so a picture is read and decoded again on each call
 * to image.
 */
#include "launcher/Utils.h"

#include "rt/Error.h"
#include "rt/FileUtil.h"
#include "starling/native/BitmapData.h"
#include "starling/native/TextFormat.h"
#include "starling/utils/SystemUtil.h"

namespace launcher {

using starling::utils::SystemUtil;

bool Utils::isIOS() { return SystemUtil::isIOS(); }
bool Utils::isAndroid() { return SystemUtil::isAndroid(); }
bool Utils::isWindows() { return SystemUtil::isWindows(); }
std::string Utils::IosVerison() { return isIOS() ? SystemUtil::SystemVersion() : std::string(); }
std::string Utils::platDir() { return SystemUtil::platDir(); }
std::string Utils::applicationVersion() { return SystemUtil::applicationVersion(); }
std::string Utils::userStoragePath() { return SystemUtil::userStoragePath(); }
rt::File Utils::documentsDirectory() { return SystemUtil::documentsDirectory(); }

rt::File Utils::storageFile(const std::string& name) {
    // The storage path is resolved against the documents folder first; an empty name stops there
    // and returns the folder itself.
    rt::File folder = documentsDirectory().resolvePath(userStoragePath());
    return name.empty() ? folder : folder.resolvePath(name);
}

std::shared_ptr<starling::native::BitmapData> Utils::image(const std::string& name) {
    try {
        const rt::File file = rt::File::applicationDirectory().resolvePath("launcher/" + name + ".png");
        // A missing file gives null without a read, and an rt::Error from reading or decoding
        // gives null too. Callers must therefore cope with null, as simplebutton does by taking a
        // size of 0.
        if (!file.exists()) return nullptr;
        // The read limit is 16 * 1,048,576 = 16,777,216 bytes.
        const auto bytes = rt::readFileBytes(file.nativePath(), size_t{16} << 20);
        return starling::native::BitmapData::decode(bytes);
    } catch (const rt::Error&) {
        return nullptr;
    }
}

starling::native::TextFormat Utils::textFormat(double size) {
    starling::native::TextFormat format;
    format.font = "Times New Roman";
    format.size = size;
    format.color = 0xFFFFFF;
    format.align = "center";
    return format;
}

}  // namespace launcher
