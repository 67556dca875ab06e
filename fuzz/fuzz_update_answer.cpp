// The update service's answer to "/getUpdate.php", read as the launcher and the game module read
// it: the body's bytes as text (a byte-order mark honoured), then the answer. Any input gives an
// answer or an error, and "nochange" carries nothing else.
#include <cstddef>
#include <cstdint>
#include <span>

#include "launcher/UpdateAnswer.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::ByteArray body;
    body.writeRaw(std::span<const uint8_t>(data, size));
    try {
        const launcher::UpdateAnswer answer = launcher::UpdateAnswer::parse(body.toString());
        if (answer.nochange && (answer.content || !answer.appstoreurl.empty() || !answer.Ver.empty()))
            __builtin_trap();
    } catch (const rt::Error&) {
        // Not an answer: the callers go on without an update.
    }
    return 0;
}
