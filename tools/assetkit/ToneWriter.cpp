/*
 * Builds a tone's WAV file in memory, byte by byte, and turns it into an MP3 by running an
 * external encoder. The WAV is a 44-byte header followed by interleaved 16-bit little-endian
 * samples, first the silent frames, then the sine on both channels. The MP3 path writes that WAV
 * next to its target, runs lame through the shell, deletes the WAV and reads the result back.
 */
#include "assetkit/ToneWriter.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string_view>

#include "rt/Error.h"

namespace assetkit {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

void le(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void tag(std::vector<uint8_t>& out, std::string_view t) { out.insert(out.end(), t.begin(), t.end()); }

}  // namespace

std::vector<uint8_t> ToneWriter::wav(const Tone& tone) {
    // The product is taken in 64 bits, as 48,696 ms times 44,100 already passes the int range; 300
    // ms gives 13,230 frames.
    const uint32_t silent = static_cast<uint32_t>(int64_t{tone.silenceMs} * kRate / 1000);
    const uint32_t sounding = static_cast<uint32_t>(int64_t{tone.toneMs} * kRate / 1000);
    const uint32_t dataBytes = (silent + sounding) * kChannels * 2;
    std::vector<uint8_t> out;
    tag(out, "RIFF");
    // The size counts what follows this field: 36 more header bytes and the samples.
    le(out, 36 + dataBytes, 4);
    tag(out, "WAVE");
    tag(out, "fmt ");
    le(out, 16, 4);
    le(out, 1, 2);  // PCM
    le(out, kChannels, 2);
    le(out, kRate, 4);
    le(out, kRate * kChannels * 2, 4);
    le(out, kChannels * 2, 2);
    le(out, 16, 2);
    tag(out, "data");
    le(out, dataBytes, 4);
    for (uint32_t i = 0; i < silent * kChannels; ++i) le(out, 0, 2);
    for (uint32_t i = 0; i < sounding; ++i) {
        const double s = tone.amplitude * std::sin(2 * std::numbers::pi * tone.hz * i / kRate);
        const auto v = static_cast<int16_t>(std::lround(s * 32767));
        for (int c = 0; c < kChannels; ++c) le(out, static_cast<uint16_t>(v), 2);
    }
    return out;
}

std::vector<uint8_t> ToneWriter::mp3(const Tone& tone, const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path out = fs::absolute(path);
    if (out.has_parent_path()) fs::create_directories(out.parent_path());
    const fs::path source = out.string() + ".wav";
    {
        // The block closes the stream, so that the WAV is flushed before lame opens it.
        const std::vector<uint8_t> bytes = wav(tone);
        std::ofstream f(source, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The paths are our own (a test's folder or the command line), quoted for the shell.
    auto quoted = [](const fs::path& p) {
        // A quote inside a path closes the string, adds an escaped quote and opens it again: it's
        // becomes 'it'\''s'.
        std::string q = "'";
        for (char c : p.string()) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    };
    const std::string cmd = "lame --quiet -b 128 " + quoted(source) + " " + quoted(out);
    const int status = std::system(cmd.c_str());
    std::error_code ec;
    // Removed before the status is looked at, so that the WAV goes on failure too.
    fs::remove(source, ec);
    if (status != 0) throw rt::IOError("lame failed for " + out.string());
    std::ifstream in(out, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace assetkit
