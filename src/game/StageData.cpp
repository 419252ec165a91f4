/*
 * Parses the JSON texts of tile sets and enemy templates into plain structs and checks them on the
 * way. The helpers throw on bad input, and Guard, wrapped around both public parsers, turns that
 * into an empty result and a message. LoadStageData drives the whole: it reads the sets in order,
 * parses each one, then loads the enemy templates its tiles name. It stops at the first problem,
 * so a caller gets complete data or none.
 */
#include "game/StageData.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "framework/MathUtil.h"

namespace {

using nlohmann::json;

// Thrown by the helpers below and caught only in Guard, so they must be called from inside a
// guarded function.
struct BadData {
    std::string what;
};

// A missing key gives the fallback, but a key of the wrong shape is an error. An element that is
// not a number makes get<float> throw a json exception, which Guard handles as well.
engine::Vector3 Vec(const json& j, const char* key, engine::Vector3 fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_array() || it->size() != 3) throw BadData{std::string(key) + " must be [x, y, z]"};
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// Has no fallback: a missing colour is an error. For an optional one, test for the key first, as
// ParseEnemyDef does with "icon".
engine::Color Colour(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) throw BadData{std::string(key) + " must be a #rrggbb text"};
    return MathUtil::hexToColor(it->get<std::string>());
}

// Matches exact, case-sensitive names. It serves both the "kind" of an enemy and the "action" of
// its attack, so a new kind added here becomes valid for both.
Enemy::eKIND Kind(const std::string& s) {
    static const std::pair<const char*, Enemy::eKIND> names[] = {
        {"monster", Enemy::monster},
        {"gold", Enemy::gold},
        {"car", Enemy::car},
        {"item_missile", Enemy::item_missile},
        {"item_keyinverse", Enemy::item_keyinverse},
        {"item_addspeed", Enemy::item_addspeed},
        {"item_minspeed", Enemy::item_minspeed},
        {"jump", Enemy::jump},
        {"item_turbo", Enemy::item_turbo},
    };
    for (auto& [n, k] : names)
        if (s == n) return k;
    throw BadData{"unknown kind " + s};
}

Enemy::eACTION_TYPE Action(const std::string& s) {
    if (s == "NO_MOVE") return Enemy::NO_MOVE;
    if (s == "MOVE") return Enemy::MOVE;
    if (s == "RANDOM_ANI") return Enemy::RANDOM_ANI;
    if (s == "SHOOT") return Enemy::SHOOT;
    throw BadData{"unknown action " + s};
}

// Reads the fields of both shapes whichever is chosen, and absent ones keep the ColliderDef
// defaults. A bare {"shape": "sphere"} gives radius 0.5 centred at height 0.5.
ColliderDef Collider(const json& j) {
    ColliderDef c;
    const std::string shape = j.value("shape", "box");
    if (shape == "box") {
        c.shape = ColliderDef::Shape::Box;
    } else if (shape == "sphere") {
        c.shape = ColliderDef::Shape::Sphere;
    } else {
        throw BadData{"unknown collider shape " + shape};
    }
    c.center = Vec(j, "center", c.center);
    c.size = Vec(j, "size", c.size);
    c.radius = j.value("radius", c.radius);
    return c;
}

// The result type is that of f and must be constructible from std::nullopt, which is why the
// lambdas passed in spell out their std::optional return type. Exceptions of other types pass
// through.
template <class F>
auto Guard(std::string_view where, std::string* error, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const BadData& e) {
        if (error) *error = std::string(where) + ": " + e.what;
    } catch (const json::exception& e) {
        if (error) *error = std::string(where) + ": " + e.what();
    }
    return std::nullopt;
}

}  // namespace

// The map's std::less<> comparator allows a lookup by string_view without building a string. The
// pointer is good as long as the entry stays in the map.
const EnemyDef* StageData::FindEnemy(std::string_view path) const {
    auto it = enemies.find(path);
    return it == enemies.end() ? nullptr : &it->second;
}

