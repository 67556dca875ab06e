/*
 * Turns text sources into walkable grids and gates, then judges the client's step requests against
 * them. The readers throw on malformed input, so the service starts from complete tables. One
 * State holds the sources, the player's position and the observers, all behind one mutex. A
 * request is decided and its reply built under that lock; the reply and then the observers follow
 * once it is released. Until place() has named a map file that is among the sources, no move can
 * be accepted, only a stop.
 */
#include "devserver/StepService.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "devserver/Creatures.h"
#include "devserver/GameServer.h"
#include "devserver/ReceivedMessage.h"
#include "devserver/TableSource.h"

namespace devserver {

namespace {

// The move type, the last field read, is at offset 12, so a body needs 13 bytes before any field
// is touched.
constexpr std::size_t kStepBody = 13;
constexpr std::uint8_t kRefused = 1;
// A source is a text file of a few hundred rows; anything far bigger is not one.
constexpr int kMaxSide = 4096;

// Low byte first: the bytes 2C 01 give 0x012C, which is 300. There is no bounds check here, so the
// caller must have tested the length.
std::uint16_t le16At(ByteView b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

MapGrid parseMapSource(std::string_view text) {
    // Only bit 0 decides walkability: 1, 9 and 17 are odd, so '.', 's' and 'h' are open and '#' is
    // blocked. A legend line in the source adds a character or replaces one of these.
    std::map<char, int> legend{{'.', 1}, {'#', 0}, {'s', 9}, {'h', 17}};
    MapGrid grid;
    bool haveFile = false, inGrid = false;
    std::vector<std::string> rows;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        throw std::invalid_argument("map source line " + std::to_string(number) + ": " + why);
    };
    while (std::getline(in, line)) {
        ++number;
        // Without this a CRLF source would carry an extra '\r' cell at the end of its rows and
        // "grid" would not be recognised.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (inGrid) {
            if (line.empty()) continue;
            // The first row sets the width the others must match. The row count is tested before
            // the push, so 4096 rows pass and one more fails.
            if (!rows.empty() && line.size() != rows.front().size()) fail("ragged row");
            if (line.size() > kMaxSide || rows.size() >= kMaxSide) fail("too big");
            rows.push_back(line);
            continue;
        }
        if (line.empty()) continue;
        // From here on every line that is not empty is a row, so header lines, the legend
        // included, must come before it.
        if (line == "grid") {
            inGrid = true;
            continue;
        }
        std::istringstream words(line);
        std::string key;
        // A key that matches none of the branches is ignored, and a repeated file, map or name
        // line overrides the earlier one.
        words >> key;
        if (key == "file") {
            if (!(words >> grid.fileId)) fail("bad file id");
            haveFile = true;
        } else if (key == "map") {
            if (!(words >> grid.mapId)) fail("bad map id");
        } else if (key == "name") {
            words >> grid.name;
        } else if (key == "legend") {
            std::string c;
            int value = 0;
            if (!(words >> c >> value) || c.size() != 1) fail("bad legend");
            legend[c[0]] = value;
        }
    }
    if (!haveFile) fail("no file id");
    if (rows.empty()) fail("no grid");
    grid.width = static_cast<int>(rows.front().size());
    grid.height = static_cast<int>(rows.size());
    grid.open.reserve(static_cast<size_t>(grid.width) * grid.height);
    for (const std::string& row : rows) {
        for (char c : row) {
            const auto it = legend.find(c);
            // Characters are looked up only after the whole text is read, so the legend is
            // complete by then.
            if (it == legend.end()) throw std::invalid_argument(std::string("map source: no legend for '") + c + "'");
            // Pushing row after row gives the order MapGrid::walkable expects: with width 3, cell
            // (1, 2) is at 2 × 3 + 1 = 7.
            grid.open.push_back((it->second & 1) != 0);
        }
    }
    return grid;
}

std::vector<MapGrid> readMapSources(const std::string& folder) {
    std::vector<MapGrid> maps;
    std::error_code ec;
    // With the error code overload a missing folder yields an empty range instead of a filesystem
    // exception, and the check after the loop reports it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        try {
            maps.push_back(parseMapSource(text.str()));
        } catch (const std::invalid_argument& e) {
            // One malformed source stops the whole load; the path is added because the parser
            // knows only line numbers.
            throw std::runtime_error(entry.path().string() + ": " + e.what());
        }
    }
    if (maps.empty()) throw std::runtime_error("no map source in " + folder);
    return maps;
}

