// Descrambles and unpacks arbitrary bytes as the load worker's scrambled archive into a folder of
// the storage base; nothing may appear outside that folder. Input byte 0 picks the identity:
// odd "fuzz&1" (the seeds are scrambled for it), even "plain" (no "&": key 0, bytes as they are).
#include <cstddef>
#include <cstdint>

#include "WorkerFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    workerfuzz::Place& p = workerfuzz::Place::get();
    p.writeInput(data + 1, size - 1);
    const std::string out = p.storage + "/out";
    p.worker->extractDecodeCC(p.input, (data[0] & 1) ? "fuzz&1" : "plain", out);
    p.checkAndClean(out);
    return 0;
}
