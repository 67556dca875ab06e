// The load worker's message record: the request a caller hands to LoadWorker (and on which the
// client dispatches "loadcomplete"), and the reply the worker sends back. Its public fields
// travel between the two threads under the alias kAlias, so their names are part of that
// exchange.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rt/EventDispatcher.h"
#include "rt/Value.h"

namespace worker {

class MessageVO : public rt::EventDispatcher {
public:
    static constexpr std::string_view kAlias = "com.Vomira.worker.MessageVO";

    std::string className() const override { return "com.Vomira.worker::MessageVO"; }

    // Set and read by the caller only.
    bool isVmpk = false;
    // The path the command names; replies carry it, and the client matches them by it.
    std::string filepath;
    // A split's resolve path, or an unpacking's target folder; empty in replies.
    std::string resolvepath;
    // Request: a split's CRC or an unpacking's identity text. Reply: the result (bytes, a
    // status text, or null).
    rt::Value data;
    // Set and read by the caller only.
    std::string key;
    // Reply: the request number its command carried (0 when it carried none). LoadWorker
    // matches replies by it, so a reply that comes after its request gave up is known as late.
    uint32_t request = 0;

    // Registers the class under kAlias; registering again is harmless.
    static void registerAlias();

    void describeFields(rt::FieldVisitor& visitor) const override;
    bool assignField(std::string_view name, const rt::Value& value) override;
};

}  // namespace worker
