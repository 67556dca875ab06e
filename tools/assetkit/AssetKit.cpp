/*
 * Runs one kit command from a list of argument strings. run matches the command name together with
 * its argument count and hands the work to the writer classes, which turn sources into bytes. The
 * small read and write helpers make paths absolute, pass the input limit and report written files
 * on out. The longer commands have functions of their own above run; these throw on failure, and
 * writeWorld also answers false for a malformed command line. run turns these outcomes into exit
 * statuses, so a std::exception raised by a command does not reach the caller.
 */
#include "assetkit/AssetKit.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

#include "assetkit/ArchiveWriter.h"
#include "assetkit/AtlasWriter.h"
#include "assetkit/CreaturePackageWriter.h"
#include "assetkit/BdfWriter.h"
#include "assetkit/BitmapFontWriter.h"
#include "assetkit/GlobalTextWriter.h"
#include "assetkit/ImageWriter.h"
#include "assetkit/LauncherWriter.h"
#include "assetkit/LayoutWriter.h"
#include "assetkit/MapWriter.h"
#include "assetkit/PictureWriter.h"
#include "assetkit/PlayerPackageWriter.h"
#include "assetkit/TableWriter.h"
#include "assetkit/ToneWriter.h"
#include "assetkit/VersionListWriter.h"
#include "assetkit/VmpkWriter.h"
#include "assetkit/WorldWriter.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/FileUtil.h"
#include "starling/utils/BdfManager.h"

#include <zlib.h>

