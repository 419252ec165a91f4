#include "engine/core/Resources.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateLoader.h"

namespace engine {

namespace {
struct ResourceState {
    std::filesystem::path rootOverride;
    std::filesystem::path defaultRoot;  // found once: the program does not move while it runs
    std::map<std::string, std::optional<std::string>, std::less<>> text;
    std::map<std::string, std::optional<std::vector<std::uint8_t>>, std::less<>> bytes;
    // Keyed by type and path, so one path can hold values of several types; the type in the key is
    // the one to cast the shared_ptr<void> back to.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> typed;
    std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> loaders;
    std::map<std::string, std::function<GameObject*()>, std::less<>> templateBuilders;
    std::map<std::string, Ref<GameObject>, std::less<>> templates;
};
ResourceState& State() {
    static ResourceState s;
    return s;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

// An installed program reads the assets installed beside it, found from its own path, so it
// works from any folder and under any prefix (a package unpacked into a scratch root too).
// Only a program inside its build tree with nothing installed beside it reads the source
// tree's assets; an installed copy never falls back to them, so a broken install shows.
std::filesystem::path DefaultAssetRoot() {
#if defined(TL_BUILD_TREE_DIR) && defined(TL_ASSET_DIR_FROM_EXE)
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !exe.empty()) {
        const std::filesystem::path installed = (exe.parent_path() / TL_ASSET_DIR_FROM_EXE).lexically_normal();
        if (std::filesystem::is_directory(installed, ec)) return installed;
        // With a build tree of /b/game, /b/game/bin/app gives bin/app and counts as inside, while
        // /usr/bin/app gives ../../usr/bin/app and does not.
        const auto rel = exe.lexically_normal().lexically_relative(
            std::filesystem::path(TL_BUILD_TREE_DIR).lexically_normal());
        const bool insideBuildTree = !rel.empty() && *rel.begin() != "..";
        if (!insideBuildTree) return installed;
    }
#endif
    return TL_DEFAULT_ASSET_DIR;
}
}  // namespace

std::filesystem::path Resources::assetRoot() {
    ResourceState& s = State();
    if (!s.rootOverride.empty()) return s.rootOverride;
    // An empty variable counts as unset. Its value is read again on later calls, whereas the
    // default root is worked out once.
    if (const char* env = std::getenv("TL_ASSET_DIR"); env && *env) return env;
    if (s.defaultRoot.empty()) s.defaultRoot = DefaultAssetRoot();
    return s.defaultRoot;
}

void Resources::SetAssetRoot(const std::filesystem::path& root) {
    State().rootOverride = root;
    ClearCache();
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The <= gives the empty segment after a trailing slash its own pass; the last segment ends
    // the loop because start becomes size + 1. Whole segments are compared, so "a/../b" is refused
    // and "a..b" is accepted.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions) {
    if (!IsSafePath(path)) return std::nullopt;
    const std::filesystem::path base = assetRoot() / std::filesystem::path(std::string(path));
    std::error_code ec;
    if (std::filesystem::is_regular_file(base, ec)) return base;
    for (std::string_view ext : extensions) {
        std::filesystem::path candidate = base;
        // This appends rather than replaces, so "hit.v2" with ".json" becomes "hit.v2.json".
        candidate += std::string(ext);
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto& cache = State().text;
    // The key is the path as given, so "a" and "a.txt" are cached separately even when they name
    // the same file.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::optional<std::string> value;
    if (auto file = FindFile(path, {".txt", ".json", ".bytes", ".tsv"})) value = ReadFile(*file);
    cache.emplace(std::string(path), value);
    return value;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto& cache = State().bytes;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::optional<std::vector<std::uint8_t>> value;
    if (auto file = FindFile(path, {".bytes", ".txt", ".json"})) {
        if (auto data = ReadFile(*file)) value.emplace(data->begin(), data->end());
    }
    cache.emplace(std::string(path), value);
    return value;
}

bool Resources::RegisterTemplate(std::string path, std::function<GameObject*()> builder) {
    // Must come before path is moved from. Dropping the handle makes the next LoadTemplate() use
    // the new builder.
    State().templates.erase(path);
    State().templateBuilders[std::move(path)] = std::move(builder);
    return true;
}

const GameObject* Resources::LoadTemplate(std::string_view path) {
    ResourceState& s = State();
    // Held as handles: a world reset destroys templates, and they are rebuilt on next use.
    if (auto it = s.templates.find(path); it != s.templates.end() && it->second) return it->second.get();
    // A template that (through its children) contains itself would never finish.
    static std::set<std::string, std::less<>> loading;
    if (loading.count(path)) {
        log::Warning("template \"%.*s\" contains itself", static_cast<int>(path.size()), path.data());
        return nullptr;
    }
    auto guard = loading.insert(std::string(path)).first;
    struct Unmark {
        std::set<std::string, std::less<>>& set;
        std::set<std::string, std::less<>>::iterator it;
        ~Unmark() { set.erase(it); }
    } unmark{loading, guard};
    GameObject* root = nullptr;
    if (auto b = s.templateBuilders.find(path); b != s.templateBuilders.end()) {
        auto builder = b->second;
        root = builder();
    } else if (IsSafePath(path)) {
        if (auto file = FindFile(std::string(path) + ".json", {})) {
            if (auto text = ReadFile(*file)) root = detail::BuildTemplateFromJson(*text, std::string(path));
        }
    }
    if (root) s.templates[std::string(path)] = Ref<GameObject>(root);
    return root;
}

void Resources::ClearCache() {
    ResourceState& s = State();
    s.text.clear();
    s.bytes.clear();
    s.typed.clear();
    s.templates.clear();
}

std::shared_ptr<void>* Resources::FindCached(std::type_index type, std::string_view path) {
    auto& typed = State().typed;
    auto it = typed.find({type, std::string(path)});
    // nullptr means not cached; a pointer to an empty shared_ptr means known to be missing. The
    // pointer stays valid until that entry is erased, as std::map does not move its nodes.
    return it == typed.end() ? nullptr : &it->second;
}

void Resources::StoreCached(std::type_index type, std::string_view path, std::shared_ptr<void> value) {
    State().typed[{type, std::string(path)}] = std::move(value);
}

const Resources::AnyLoader* Resources::FindLoader(std::type_index type) {
    auto& loaders = State().loaders;
    auto it = loaders.find(type);
    return it == loaders.end() ? nullptr : &it->second;
}

void Resources::StoreLoader(std::type_index type, AnyLoader loader) {
    State().loaders[type] = std::move(loader);
    // Values and remembered misses of this type predate the new loader, so they are dropped and
    // the next Load() goes through it.
    std::erase_if(State().typed, [type](const auto& kv) { return kv.first.first == type; });
}

}  // namespace engine
