#include "devserver/StepService.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "devserver/Creatures.h"
#include "devserver/GameServer.h"
#include "devserver/ReceivedMessage.h"

namespace devserver {

namespace {

constexpr std::size_t kStepBody = 13;
constexpr std::uint8_t kRefused = 1;
// A source is a text file of a few hundred rows; anything far bigger is not one.
constexpr int kMaxSide = 4096;

std::uint16_t le16At(ByteView b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

MapGrid parseMapSource(std::string_view text) {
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
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (inGrid) {
            if (line.empty()) continue;
            if (!rows.empty() && line.size() != rows.front().size()) fail("ragged row");
            if (line.size() > kMaxSide || rows.size() >= kMaxSide) fail("too big");
            rows.push_back(line);
            continue;
        }
        if (line.empty()) continue;
        if (line == "grid") {
            inGrid = true;
            continue;
        }
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "file") {
            if (!(words >> grid.fileId)) fail("bad file id");
            haveFile = true;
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
            if (it == legend.end()) throw std::invalid_argument(std::string("map source: no legend for '") + c + "'");
            grid.open.push_back((it->second & 1) != 0);
        }
    }
    return grid;
}

std::vector<MapGrid> readMapSources(const std::string& folder) {
    std::vector<MapGrid> maps;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        try {
            maps.push_back(parseMapSource(text.str()));
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(entry.path().string() + ": " + e.what());
        }
    }
    if (maps.empty()) throw std::runtime_error("no map source in " + folder);
    return maps;
}

struct StepService::State {
    std::vector<MapGrid> maps;
    mutable std::mutex mutex;
    std::int32_t mapId = 0;
    std::uint32_t fileId = 0;
    int x = 0;
    int y = 0;
    std::int32_t tmpId = 0;
    std::function<void(const std::string&)> observer;
    std::function<void(GameConnection&, Cell, Cell)> moved;

    const MapGrid* grid() const {
        for (const MapGrid& m : maps)
            if (m.fileId == fileId) return &m;
        return nullptr;
    }

    void answer(GameConnection& c, const ReceivedMessage& m) {
        const ByteView body = m.body();
        if (body.size() < kStepBody) return;
        const std::uint8_t dir = body[0], steps = body[1], moveType = body[12];
        const int wantX = le16At(body, 2), wantY = le16At(body, 4);
        Bytes reply;
        std::string step;
        std::function<void(const std::string&)> tell;
        std::function<void(GameConnection&, Cell, Cell)> move;
        Cell now;
        {
            std::lock_guard lock(mutex);
            const MapGrid* g = grid();
            const bool near = std::abs(wantX - x) <= 1 && std::abs(wantY - y) <= 1;
            const bool stop = steps == 0 && wantX == x && wantY == y;
            const bool ok = stop || (near && g && g->walkable(wantX, wantY));
            if (ok) {
                x = wantX;
                y = wantY;
            }
            reply = makeStep(static_cast<std::uint32_t>(tmpId), static_cast<std::uint16_t>(x),
                             static_cast<std::uint16_t>(y), dir, ok ? moveType : 0, ok ? 0 : kRefused, mapId);
            step = "step " + std::to_string(wantX) + " " + std::to_string(wantY) + (ok ? " accepted" : " refused");
            tell = observer;
            move = moved;
            now = {x, y};
        }
        c.sendMessage(reply);
        if (tell) tell(step);
        if (move) move(c, {wantX, wantY}, now);
    }
};

StepService::StepService(GameServer& server, std::vector<MapGrid> maps)
    : state_(std::make_shared<State>()), server_(server) {
    state_->maps = std::move(maps);
    std::weak_ptr<State> weak = state_;
    server.onMessage(kStepRequestId, [weak](GameConnection& c, const ReceivedMessage& m) {
        if (auto s = weak.lock()) s->answer(c, m);
    });
}

StepService::~StepService() { server_.onMessage(kStepRequestId, nullptr); }

void StepService::place(std::int32_t mapId, std::uint32_t fileId, int x, int y, std::int32_t tmpId) {
    std::lock_guard lock(state_->mutex);
    state_->mapId = mapId;
    state_->fileId = fileId;
    state_->x = x;
    state_->y = y;
    state_->tmpId = tmpId;
}

void StepService::onStep(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(state_->mutex);
    state_->observer = std::move(observer);
}

void StepService::onMove(std::function<void(GameConnection&, Cell, Cell)> observer) {
    std::lock_guard lock(state_->mutex);
    state_->moved = std::move(observer);
}

StepService::Cell StepService::cell() const {
    std::lock_guard lock(state_->mutex);
    return {state_->x, state_->y};
}

}  // namespace devserver
