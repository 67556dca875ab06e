/*
 * Builds resource names by writing into caller-supplied strings. Numbers are formatted into small
 * stack buffers and then appended, and each composed string restarts with assign, which lets it
 * reuse its capacity. The shared set keeps its contents only until the next body call.
 */
#include "creatures/DrawNames.h"

#include <charconv>

#include "starling/utils/SystemUtil.h"

namespace creatures {

DrawNames& DrawNames::shared() {
    static DrawNames n;
    return n;
}

void DrawNames::body(std::string_view folder, std::string_view kind, int id, std::string_view prefix, int facing,
                     int frameIndex) {
    packageUrl(url, folder, id);
    atlas.assign(kind);
    appendInt(atlas, id);
    atlas += '_';
    // Drops the closing character, whatever it is; the empty check keeps size() - 1 from wrapping.
    // With kind "body", id 12, prefix "walk_", facing 3 and frame 7, atlas becomes "body12_walk_3"
    // and frame "walk_30007".
    atlas += prefix.substr(0, prefix.empty() ? 0 : prefix.size() - 1);
    atlas += '_';
    appendInt(atlas, facing);
    frame.assign(prefix);
    appendInt(frame, facing);
    appendPadded(frame, frameIndex, 4);
}

void appendInt(std::string& s, int n) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    s.append(buf, r.ptr);
}

void appendPadded(std::string& s, int n, int len) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    // A minus sign counts as a digit here and the zeros go before it, so -5 padded to 4 gives
    // "00-5"; longer numbers are never cut.
    const int digits = static_cast<int>(r.ptr - buf);
    if (digits < len) s.append(static_cast<size_t>(len - digits), '0');
    s.append(buf, r.ptr);
}

void packageUrl(std::string& url, std::string_view folder, std::string_view name) {
    url.assign("assets/");
    url += starling::utils::SystemUtil::platDir();
    url += folder;
    url += name;
    url += ".vmpk";
}

void packageUrl(std::string& url, std::string_view folder, int id) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, id);
    packageUrl(url, folder, std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

}  // namespace creatures
