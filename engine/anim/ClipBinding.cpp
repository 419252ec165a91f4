#include "engine/anim/ClipBinding.h"

#include "engine/core/AnimationTargets.h"
#include "engine/core/Component.h"

namespace engine {

void ClipBinding::Reset() {
    m_clip = nullptr;
    m_root.Reset();
    m_targets.clear();
    m_found.clear();
}

void ClipBinding::Bind(const AnimationClip* clip, Transform* root) {
    bool fresh =
        clip == m_clip && root && m_root.get() == root && m_targets.size() == (clip ? clip->curves.size() : 0);
    for (size_t i = 0; fresh && i < m_targets.size(); ++i) {
        if (m_found[i] && !m_targets[i]) fresh = false;  // a bound child was destroyed
    }
    if (fresh) return;
    m_clip = clip;
    m_root = Ref<Transform>(root);
    m_targets.clear();
    m_found.clear();
    if (!clip || !root) return;
    for (const auto& curve : clip->curves) {
        Transform* t = curve.path.empty() ? root : root->Find(curve.path);
        m_targets.emplace_back(t);
        m_found.push_back(t != nullptr);
    }
}

void ClipBinding::Sample(float clipTime) {
    if (!m_clip) return;
    for (size_t i = 0; i < m_targets.size() && i < m_clip->curves.size(); ++i) {
        Transform* t = m_targets[i].get();
        if (!t) continue;
        const AnimationCurve& curve = m_clip->curves[i];
        if (curve.keys.empty()) continue;
        const Keyframe k = curve.Evaluate(clipTime);
        switch (curve.property) {
            case AnimProperty::LocalPosition:
                t->SetLocalPosition({k.v[0], k.v[1], k.v[2]});
                break;
            case AnimProperty::LocalEulerAngles:
                t->SetLocalEulerAngles({k.v[0], k.v[1], k.v[2]});
                break;
            case AnimProperty::LocalScale:
                t->SetLocalScale({k.v[0], k.v[1], k.v[2]});
                break;
            case AnimProperty::Active: {
                GameObject* go = t->gameObject();
                const bool on = k.v[0] >= 0.5f;
                // Only on a change: each switch runs the subtree's enable/disable hooks.
                if (go->activeSelf() != on) go->SetActive(on);
                break;
            }
            case AnimProperty::Color:
            case AnimProperty::RendererVisible: {
                GameObject* go = t->gameObject();
                const Color c{k.v[0], k.v[1], k.v[2], k.v[3]};
                // Index loop: a target's setter must not be able to invalidate the walk.
                for (size_t j = 0; j < go->components().size(); ++j) {
                    Component* comp = go->components()[j].get();
                    if (curve.property == AnimProperty::Color) {
                        if (auto* ct = ComponentCast<ColorTarget>(comp)) ct->SetAnimatedColor(c);
                    } else if (auto* vt = ComponentCast<VisibilityTarget>(comp)) {
                        vt->SetAnimatedVisible(k.v[0] >= 0.5f);
                    }
                }
                break;
            }
        }
    }
}

}  // namespace engine