std::vector<MapGate> parseGateTable(std::string_view csv) {
    const TableSource table(csv, "gate table");
    // The order is that of MapGate's fields, since the values are passed on by position below.
    // Looking the columns up first makes a missing one throw even when the table has no rows.
    const size_t columns[] = {table.column("id"),       table.column("srcmapid"), table.column("sx"),
                              table.column("sy"),       table.column("dstmapid"), table.column("dx"),
                              table.column("dy")};
    std::vector<MapGate> gates;
    for (size_t row = 0; row < table.rows(); ++row) {
        int v[7];
        for (size_t i = 0; i < 7; ++i) {
            const std::string& text = table.cell(row, columns[i]);
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v[i]);
            // The whole cell must be a number: "12a" stops before the end and is rejected, as is a
            // value too large for int. The row in the message counts data rows from 1, without the
            // header or blank lines.
            if (ec != std::errc() || end != text.data() + text.size() || text.empty())
                throw std::invalid_argument("gate table row " + std::to_string(row + 1) + ": \"" + text + "\" is no number");
        }
        gates.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
    }
    return gates;
}

std::vector<MapGate> readGateTable(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the gate table " + file);
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return parseGateTable(text.str());
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
}

// What the service shares with its message handler. The mutex guards the position and the
// observers; maps and gates are set in the constructor before the handler is installed and only
// read afterwards.
struct StepService::State {
    std::vector<MapGrid> maps;
    std::vector<MapGate> gates;
    mutable std::mutex mutex;
    std::int32_t mapId = 0;
    std::uint32_t fileId = 0;
    int x = 0;
    int y = 0;
    std::int32_t tmpId = 0;
    std::function<void(const std::string&)> observer;
    std::function<void(GameConnection&, Cell, Cell)> moved;
    std::function<void(GameConnection&, const MapGate&, const MapGrid&)> gated;

    // The grid is found by map file id, whereas gates go by map id, so place() has to supply both.
    // The first source with the id wins; the pointer stays valid because maps does not change.
    const MapGrid* grid() const {
        for (const MapGrid& m : maps)
            if (m.fileId == fileId) return &m;
        return nullptr;
    }
    // The gate on the player's map at the cell, with its destination's source, or none.
    std::optional<std::pair<MapGate, MapGrid>> gateAt(int cx, int cy) const {
        // A matching gate without a destination source does not end the search; a later gate on
        // the same cell may still be taken. The result is a copy, usable after the lock is
        // released.
        for (const MapGate& g : gates) {
            if (g.fromMap != mapId || g.x != cx || g.y != cy) continue;
            for (const MapGrid& m : maps)
                if (m.mapId == g.toMap) return std::make_pair(g, m);
        }
        return std::nullopt;
    }

