// The toolkit side of the play links.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/play/PlayLinks.h"

namespace play_links {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    // Compares first, so a caller may pass the same text every frame without setting the label
    // again.
    if (label && label->text() != text) label->SetText(text);
}
std::string GetLabelText(const engine::Ref<engine::Text>& label) { return label ? label->text() : std::string(); }

void SetFill(const engine::Ref<engine::Image>& image, float fill) {
    if (image) image->SetFillAmount(fill);
}
// A missing image reads as 0, the same as an empty one.
float GetFill(const engine::Ref<engine::Image>& image) { return image ? image->fillAmount() : 0.0f; }

void SetColor(const engine::Ref<engine::Image>& image, engine::Color color) {
    if (image) image->SetColor(color);
}
// A missing image yields a default-constructed color, which a caller cannot tell from a real one.
engine::Color GetColor(const engine::Ref<engine::Image>& image) { return image ? image->color() : engine::Color{}; }

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}
// A missing button counts as not interactable; Has tells the two cases apart.
bool IsInteractable(const engine::Ref<engine::Button>& button) { return button && button->interactable(); }

bool Has(const engine::Ref<engine::Button>& button) { return static_cast<bool>(button); }

// The button takes over the function, so whatever it captures must still be valid when a click
// comes. Without a button it is dropped.
void AddClick(const engine::Ref<engine::Button>& button, std::function<void()> fn) {
    if (button) button->onClick.AddListener(std::move(fn));
}

}  // namespace play_links
