#pragma once
// What the player reads for a binding: "←" for the left arrow key, "D-pad left" or "Left stick
// up" for a pad's inputs, each word from the string table in the player's language (rows
// 913-919, 930-969); letters, digits and a pad's face buttons as they are printed on them.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/InputBindings.h"

namespace binding_texts {

enum Id : std::int32_t {
    kFirstActions = 913,  // steer left ... back, by action
    kLaterActions = 930,  // pause ... screenshot, by action after back
    kNoKey = 939,
};

std::string ActionName(engine::Action action);
// A device's key or button by its binding name ("Left", "dpleft", "leftx+"); a name the game
// has no words for is shown as it is.
std::string InputName(engine::InputDevice device, std::string_view name);
// The first binding of `action` on `device` as the player reads it; "" when there is none.
std::string Prompt(engine::Action action, engine::InputDevice device);
// ... on the device the player last used; "" while the player plays by touch.
std::string Prompt(engine::Action action);

}  // namespace binding_texts
