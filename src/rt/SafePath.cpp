/*
 * Checks and joins paths purely as text, without touching the file system. Input is split into
 * parts, the parts are filtered, and the rest is joined into a new string. safeRelative and
 * whyNotSafeRelative share one check, so they agree on what is refused, while resolveInside has
 * its own walk that lets ".." undo earlier parts. normalizeAbsolutePath gives the form
 * isPathInside expects of both arguments.
 */
#include "rt/SafePath.h"

#include <vector>

namespace rt {

namespace {

// Splits on "/" (and on "\" when asked), dropping empty parts.
std::vector<std::string_view> splitParts(std::string_view s, bool backslashToo) {
    // The views point into the text behind s and must not outlive it.
    std::vector<std::string_view> parts;
    size_t start = 0;
    // The extra step at i == s.size() flushes the last part. "a//b" gives "a" and "b", as nothing
    // lies between the slashes.
    for (size_t i = 0; i <= s.size(); ++i) {
        bool sep = i == s.size() || s[i] == '/' || (backslashToo && s[i] == '\\');
        if (!sep) continue;
        if (i > start) parts.push_back(s.substr(start, i - start));
        start = i + 1;
    }
    return parts;
}

std::string joinParts(const std::vector<std::string_view>& parts, bool leadingSlash) {
    std::string out;
    for (auto p : parts) {
        if (leadingSlash || !out.empty()) out += '/';
        out += p;
    }
    if (leadingSlash && out.empty()) out = "/";
    return out;
}

// Why `text` is no safe relative path (null when it is one); its parts to keep go to kept.
const char* checkRelative(std::string_view text, std::vector<std::string_view>& kept) {
    if (text.find('\0') != std::string_view::npos) return "it holds a NUL";
    if (!text.empty() && (text.front() == '/' || text.front() == '\\')) return "it is absolute";
    auto parts = splitParts(text, true);
    for (size_t i = 0; i < parts.size(); ++i) {
        auto p = parts[i];
        // Refused even where it would stay inside, as in "a/../b", which resolveInside accepts.
        if (p == "..") return "it has a \"..\" part";
        // A colon in the first part is a drive ("C:") or a scheme ("file:"), never a plain name.
        if (i == 0 && p.find(':') != std::string_view::npos) return "it starts with a drive or a scheme";
        if (p == ".") continue;
        kept.push_back(p);
    }
    if (kept.empty()) return "it names nothing";
    return nullptr;
}

}  // namespace

std::optional<std::string> safeRelative(std::string_view text) {
    std::vector<std::string_view> kept;
    if (checkRelative(text, kept)) return std::nullopt;
    return joinParts(kept, false);
}

std::string_view whyNotSafeRelative(std::string_view text) {
    std::vector<std::string_view> kept;
    const char* reason = checkRelative(text, kept);
    return reason ? reason : "";
}

std::optional<std::string> resolveInside(std::string_view root, std::string_view rel) {
    if (rel.find('\0') != std::string_view::npos || root.find('\0') != std::string_view::npos)
        return std::nullopt;
    if (!rel.empty() && (rel.front() == '/' || rel.front() == '\\')) return std::nullopt;
    auto relParts = splitParts(rel, true);
    if (!relParts.empty() && relParts.front().find(':') != std::string_view::npos)
        return std::nullopt;
    std::string base = normalizeAbsolutePath(root);
    std::vector<std::string_view> parts;
    // Counts the parts kept below the root. In "a/../../b" it goes to 1, then 0, and the second
    // ".." is refused, so parts of the root itself are never removed.
    size_t depth = 0;
    for (auto p : relParts) {
        if (p == ".") continue;
        if (p == "..") {
            if (depth == 0) return std::nullopt;
            parts.pop_back();
            --depth;
            continue;
        }
        parts.push_back(p);
        ++depth;
    }
    std::string out = base;
    for (auto p : parts) {
        // A base of "/" already ends in a slash, and adding another would give "//a".
        if (out.empty() || out.back() != '/') out += '/';
        out += p;
    }
    return out;
}

bool isUrlSafePath(std::string_view path) {
    for (unsigned char c : path) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '/' || c == '-' || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string normalizeAbsolutePath(std::string_view path) {
    std::vector<std::string_view> parts;
    for (auto p : splitParts(path, false)) {
        if (p == ".") continue;
        if (p == "..") {
            // At the top there is nothing to remove, so "/a/../../b" gives "/b".
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(p);
    }
    return joinParts(parts, true);
}

bool isPathInside(std::string_view root, std::string_view path) {
    // The test below would want a second slash after this root and so refuse "/a".
    if (root == "/") return !path.empty() && path.front() == '/';
    if (path.size() < root.size() || path.substr(0, root.size()) != root) return false;
    // A shared start is not enough: "/database" begins with "/data", but "b" follows where a slash
    // must be.
    return path.size() == root.size() || path[root.size()] == '/';
}

}  // namespace rt
