// Three constants kept with the codec; no codec operation consults them.
#pragma once

namespace network {

class StructTypeEnum {
public:
    static constexpr int TYPE_DEFAULT = 0;
    static constexpr int TYPE_STRING = 1;
    static constexpr int TYPE_STRING2 = 2;
};

}  // namespace network
