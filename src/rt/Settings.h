// The one settings file of the client ("settings.json" in the application folder), read once at
// start. It holds the application id, name and version, the platform profile, the asset folder
// name, the folder roots and whatever later modules add. Keys are read by dotted path
// ("roots.storage"); an absent or null value gives the caller's default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rt {

class Settings {
public:
    using Json = nlohmann::ordered_json;

    // Empty settings: every getter gives its default.
    Settings();
    explicit Settings(Json root);

    // Reads a settings file. A missing or unreadable file (or one larger than 4 MiB) throws
    // IOError; a file that is not a JSON object throws SyntaxError 1132 naming the file and
    // the fault.
    static Settings load(const std::string& path);
    // The same from text, for tests; the message names "settings text".
    static Settings loadFromText(std::string_view json);

    // The process-wide settings. Until one is installed they are empty. Install them at start,
    // before other threads start (tests install their own); a reference stays valid until the
    // next setCurrent.
    static const Settings& current();
    static void setCurrent(Settings settings);
    // A number that changes each time setCurrent installs settings, so that a reader may keep
    // what it derived from the current settings until they are replaced.
    static uint64_t generation();

    // Typed reads by dotted key path. Absent or null gives `def`; a value of another type
    // throws TypeError naming the key, so that a typo in the file is seen at start.
    std::string getString(std::string_view path, std::string_view def = "") const;
    // An integral number within the range of int (3.0 counts as 3).
    int getInt(std::string_view path, int def = 0) const;
    bool getBool(std::string_view path, bool def = false) const;
    double getDouble(std::string_view path, double def = 0.0) const;
    bool has(std::string_view path) const;
    // A text as it is, any other value by its JSON text ("1" for 1); absent or null gives `def`.
    std::string text(std::string_view path, std::string_view def = "") const;
    // The value at a path, or nullptr when absent.
    const Json* find(std::string_view path) const;
    // The object at a path as settings of its own (empty when absent; TypeError when the value
    // is not an object).
    Settings sub(std::string_view path) const;
    const Json& json() const { return root_; }

    // The keys every client has.
    std::string applicationID() const { return getString("applicationID", "vomira.client"); }
    std::string name() const { return getString("name", "vomira"); }
    std::string versionNumber() const { return getString("versionNumber", "0.0.0"); }
    std::string profile() const { return getString("profile", "desktop"); }
    std::string platDir() const { return getString("platDir", "res_and"); }

private:
    Json root_;
};

}  // namespace rt
