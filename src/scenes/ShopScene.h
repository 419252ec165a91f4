#pragma once
// The car shop and the character shop of the main menu, authored in code.
#include <cstdint>

#include "engine/core/GameObject.h"

class UIFade;
class UIShopDlg;

namespace scene {

// Table rows of the items' names: item i's is the row plus i.
inline constexpr std::int32_t kCarNameTextId = 510;
inline constexpr std::int32_t kDriverNameTextId = 540;

struct ShopDialogs {
    engine::Ref<UIShopDlg> shopDlg;  // cars
    engine::Ref<UIShopDlg> userDlg;  // characters
};

// Builds both shops as full-screen dialogs under `canvas` (the menu canvas's transform; build them
// after the menu's own widgets and before its fade, so they cover the menu and the fade covers
// them), and the car stands their previews film under `stage`, a 3D root that the menu's own
// cameras never see (keep it a few hundred units away from them). The previews are lit by the
// scene's light. `fade` is the menu's full-screen fade a start runs out through (may be null).
// The dialogs are built open so they wake with the scene; the menu closes them before its first frame.
ShopDialogs BuildShops(engine::Transform* canvas, engine::Transform* stage, UIFade* fade);

}  // namespace scene
