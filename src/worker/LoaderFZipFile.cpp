/*
 * Releases an entry's bytes, clearing each array before dropping it, so other holders of that
 * array see it emptied.
 */
#include "worker/LoaderFZipFile.h"

namespace worker {

void LoaderFZipFile::dispose() {
    if (content) content->clear();
    content.reset();
    for (auto& [id, data] : extraFields)
        if (data) data->clear();
    extraFields.clear();
}

}  // namespace worker
