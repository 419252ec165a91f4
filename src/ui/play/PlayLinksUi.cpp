// The toolkit side of the play links. Widgets cannot exist without the toolkit, so until
// it is part of the build every reference is empty and these do nothing.
#include "ui/play/PlayLinks.h"

namespace play_links {

void SetText(const engine::Ref<engine::Text>&, const std::string&) {}
std::string GetLabelText(const engine::Ref<engine::Text>&) { return {}; }
void SetFill(const engine::Ref<engine::Image>&, float) {}
float GetFill(const engine::Ref<engine::Image>&) { return 0.0f; }
void SetColor(const engine::Ref<engine::Image>&, engine::Color) {}
engine::Color GetColor(const engine::Ref<engine::Image>&) { return {}; }
void SetInteractable(const engine::Ref<engine::Button>&, bool) {}
bool IsInteractable(const engine::Ref<engine::Button>&) { return false; }
bool Has(const engine::Ref<engine::Button>&) { return false; }
void AddClick(const engine::Ref<engine::Button>&, std::function<void()>) {}

}  // namespace play_links
