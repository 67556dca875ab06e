// The test server's answer to the client's step requests: every 0x021E gets a 0x021F for the
// player. A step onto a walkable cell of the map source, at most one cell from the cell the
// server holds for the player, is accepted (the server moves the player there and answers with
// that cell, error 0, the request's direction and move type); any other is refused with error
// code 1 and the server's cell, so the client puts its character back. A stop (no cell asked)
// is accepted where the player stands.
//
//   0x021E (body 13 bytes): dir B, btsetp B, ncurx W, ncury W, ncurz W, ncura D, movetype B
//
// Map sources are the resource kit's readable ones (assets/maps/README.md): a header of "key
// value" lines (map, file, name, legend), the line "grid", then one line per cell row; a cell is
// walkable when bit 0 of its legend value is set. The server reads them itself, without the kit.
//
// Gates are the rows of the game's gate table (assets/tables/mydb_mapgate_tbl.csv, read by
// readGateTable): an accepted step onto a gate's cell of the map the player is on (a step that
// moves there, not a stop on it, nor the arrival of a stage) is answered as any other, then the
// gate observer is called with the gate and the map source of its destination, as a game server
// then sends the player to the other map. A gate whose destination has no map source does
// nothing.
//
// Thread safety: the requests are answered on the game server's thread; place() and steps()
// may be called from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class GameConnection;
class GameServer;

inline constexpr std::uint16_t kStepRequestId = 0x021E;

struct MapGrid {
    // The map id of the source's "map" line (0 without one), its file id and its name (UTF-8).
    std::int32_t mapId = 0;
    std::uint32_t fileId = 0;
    std::string name;
    int width = 0;
    int height = 0;
    // Walkable flags row by row: cell (x, y) at y × width + x.
    std::vector<bool> open;
    bool walkable(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && open[static_cast<size_t>(y) * width + x];
    }
};

// Reads one map source; a missing file id, a ragged or missing grid or an unknown cell
// character throws std::invalid_argument naming the line.
MapGrid parseMapSource(std::string_view text);
// Every ".txt" source of a folder (std::runtime_error when none can be read).
std::vector<MapGrid> readMapSources(const std::string& folder);

struct MapGate {
    int id = 0;
    std::int32_t fromMap = 0;
    int x = 0;
    int y = 0;
    std::int32_t toMap = 0;
    int toX = 0;
    int toY = 0;
};

// The gate table's rows (columns id, srcmapid, sx, sy, dstmapid, dx, dy); a missing column or a
// cell that is no number throws std::invalid_argument naming the row.
std::vector<MapGate> parseGateTable(std::string_view csv);
// The table of a file (std::runtime_error when it cannot be read).
std::vector<MapGate> readGateTable(const std::string& file);

class StepService {
public:
    // Installs the step handler on the server; the server must outlive the service.
    StepService(GameServer& server, std::vector<MapGrid> maps, std::vector<MapGate> gates = {});
    ~StepService();
    StepService(const StepService&) = delete;
    StepService& operator=(const StepService&) = delete;

    // The player entered a stage: its map, map file, cell and temporary id.
    void place(std::int32_t mapId, std::uint32_t fileId, int x, int y, std::int32_t tmpId);
    // Called with "step <x> <y> accepted" or "step <x> <y> refused" (the cell asked for) for
    // every request, on the server's thread.
    void onStep(std::function<void(const std::string&)> observer);

    struct Cell {
        int x = 0;
        int y = 0;
    };
    // Called after each answer with the connection, the cell asked for and the cell the server
    // holds now, on the server's thread.
    void onMove(std::function<void(GameConnection&, Cell asked, Cell now)> observer);
    // Called after the answer to a step onto a gate, with the gate and its destination's map
    // source, on the server's thread.
    void onGate(std::function<void(GameConnection&, const MapGate&, const MapGrid& to)> observer);
    Cell cell() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    GameServer& server_;
};

}  // namespace devserver
