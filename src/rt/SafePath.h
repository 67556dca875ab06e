// Path helpers that guard every file path built from data (file lists, server text, member
// names, ids), and the lexical normalisation the file classes share.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Checks a relative path taken from data and gives it normalised ("a/b/c": "\" read as "/",
// empty and "." parts dropped), or nullopt when it is absolute ("/x", "\x"), has a ".." part, a
// NUL, a drive or scheme prefix ("C:", "c:\", "http:"), or names nothing ("", ".", "./").
std::optional<std::string> safeRelative(std::string_view text);
// Why safeRelative refuses the text ("it is absolute", "it has a \"..\" part" and the like), or
// "" when it does not.
std::string_view whyNotSafeRelative(std::string_view text);

// Joins a relative path (from data) onto a native root folder and gives the normalised result,
// or nullopt when it would leave the root (or is absolute, or has a NUL). "\" is read as "/";
// ".." is allowed while it stays inside. The check is lexical: it does not follow links.
std::optional<std::string> resolveInside(std::string_view root, std::string_view rel);

// True when every byte is a letter, digit, "/", "-", "_" or ".", so that the path reads the
// same in a url and unescaped.
bool isUrlSafePath(std::string_view path);

// Lexical normalisation of an absolute native path: repeated "/" merged, "." dropped, ".."
// removes the previous part and stops at "/", no trailing "/" (but for "/" itself).
std::string normalizeAbsolutePath(std::string_view path);

// True when `path` is `root` or lies below it (both normalised absolute paths).
bool isPathInside(std::string_view root, std::string_view path);

}  // namespace rt
