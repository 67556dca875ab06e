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
// value" lines (file, legend), the line "grid", then one line per cell row; a cell is walkable
// when bit 0 of its legend value is set. The server reads them itself, without the kit.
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
    std::uint32_t fileId = 0;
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

class StepService {
public:
    // Installs the step handler on the server; the server must outlive the service.
    StepService(GameServer& server, std::vector<MapGrid> maps);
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
    Cell cell() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    GameServer& server_;
};

}  // namespace devserver
