// The authored road: every tile set loads, every tile can be driven through, and
// the sets get harder as the run goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/StageData.h"

namespace {

std::optional<std::string> ReadAsset(const std::string& path) {
    std::ifstream in(std::string(TL_SOURCE_DIR) + "/assets/" + path + ".json", std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const StageData& Data() {
    static const StageData data = [] {
        std::string err;
        auto d = LoadStageData(ReadAsset, &err);
        if (!d) ADD_FAILURE() << err;
        return d ? *d : StageData{};
    }();
    return data;
}

// --- Can a car get through? -------------------------------------------------
// Worst case: every spawn point of a tile that may draw a car is the longest car
// it may draw. The player slides sideways at the lane-change speed while
// driving at a little above the top base speed, and must get from any lane at
// the tile's start to its end. A blocker may not reach over the tile's edges,
// so any two passable tiles also pass one after the other.
constexpr float kLanes[4] = {-2.1f, -0.7f, 0.7f, 2.1f};
constexpr float kPlayerHalfWidth = 0.55f;
constexpr float kPlayerHalfLength = 1.4f;
constexpr float kMargin = 0.4f;
constexpr float kLateralSpeed = 8.0f;
constexpr float kSpeed = 40.0f;
constexpr float kTile = 30.0f;

struct Span {
    float z0, z1, x0, x1;
};
struct Interval {
    float a, b;
};

std::vector<Span> Blockers(const TileDef& tile, const StageData& data) {
    float halfLength = -1.0f, halfWidth = 0.0f;
    for (const auto& ref : tile.templates) {
        const EnemyDef* e = data.FindEnemy(ref.templatePath);
        if (e && e->kind == Enemy::car && ref.rate > 0) {
            halfLength = std::max(halfLength, e->collider.size.z / 2 + kPlayerHalfLength + kMargin);
            halfWidth = std::max(halfWidth, e->collider.size.x / 2 + kPlayerHalfWidth);
        }
    }
    std::vector<Span> out;
    if (halfLength < 0) return out;
    for (const auto& p : tile.points) {
        const float x = kLanes[p.lane];
        out.push_back({p.z - halfLength, p.z + halfLength, x - halfWidth, x + halfWidth});
    }
    return out;
}

bool Passable(const std::vector<Span>& spans) {
    for (const Span& s : spans)
        if (s.z0 < 0 || s.z1 > kTile) return false;
    const float dz = 0.1f;
    const float grow = kLateralSpeed * dz / kSpeed;
    for (float start : kLanes) {
        std::vector<Interval> reach{{start, start}};
        for (float z = 0; z < kTile; z += dz) {
            for (auto& r : reach) {
                r.a = std::max(r.a - grow, kLanes[0]);
                r.b = std::min(r.b + grow, kLanes[3]);
            }
            for (const Span& s : spans) {
                if (!(s.z0 < z && z < s.z1)) continue;
                std::vector<Interval> next;
                for (const auto& r : reach) {
                    if (r.b <= s.x0 || r.a >= s.x1) {
                        next.push_back(r);
                        continue;
                    }
                    if (r.a < s.x0) next.push_back({r.a, s.x0});
                    if (r.b > s.x1) next.push_back({s.x1, r.b});
                }
                reach.swap(next);
            }
            if (reach.empty()) return false;
        }
    }
    return true;
}

TileDef CarTile(std::vector<SpawnDef> points) {
    return TileDef{"fixture", {{"Enemy/car_red", 1}}, std::move(points)};
}

TEST(StageData, PassabilityCheckCatchesWalls) {
    struct Case {
        const char* name;
        std::vector<SpawnDef> points;
        bool passable;
    };
    const std::vector<Case> cases = {
        {"open road", {}, true},
        {"one car", {{1, 15}}, true},
        {"three across, far enough from the start", {{0, 25}, {1, 25}, {2, 25}}, true},
        {"four across", {{0, 15}, {1, 15}, {2, 15}, {3, 15}}, false},
        {"two staggered halves too close to swap", {{0, 12}, {1, 12}, {2, 16}, {3, 16}}, false},
        {"three across right at the start", {{1, 4}, {2, 4}, {3, 4}}, false},
        {"reaches over the tile's end", {{2, 29}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Passable(Blockers(CarTile(c.points), Data())), c.passable);
    }
    // The same wall of gold is no obstacle.
    TileDef coins{"coins", {{"Enemy/gold", 1}}, {{0, 15}, {1, 15}, {2, 15}, {3, 15}}};
    EXPECT_TRUE(Passable(Blockers(coins, Data())));
}

TEST(StageData, EveryAuthoredTileLoadsAndCanBeDrivenThrough) {
    const StageData& data = Data();
    int tiles = 0;
    for (int s = 0; s < kTileSetCount; ++s) {
        const auto& set = data.sets[static_cast<std::size_t>(s)];
        ASSERT_FALSE(set.tiles.empty()) << "set " << s;
        for (const TileDef& tile : set.tiles) {
            ++tiles;
            SCOPED_TRACE(tile.name);
            std::int64_t weight = 0;
            for (const auto& ref : tile.templates) {
                weight += ref.rate;
                ASSERT_NE(data.FindEnemy(ref.templatePath), nullptr) << ref.templatePath;
            }
            EXPECT_GT(weight, 0);
            EXPECT_FALSE(tile.points.empty());
            EXPECT_TRUE(Passable(Blockers(tile, data)));
        }
    }
    EXPECT_GE(tiles, 17 * 8);
}

// Car spawn points a tile can field, weighted by its chance of drawing a car.
double ExpectedCars(const TileDef& tile, const StageData& data) {
    double cars = 0, total = 0;
    for (const auto& ref : tile.templates) {
        total += ref.rate;
        if (data.FindEnemy(ref.templatePath)->kind == Enemy::car) cars += ref.rate;
    }
    return total > 0 ? tile.points.size() * cars / total : 0;
}

TEST(StageData, RoadGetsBusierWithTheStage) {
    const StageData& data = Data();
    // The first tile of the first set is all a run sees for its first 240 m.
    EXPECT_EQ(ExpectedCars(data.sets[0].tiles[0], data), 0.0);

    auto mean = [&](int s) {
        double sum = 0;
        for (const auto& t : data.sets[static_cast<std::size_t>(s)].tiles) sum += ExpectedCars(t, data);
        return sum / data.sets[static_cast<std::size_t>(s)].tiles.size();
    };
    const double early = (mean(0) + mean(1) + mean(2)) / 3;
    const double late = (mean(14) + mean(15) + mean(16)) / 3;
    EXPECT_GT(late, early * 2) << "early " << early << " late " << late;

    std::set<Enemy::eACTION_TYPE> lateActions;
    for (int s = 9; s < kTileSetCount; ++s)
        for (const auto& t : data.sets[static_cast<std::size_t>(s)].tiles)
            for (const auto& ref : t.templates) lateActions.insert(data.FindEnemy(ref.templatePath)->action);
    EXPECT_TRUE(lateActions.count(Enemy::RANDOM_ANI)) << "pop-up monsters";
    EXPECT_TRUE(lateActions.count(Enemy::SHOOT)) << "launching monsters";
}

TEST(StageData, MalformedFilesAreRejectedWithAReason) {
    struct Case {
        const char* name;
        const char* json;
        const char* reason;
    };
    const std::vector<Case> tileSets = {
        {"not json", "{", "parse"},
        {"no tiles", R"({"road":"#000000","verge":"#000000","tiles":[]})", "at least one tile"},
        {"lane 4", R"({"road":"#000000","verge":"#000000","tiles":[{"name":"a",
           "templates":[{"template":"Enemy/gold"}],"points":[[4,10]]}]})",
         "lane"},
        {"no templates", R"({"road":"#000000","verge":"#000000","tiles":[{"name":"a",
           "templates":[],"points":[[1,10]]}]})",
         "no templates"},
    };
    for (const auto& c : tileSets) {
        SCOPED_TRACE(c.name);
        std::string err;
        EXPECT_FALSE(ParseTileSet(c.json, &err));
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
    std::string err;
    EXPECT_FALSE(ParseEnemyDef("Enemy/x", R"({"kind":"dragon","collider":{},"parts":[]})", &err));
    EXPECT_NE(err.find("dragon"), std::string::npos) << err;

    // A tile naming a template that is not there fails the whole load.
    auto loader = [](const std::string& path) -> std::optional<std::string> {
        if (path.rfind("Stage/", 0) == 0)
            return R"({"road":"#000000","verge":"#000000","tiles":[{"name":")" + path +
                   R"(","templates":[{"template":"Enemy/nowhere"}],"points":[[1,10]]}]})";
        return std::nullopt;
    };
    EXPECT_FALSE(LoadStageData(loader, &err));
    EXPECT_NE(err.find("Enemy/nowhere"), std::string::npos) << err;
}

}  // namespace