    void answer(GameConnection& c, const ReceivedMessage& m) {
        const ByteView body = m.body();
        // A short request gets no reply and reaches no observer.
        if (body.size() < kStepBody) return;
        const std::uint8_t dir = body[0], steps = body[1], moveType = body[12];
        const int wantX = le16At(body, 2), wantY = le16At(body, 4);
        Bytes reply;
        std::string step;
        std::function<void(const std::string&)> tell;
        std::function<void(GameConnection&, Cell, Cell)> move;
        std::function<void(GameConnection&, const MapGate&, const MapGrid&)> gate;
        std::optional<std::pair<MapGate, MapGrid>> through;
        Cell now;
        {
            std::lock_guard lock(mutex);
            const MapGrid* g = grid();
            // Diagonals count as one cell: from (10, 10) a step to (11, 11) is near, one to (12,
            // 10) is not.
            const bool near = std::abs(wantX - x) <= 1 && std::abs(wantY - y) <= 1;
            // A stop needs no grid, so it is accepted even on a blocked cell or before a source
            // matches the player's map file.
            const bool stop = steps == 0 && wantX == x && wantY == y;
            const bool ok = stop || (near && g && g->walkable(wantX, wantY));
            // A request with a step count for the cell already held can be accepted without being
            // a move; leaving it out here keeps a gate from firing again under a standing player.
            const bool moves = ok && (wantX != x || wantY != y);
            if (ok) {
                x = wantX;
                y = wantY;
            }
            if (moves) through = gateAt(x, y);
            // x and y are already updated if the step was accepted, otherwise they are still the
            // old cell, so the same call serves both answers.
            reply = makeStep(static_cast<std::uint32_t>(tmpId), static_cast<std::uint16_t>(x),
                             static_cast<std::uint16_t>(y), dir, ok ? moveType : 0, ok ? 0 : kRefused, mapId);
            step = "step " + std::to_string(wantX) + " " + std::to_string(wantY) + (ok ? " accepted" : " refused");
            // The observers are copied so that they can run after the lock is released. One that
            // calls place() or cell() would otherwise block on the mutex its own thread holds.
            tell = observer;
            move = moved;
            gate = gated;
            now = {x, y};
        }
        // The reply goes out first, so whatever an observer sends on the connection follows the
        // step's answer. The gate observer comes last, after the move has been reported.
        c.sendMessage(reply);
        if (tell) tell(step);
        if (move) move(c, {wantX, wantY}, now);
        if (through && gate) gate(c, through->first, through->second);
    }
};

StepService::StepService(GameServer& server, std::vector<MapGrid> maps, std::vector<MapGate> gates)
    : state_(std::make_shared<State>()), server_(server) {
    state_->maps = std::move(maps);
    state_->gates = std::move(gates);
    // The handler holds only a weak pointer, so it does not keep State alive; lock() does so for
    // the length of one answer.
    std::weak_ptr<State> weak = state_;
    server.onMessage(kStepRequestId, [weak](GameConnection& c, const ReceivedMessage& m) {
        if (auto s = weak.lock()) s->answer(c, m);
    });
}

StepService::~StepService() { server_.onMessage(kStepRequestId, nullptr); }

// The five values change under one lock, so a request never sees the new map with the old cell.
// The cell is not checked against the grid, and no gate is looked up here.
void StepService::place(std::int32_t mapId, std::uint32_t fileId, int x, int y, std::int32_t tmpId) {
    std::lock_guard lock(state_->mutex);
    state_->mapId = mapId;
    state_->fileId = fileId;
    state_->x = x;
    state_->y = y;
    state_->tmpId = tmpId;
}

// Replaces the previous observer; an empty function turns the reports off. A request already being
// answered may still call the old one, since it works on its copy.
void StepService::onStep(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(state_->mutex);
    state_->observer = std::move(observer);
}

void StepService::onMove(std::function<void(GameConnection&, Cell, Cell)> observer) {
    std::lock_guard lock(state_->mutex);
    state_->moved = std::move(observer);
}

void StepService::onGate(std::function<void(GameConnection&, const MapGate&, const MapGrid&)> observer) {
    std::lock_guard lock(state_->mutex);
    state_->gated = std::move(observer);
}

// Both coordinates are read under one lock, so they belong to the same position.
StepService::Cell StepService::cell() const {
    std::lock_guard lock(state_->mutex);
    return {state_->x, state_->y};
}

}  // namespace devserver
