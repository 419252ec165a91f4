// The animation components as template data (see TemplateData.h), e.g.
//   {"type": "Animator", "controller": "Anim/mole"}
//   {"type": "Animation", "clips": ["Anim/comet_start"], "playAutomatically": false}
// A named resource that does not load fails the template, so a typo shows at once.
#include <stdexcept>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateData.h"

namespace engine {

void RegisterAnimationComponents() {
    static const bool done = [] {
        using nlohmann::json;
        ComponentRegistry::Register<Animator>("Animator", [](Animator& a, const json& j) {
            std::string path;
            json_fields::Read(j, "controller", path);
            if (!path.empty()) {
                auto ctl = Resources::Load<AnimatorController>(path);
                if (!ctl) throw std::runtime_error("field \"controller\": no controller \"" + path + "\"");
                a.SetController(std::move(ctl));
            }
            json_fields::ReadProperty(j, "enabled", a, &Animator::enabled, &Animator::SetEnabled);
        });
        ComponentRegistry::Register<Animation>("Animation", [](Animation& a, const json& j) {
            json_fields::ReadProperty(j, "playAutomatically", a, &Animation::playAutomatically,
                                      &Animation::SetPlayAutomatically);
            if (const auto it = j.find("clips"); it != j.end()) {
                if (!it->is_array()) throw std::runtime_error("field \"clips\": a list of clip paths");
                bool first = true;
                for (const auto& p : *it) {
                    if (!p.is_string()) throw std::runtime_error("field \"clips\": a list of clip paths");
                    const std::string path = p.get<std::string>();
                    auto clip = Resources::Load<AnimationClip>(path);
                    if (!clip) throw std::runtime_error("field \"clips\": no clip \"" + path + "\"");
                    // The first clip is the default one, as it is played automatically.
                    if (first)
                        a.SetClip(clip);
                    else
                        a.AddClip(clip);
                    first = false;
                }
            }
        });
        return true;
    }();
    (void)done;
}

}  // namespace engine
