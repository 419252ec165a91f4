#include "replay/SessionFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "data/storage/DataSettings.h"
#include "data/storage/SaveFile.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace replay::files {

namespace fs = std::filesystem;

namespace {

// Beyond this a file is no save of ours; a session stays a small text.
constexpr std::uintmax_t kLargestFile = 4u << 20;

bool Carried(const fs::path& p) {
    const std::string name = p.filename().string();
    const std::string ext = p.extension().string();
    return name.rfind("turbolanes.log", 0) != 0 && name.rfind("crash-", 0) != 0 && ext != ".session";
}

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every carried file of one folder, in name order (a directory lists in no fixed order).
std::vector<engine::SessionFile::File> FilesOf(const fs::path& folder, const std::string& label) {
    std::vector<engine::SessionFile::File> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        if (!e.is_regular_file(ec) || !Carried(e.path())) continue;
        if (e.file_size(ec) > kLargestFile) {
            engine::log::Warning("record: %s is too large to carry", e.path().c_str());
            continue;
        }
        out.push_back({label, e.path().filename().string(), Read(e.path())});
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return out;
}

// The window's size and place are the desktop's, not the run's.
std::string WithoutWindowKeys(const std::string& text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return text;
    for (auto it = json.begin(); it != json.end();) it = it.key().rfind("window.", 0) == 0 ? json.erase(it) : ++it;
    return json.dump();
}

// A save container is sealed with a fresh salt at every write: two equal records differ as
// bytes, so a save (or its backup) is compared by the values it holds.
std::string SaveContents(const engine::SessionFile::File& f) {
    const std::string stem = f.name.substr(0, f.name.find(".bytes"));
    const std::string container = (engine::Application::persistentDataPath() / (stem + ".bytes")).string() +
                                  "?encrypt=true&password=" + tldata::DataSettings::Current().savePassword;
    try {
        const tldata::SaveReader reader(container, engine::Application::persistentDataPath() / f.name);
        std::string text;
        for (const auto& [tag, value] : reader.values()) text += tag + '\n' + value + '\n';
        return text;
    } catch (const std::exception&) {
        return f.bytes;  // not a container this game opens: its bytes are all there is
    }
}

bool IsSave(const std::string& name) {
    const std::size_t at = name.find(".bytes");
    return at != std::string::npos && (name.size() == at + 6 || name.substr(at) == ".bytes.bak");
}

}  // namespace

std::vector<engine::SessionFile::File> Snapshot() {
    const fs::path data = engine::Application::persistentDataPath();
    const fs::path config = engine::Application::configPath();
    auto files = FilesOf(data, "data");
    std::error_code ec;
    if (!fs::equivalent(data, config, ec)) {
        auto more = FilesOf(config, "config");
        files.insert(files.end(), more.begin(), more.end());
    }
    return files;
}

bool Restore(const std::string& folder, const std::vector<engine::SessionFile::File>& files, std::string& error) {
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_empty(folder, ec)) {
        error = "the replay's data folder " + folder + " is not empty (a replay never overwrites a save)";
        return false;
    }
    fs::create_directories(folder, ec);
    for (const auto& f : files) {
        std::ofstream out(fs::path(folder) / f.name, std::ios::binary | std::ios::trunc);
        out << f.bytes;
        if (!out.flush()) {
            error = "cannot write " + (fs::path(folder) / f.name).string();
            return false;
        }
    }
    return true;
}

std::string MakeTempFolder(std::string& error) {
    std::string pattern = (fs::temp_directory_path() / "turbolanes-replay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a folder for the replay's data";
        return {};
    }
    return pattern;
}

std::vector<Hashed> Hashes() {
    std::vector<Hashed> out;
    for (auto& f : Snapshot()) {
        if (f.name == "cloud.db" || f.name.rfind("cloud.db-", 0) == 0) continue;
        const std::string bytes = f.name == "preferences.json" ? WithoutWindowKeys(f.bytes)
                                  : IsSave(f.name)             ? SaveContents(f)
                                                               : f.bytes;
        out.push_back({f.folder, f.name, engine::SessionHash(bytes)});
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> Notes(const std::vector<engine::SessionFile::File>& files) {
    std::vector<std::pair<std::string, std::string>> notes;
    for (const auto& f : files) {
        auto json = nlohmann::json::parse(f.bytes, nullptr, false);
        if (!json.is_object()) continue;
        if (f.name == "preferences.json") {
            for (const auto& [key, value] : json.items())
                if (key.rfind("access_", 0) == 0) notes.emplace_back(key, value.dump());
        } else if (f.name == "bindings.json") {
            notes.emplace_back("bindings", json.dump());
        }
    }
    return notes;
}

}  // namespace replay::files
