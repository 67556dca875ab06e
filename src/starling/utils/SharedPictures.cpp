#include "starling/utils/SharedPictures.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "rt/Function.h"
#include "rt/Log.h"
#include "rt/Object.h"
#include "rt/SafePath.h"
#include "starling/utils/AssetManager.h"

namespace starling::utils {

namespace {

using Kind = SharedPictures::Kind;

struct Booking {
    const rt::Object* user = nullptr;
    std::weak_ptr<const void> life;
    std::string key;
    Kind kind = Kind::Texture;
    std::string name;

    bool live() const { return !life.expired(); }
};

std::vector<Booking>& bookings() {
    static std::vector<Booking> all;
    return all;
}

bool inMemory(Kind kind, const std::string& name) {
    const auto assets = AssetManager::getme();
    return kind == Kind::Atlas ? assets->getTextureAtlas(name) != nullptr : assets->getTexture(name) != nullptr;
}

std::size_t liveUsers(const std::string& name) {
    const auto& all = bookings();
    return static_cast<std::size_t>(
        std::count_if(all.begin(), all.end(), [&](const Booking& b) { return b.name == name && b.live(); }));
}

// Removes the picture when no live booking holds it.
void releaseIfUnused(Kind kind, const std::string& name) {
    if (liveUsers(name) != 0 || !inMemory(kind, name)) return;
    const auto assets = AssetManager::getme();
    if (kind == Kind::Atlas)
        assets->removeTextureAtlas(name, true);
    else
        assets->removeTexture(name, true);
}

// Takes out the bookings that match, then releases what nobody holds any more. The bookings of
// users that are gone go the same way.
template <class Match>
void drop(Match match) {
    auto& all = bookings();
    std::vector<Booking> gone;
    for (auto it = all.begin(); it != all.end();) {
        if (!it->live() || match(*it)) {
            gone.push_back(std::move(*it));
            it = all.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& b : gone) releaseIfUnused(b.kind, b.name);
}

bool isBooked(const void* user, const std::string& key, const std::string& name) {
    const auto& all = bookings();
    return std::any_of(all.begin(), all.end(), [&](const Booking& b) {
        return b.user == user && b.key == key && b.name == name && b.live();
    });
}

}  // namespace

void SharedPictures::load(const rt::Object& user, const std::string& key, Kind kind, const std::string& name,
                          const std::string& path, std::function<void()> shown) {
    drop([](const Booking&) { return false; });
    if (!isBooked(&user, key, name)) bookings().push_back(Booking{&user, user.lifeToken(), key, kind, name});
    if (inMemory(kind, name)) {
        if (shown) shown();
        return;
    }
    const auto safe = rt::safeRelative(path);
    if (!safe) {
        rt::trace("[SharedPictures] picture path refused:", path);
        return;
    }
    const auto assets = AssetManager::getme();
    assets->enqueue(*safe);
    // Not bound to the user: a picture that arrives after its booking went is still released.
    const void* who = &user;
    auto done = [who, key, kind, name, shown = std::move(shown)](double ratio) {
        if (ratio < 1 || !inMemory(kind, name)) return;
        if (isBooked(who, key, name)) {
            if (shown) shown();
            return;
        }
        releaseIfUnused(kind, name);
    };
    try {
        assets->loadQueue(rt::fn(std::move(done)));
    } catch (const std::exception& e) {
        assets->purgeQueue();
        rt::trace("[SharedPictures] picture not loaded:", e.what());
    }
}

void SharedPictures::release(const rt::Object& user, const std::string& key) {
    drop([&](const Booking& b) { return b.user == &user && b.key == key; });
}

void SharedPictures::releaseAll(const rt::Object& user) {
    drop([&](const Booking& b) { return b.user == &user; });
}

std::size_t SharedPictures::users(const std::string& name) { return liveUsers(name); }

std::vector<std::string> SharedPictures::booked(const rt::Object& user, const std::string& key) {
    std::vector<std::string> out;
    for (const auto& b : bookings())
        if (b.user == &user && b.key == key && b.live()) out.push_back(b.name);
    return out;
}

}  // namespace starling::utils
