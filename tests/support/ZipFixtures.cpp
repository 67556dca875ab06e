/*
 * Builds archives by running external tools in the temporary folder and reading the resulting file
 * back. One path lays the entries out on disk for the zip command, the other generates a Python
 * script that holds them; both go through run and then readBytes. The shell must find zip and
 * python3.
 */
#include "support/ZipFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace ziptest {

namespace {

// A failed assertion returns from this function only, so the caller goes on to readBytes, which
// gives an empty vector if no archive exists.
void run(const std::string& cmd) { ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd; }

// A name quoted for the shell.
std::string quoted(const std::string& s) {
    std::string q = "'";
    // A single quote closes the string, adds an escaped quote and opens it again: it's becomes
    // 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A Python bytes literal of the text.
std::string pyBytes(const std::string& s) {
    std::string out = "bytes([";
    // Unsigned char keeps bytes above 127 positive, as Python's bytes() requires; "ab" becomes
    // bytes([97,98,]).
    for (unsigned char c : s) out += std::to_string(c) + ",";
    return out + "])";
}

}  // namespace

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> infoZip(const testsupport::TempDir& dir, const Entries& entries,
                             const std::string& options, bool streamed) {
    const std::string in = dir.file("zipin");
    fs::remove_all(in);
    fs::create_directories(in);
    std::string names;
    for (const auto& [name, content] : entries) {
        if (name.ends_with('/'))
            fs::create_directories(in + "/" + name);
        else
            dir.write("zipin/" + name, content);
        names += " " + quoted(name);
    }
    const std::string out = dir.file("out.zip");
    // zip updates an archive that already exists, so entries of an earlier call would stay in it.
    fs::remove(out);
    if (streamed)
        run("cd " + in + " && zip " + options + " -" + names + " | cat > " + out);
    else
        run("cd " + in + " && zip " + options + " " + out + names);
    return readBytes(out);
}

std::vector<uint8_t> pythonZip(const testsupport::TempDir& dir, const std::vector<PyEntry>& entries,
                               bool unseekable) {
    std::string py =
        "import io, zipfile, sys\n"
        "class Pipe(io.RawIOBase):\n"
        "    def __init__(self): self.b = bytearray()\n"
        "    def writable(self): return True\n"
        "    def write(self, d): self.b += d; return len(d)\n"
        "sink = Pipe() if " + std::string(unseekable ? "True" : "False") + " else io.BytesIO()\n"
        "with zipfile.ZipFile(sink, 'w') as z:\n";
    for (const PyEntry& e : entries)
        py += "    z.writestr(zipfile.ZipInfo(" + pyBytes(e.name) + ".decode('utf-8')), " +
              pyBytes(e.content) + ", compress_type=" + std::to_string(e.method) + ")\n";
    py += "open(sys.argv[1], 'wb').write(bytes(sink.b) if isinstance(sink, Pipe) else sink.getvalue())\n";
    dir.write("make_zip.py", py);
    const std::string out = dir.file("py.zip");
    run("python3 " + dir.file("make_zip.py") + " " + out);
    return readBytes(out);
}

std::string lines(size_t n, int seed) {
    std::string s;
    for (int i = 0; s.size() < n; ++i) s += "line " + std::to_string(i * 7 + seed) + " of the entry\n";
    s.resize(n);
    return s;
}

}  // namespace ziptest
