// Helpers of the message fuzz targets: messages made from fuzz input, and the rows of the
// families' message tables decoded and read field by field.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "StructDefines/stMapItem.h"
#include "network/MessageTable.h"
#include "network/MessageTables.h"
#include "network/StructBase.h"
#include "network/TcpSock.h"
#include "network/UnhandledMessages.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "rt/FileRoots.h"
#include "rt/Log.h"
#include "rt/Text.h"
#include "rt/Value.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/HashMap.h"

namespace fuzzsupport {

inline void check(bool ok) {
    if (!ok) std::abort();
}

// The layouts of the screens the login and settings handlers build (role selection, role
// creation, map loading, assist settings), from the sample world's sources into the
// application folder.
inline void installLoginLayouts(const std::string& app) {
    std::filesystem::create_directories(app + "/assets/ui");
    for (const char* name : {"selectrole", "createhero", "loginmap", "auxiliary"})
        std::filesystem::copy_file(std::string(VOMIRA_LAYOUT_DIR) + "/" + name + ".json",
                                   app + "/assets/ui/" + name + ".Xml",
                                   std::filesystem::copy_options::overwrite_existing);
}

// One layout of the sample world's sources into the application folder.
inline void installLayout(const std::string& name) {
    const std::string ui = rt::FileRoots::application() + "/assets/ui";
    std::filesystem::create_directories(ui);
    std::filesystem::copy_file(std::string(VOMIRA_LAYOUT_DIR) + "/" + name + ".json", ui + "/" + name + ".Xml",
                               std::filesystem::copy_options::overwrite_existing);
}

// The rows of a kit table source (assets/tables/<name>.csv beside the layouts) as the game's
// tables keep them: each row an object of its cells by column, keyed by its first cell (as an
// integer when intKeys).
inline std::shared_ptr<starling::utils::HashMap> kitTableRows(const std::string& name, bool intKeys) {
    auto rows = std::make_shared<starling::utils::HashMap>();
    std::ifstream in(std::string(VOMIRA_LAYOUT_DIR) + "/../tables/" + name + ".csv");
    std::string line;
    std::vector<std::string> columns;
    while (std::getline(in, line)) {
        const auto cells = rt::split(line, ",");
        if (columns.empty()) {
            columns = cells;
            continue;
        }
        rt::Value row = rt::Value::newObject();
        for (size_t i = 0; i < columns.size(); ++i) row.set(columns[i], rt::Value(i < cells.size() ? cells[i] : ""));
        const std::string key = cells.empty() ? "" : cells[0];
        rows->put(intKeys ? rt::Value(rt::Value(key).toInt()) : rt::Value(key), row);
    }
    return rows;
}

// A quiet session for the handler targets: no log output, the folder roots in a new temporary
// folder holding the login layouts, and the socket keeping what would be sent and connected to
// itself.
inline void quietSession() {
    rt::setLogSink([](rt::LogLevel, const std::string&) {});
    std::string pattern = fuzzsupport::scratchFolder("vomira-fuzz");
    rt::FileRoots::set({pattern + "/app", pattern + "/storage", pattern + "/documents"});
    installLoginLayouts(pattern + "/app");
    auto sock = network::TcpSock::getMe();
    sock->captureSends([](std::span<const uint8_t>) {});
    sock->captureConnects([](const std::string&, int) {});
}

// A message of the id: an 8-byte head whose size counts the body, then the body; position 0.
inline std::shared_ptr<rt::ByteArray> message(int id, const uint8_t* body, size_t size) {
    std::vector<uint8_t> m(8 + size);
    const uint32_t n = static_cast<uint32_t>(m.size() - 6);
    for (int i = 0; i < 4; ++i) m[static_cast<size_t>(i)] = static_cast<uint8_t>(n >> (8 * i));
    m[6] = static_cast<uint8_t>(id >> 8);
    m[7] = static_cast<uint8_t>(id);
    for (size_t i = 0; i < size; ++i) m[8 + i] = body[i];
    auto b = std::make_shared<rt::ByteArray>(m.data(), m.size());
    b->setPosition(0);
    return b;
}

// Reads every declared body field by position and by name.
inline void readAll(network::StructBase& r) {
    for (int i = 0;; ++i) {
        auto info = r.GetStructInfo(i);
        if (!info) break;
        (void)r.GetNValue(i).toString();
        (void)r.GetValue(info->szName).toString();
    }
}

// Decodes the bytes from their position as the row's class and reads every field; a failure
// must be the codec's range error (a count or length beyond the bytes).
inline void decodeRow(const network::MessageTable::Row& row,
                      const std::shared_ptr<rt::ByteArray>& bytes) {
    if (!row.message) return;
    try {
        std::shared_ptr<network::StructBase> m = row.message->create(bytes);
        check(m->size() > 0);
        readAll(*m);
        m->Clear();
    } catch (const rt::RangeError&) {
    }
}

// Ends an input of a handler or window target: the record of messages no feature handles, the
// asset queue (the atlases the input's windows asked for, which no loader runs here) and the
// items on the ground with the adds and removes queued for them (which no frame applies here;
// a map change drops them as well) are dropped. An input that leaves more allocated than it found
// (an entry per message or window, kept without end) makes libFuzzer take it for a leak, run it
// again and check the whole heap.
inline void endInput() {
    network::UnhandledMessages::clear();
    starling::utils::AssetManager::getme()->purgeQueue();
    StructDefines::stMapItem::ClearMapItemPool();
    StructDefines::stMapItem::resetManager();
}

// The layouts of the windows an input builds and closes, read and parsed once for the process. A
// window's Close drops its layout from the asset cache, as the game wants; restore, at an
// input's start, puts back what the last input's closes dropped, so that the windows are built
// from the same documents without reading their files each time.
class KeptLayouts {
public:
    explicit KeptLayouts(std::initializer_list<const char*> names) : KeptLayouts(std::span(names.begin(), names.size())) {}
    explicit KeptLayouts(std::span<const char* const> names) {
        auto assets = starling::utils::AssetManager::getme();
        for (const char* n : names) {
            const std::string url = std::string("assets/ui/") + n + ".Xml";
            auto file = assets->loadBinaryFile(url);
            if (auto* v = std::get_if<rt::Value>(&file)) kept_[assets->getName(url)] = *v;
        }
    }
    void restore() const {
        auto assets = starling::utils::AssetManager::getme();
        for (const auto& [name, doc] : kept_)
            if (assets->getObject(name).isUndefined()) assets->addObject(name, doc);
    }

private:
    std::map<std::string, rt::Value> kept_;
};

// Every row of every table, in table order.
inline std::vector<const network::MessageTable::Row*> allRows() {
    std::vector<const network::MessageTable::Row*> rows;
    for (const network::MessageTable* t : network::MessageTables::all()) {
        for (const auto& r : t->rows()) rows.push_back(&r);
    }
    return rows;
}

}  // namespace fuzzsupport
