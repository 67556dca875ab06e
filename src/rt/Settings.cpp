/*
 * Turns JSON text into a Settings object and answers typed lookups in it by dotted path. Both
 * loaders pass through parseSettings, which checks size, syntax, nesting and the root's kind
 * before a Settings exists. The getters share find for the walk and treat a null value like an
 * absent one, so they differ only in which JSON types they accept. The process-wide instance sits
 * in one slot behind a mutex, with an atomic counter that setCurrent raises on each replacement.
 */
#include "rt/Settings.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>

#include "rt/Error.h"
#include "rt/FileUtil.h"

namespace rt {

namespace {

// The error text in parseSettings spells this limit out as "4 MiB", so the two must change
// together.
constexpr size_t kMaxSettingsBytes = 4u << 20;
constexpr int kMaxSettingsDepth = 64;

// Built on first use, as is the slot below, so static initialisers elsewhere may already call
// current().
std::mutex& currentMutex() {
    static std::mutex m;
    return m;
}

std::atomic<uint64_t> currentGeneration{0};

std::unique_ptr<Settings>& currentSlot() {
    static std::unique_ptr<Settings> s;
    return s;
}

Settings parseSettings(std::string_view text, const std::string& where) {
    if (text.size() > kMaxSettingsBytes)
        throw runtimeError<SyntaxError>(errid::JSONParse, where + " is larger than 4 MiB");
    // Copies of a json value recurse on its nesting, so the nesting is capped while parsing.
    struct TooDeep {};
    // Returning true keeps every parsed value. TooDeep is not a json exception, so it passes the
    // first catch and gets its own message.
    auto limitDepth = [](int depth, nlohmann::ordered_json::parse_event_t,
                         nlohmann::ordered_json&) {
        if (depth > kMaxSettingsDepth) throw TooDeep{};
        return true;
    };
    Settings::Json root;
    try {
        root = Settings::Json::parse(text.begin(), text.end(), limitDepth);
    } catch (const nlohmann::json::exception& e) {
        throw runtimeError<SyntaxError>(errid::JSONParse,
                                        where + " is not valid JSON: " + e.what());
    } catch (const TooDeep&) {
        throw runtimeError<SyntaxError>(errid::JSONParse,
                                        where + " is nested deeper than " +
                                            std::to_string(kMaxSettingsDepth) + " levels");
    }
    if (!root.is_object())
        throw runtimeError<SyntaxError>(errid::JSONParse, where + " must hold a JSON object");
    return Settings(std::move(root));
}

// Being noreturn lets getInt end in a call to it without a return value.
[[noreturn]] void wrongType(std::string_view path, const char* want) {
    throw runtimeError<TypeError>(errid::TypeCoercion, "settings key \"" + std::string(path) +
                                                           "\" must be " + want);
}

}  // namespace

Settings::Settings() : root_(Json::object()) {}

Settings::Settings(Json root) : root_(std::move(root)) {
    // Only null is replaced. Any other non-object root is kept, and find then returns nullptr for
    // every path.
    if (root_.is_null()) root_ = Json::object();
}

Settings Settings::load(const std::string& path) {
    std::string text = readFileText(path, kMaxSettingsBytes);
    return parseSettings(text, "settings file " + path);
}

Settings Settings::loadFromText(std::string_view json) {
    return parseSettings(json, "settings text");
}

const Settings& Settings::current() {
    std::lock_guard lock(currentMutex());
    auto& slot = currentSlot();
    // Creating the empty settings here does not raise the generation.
    if (!slot) slot = std::make_unique<Settings>();
    return *slot;
}

void Settings::setCurrent(Settings settings) {
    std::lock_guard lock(currentMutex());
    // Destroys the previous object, which ends references handed out by current(). The counter
    // moves only afterwards, so a reader that sees the new number also gets the new settings.
    currentSlot() = std::make_unique<Settings>(std::move(settings));
    currentGeneration.fetch_add(1, std::memory_order_release);
}

uint64_t Settings::generation() { return currentGeneration.load(std::memory_order_acquire); }

const Settings::Json* Settings::find(std::string_view path) const {
    const Json* node = &root_;
    size_t start = 0;
    while (true) {
        // For "roots.storage" the first pass takes "roots" (dot at 5) and moves start to 6; the
        // second finds no dot, takes "storage" and stops. A key that itself contains a dot cannot
        // be reached, and arrays are not entered.
        size_t dot = path.find('.', start);
        std::string_view key = path.substr(start, dot == std::string_view::npos ? path.npos
                                                                               : dot - start);
        if (!node->is_object()) return nullptr;
        auto it = node->find(key);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return node;
}

bool Settings::has(std::string_view path) const {
    const Json* v = find(path);
    return v && !v->is_null();
}

std::string Settings::text(std::string_view path, std::string_view def) const {
    const Json* v = find(path);
    if (!v || v->is_null()) return std::string(def);
    // Unlike getString this accepts any type: an array comes back as "[1,2]".
    return v->is_string() ? v->get<std::string>() : v->dump();
}

std::string Settings::getString(std::string_view path, std::string_view def) const {
    const Json* v = find(path);
    if (!v || v->is_null()) return std::string(def);
    if (!v->is_string()) wrongType(path, "a string");
    return v->get<std::string>();
}

int Settings::getInt(std::string_view path, int def) const {
    const Json* v = find(path);
    if (!v || v->is_null()) return def;
    if (v->is_number_integer()) {
        // The parser stores non-negative integers as unsigned. Comparing before the cast keeps
        // 4294967297 from wrapping to 1.
        if (v->is_number_unsigned()) {
            auto u = v->get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                return static_cast<int>(u);
        } else {
            auto i = v->get<std::int64_t>();
            if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
                return static_cast<int>(i);
        }
        wrongType(path, "an integer within the range of int");
    }
    if (v->is_number_float()) {
        double d = v->get<double>();
        // 1e3 passes and 3.5 does not. The range test must precede the cast, since converting an
        // out-of-range double to int is undefined.
        if (std::isfinite(d) && std::floor(d) == d && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max())
            return static_cast<int>(d);
    }
    wrongType(path, "an integer within the range of int");
}

bool Settings::getBool(std::string_view path, bool def) const {
    const Json* v = find(path);
    if (!v || v->is_null()) return def;
    if (!v->is_boolean()) wrongType(path, "true or false");
    return v->get<bool>();
}

double Settings::getDouble(std::string_view path, double def) const {
    const Json* v = find(path);
    if (!v || v->is_null()) return def;
    // Integers count as numbers too, so 3 gives 3.0.
    if (!v->is_number()) wrongType(path, "a number");
    return v->get<double>();
}

Settings Settings::sub(std::string_view path) const {
    const Json* v = find(path);
    if (!v || v->is_null()) return Settings();
    if (!v->is_object()) wrongType(path, "an object");
    // Copies the subtree, so the result outlives this object and its paths start below `path`.
    return Settings(*v);
}

}  // namespace rt
