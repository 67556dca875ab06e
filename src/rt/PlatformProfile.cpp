/*
 * Builds the platform profile from a kind's default facts overlaid with the settings, and holds
 * the one shared by the process. current, setCurrent and reset all reach the shared slot under the
 * same mutex, and the slot is filled lazily, so an installed profile keeps the settings from being
 * read.
 */
#include "rt/PlatformProfile.h"

#include <memory>
#include <mutex>

#include "rt/Error.h"
#include "rt/Settings.h"

namespace rt {

namespace {

std::mutex& currentMutex() {
    static std::mutex m;
    return m;
}

std::unique_ptr<PlatformProfile>& currentSlot() {
    static std::unique_ptr<PlatformProfile> p;
    return p;
}

// The base layer under the settings: fromSettings passes these values as fallbacks, and a profile
// built from a kind alone keeps them unchanged.
Capabilities defaultCapabilities(PlatformKind kind) {
    Capabilities c;
    c.language = "zh-CN";
    switch (kind) {
    case PlatformKind::Desktop:
        c.os = "Windows 10";
        c.version = "WIN 32,0,0,0";
        c.screenResolutionX = 1920;
        c.screenResolutionY = 1080;
        c.screenDPI = 96;
        break;
    case PlatformKind::IOS:
        c.os = "iPhone OS 14.0";
        c.version = "IOS 32,0,0,0";
        c.screenResolutionX = 1334;
        c.screenResolutionY = 750;
        c.screenDPI = 326;
        break;
    case PlatformKind::Android:
        c.os = "Linux 4.19";
        c.version = "AND 32,0,0,0";
        c.screenResolutionX = 1920;
        c.screenResolutionY = 1080;
        c.screenDPI = 420;
        break;
    }
    return c;
}

}  // namespace

PlatformProfile::PlatformProfile(PlatformKind kind)
    : kind_(kind), caps_(defaultCapabilities(kind)) {
    // Reading the identity from an empty Settings keeps its fallback values in one place instead
    // of repeating them here.
    Settings none;
    applicationID_ = none.applicationID();
    name_ = none.name();
    versionNumber_ = none.versionNumber();
}

PlatformProfile PlatformProfile::fromSettings(const Settings& settings) {
    std::string kindText = settings.profile();
    auto kind = parseKind(kindText);
    if (!kind)
        throw ArgumentError(
            "settings: profile must be \"desktop\", \"ios\" or \"android\", not \"" +
            kindText + "\"");
    // The kind comes first because it chooses the fallbacks below. With "ios" and only a screen
    // width of 2000 set, the result is 2000 x 750 at 326 dpi.
    PlatformProfile p(*kind);
    p.platDir_ = settings.platDir();
    p.applicationID_ = settings.applicationID();
    p.name_ = settings.name();
    p.versionNumber_ = settings.versionNumber();
    p.caps_.screenResolutionX = settings.getInt("screen.width", p.caps_.screenResolutionX);
    p.caps_.screenResolutionY = settings.getInt("screen.height", p.caps_.screenResolutionY);
    p.caps_.screenDPI = settings.getDouble("screen.dpi", p.caps_.screenDPI);
    p.caps_.language = settings.getString("language", p.caps_.language);
    return p;
}

const PlatformProfile& PlatformProfile::current() {
    std::lock_guard lock(currentMutex());
    auto& slot = currentSlot();
    // Built while the lock is held, so threads that ask first at the same time share one profile.
    // If fromSettings throws, the slot stays empty and the next call tries again.
    if (!slot) slot = std::make_unique<PlatformProfile>(fromSettings(Settings::current()));
    return *slot;
}

void PlatformProfile::setCurrent(PlatformProfile profile) {
    std::lock_guard lock(currentMutex());
    currentSlot() = std::make_unique<PlatformProfile>(std::move(profile));
}

void PlatformProfile::reset() {
    std::lock_guard lock(currentMutex());
    currentSlot().reset();
}

// The comparison is exact: "IOS" or an empty text gives nullopt, which fromSettings turns into an
// ArgumentError.
std::optional<PlatformKind> PlatformProfile::parseKind(std::string_view text) {
    if (text == "desktop") return PlatformKind::Desktop;
    if (text == "ios") return PlatformKind::IOS;
    if (text == "android") return PlatformKind::Android;
    return std::nullopt;
}

const char* PlatformProfile::kindName(PlatformKind kind) {
    switch (kind) {
    case PlatformKind::Desktop: return "desktop";
    case PlatformKind::IOS: return "ios";
    case PlatformKind::Android: return "android";
    }
    // Reached only by a value that is none of the enumerators.
    return "desktop";
}

std::string PlatformProfile::updatePlatform() const {
    return kind_ == PlatformKind::Desktop ? "pc" : kindName(kind_);
}

}  // namespace rt
