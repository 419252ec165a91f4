#pragma once
// The menu screens build with the same kit as the play screen; these are the names the shops
// (and the menu) use for it.
#include "scenes/UiKit.h"

namespace scene::menu_ui {

namespace anchor {
using scene::ui::kBottom;
using scene::ui::kBottomLeft;
using scene::ui::kBottomRight;
using scene::ui::kCenter;
using scene::ui::kLeft;
using scene::ui::kRight;
using scene::ui::kTop;
using scene::ui::kTopLeft;
using scene::ui::kTopRight;
}  // namespace anchor

using scene::ui::Disc;
using scene::ui::Icon;
using scene::ui::Img;
using scene::ui::Label;
using scene::ui::MakeButton;
using scene::ui::Node;
using scene::ui::RingSprite;
using scene::ui::Rounded;

}  // namespace scene::menu_ui
