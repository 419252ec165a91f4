#pragma once
// Authored road content, read from assets/ before the play scene builds its
// templates: the 17 tile sets (Stage/SetNN.json) and the spawned object
// templates they name (Enemy/<name>.json). Plain data; nothing here touches the
// scene, so the files can be checked without a running engine.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/math/Color.h"
#include "game/Enemy.h"

struct ColliderDef {
    enum class Shape { Box, Sphere };
    Shape shape = Shape::Box;
    engine::Vector3 center{0, 0.5f, 0};
    engine::Vector3 size{1, 1, 1};  // box
    float radius = 0.5f;            // sphere
};

// One primitive of a template's look, posed relative to the template root.
struct PartDef {
    std::string mesh;  // Box, Sphere, Cylinder, Capsule, RoundedBox, Plane
    engine::Vector3 pos{};
    engine::Vector3 rot{};  // euler degrees
    engine::Vector3 scale{1, 1, 1};
    engine::Color color{};
    float radius = 0.1f;  // RoundedBox corner
    bool unlit = false;
    bool transparent = false;
    std::string node;  // "" root, "spin" (turns with the spin rate), "body" (moved by the animation rig)
};

struct EnemyDef {
    std::string path;  // "Enemy/<name>", the key tiles use
    Enemy::eKIND kind = Enemy::monster;
    Enemy::eACTION_TYPE action = Enemy::NO_MOVE;
    ColliderDef collider;
    // Extra trigger that acts without ending the enemy (a debuff or a crash).
    std::optional<Enemy::eKIND> attackAction;
    ColliderDef attackCollider;
    float spin = 0.0f;  // degrees per second about y for the "spin" parts
    std::optional<engine::Color> icon;
    std::string anim;    // "", "mole" or "comet": which animation rig the template gets
    std::string effect;  // "", "hit_star", "hit_smoke": effect restarted on a hit
    std::vector<PartDef> parts;
};

struct TileTemplateRef {
    std::string templatePath;
    std::int32_t rate = 1;
};

struct SpawnDef {
    std::int32_t lane = 0;  // 0..3
    float z = 0.0f;         // from the tile's start, 0..30
};

struct TileDef {
    std::string name;  // unique over all sets: it keys the tile pool
    std::vector<TileTemplateRef> templates;
    std::vector<SpawnDef> points;
};

struct TileSetDef {
    engine::Color road{};
    engine::Color verge{};
    std::vector<TileDef> tiles;  // easiest first: eligibility grows from the front
};

inline constexpr int kTileSetCount = 17;

struct StageData {
    std::array<TileSetDef, kTileSetCount> sets;
    std::map<std::string, EnemyDef, std::less<>> enemies;  // every template a tile names

    const EnemyDef* FindEnemy(std::string_view path) const;
};

// Each parser returns nothing and fills *error on malformed input.
std::optional<EnemyDef> ParseEnemyDef(std::string_view path, std::string_view json, std::string* error);
std::optional<TileSetDef> ParseTileSet(std::string_view json, std::string* error);

// Reads Stage/Set00..16 and every Enemy/ template they name through loadText
// (a path without extension -> file text). Fails on a missing or bad file, an
// empty set or template list, a lane outside 0..3, or a duplicate tile name.
using TextLoader = std::function<std::optional<std::string>(const std::string& path)>;
std::optional<StageData> LoadStageData(const TextLoader& loadText, std::string* error);
