#include "engine/loop/StateHash.h"

#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/app/RunSummary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"

namespace engine::statehash {

namespace {

void AddRandom(Hash64& h) {
    const RandomSource::State s = Random::Source().state();
    for (std::uint32_t word : s.s) h.U32(word);
}

// Scaled and real clocks and both speed factors: the death slow-motion and the slow mode live here.
void AddTime(Hash64& h) {
    h.I64(Time::frameCount());
    h.F64(Time::timeAsDouble());
    h.F64(Time::realtimeAsDouble());
    h.F32(Time::timeScale());
    h.F32(Time::gameSpeed());
}

// Ordered by name, so the order never depends on which scene registered its sources first.
std::map<std::string, Source>& Sources() {
    static std::map<std::string, Source> sources = {{"random", &AddRandom}, {"time", &AddTime}};
    return sources;
}

void AddVector(Hash64& h, Vector3 v) {
    h.F32(v.x);
    h.F32(v.y);
    h.F32(v.z);
}

struct RecorderState {
    std::int64_t every = 0;
    std::vector<Entry> list;
    std::int64_t dumpTick = -1;
    std::string dumpPath;
    bool hooked = false;
};

RecorderState& Rec() {
    static RecorderState r;
    return r;
}

void HashTick() {
    RecorderState& r = Rec();
    const std::int64_t tick = Time::frameCount();
    const bool listDue = r.every > 0 && tick % r.every == 0;
    const bool dumpDue = tick == r.dumpTick;
    if (!listDue && !dumpDue) return;
    if (listDue) r.list.push_back({tick, Hash()});
    if (dumpDue && !Recorder::WriteDump(r.dumpPath, tick, Parts()))
        log::Warning("state hash: could not write %s", r.dumpPath.c_str());
}

// The hook sits at the end of the frame; the hashing itself waits until the frame is wholly
// over (destroys done, a requested scene loaded), so a tick's hash is the state the next begins from.
void Hook() {
    RecorderState& r = Rec();
    if (r.hooked) return;
    r.hooked = true;
    World::Get().AddHook(FramePhase::EndOfFrame, [](float) {
        const RecorderState& s = Rec();
        if (s.every > 0 || s.dumpTick >= 0) World::Get().AtEndOfFrame(&HashTick);
    });
}

struct PartFold {
    Hash64 h;
    void Add(std::uint64_t creation, std::uint64_t hash) {
        h.U64(creation);
        h.U64(hash);
    }
};

std::uint64_t HashObjectWith(const GameObject& go, const Rigidbody* body,
                             const CharacterController* controller) {
    // Pose and motion, not the active flag: a sound player is active while the audio device
    // plays its clip, which in a window runs on the device's clock, not the game's.
    Hash64 h;
    const Transform* t = go.transform();
    h.U64(t->parent() ? t->parent()->gameObject()->creationNumber() : 0);
    AddVector(h, t->localPosition());
    const Quaternion q = t->localRotation();
    h.F32(q.x);
    h.F32(q.y);
    h.F32(q.z);
    h.F32(q.w);
    AddVector(h, t->localScale());
    if (body) {
        h.Byte('b');
        AddVector(h, body->velocity());
        AddVector(h, body->angularVelocity());
    }
    if (controller) {
        h.Byte('c');
        AddVector(h, controller->velocity());
    }
    return h.value();
}

// Which objects carry a body or a controller, found once per change of the world's structure
// (components added or removed, objects made or destroyed) instead of once per object and tick.
struct Bodies {
    struct Entry {
        const GameObject* object;
        const Rigidbody* body;
        const CharacterController* controller;
    };
    std::vector<Entry> entries;
    std::uint64_t version = ~0ull;

    const std::vector<Entry>& Current() {
        const auto& objects = World::Get().objects();
        if (version == detail::StructureVersion() && entries.size() == objects.size()) return entries;
        entries.clear();
        for (const auto& go : objects) {
            if (go)
                entries.push_back(
                    {go.get(), go->GetComponent<Rigidbody>(), go->GetComponent<CharacterController>()});
        }
        version = detail::StructureVersion();
        return entries;
    }
};

Bodies& TheBodies() {
    static Bodies bodies;
    return bodies;
}

// Sources by name, then every live object in creation order.
template <class Fn>
void ForEachPart(Fn&& fn) {
    for (const auto& [name, source] : Sources()) {
        Hash64 h;
        if (source) source(h);
        fn(0, name, h.value());
    }
    for (const Bodies::Entry& e : TheBodies().Current())
        fn(e.object->creationNumber(), e.object->name(), HashObjectWith(*e.object, e.body, e.controller));
}

}  // namespace

void SetSource(const std::string& name, Source fn) {
    Sources()[name] = std::move(fn);
}
void RemoveSource(const std::string& name) {
    Sources().erase(name);
}

std::uint64_t HashObject(const GameObject& go) {
    return HashObjectWith(go, go.GetComponent<Rigidbody>(), go.GetComponent<CharacterController>());
}

std::vector<Part> Parts() {
    std::vector<Part> parts;
    parts.reserve(Sources().size() + World::Get().objects().size());
    ForEachPart([&parts](std::uint64_t creation, const std::string& name, std::uint64_t hash) {
        parts.push_back({creation, name, hash});
    });
    return parts;
}

std::uint64_t Combine(const std::vector<Part>& parts) {
    PartFold fold;
    for (const Part& p : parts) fold.Add(p.creation, p.hash);
    return fold.h.value();
}

// The same fold as Combine, without copying a name: the list's every-tick path.
std::uint64_t Hash() {
    PartFold fold;
    ForEachPart([&fold](std::uint64_t creation, const std::string&, std::uint64_t hash) {
        fold.Add(creation, hash);
    });
    return fold.h.value();
}

std::string ToHex(std::uint64_t h) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::optional<std::uint64_t> FromHex(std::string_view text) {
    if (text.size() != 16) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : text) {
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (d < 0) return std::nullopt;
        v = v << 4 | static_cast<std::uint64_t>(d);
    }
    return v;
}

void Recorder::HashEvery(std::int64_t every) {
    RecorderState& r = Rec();
    r.every = every > 0 ? every : 0;
    r.list.clear();
    Hook();
}

void Recorder::DumpAt(std::int64_t tick, std::string path) {
    RecorderState& r = Rec();
    r.dumpTick = tick;
    r.dumpPath = std::move(path);
    Hook();
}

std::int64_t Recorder::every() {
    return Rec().every;
}
const std::vector<Entry>& Recorder::list() {
    return Rec().list;
}

void Recorder::Publish() {
    const RecorderState& r = Rec();
    if (r.every <= 0) return;
    nlohmann::json hashes = nlohmann::json::array();
    for (const Entry& e : r.list) hashes.push_back(ToHex(e.hash));
    RunSummary::Set("hash_every", r.every);
    RunSummary::Set("state_hashes", std::move(hashes));
    RunSummary::Set("state_hash", ToHex(Hash()));
}

bool Recorder::WriteDump(const std::string& path, std::int64_t tick, const std::vector<Part>& parts) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "w"), &std::fclose);
    if (!f) return false;
    bool ok = std::fprintf(f.get(), "tick %lld\n", static_cast<long long>(tick)) > 0;
    for (const Part& p : parts) {
        ok = ok && std::fprintf(f.get(), "%llu %s %s\n", static_cast<unsigned long long>(p.creation),
                                ToHex(p.hash).c_str(), p.name.c_str()) > 0;
    }
    return ok && std::fclose(f.release()) == 0;
}

}  // namespace engine::statehash
