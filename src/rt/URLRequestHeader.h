// One header line of a URLRequest. Names and values are sent as given; a line break or a NUL
// in either makes URLLoader::load and URLStream::load throw ArgumentError.
#pragma once

#include <string>
#include <utility>

namespace rt {

struct URLRequestHeader {
    URLRequestHeader() = default;
    URLRequestHeader(std::string name, std::string value)
        : name(std::move(name)), value(std::move(value)) {}

    std::string name;
    std::string value;
};

}  // namespace rt
