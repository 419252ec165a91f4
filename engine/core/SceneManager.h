#pragma once
// Scenes by name. A scene is a builder function that creates its objects; loading one first
// destroys every live object not kept by DontDestroyOnLoad (OnDisable/OnDestroy run), then
// calls the builder. A load asked for during a frame happens once that frame has ended, so
// the code that asked (a button, a fade's callback) finishes its frame with its world intact.
//
// Game scenes register themselves from their own source file:
//     static const bool kRegistered = engine::SceneManager::Register("PlayScene", &BuildPlayScene);
// (the executable links the game library whole, so such registrations are never dropped).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneManager {
  public:
    using Builder = std::function<void()>;

    // Registers (or replaces) a scene. Returns true, for use in static registrations.
    static bool Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    // Forgets a scene (tests that stand in for a scene another part of the game will bring).
    static void Unregister(std::string_view name);
    static std::vector<std::string> registeredNames();  // sorted

    // The scene the executable opens when no --scene is given (the game's first scene sets
    // itself; before that, the engine's demo).
    static bool SetFirstScene(std::string name);
    static const std::string& firstScene();

    // False, with a message on stderr naming the known scenes, when `name` is unknown;
    // nothing is destroyed then.
    static bool LoadScene(std::string_view name);
    // The scene last loaded (empty before the first); during a deferred load, still the old one.
    static const std::string& activeSceneName();
    // Called after each load's builder has run (e.g. to log or to reset per-scene systems).
    static void AddSceneLoadedListener(std::function<void(const std::string&)> fn);

    // Forgets the active scene name and listeners (registrations stay). For tests.
    static void Reset();
};

}  // namespace engine
