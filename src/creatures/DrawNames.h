// Package, atlas and frame names composed in reused buffers, so that a warm drawing pass
// allocates no text.
#pragma once

#include <string>
#include <string_view>

namespace creatures {

struct DrawNames {
    std::string url, atlas, frame;
    // One set for the whole drawing pass (the game's thread only); a caller fills all three
    // before it loads and uses none of them after.
    static DrawNames& shared();
    // A body frame: the package folder + id, the atlas kind + id + "_" + motion + "_" + facing
    // and the frame prefix + facing + the frame as four digits, the motion being the prefix
    // without its closing "_".
    void body(std::string_view folder, std::string_view kind, int id, std::string_view prefix, int facing,
              int frameIndex);
};

void appendInt(std::string& s, int n);
// n as decimal text left-padded with "0" to len characters.
void appendPadded(std::string& s, int n, int len);
// The package "assets/<plat>" + folder + name + ".vmpk".
void packageUrl(std::string& url, std::string_view folder, std::string_view name);
void packageUrl(std::string& url, std::string_view folder, int id);

}  // namespace creatures
