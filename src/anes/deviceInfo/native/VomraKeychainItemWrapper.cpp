#include "anes/deviceInfo/native/VomraKeychainItemWrapper.h"

#include <unistd.h>

#include "rt/Error.h"
#include "rt/FileUtil.h"
#include "rt/Json.h"
#include "rt/Log.h"

namespace anes::deviceInfo::native {

namespace {

// An item file is a few short attributes; anything larger is not ours.
constexpr size_t kMaxItemBytes = 4096;

}  // namespace

VomraKeychainItemWrapper::VomraKeychainItemWrapper(std::string identifier, std::string path)
    : identifier_(std::move(identifier)), path_(std::move(path)) {
    rt::Value found;
    try {
        found = rt::JSON::parse(rt::readFileText(path_, kMaxItemBytes));
    } catch (const std::exception&) {
        found = rt::Value();  // no item
    }
    if (found.isObject() && found.get(kGeneric).toString() == identifier_) {
        stored_ = true;
        found.asObject()->forEach([&](const std::string& k, const rt::Value& v) {
            keychainItemData_.set(k, v.isString() ? v : rt::Value(v.toString()));
        });
        return;
    }
    resetKeychainItem();
    keychainItemData_.set(kGeneric, identifier_);
}

std::string VomraKeychainItemWrapper::objectForKey(std::string_view key) const {
    const rt::Value* v = keychainItemData_.find(key);
    return v ? v->toString() : std::string();
}

void VomraKeychainItemWrapper::setObject(const std::string& value, std::string_view key) {
    const rt::Value* old = keychainItemData_.find(key);
    if (old && old->isString() && old->asString() == value) return;
    keychainItemData_.set(key, value);
    writeToKeychain();
}

void VomraKeychainItemWrapper::resetKeychainItem() {
    if (stored_) {
        if (::unlink(path_.c_str()) != 0 && errno != ENOENT)
            rt::logError("Problem deleting current dictionary.");
        stored_ = false;
    }
    keychainItemData_.set(kAccount, "");
    keychainItemData_.set(kLabel, "");
    keychainItemData_.set(kDescription, "");
    keychainItemData_.set(kValueData, "");
}

void VomraKeychainItemWrapper::writeToKeychain() {
    const bool update = stored_;
    try {
        rt::writeFilePrivate(path_, rt::JSON::stringify(
                                        rt::Value(std::make_shared<rt::DynamicObject>(keychainItemData_))));
        stored_ = true;
        lastWriteOk_ = true;
    } catch (const std::exception& e) {
        lastWriteOk_ = false;
        rt::logError(update ? "Couldn't update the Keychain Item." : "Couldn't add the Keychain Item.");
        rt::logError(e.what());
    }
}

}  // namespace anes::deviceInfo::native
