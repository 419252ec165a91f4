#pragma once
// Content by path from the asset folder: $TL_ASSET_DIR if set, else for an installed program
// the assets installed beside it (found from its own path), and for a program inside its build
// tree the assets/ folder of the source tree it was built from. Paths are relative, '/'-separated and case-sensitive
// ("Sound/x" and "sound/x" are different resources) and usually given without extension.
// Everything is cached after the first load; a missing or unreadable resource yields nothing
// (and is remembered as missing until ClearCache).
//
// Kinds beyond text, bytes and templates (audio clips, sprites, materials) load through
// Load<T>(path). The owner of T either gives T a static
//     static std::shared_ptr<T> LoadResource(const std::string& path);
// or registers a loader with RegisterLoader<T>(fn). Both get the logical path and can use
// FindFile() to locate the file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;

class Resources {
  public:
    static std::filesystem::path assetRoot();
    // An empty path goes back to the default. Clears the cache.
    static void SetAssetRoot(const std::filesystem::path& root);

    // The file for `path`: the exact name if it exists, else the first of `extensions`
    // appended that exists. Refuses absolute paths and ".." steps.
    static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions);

    // Relative, no "..", no backslash, not empty.
    static bool IsSafePath(std::string_view path);

    // Text assets: exact, then .txt, .json, .bytes, .tsv.
    static std::optional<std::string> LoadText(std::string_view path);
    // Binary assets: exact, then .bytes, .txt, .json.
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);

    // A template by path: one registered in code under that path, else assets/<path>.json
    // read through the ComponentRegistry (see TemplateData.h). nullptr when neither exists or
    // the data is malformed (with a message on stderr). Instantiate() it to use it.
    static const GameObject* LoadTemplate(std::string_view path);
    // `builder` returns the root of a new template (GameObject::CreateTemplate); it runs on
    // the first LoadTemplate of `path` and again after the world was reset.
    static bool RegisterTemplate(std::string path, std::function<GameObject*()> builder);

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path);
    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(const std::string& path)> loader);

    static void ClearCache();

  private:
    using AnyLoader = std::function<std::shared_ptr<void>(const std::string&)>;
    static std::shared_ptr<void>* FindCached(std::type_index type, std::string_view path);
    static void StoreCached(std::type_index type, std::string_view path, std::shared_ptr<void> value);
    static const AnyLoader* FindLoader(std::type_index type);
    static void StoreLoader(std::type_index type, AnyLoader loader);
};

template <class T>
void Resources::RegisterLoader(std::function<std::shared_ptr<T>(const std::string& path)> loader) {
    StoreLoader(
        std::type_index(typeid(T)),
        [loader = std::move(loader)](const std::string& p) -> std::shared_ptr<void> { return loader(p); });
}

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view path) {
    const std::type_index type(typeid(T));
    if (std::shared_ptr<void>* hit = FindCached(type, path)) return std::static_pointer_cast<T>(*hit);
    std::shared_ptr<T> value;
    if (!IsSafePath(path)) {
        // remembered as missing like any other
    } else if (const AnyLoader* loader = FindLoader(type)) {
        value = std::static_pointer_cast<T>((*loader)(std::string(path)));
    } else if constexpr (requires(const std::string& p) { T::LoadResource(p); }) {
        value = T::LoadResource(std::string(path));
    }
    StoreCached(type, path, value);
    return value;
}

}  // namespace engine
