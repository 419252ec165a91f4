#pragma once
// The one-line JSON summary a headless run prints at its end:
//   {"frames":600,"sim_seconds":10.0,"scene":"PlayScene", ...fields the game added...}
// Game code adds its fields with Set (last value wins; insertion order is kept, so the line
// is byte-for-byte the same for the same seed and script). Finishers run just before the
// line is made, for fields that are cheaper to read once at the end.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class RunSummary {
  public:
    // "frames", "sim_seconds" and "scene" belong to the loop; setting them is ignored.
    static void Set(const std::string& key, nlohmann::json value);
    static void AddFinisher(std::function<void()> fn);
    static const nlohmann::ordered_json& fields();
    static void Clear();

    // Runs the finishers and makes the line (no newline).
    static std::string MakeLine(long long frames, double simSeconds, const std::string& scene);
};

}  // namespace engine
