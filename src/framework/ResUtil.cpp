/*
 * Wraps the engine's resource loading and the handling of object trees. Loaders screen out empty
 * paths before asking the engine, and CreateSceneObject builds on LoadSceneObject, then on
 * SetAttach when a parent is given. The tree walks recurse through children or take just the
 * direct ones, and the path helper is pure string work. Nothing is cached here, so each call goes
 * to the engine again.
 */
#include "framework/ResUtil.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"

using engine::Transform;

const engine::GameObject* ResUtil::LoadSceneObject(const std::string& _path) {
    if (_path.empty()) return nullptr;
    return engine::Resources::LoadTemplate(_path);
}

engine::GameObject* ResUtil::CreateSceneObject(const std::string& _path) {
    const engine::GameObject* tmpl = LoadSceneObject(_path);
    return tmpl ? engine::Instantiate(tmpl) : nullptr;
}

engine::GameObject* ResUtil::CreateSceneObject(const std::string& _path, Transform* parent) {
    // Tested before anything is instantiated, so a missing parent cannot leave an unattached copy
    // in the world.
    if (!parent) return nullptr;
    engine::GameObject* go = CreateSceneObject(_path);
    if (!go) return nullptr;
    SetAttach(go->transform(), parent);
    return go;
}

std::shared_ptr<engine::Sprite> ResUtil::Loadtexture(const std::string& _path) {
    if (_path.empty()) return nullptr;
    return engine::Resources::Load<engine::Sprite>(_path);
}

std::shared_ptr<engine::Material> ResUtil::LoadMaterial(const std::string& _path) {
    if (_path.empty()) return nullptr;
    return engine::Resources::Load<engine::Material>(_path);
}

std::shared_ptr<engine::AudioClip> ResUtil::LoadAudioClip(const std::string& _path) {
    if (_path.empty()) return nullptr;
    return engine::Resources::Load<engine::AudioClip>(_path);
}

std::optional<TextAsset> ResUtil::LoadTextAsset(const std::string& _path) {
    if (_path.empty()) return std::nullopt;
    auto bytes = engine::Resources::LoadBytes(_path);
    if (!bytes) return std::nullopt;
    TextAsset asset;
    // The text is copied out first, because the next line moves the buffer away and leaves nothing
    // dependable to read. Both members hold the same bytes; no encoding is converted.
    asset.text.assign(bytes->begin(), bytes->end());
    asset.bytes = std::move(*bytes);
    return asset;
}

std::shared_ptr<engine::Sprite> ResUtil::LoadSprite(const std::string& strPath) {
    if (strPath.empty()) return nullptr;
    return engine::Resources::Load<engine::Sprite>(strPath);
}

std::shared_ptr<engine::Sprite> ResUtil::LoadSprite(const std::string& strPath, std::int32_t _index) {
    if (strPath.empty()) return nullptr;
    // Our images are not cut into sheets: a resource holds one sprite, or none.
    std::vector<std::shared_ptr<engine::Sprite>> all;
    if (auto s = engine::Resources::Load<engine::Sprite>(strPath)) all.push_back(std::move(s));
    // The list has at most one entry, so 0 is the only index that can succeed, and a missing
    // resource throws even for 0. Negatives are caught before the cast, which would turn them into
    // huge unsigned values.
    if (_index < 0 || static_cast<std::size_t>(_index) >= all.size())
        throw std::out_of_range("sprite index " + std::to_string(_index) + " outside " + strPath);
    return all[static_cast<std::size_t>(_index)];
}

void ResUtil::SetAttach(Transform* tChild, Transform* tParent) {
    SetAttach(tChild, tParent, engine::Vector3::zero(), engine::Vector3::one());
}

void ResUtil::SetAttach(Transform* tChild, Transform* tParent, engine::Vector3 tLocalPosition,
                        engine::Vector3 tLocalScale) {
    if (!tChild) return;
    // Parenting comes before the pose, since the local position, rotation and scale set below are
    // meant relative to the new parent. A null child is ignored, while the parent is passed on
    // unchecked.
    tChild->SetParent(tParent, false);
    tChild->SetAsLastSibling();
    tChild->SetLocalPosition(tLocalPosition);
    tChild->SetLocalRotation(engine::Quaternion::identity());
    tChild->SetLocalScale(tLocalScale);
}

// The start node must not be null, as its name is read straight away. When several nodes share the
// name, the first in child order wins, even if a later one lies nearer the root.
Transform* ResUtil::FindName(Transform* _trn, const std::string& _name) {
    if (_trn->gameObject()->name() == _name) return _trn;
    for (Transform* child : _trn->children()) {
        if (Transform* hit = FindName(child, _name)) return hit;
    }
    return nullptr;
}

void ResUtil::DestoryChild(Transform* _trn) {
    if (!_trn) return;
    // Destruction waits for the end of the frame, but walk a copy all the same.
    const std::vector<Transform*> children = _trn->children();
    for (Transform* child : children) engine::Destroy(child->gameObject());
}

void ResUtil::SetChildLayer(Transform* _trn, const std::string& _str) {
    if (!_trn) return;
    const int layer = engine::LayerMask::NameToLayer(_str);
    // Names are resolved before any child is touched, so an unknown layer leaves the whole tree as
    // it was. The recursion passes the name on, and each level looks it up again.
    if (layer < 0) return;
    for (Transform* child : _trn->children()) {
        if (!child) continue;
        child->gameObject()->SetLayer(layer);
        SetChildLayer(child, _str);
    }
}

std::string ResUtil::GetEditSelectResPath(const std::string& sourcePath, const std::string& strName) {
    std::string lower = sourcePath;
    // Taking the character as unsigned char matters: std::tolower is undefined for negative
    // values, which bytes above 127 can be where char is signed. Folder names in the result stay
    // lower case, while strName keeps its case.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
    std::string result;
    bool found = false;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = lower.find('/', start);
        const std::string segment = lower.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Appending comes before the test, so the first "resources" is left out but a later one is
        // kept: "A/Resources/UI/Resources" with "x" gives "ui/resources/x". Without such a
        // segment, strName comes back alone.
        if (found) result += segment + "/";
        if (segment == "resources") found = true;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return result + strName;
}
