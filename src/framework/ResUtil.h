#pragma once
// Loading by resource path (relative to the asset root, no extension, "Sound/jump") with a
// kind check, instantiating templates under a parent, and walks over an object's children.
// Every loader gives nothing for an empty path or a missing asset; callers test for it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioClip;
class Sprite;
struct Material;
}  // namespace engine

// A text or data file of the resources: its text and its raw bytes.
struct TextAsset {
    std::string text;
    std::vector<std::uint8_t> bytes;
};

class ResUtil {
public:
    ResUtil() = delete;

    static const engine::GameObject* LoadSceneObject(const std::string& _path);
    // A new instance of the template (its own pose, no parent), or nothing.
    static engine::GameObject* CreateSceneObject(const std::string& _path);
    // The same, attached under parent at its origin; nothing (and no instance) without a parent.
    static engine::GameObject* CreateSceneObject(const std::string& _path, engine::Transform* parent);

    // Textures are the images sprites are cut from, so a texture loads as a sprite.
    static std::shared_ptr<engine::Sprite> Loadtexture(const std::string& _path);
    static std::shared_ptr<engine::Material> LoadMaterial(const std::string& _path);
    static std::shared_ptr<engine::AudioClip> LoadAudioClip(const std::string& _path);
    static std::optional<TextAsset> LoadTextAsset(const std::string& _path);
    static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& strPath);
    // The sprite at _index among the sprites of the resource; throws std::out_of_range past the end.
    static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& strPath, std::int32_t _index);

    // Child under parent at its origin: local position 0, identity rotation, scale 1.
    static void SetAttach(engine::Transform* tChild, engine::Transform* tParent);
    static void SetAttach(engine::Transform* tChild, engine::Transform* tParent, engine::Vector3 tLocalPosition,
                          engine::Vector3 tLocalScale);

    // Depth-first, the node itself first; exact, case-sensitive name.
    static engine::Transform* FindName(engine::Transform* _trn, const std::string& _name);
    // Every direct child is destroyed (at the end of the frame); the node itself stays.
    static void DestoryChild(engine::Transform* _trn);
    // Every descendant to the named layer; the node keeps its own. An unknown name changes nothing.
    static void SetChildLayer(engine::Transform* _trn, const std::string& _str);

    // "Assets/Resources/Sound" + "bgm" -> "sound/bgm": the part after the first "resources".
    static std::string GetEditSelectResPath(const std::string& sourcePath, const std::string& strName);
};
