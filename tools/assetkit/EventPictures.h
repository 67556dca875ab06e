// Pictures of the event windows that the sample world writes into "assets/icon/picture" and that
// the tests write for themselves.
#pragma once

#include "assetkit/PictureWriter.h"

namespace assetkit {

// The merged-server window's picture of act 2 to 9, "mergeSer_op<act>" (700 x 150).
Picture mergeSerPicture(int act);

}  // namespace assetkit
