// The stored device-identifier item (a small JSON file of attributes standing in for the phone's
// keychain) is read at every start. Random and mutated files must only ever give an item with
// text attributes, or an empty one; nothing may crash or throw out. The item then takes a new
// value, which a second read must find.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "ScratchFolder.h"
#include "anes/deviceInfo/native/DeviceInfoExtension.h"
#include "anes/deviceInfo/native/VomraKeychainItemWrapper.h"
#include "rt/Log.h"

namespace {

using anes::deviceInfo::native::DeviceInfoExtension;
using anes::deviceInfo::native::VomraKeychainItemWrapper;

struct Setup {
    Setup() {
        rt::setLogSink([](rt::LogLevel, const std::string&) {});
        std::string pattern = fuzzsupport::scratchFolder("vomira-fuzz");
        path = pattern + "/" + std::string(DeviceInfoExtension::kIdentifierItem);
    }
    std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    std::ofstream(setup.path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const std::string id(DeviceInfoExtension::kIdentifierItem);
    {
        VomraKeychainItemWrapper item(id, setup.path);
        for (std::string_view key : {VomraKeychainItemWrapper::kAccount, VomraKeychainItemWrapper::kGeneric,
                                     VomraKeychainItemWrapper::kLabel, VomraKeychainItemWrapper::kDescription,
                                     VomraKeychainItemWrapper::kValueData, std::string_view("other")})
            (void)item.objectForKey(key);
        if (item.objectForKey(VomraKeychainItemWrapper::kGeneric) != id) std::abort();
        if (item.objectForKey(VomraKeychainItemWrapper::kAccount).empty())
            item.setObject("0F8C3E52-8D7A-4B1E-9E2C-5A6D7B8C9D0E", VomraKeychainItemWrapper::kAccount);
    }
    VomraKeychainItemWrapper again(id, setup.path);
    if (again.objectForKey(VomraKeychainItemWrapper::kAccount).empty()) std::abort();
    again.resetKeychainItem();
    return 0;
}
