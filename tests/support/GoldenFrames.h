// The golden message frames of tests/golden/frames.jsonl (written by tests/golden/make_frames.py,
// an independent writer): one JSON object per case, read as rt::Value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rt/ByteArray.h"
#include "rt/Value.h"

namespace testsupport {

// The cases of one family, in file order.
std::vector<rt::Value> goldenCases(const std::string& family);
// The case's frame, as a new array at position 0.
std::shared_ptr<rt::ByteArray> goldenFrame(const rt::Value& c);

std::vector<uint8_t> fromHex(const std::string& hex);
std::string toHex(const rt::ByteArray& bytes);

}  // namespace testsupport
