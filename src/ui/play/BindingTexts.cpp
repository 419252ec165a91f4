#include "ui/play/BindingTexts.h"

#include <cctype>

#include "ui/play/PlayLinks.h"

using engine::Action;
using engine::InputDevice;

namespace binding_texts {
namespace {

struct Named {
    std::string_view name;
    std::int32_t id;
};

// SDL's key names that are words or arrows.
constexpr Named kKeys[] = {
    {"Left", 940},   {"Right", 941},        {"Up", 942},     {"Down", 943},       {"Space", 944},
    {"Return", 945}, {"Keypad Enter", 946}, {"Escape", 947}, {"AC Back", 948},    {"Backspace", 949},
};

// SDL's pad input names; a, b, x and y are printed on the buttons and stay letters.
constexpr Named kPad[] = {
    {"back", 950},         {"guide", 951},         {"start", 952},         {"leftstick", 953},
    {"rightstick", 954},   {"leftshoulder", 955},  {"rightshoulder", 956}, {"lefttrigger", 957},
    {"righttrigger", 958}, {"dpup", 959},          {"dpdown", 960},        {"dpleft", 961},
    {"dpright", 962},      {"leftx-", 963},        {"leftx+", 964},        {"lefty-", 965},
    {"lefty+", 966},       {"misc1", 967},         {"touchpad", 969},
};
constexpr std::int32_t kPaddle = 968;  // "Paddle {0}", paddle1 .. paddle4

// Compares without regard to case. The casts matter: std::tolower is undefined for a negative
// char, which bytes of non-ASCII names can be.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::string PadName(std::string_view name) {
    for (const Named& n : kPad)
        if (SameName(n.name, name)) return play_links::GetText(n.id);
    if (name.size() == 1) return std::string(1, static_cast<char>(name[0] & ~0x20));  // "a" -> "A"
    // The length is tested first so that name[6] exists. "paddle3" passes with '3', which then
    // replaces "{0}" in the row's text.
    if (name.size() == 7 && name.starts_with("paddle") && name[6] >= '1' && name[6] <= '4')
        return play_links::FormatText(play_links::GetText(kPaddle), std::string(1, name[6]));
    return std::string(name);
}

}  // namespace

std::string ActionName(Action action) {
    const auto i = static_cast<std::int32_t>(action);
    const auto back = static_cast<std::int32_t>(Action::Back);
    // The names lie in two runs of rows, so the order of the Action values must match them. If
    // Back is 6, action 6 reads row 919, and action 7 starts the second run at 930.
    return play_links::GetText(i <= back ? kFirstActions + i : kLaterActions + (i - back - 1));
}

std::string InputName(InputDevice device, std::string_view name) {
    // Any device other than a gamepad is looked up among the keys.
    if (device == InputDevice::Gamepad) return PadName(name);
    for (const Named& n : kKeys)
        if (SameName(n.name, name)) return play_links::GetText(n.id);
    return std::string(name);
}

std::string Prompt(Action action, InputDevice device) {
    const std::string bound = engine::InputBindings::Prompt(action, device);
    // An empty result means nothing is bound; it goes back unchanged so the caller can test for
    // it.
    return bound.empty() ? bound : InputName(device, bound);
}

std::string Prompt(Action action) {
    return engine::InputBindings::touchInUse() ? std::string() : Prompt(action, engine::InputBindings::lastDevice());
}

}  // namespace binding_texts
