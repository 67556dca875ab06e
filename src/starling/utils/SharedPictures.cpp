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

// A booking whose picture is still on its way, with what to do when it arrives. Two users
// asking for one picture share one load (the asset manager queues a name once), so whichever
// load brings it shows it to every user waiting for it.
struct Waiting {
    Booking booking;
    std::function<void()> shown;
};

std::vector<Waiting>& waiting() {
    static std::vector<Waiting> all;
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
    std::erase_if(waiting(), [&](const Waiting& w) { return !w.booking.live() || match(w.booking); });
    for (const auto& b : gone) releaseIfUnused(b.kind, b.name);
}

bool isBooked(const void* user, const std::string& key, const std::string& name) {
    const auto& all = bookings();
    return std::any_of(all.begin(), all.end(), [&](const Booking& b) {
        return b.user == user && b.key == key && b.name == name && b.live();
    });
}

// A load ended: when it brought the picture, it is shown to the users still booking it, and it
// goes again when nobody does.
void arrived(Kind kind, const std::string& name) {
    if (!inMemory(kind, name)) return;
    std::vector<Waiting> ready;
    auto& all = waiting();
    for (auto it = all.begin(); it != all.end();) {
        if (it->booking.name == name) {
            ready.push_back(std::move(*it));
            it = all.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& w : ready)
        if (w.shown && isBooked(w.booking.user, w.booking.key, name)) w.shown();
    releaseIfUnused(kind, name);
}

}  // namespace

void SharedPictures::load(const rt::Object& user, const std::string& key, Kind kind, const std::string& name,
                          const std::string& path, std::function<void()> shown) {
    drop([](const Booking&) { return false; });
    const Booking booking{&user, user.lifeToken(), key, kind, name};
    if (!isBooked(&user, key, name)) bookings().push_back(booking);
    if (inMemory(kind, name)) {
        if (shown) shown();
        return;
    }
    const auto safe = rt::safeRelative(path);
    if (!safe) {
        rt::trace("[SharedPictures] picture path refused:", path);
        return;
    }
    waiting().push_back(Waiting{booking, std::move(shown)});
    const auto assets = AssetManager::getme();
    assets->enqueue(*safe);
    // Not bound to the user: a picture that arrives after its booking went is still released.
    auto done = [kind, name](double ratio) {
        if (ratio >= 1) arrived(kind, name);
    };
    try {
        assets->loadQueue(rt::fn(std::move(done)));
    } catch (const std::exception& e) {
        assets->purgeQueue();
        std::erase_if(waiting(), [&](const Waiting& w) {
            return w.booking.user == &user && w.booking.key == key && w.booking.name == name;
        });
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
