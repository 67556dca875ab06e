// Splits arbitrary bytes as a texture package (stored plain or as zlib) into its folder of the
// storage base; nothing may appear outside that folder, whatever the member names say.
#include <cstddef>
#include <cstdint>

#include "WorkerFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    workerfuzz::Place& p = workerfuzz::Place::get();
    p.writeInput(data, size);
    p.worker->splitVmpk(p.input, 7, "app:/res/pkg.vmpk");
    p.checkAndClean(p.storage + "/res/pkg");
    return 0;
}
