// One stored item standing in for the phone's keychain: a small file of attributes, readable and
// writable by its owner only (mode 0600), kept in the application storage folder outside every
// per-version folder, so removing an old version's folders never touches it.
//
// The wrapper keeps the item's attributes in memory and writes them when a value changes;
// storing a value equal to the stored one writes nothing. A write that fails is reported to the
// log, and the wrapper goes on with its in-memory attributes.
#pragma once

#include <string>
#include <string_view>

#include "rt/DynamicObject.h"

namespace anes::deviceInfo::native {

class VomraKeychainItemWrapper {
public:
    // Attribute keys.
    static constexpr std::string_view kAccount = "acct";
    static constexpr std::string_view kGeneric = "gena";
    static constexpr std::string_view kLabel = "labl";
    static constexpr std::string_view kDescription = "desc";
    static constexpr std::string_view kValueData = "v_Data";

    // The item of identifier kept in the file at path; a missing or unreadable item starts
    // empty (resetKeychainItem).
    VomraKeychainItemWrapper(std::string identifier, std::string path);

    // The attribute's text, "" when absent.
    std::string objectForKey(std::string_view key) const;
    // Stores and writes a changed value; an equal one writes nothing.
    void setObject(const std::string& value, std::string_view key);
    // Drops the stored item and empties the account, label, description and value.
    void resetKeychainItem();

    // Whether the last write succeeded (true before any write).
    bool lastWriteOk() const { return lastWriteOk_; }

private:
    void writeToKeychain();

    std::string identifier_;
    std::string path_;
    bool stored_ = false;  // the file held an item when it was read or last written
    bool lastWriteOk_ = true;
    rt::DynamicObject keychainItemData_;
};

}  // namespace anes::deviceInfo::native
