#include "engine/core/SceneManager.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
struct SceneState {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::vector<std::function<void(const std::string&)>> listeners;
    std::string active;
    std::string first;
};
// Built on first use: scenes register from static initialisers of other files.
SceneState& State() {
    static SceneState s;
    return s;
}

void DoLoad(const std::string& name) {
    SceneState& s = State();
    auto it = s.builders.find(name);
    // The scene can be unregistered between the request and the end of the frame; returning here
    // leaves the current world untouched.
    if (it == s.builders.end()) return;
    World::Get().DestroySceneObjects();
    // Set between teardown and build: code run while the old objects are destroyed still reads the
    // old name, and the builder reads the new one.
    s.active = name;
    // A copy: the builder may register scenes itself.
    SceneManager::Builder builder = it->second;
    builder();
    for (std::size_t i = 0; i < s.listeners.size(); ++i) s.listeners[i](name);
}
}  // namespace

bool SceneManager::Register(std::string name, Builder builder) {
    State().builders[std::move(name)] = std::move(builder);
    return true;
}

bool SceneManager::IsRegistered(std::string_view name) {
    return State().builders.count(name) > 0;
}

void SceneManager::Unregister(std::string_view name) {
    auto& builders = State().builders;
    if (auto it = builders.find(name); it != builders.end()) builders.erase(it);
}

std::vector<std::string> SceneManager::registeredNames() {
    std::vector<std::string> names;
    for (const auto& [n, b] : State().builders) names.push_back(n);
    return names;
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        std::string known;
        for (const auto& n : registeredNames()) known += (known.empty() ? "" : ", ") + n;
        log::Error("LoadScene: no scene named \"%.*s\" (known: %s)",
                     static_cast<int>(name.size()), name.data(), known.empty() ? "none" : known.c_str());
        return false;
    }
    World::Get().AtEndOfFrame([n = std::string(name)] { DoLoad(n); });
    return true;
}

bool SceneManager::SetFirstScene(std::string name) {
    State().first = std::move(name);
    return true;
}

const std::string& SceneManager::firstScene() {
    return State().first;
}

const std::string& SceneManager::activeSceneName() {
    return State().active;
}

void SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> fn) {
    State().listeners.push_back(std::move(fn));
}

void SceneManager::Reset() {
    // The first scene's name is kept along with the builders.
    State().active.clear();
    State().listeners.clear();
}

}  // namespace engine
