// The event LoaderFZip dispatches for each entry it has read ("fileLoaded"), with the entry.
#pragma once

#include <memory>
#include <string_view>

#include "rt/Event.h"
#include "worker/LoaderFZipFile.h"

namespace worker {

class LoaderFZipEvent : public rt::Event {
public:
    static constexpr std::string_view FILE_LOADED = "fileLoaded";

    explicit LoaderFZipEvent(std::string_view type, std::shared_ptr<LoaderFZipFile> file = nullptr,
                             bool bubbles = false, bool cancelable = false)
        : rt::Event(type, bubbles, cancelable), file(std::move(file)) {}

    std::shared_ptr<rt::Event> clone() const override { return cloneOf(*this); }

    std::shared_ptr<LoaderFZipFile> file;
};

}  // namespace worker
