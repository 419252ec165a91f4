/*
 * Collects named fields and end-of-run callbacks in one shared state and turns them into a single
 * JSON line. MakeLine runs the callbacks first, since they may still call Set, and only then
 * copies the fields. There is no locking, so callers must not use it from several threads at once.
 */
#include "engine/app/RunSummary.h"

#include <vector>

namespace engine {

namespace {
struct SummaryState {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    std::vector<std::function<void()>> finishers;
};
SummaryState& State() {
    static SummaryState s;
    return s;
}
bool Reserved(const std::string& key) {
    return key == "frames" || key == "sim_seconds" || key == "scene";
}
}  // namespace

void RunSummary::Set(const std::string& key, nlohmann::json value) {
    if (Reserved(key)) return;
    // Setting an existing key again changes its value but keeps its place in the order.
    State().fields[key] = nlohmann::ordered_json(std::move(value));
}

void RunSummary::AddFinisher(std::function<void()> fn) {
    State().finishers.push_back(std::move(fn));
}

const nlohmann::ordered_json& RunSummary::fields() {
    return State().fields;
}

void RunSummary::Clear() {
    State().fields = nlohmann::ordered_json::object();
    State().finishers.clear();
}

std::string RunSummary::MakeLine(long long frames, double simSeconds, const std::string& scene) {
    // The size is read again each turn, so a finisher registered by another one also runs.
    // Finishers stay registered, and a second call runs them again.
    for (std::size_t i = 0; i < State().finishers.size(); ++i) State().finishers[i]();
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["frames"] = frames;
    line["sim_seconds"] = simSeconds;
    line["scene"] = scene;
    for (const auto& [k, v] : State().fields.items()) line[k] = v;
    // Replace, not throw, on text that is not UTF-8: the summary must always come out.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
