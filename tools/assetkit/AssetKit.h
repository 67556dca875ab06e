// The command line of the resource kit, as a library function so tests can run it.
//
//   data <.csv|.xml|.txt> <input> <output>   wrap a file's bytes into a data file
//   table <source.csv> <output> [--plain]     a UTF-8 source table to a gb2312 table, wrapped
//                                             into a ".csv" data file unless --plain
//   strings <source.json> <output> [--plain]  a JSON source of texts to the global text table,
//                                             wrapped into a ".txt" data file unless --plain
//   scramble <archive> <id&version> <output>  the archive scrambled for the load worker
//                                             (ArchiveWriter)
//   tone <output.wav> <silence ms> <tone ms>  a tone after exact silence (ToneWriter)
//   creaturesounds <output folder> <set>...   the creature sounds of each sound set:
//                                             sound_obj_<set>_<walk|stand|fight|beaten|die>.mp3
//   sound <output.mp3> <silence ms> <tone ms> the tone as an MP3 (ToneWriter, through lame)
//   creatures <source.json> <output folder>   creature texture packages of figures per motion,
//                                             facing and frame (CreaturePackageWriter)
//   unpack <file> <output>                    the member of a data file (other files as they are)
//   tables <source folder> <output folder>    every source of the folder as the data file the
//                                             game loads under its name: .csv tables, .xml
//                                             documents and .json text tables (assets/tables)
//   picture <source.json> <out.png|.jpg|.atf>  a picture from its description (PictureWriter)
//   atlas <source.json> <output folder> [--vmpk]
//                                              <name>.xml and its packed picture (AtlasWriter);
//                                              with --vmpk both as the texture package
//                                              <name>.vmpk, with the check trailer
//   atf <picture> <output> [--zlib]            the texture container of a PNG or JPEG
//   vmpk <source.json> <output>                a texture package (VmpkWriter)
//   bmfont <source.json> <output folder>       a bitmap font page and XML (BitmapFontWriter)
//   versions <source.json> <output.xml>        the XML version table (VersionListWriter)
//   filelist <source.json> <output> [--zlib]   a file version list as gb2312 JSON
//   launcher <app folder>                      the launcher's pictures (LauncherWriter)
//   contentlist <folder> <output> [--zlib]     the file list of a content folder (CRC-32, size)
//   map <source.txt|folder> <output folder> [--gates <table.csv>]
//                                             map sources (assets/maps) to their map data
//                                             files, minimap pictures and one "mapinfo"
//   mappackage <source.txt> <output.zip> [--ff]  a map's package made with zip (MapWriter),
//                                             printing its CRC-32 for the version list
//   world <app folder> [<content folder>] [--sources <assets folder>]
//                                             the sample world (WorldWriter)
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace assetkit {

class AssetKit {
public:
    // Runs one command (the arguments after the program name) and answers the exit status:
    // 0 done, 1 failed (the reason on `err`), 2 a wrong command line (usage on `err`).
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace assetkit