std::optional<EnemyDef> ParseEnemyDef(std::string_view path, std::string_view text, std::string* error) {
    return Guard(path, error, [&]() -> std::optional<EnemyDef> {
        const json j = json::parse(text);
        EnemyDef d;
        d.path = std::string(path);
        // Keys read with at() are required and throw when absent; those read with value() are
        // optional and fall back to the default given.
        d.kind = Kind(j.at("kind").get<std::string>());
        d.action = Action(j.value("action", "NO_MOVE"));
        d.collider = Collider(j.at("collider"));
        if (auto a = j.find("attack"); a != j.end()) {
            d.attackAction = Kind(a->at("action").get<std::string>());
            // The attack object holds its collider fields next to "action", so the whole object is
            // passed on.
            d.attackCollider = Collider(*a);
        }
        d.spin = j.value("spin", 0.0f);
        if (j.contains("icon")) d.icon = Colour(j, "icon");
        d.anim = j.value("anim", "");
        d.effect = j.value("effect", "");
        for (const json& p : j.at("parts")) {
            PartDef part;
            part.mesh = p.at("mesh").get<std::string>();
            part.pos = Vec(p, "pos", part.pos);
            part.rot = Vec(p, "rot", part.rot);
            part.scale = Vec(p, "scale", part.scale);
            part.color = Colour(p, "color");
            // Must follow the line above, which replaces the whole colour including alpha. Alpha
            // alone does not make a part see-through: the "transparent" flag chooses the render
            // mode.
            part.color.a = p.value("alpha", 1.0f);
            part.radius = p.value("radius", part.radius);
            part.unlit = p.value("unlit", false);
            part.transparent = p.value("transparent", false);
            part.node = p.value("node", "");
            d.parts.push_back(std::move(part));
        }
        if (d.parts.empty()) throw BadData{"a template needs at least one part to be seen"};
        return d;
    });
}

std::optional<TileSetDef> ParseTileSet(std::string_view text, std::string* error) {
    return Guard("tile set", error, [&]() -> std::optional<TileSetDef> {
        const json j = json::parse(text);
        TileSetDef set;
        set.road = Colour(j, "road");
        set.verge = Colour(j, "verge");
        for (const json& t : j.at("tiles")) {
            TileDef tile;
            tile.name = t.at("name").get<std::string>();
            for (const json& r : t.at("templates")) {
                // A missing rate counts as 1, and zero is accepted.
                TileTemplateRef ref{r.at("template").get<std::string>(), r.value("rate", 1)};
                if (ref.rate < 0) throw BadData{tile.name + ": negative rate"};
                tile.templates.push_back(std::move(ref));
            }
            for (const json& p : t.at("points")) {
                // A point is a [lane, z] pair: [2, 12.5] means lane 2, 12.5 from the tile's start.
                // A shorter array makes at() throw.
                SpawnDef s{p.at(0).get<std::int32_t>(), p.at(1).get<float>()};
                if (s.lane < 0 || s.lane > 3) throw BadData{tile.name + ": lane outside 0..3"};
                if (s.z < 0.0f || s.z > 30.0f) throw BadData{tile.name + ": spawn point outside the tile"};
                tile.points.push_back(s);
            }
            // Templates are required, but a tile with no points is accepted.
            if (tile.templates.empty()) throw BadData{tile.name + ": no templates"};
            set.tiles.push_back(std::move(tile));
        }
        if (set.tiles.empty()) throw BadData{"a tile set needs at least one tile"};
        return set;
    });
}

std::optional<StageData> LoadStageData(const TextLoader& loadText, std::string* error) {
    StageData data;
    // Lives across all the sets, so a name repeated in a later set is caught too.
    std::set<std::string, std::less<>> names;
    for (int s = 0; s < kTileSetCount; ++s) {
        char path[32];
        std::snprintf(path, sizeof path, "Stage/Set%02d", s);
        auto text = loadText(path);
        if (!text) {
            if (error) *error = std::string(path) + ": missing";
            return std::nullopt;
        }
        auto set = ParseTileSet(*text, error);
        if (!set) {
            // Puts the file in front of the parser's message, giving for example "Stage/Set03:
            // tile set: a tile set needs at least one tile".
            if (error) *error = std::string(path) + ": " + *error;
            return std::nullopt;
        }
        for (const TileDef& tile : set->tiles) {
            if (!names.insert(tile.name).second) {
                if (error) *error = std::string(path) + ": tile name used twice: " + tile.name;
                return std::nullopt;
            }
            for (const TileTemplateRef& ref : tile.templates) {
                // Tiles may share a template; it is read and parsed only the first time it is
                // named.
                if (data.enemies.count(ref.templatePath)) continue;
                auto etext = loadText(ref.templatePath);
                if (!etext) {
                    if (error) *error = tile.name + ": missing template " + ref.templatePath;
                    return std::nullopt;
                }
                auto def = ParseEnemyDef(ref.templatePath, *etext, error);
                if (!def) return std::nullopt;
                data.enemies.emplace(ref.templatePath, std::move(*def));
            }
        }
        // Moved last, because the loop above still reads the set's tiles.
        data.sets[static_cast<std::size_t>(s)] = std::move(*set);
    }
    return data;
}
