/*
 * Makes a uniquely named folder on construction and deletes it on destruction; the other methods
 * build their paths below it through file(). installRoots creates the three root folders,
 * registers them with the runtime and then copies the layouts in. The write and read methods work
 * on raw bytes, so content comes back as it was written.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "rt/FileRoots.h"

namespace fs = std::filesystem;

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = "/tmp/vomira-test-XXXXXX";
    // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error code overloads keep a failed cleanup from throwing out of the destructor. Each
    // entry gets its owner permissions before the walk steps into it, so a locked subfolder can
    // still be opened.
    std::error_code ec;
    // Restore permissions a test may have taken away, so everything can be removed.
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& rel) const { return path_ + "/" + rel; }

std::string TempDir::write(const std::string& rel, const std::string& bytes) const {
    std::string p = file(rel);
    fs::create_directories(fs::path(p).parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p;
}

std::string TempDir::read(const std::string& rel) const {
    std::ifstream in(file(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TempDir::installRoots() const {
    rt::RootPaths roots{file("app"), file("storage"), file("documents")};
    fs::create_directories(roots.application);
    fs::create_directories(roots.storage);
    fs::create_directories(roots.documents);
    rt::FileRoots::set(roots);
    installLoginLayouts();
}

void TempDir::installLoginLayouts() const {
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    if (!src) return;
    fs::create_directories(file("app/assets/ui"));
    for (const char* name : {"selectrole", "createhero", "loginmap", "auxiliary", "rankCenterDialog", "teammDialog"}) {
        std::error_code ec;
        // The JSON source is stored under another extension: selectrole.json becomes
        // app/assets/ui/selectrole.Xml. Overwriting lets the installation run twice in one folder.
        fs::copy_file(fs::path(src) / "assets/ui" / (std::string(name) + ".json"),
                      file(std::string("app/assets/ui/") + name + ".Xml"), fs::copy_options::overwrite_existing, ec);
        if (ec) throw std::runtime_error(std::string("cannot install the layout ") + name + ": " + ec.message());
    }
}

}  // namespace testsupport
