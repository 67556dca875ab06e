// The one object that answers every platform question the game asks: which kind of device
// (desktop, ios, android), the asset folder name, the device facts the runtime's Capabilities
// report, the update query's platform word and the application's id, name and version.
//
// Every answer follows from the kind, never from matching OS texts. The desktop kind answers
// isWindows and isDesktop true: the game reads isWindows as "desktop build". Phone kinds are
// only used by tests, to run the phone branches.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

class Settings;

enum class PlatformKind { Desktop, IOS, Android };

// The facts the runtime's Capabilities report, consistent with the kind.
//   desktop: os "Windows 10",     version "WIN 32,0,0,0", 1920 x 1080 at 96 dpi
//   ios:     os "iPhone OS 14.0", version "IOS 32,0,0,0", 1334 x 750 at 326 dpi
//   android: os "Linux 4.19",     version "AND 32,0,0,0", 1920 x 1080 at 420 dpi
// The settings' "screen" object ({"width", "height", "dpi"}) replaces the screen defaults, and
// "language" the language (default "zh-CN").
struct Capabilities {
    std::string os;
    std::string version;
    bool isDebugger = false;
    int screenResolutionX = 0;
    int screenResolutionY = 0;
    double screenDPI = 0;
    double pixelAspectRatio = 1.0;
    std::string language;
};

class PlatformProfile {
public:
    // A profile of the given kind with the default facts, and the identity empty settings give.
    explicit PlatformProfile(PlatformKind kind = PlatformKind::Desktop);
    // The profile the settings describe: "profile" ("desktop", "ios" or "android"; anything
    // else throws ArgumentError), "platDir", "applicationID", "name", "versionNumber",
    // "screen" and "language".
    static PlatformProfile fromSettings(const Settings& settings);

    // The process-wide profile: built from Settings::current() on first use unless one was
    // installed. setCurrent is for start-up and tests (switching to a phone profile); a
    // reference stays valid until the next setCurrent or reset.
    static const PlatformProfile& current();
    static void setCurrent(PlatformProfile profile);
    // Forgets the installed profile; the next current() builds it from the settings again.
    static void reset();

    static std::optional<PlatformKind> parseKind(std::string_view text);
    static const char* kindName(PlatformKind kind);

    PlatformKind kind() const { return kind_; }
    bool isIOS() const { return kind_ == PlatformKind::IOS; }
    bool isAndroid() const { return kind_ == PlatformKind::Android; }
    bool isWindows() const { return kind_ == PlatformKind::Desktop; }
    bool isDesktop() const { return kind_ == PlatformKind::Desktop; }
    bool isMobile() const { return kind_ != PlatformKind::Desktop; }

    // The asset folder name (default "res_and").
    const std::string& platDir() const { return platDir_; }
    const Capabilities& capabilities() const { return caps_; }
    // The platform word of the update query: "pc", "ios" or "android".
    std::string updatePlatform() const;

    const std::string& applicationID() const { return applicationID_; }
    const std::string& name() const { return name_; }
    const std::string& versionNumber() const { return versionNumber_; }

    void setPlatDir(std::string dir) { platDir_ = std::move(dir); }
    Capabilities& mutableCapabilities() { return caps_; }

private:
    PlatformKind kind_;
    std::string platDir_ = "res_and";
    Capabilities caps_;
    std::string applicationID_;
    std::string name_;
    std::string versionNumber_;
};

}  // namespace rt