namespace assetkit {

namespace {

// Source files and resources of the kit stay well below this.
constexpr size_t kMaxInput = size_t{256} << 20;

// Printed whole by run: to out with status 0 when help is asked for, to err with status 2 for an
// empty, unknown or malformed command line.
constexpr const char* kUsage =
    "usage: vomira-assetkit <command> ...\n"
    "  data <.csv|.xml|.txt> <input> <output>   wrap a file's bytes into a data file\n"
    "  table <source.csv> <output> [--plain]     UTF-8 source table to a gb2312 table\n"
    "  script <source> <output>                  UTF-8 script source to a gb2312 script file\n"
    "  strings <source.json> <output> [--plain]  JSON source of texts to the global text table\n"
    "  scramble <archive> <id&version> <output>  an archive scrambled for the load worker\n"
    "  creaturesounds <output folder> <set>...  sound_obj_<set>_<walk|stand|fight|beaten|die>.mp3\n"
    "                                             of each creature sound set, short tones (lame)\n"
    "  playerpackages <source.json> <output folder>\n"
    "                                            the players' dress, weapon and wing packages\n"
    "                                            <folder>/<kind>_<id>.vmpk (PlayerPackageWriter)\n"
    "  tone <output.wav> <silence ms> <tone ms>  a 440 Hz stereo tone after exact silence (the\n"
    "                                            source of an MP3 clip: lame <wav> <mp3>)\n"
    "  sound <output.mp3> <silence ms> <tone ms> the same tone as an MP3 effect or music track\n"
    "                                            (encoded by lame)\n"
    "  unpack <file> <output>                    the member of a data file\n"
    "  tables <source folder> <output folder>    every source of a folder as game data files:\n"
    "                                            <name>.csv tables, <name>.xml documents and\n"
    "                                            <name>.json text tables, each written as <name>\n"
    "  picture <source.json> <out.png|.jpg|.atf> a picture from its description\n"
    "  atlas <source.json> <output folder> [--vmpk]\n"
    "                                            a TextureAtlas layout and its packed picture;\n"
    "                                            with --vmpk both as one texture package\n"
    "                                            <name>.vmpk (with the check trailer)\n"
    "  layout <source.json> <output folder> [--xml] [--data]\n"
    "                                            a dialog layout <name>.Xml (name: the source's\n"
    "                                            file name) as JSON, or in the XML encoding;\n"
    "                                            with --data wrapped into a data file\n"
    "  atf <picture.png|.jpg> <output> [--zlib]  the texture container of a picture\n"
    "  vmpk <source.json> <output>               a texture package (members relative to the\n"
    "                                            source's folder)\n"
    "  bmfont <source.json> <output folder>      a bitmap font page and its BMFont XML\n"
    "  versions <source.json> <output.xml>       the XML version table of file keys\n"
    "  filelist <source.json> <output> [--zlib]  a file version list as gb2312 JSON\n"
    "  launcher <app folder>                     the launcher's pictures, waiting-box frames and\n"
    "                                            background (LauncherWriter)\n"
    "  contentlist <folder> <output> [--zlib]    the file list (CRC-32 and size) of a content\n"
    "                                            folder as gb2312 JSON\n"
    "  map <source.txt|folder> <output folder> [--gates <table.csv>]\n"
    "                                            map sources (every .txt of a folder) to their\n"
    "                                            mapdata_<file id>, map_minimap_<file id>.jpg\n"
    "                                            and one \"mapinfo\" data file; with --gates,\n"
    "                                            gates on blocked or outside cells are refused\n"
    "  mappackage <source.txt> <output.zip> [--ff]\n"
    "                                            a map's package (its tiles as .atf, of the 0xFF\n"
    "                                            variant with --ff, and data/mapdata_<file id>.dat)\n"
    "                                            made with zip; prints the package's CRC-32\n"
    "  world <app folder> [<content folder>] [--sources <assets folder>] [--flat]\n"
    "                                            the sample world: the application folder the\n"
    "                                            client starts on and the content the test\n"
    "                                            server serves (sources: the repository's assets);\n"
    "                                            --flat: flat art, map tiles with their row and\n"
    "                                            column in digits\n";

// Paths on the command line may be relative to the working folder.
std::string absolute(const std::string& path) { return std::filesystem::absolute(path).string(); }

// The limit handed down is 256 << 20, or 268435456 bytes, for text and binary input alike.
std::string readText(const std::string& path) {
    return rt::readFileText(absolute(path), kMaxInput);
}

std::vector<uint8_t> readBytes(const std::string& path) {
    return rt::readFileBytes(absolute(path), kMaxInput);
}

// Reports the path as the caller gave it, not the absolute one, and only after the file is
// written: when writeFileAtomic throws, no "wrote" line appears.
void write(const std::string& path, const std::vector<uint8_t>& bytes, std::ostream& out) {
    rt::writeFileAtomic(absolute(path), bytes);
    out << "wrote " << path << " (" << bytes.size() << " bytes)\n";
}

// The three-argument commands with an optional trailing flag.
bool parsePlainFlag(const std::vector<std::string>& args, std::string_view flag, bool& set) {
    // Cleared first, so the answer depends on these arguments alone and not on what the caller's
    // variable held before.
    set = false;
    // args counts the command name as well: "table a.csv a" has three entries and passes with the
    // flag off, "table a.csv a --plain" has four and switches it on.
    if (args.size() == 4 && args[3] == flag) {
        set = true;
        return true;
    }
    // A fourth entry other than the flag ends here with false, as do five or more entries; run
    // then goes on to the usage text.
    return args.size() == 3;
}

bool parsePlain(const std::vector<std::string>& args, bool& plain) {
    return parsePlainFlag(args, "--plain", plain);
}

// Writes every source of `from` (sorted by name) into `to` as the data file the game loads under
// the source's name without its extension.
void writeFolder(const std::string& from, const std::string& to, std::ostream& out) {
    namespace fs = std::filesystem;
    // The paths are gathered before anything is written, so output files do not turn up as sources
    // even when both folders are the same. Subfolders are not entered.
    std::vector<fs::path> sources;
    for (const auto& e : fs::directory_iterator(absolute(from)))
        if (e.is_regular_file()) sources.push_back(e.path());
    // The order of a directory iterator is unspecified; sorting keeps the order of writing and of
    // the report the same on each run.
    std::sort(sources.begin(), sources.end());
    fs::create_directories(absolute(to));
    size_t written = 0;
    for (const fs::path& src : sources) {
        // An empty optional means the file is not taken as a source. It is passed over and does
        // not fail the command.
        if (std::optional<std::vector<uint8_t>> bytes = WorldWriter::dataFile(src)) {
            // stem drops the last extension only: "items.csv" is written as "items", "a.b.csv" as
            // "a.b".
            write((fs::path(absolute(to)) / src.stem()).string(), *bytes, out);
            ++written;
        }
    }
    // Reached when the folder is empty or holds nothing that dataFile accepts. The output folder
    // has been created by then.
    if (written == 0) throw rt::IOError("no sources in " + from);
}

// The world command: world <app folder> [<content folder>] [--sources <assets folder>] [--flat].
bool writeWorld(const std::vector<std::string>& args, std::ostream& out) {
    // All arguments are parsed before WorldWriter::write is called, so a malformed line answers
    // false with nothing written. Failures during the writing come out as exceptions instead.
    WorldWriter::Options o;
    o.sources = VOMIRA_ASSET_SOURCES;
    std::vector<std::string> folders;
    for (size_t i = 1; i < args.size(); ++i) {
        // The value is taken only if another argument follows. A trailing "--sources" fails this
        // test, reaches the "--" test below and is refused like an unknown option. The increment
        // also moves the loop past the value, so it is not counted as a folder.
        if (args[i] == "--sources" && i + 1 < args.size())
            o.sources = absolute(args[++i]);
        else if (args[i] == "--flat")
            o.flatArt = true;
        else if (args[i].starts_with("--"))
            return false;
        else
            folders.push_back(absolute(args[i]));
    }
    // The position among the folders decides their roles, the application folder first and the
    // content folder second, wherever the options stand between them.
    if (folders.empty() || folders.size() > 2) return false;
    o.app = folders[0];
    // With a single folder, content keeps the default that Options gives it.
    if (folders.size() == 2) o.content = folders[1];
    const std::vector<std::string> files = WorldWriter::write(o);
    out << "wrote the world into " << args[1] << " (" << files.size() << " files)\n";
    return true;
}

// The map command: every source, checked against the gate table when one is given, written
// with one map table for all of them.
void writeMaps(const std::vector<std::string>& args, std::ostream& out) {
    namespace fs = std::filesystem;
    std::optional<Table> gates;
    // run admits five arguments only when the fourth is "--gates", so the count alone tells that
    // args[4] is the table.
    if (args.size() == 5) gates = TableWriter::fromSource(readText(args[4]));
    // The sources are loaded as a whole, with the gate table at hand, before the first file is
    // written: a throw here leaves no partial output. The pointer refers to the local gates, which
    // outlives the call, and is null when no table was given.
    const std::vector<MapSource> maps = MapWriter::fromFiles(args[1], gates ? &*gates : nullptr);
    const fs::path to = absolute(args[2]);
    fs::create_directories(to);
    for (const MapSource& m : maps) {
        // The file id ties a map's outputs together: id 12 gives mapdata_12 and
        // map_minimap_12.jpg.
        const std::string id = std::to_string(m.fileId);
        write((to / ("mapdata_" + id)).string(), MapWriter::dataFile(m), out);
        write((to / ("map_minimap_" + id + ".jpg")).string(), MapWriter::minimap(m), out);
    }
    // One table covers the whole list, so it is built once, after the loop. info must stay a named
    // local, because the span passed to encode points into its characters.
    const std::string info = MapWriter::mapinfo(maps);
    write((to / "mapinfo").string(),
          BdfWriter::encode(".xml", std::span(reinterpret_cast<const uint8_t*>(info.data()),
                                              info.size())),
          out);
}

}  // namespace

int AssetKit::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args[0] == "help" || args[0] == "--help") {
        (args.empty() ? err : out) << kUsage;
        return args.empty() ? 2 : 0;
    }
    // Declared outside the try block so that the handler below can name the command in its
    // message.
    const std::string& command = args[0];
    try {
        // The one optional flag of several commands: --plain for table and strings, --vmpk for
        // atlas, --zlib for filelist and contentlist, --ff for mappackage. Each condition tests
        // the command name first, so parsePlainFlag runs only for the command that was asked for.
        bool plain = false;
        // A known name with a wrong argument count fails its condition, and the chain runs on to
        // the final else. Such lines therefore get the usage text and status 2, not an error
        // message.
        if (command == "data" && args.size() == 4) {
            std::vector<uint8_t> payload = readBytes(args[2]);
            write(args[3], BdfWriter::encode(args[1], payload), out);
        } else if (command == "script" && args.size() == 3) {
            const std::vector<uint8_t> source = readBytes(args[1]);
            // The view borrows the bytes of source, which must outlive the encodeScript call. The
            // length is given explicitly because the bytes carry no terminator.
            const std::string_view text(reinterpret_cast<const char*>(source.data()), source.size());
            write(args[2], BdfWriter::encodeScript(text), out);
        } else if (command == "scramble" && args.size() == 4) {
            write(args[3], ArchiveWriter::scramble(readBytes(args[1]), args[2]), out);
        } else if (command == "sound" && args.size() == 4) {
            ToneWriter::Tone tone;
            // stoi throws when no number starts the text or when it does not fit an int; both
            // cases end in the handler below with status 1.
            tone.silenceMs = std::stoi(args[2]);
            tone.toneMs = std::stoi(args[3]);
            // mp3 is handed the target path itself, so no write call follows and the report line
            // is printed here.
            const size_t n = ToneWriter::mp3(tone, args[1]).size();
            out << "wrote " << args[1] << " (" << n << " bytes)\n";
        } else if (command == "creaturesounds" && args.size() >= 3) {
            // One short tone per action of each sound set, as the creatures ask for them.
            namespace fs = std::filesystem;
            fs::create_directories(absolute(args[1]));
            for (size_t i = 2; i < args.size(); ++i) {
                // The set numbers are converted one at a time, so a bad one late in the list fails
                // the command after the sounds of the earlier sets have been made.
                const int set = std::stoi(args[i]);
                int n = 0;
                for (const char* action : {"walk", "stand", "fight", "beaten", "die"}) {
                    ToneWriter::Tone tone;
                    tone.toneMs = 120;
                    // The pitch varies with set and action. Set 7 starts at 220 + 110 * 2 = 440 Hz
                    // for "walk", and each further action adds 40, up to 600 Hz for "die". Only
                    // set % 5 counts, so sets 2 and 7 sound alike.
                    tone.hz = 220 + 110 * (set % 5) + 40 * n++;
                    const fs::path to = fs::path(absolute(args[1])) /
                                        ("sound_obj_" + std::to_string(set) + "_" + action + ".mp3");
                    const size_t bytes = ToneWriter::mp3(tone, to.string()).size();
                    out << "wrote " << to.string() << " (" << bytes << " bytes)\n";
                }
            }
        } else if (command == "playerpackages" && args.size() == 3) {
            const PlayerPackageWriter::Source source = PlayerPackageWriter::fromSource(readText(args[1]));
            // The returned paths are relative to the output folder, so the folder is put in front
            // again for the report.
            for (const std::string& rel : PlayerPackageWriter::write(source, absolute(args[2])))
                out << "wrote " << (std::filesystem::path(args[2]) / rel).string() << "\n";
        } else if (command == "creatures" && args.size() == 3) {
            for (const std::string& f : CreaturePackageWriter::writeAll(
                     CreaturePackageWriter::fromSource(readText(args[1])), absolute(args[2])))
                out << "wrote " << f << "\n";
        } else if (command == "tone" && args.size() == 4) {
            ToneWriter::Tone tone;
            tone.silenceMs = std::stoi(args[2]);
            tone.toneMs = std::stoi(args[3]);
            write(args[1], ToneWriter::wav(tone), out);
        } else if (command == "table" && parsePlain(args, plain)) {
            std::vector<uint8_t> bytes =
                TableWriter::encode(TableWriter::fromSource(readText(args[1])));
            write(args[2], plain ? bytes : BdfWriter::encode(".csv", bytes), out);
        } else if (command == "strings" && parsePlain(args, plain)) {
            std::vector<uint8_t> bytes =
                GlobalTextWriter::encode(GlobalTextWriter::fromSource(readText(args[1])));
            write(args[2], plain ? bytes : BdfWriter::encode(".txt", bytes), out);
        } else if (command == "tables" && args.size() == 3) {
            writeFolder(args[1], args[2], out);
        } else if (command == "picture" && args.size() == 3) {
            Image image = PictureWriter::render(PictureWriter::fromSource(readText(args[1])));
            // The output name serves twice: as the target, and as the text from which byExtension
            // picks the picture format.
            write(args[2], ImageWriter::byExtension(image, args[2]), out);
        } else if (command == "atlas" && parsePlainFlag(args, "--vmpk", plain)) {
            Atlas atlas = AtlasWriter::fromSource(readText(args[1]));
            std::filesystem::create_directories(absolute(args[2]));
            const std::filesystem::path folder(args[2]);
            if (plain) {
                write((folder / (atlas.name + ".vmpk")).string(), AtlasWriter::package(atlas), out);
            } else {
                AtlasWriter::Result r = AtlasWriter::build(atlas);
                // The picture goes under imagePath and the layout under the atlas name, so a
                // source that sets imagePath can give the two files different stems. The XML
                // refers to the picture by that same imagePath.
                write((folder / atlas.imagePath).string(), ImageWriter::png(r.image), out);
                write((folder / (atlas.name + ".xml")).string(),
                      std::vector<uint8_t>(r.xml.begin(), r.xml.end()), out);
            }
        } else if (command == "layout" && args.size() >= 3 && args.size() <= 5) {
            bool asXml = false, asData = false, bad = false;
            // The flags may come in either order, and repeating one changes nothing. An unknown
            // one is only noted here and refused after the loop, before the output folder is
            // created.
            for (size_t i = 3; i < args.size(); ++i) {
                if (args[i] == "--xml") asXml = true;
                else if (args[i] == "--data") asData = true;
                else bad = true;
            }
            if (bad) {
                err << kUsage;
                return 2;
            }
            std::filesystem::create_directories(absolute(args[2]));
            const std::string stem = std::filesystem::path(args[1]).stem().string();
            write((std::filesystem::path(args[2]) / (stem + ".Xml")).string(),
                  LayoutWriter::write(readText(args[1]),
                                      asXml ? LayoutWriter::Encoding::Xml : LayoutWriter::Encoding::Json, asData),
                  out);
        } else if (command == "atf" && (args.size() == 3 || (args.size() == 4 && args[3] == "--zlib"))) {
            // The condition above lets a fourth argument through only if it is "--zlib", so the
            // count can serve as the compression switch.
            write(args[2], ImageWriter::atf(ImageWriter::read(readBytes(args[1])), args.size() == 4),
                  out);
        } else if (command == "vmpk" && args.size() == 3) {
            // Made absolute before the parent is taken: a bare "pack.json" has an empty parent
            // path, which would name no folder to find the members in.
            std::string base = std::filesystem::path(absolute(args[1])).parent_path().string();
            write(args[2], VmpkWriter::write(VmpkWriter::fromSource(readText(args[1]), base)), out);
        } else if (command == "bmfont" && args.size() == 3) {
            BitmapFontSource font = BitmapFontWriter::fromSource(readText(args[1]));
            BitmapFontWriter::Result r = BitmapFontWriter::build(font);
            std::filesystem::create_directories(absolute(args[2]));
            const std::filesystem::path folder(args[2]);
            // Both file names come from the font source, not from the command line, which names
            // only the folder.
            write((folder / font.page).string(), ImageWriter::png(r.page), out);
            write((folder / font.file).string(), std::vector<uint8_t>(r.xml.begin(), r.xml.end()),
                  out);
        } else if (command == "versions" && args.size() == 3) {
            std::string xml = VersionListWriter::versions(readText(args[1]));
            write(args[2], std::vector<uint8_t>(xml.begin(), xml.end()), out);
        } else if (command == "filelist" && parsePlainFlag(args, "--zlib", plain)) {
            write(args[2], VersionListWriter::fileList(readText(args[1]), plain), out);
        } else if (command == "launcher" && args.size() == 2) {
            LauncherWriter::pictures(absolute(args[1]));
        } else if (command == "contentlist" && parsePlainFlag(args, "--zlib", plain)) {
            // The list made from the folder passes through the same fileList call as a source read
            // by the filelist command, so both commands write one format.
            write(args[2],
                  VersionListWriter::fileList(VersionListWriter::contentList(args[1]), plain), out);
        } else if (command == "map" &&
                   (args.size() == 3 || (args.size() == 5 && args[3] == "--gates"))) {
            writeMaps(args, out);
        } else if (command == "mappackage" && parsePlainFlag(args, "--ff", plain)) {
            const MapSource map = MapWriter::fromSource(readText(args[1]));
            // The staging folder sits beside the output and takes its name from it: "m.zip" uses
            // "m.zip.staging". It is removed with all it holds once the package bytes are in
            // memory, including anything that was there before.
            const std::string staging = absolute(args[2]) + ".staging";
            const std::vector<uint8_t> zip = MapWriter::package(map, staging, plain);
            std::filesystem::remove_all(staging);
            write(args[2], zip, out);
            // Computed over the very bytes just written, so it is the CRC-32 of the whole zip
            // file, printed in decimal.
            out << "crc " << crc32(0, zip.data(), static_cast<uInt>(zip.size())) << "\n";
        } else if (command == "world" && writeWorld(args, out)) {
        } else if (command == "unpack" && args.size() == 3) {
            auto file = std::make_shared<rt::ByteArray>(readBytes(args[1]));
            auto member = starling::utils::BdfManager::decodeBDF(file);
            // A null result becomes an exception, so the user gets a message and status 1, and the
            // output file is not touched.
            if (!member) throw rt::IOError("cannot unpack " + args[1]);
            write(args[2], member->vector(), out);
        } else {
            err << kUsage;
            return 2;
        }
    } catch (const std::exception& e) {
        // Failures of the writers and unreadable numbers both arrive here. Files written before
        // the throw stay on disk.
        err << "vomira-assetkit " << command << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace assetkit
