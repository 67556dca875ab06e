// A fresh temporary folder for one test, removed with everything in it at the end. Its path is
// url-safe ASCII, so it can serve as a folder root.
#pragma once

#include <string>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + rel
    std::string file(const std::string& rel) const;
    // Writes a file below the folder (parents made), returning its path.
    std::string write(const std::string& rel, const std::string& bytes) const;
    // The whole content of a file below the folder ("" when missing).
    std::string read(const std::string& rel) const;

    // Installs the folder roots as <path>/app, <path>/storage and <path>/documents (made), with
    // the login layouts in the application folder.
    void installRoots() const;
    // The layouts of the screens the session's login handlers build (role selection, role
    // creation, map loading, the assist settings that answer a new character's first settings,
    // the rankings, which every ranking answer reaches, and the team window, which the team
    // family's answers reach),
    // copied from the sample world's sources as "assets/ui/<name>.Xml"
    // of the application folder (nothing without VOMIRA_SOURCE_DIR).
    void installLoginLayouts() const;

private:
    std::string path_;
};

}  // namespace testsupport
