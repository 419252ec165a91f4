/*
 * Looks up the accessibility page's labels, leaving action names to binding_texts.
 */
#include "ui/menu/AccessTexts.h"

#include "ui/menu/MenuTexts.h"
#include "ui/play/BindingTexts.h"

namespace access_texts {

std::string Get(std::int32_t id) { return menu_texts::Get(id); }

// The palette's enum value is the offset from the first palette row, so value 2 reads row 905.
std::string PaletteName(AccessSettings::Palette palette) {
    return Get(kPaletteNormal + static_cast<std::int32_t>(palette));
}

std::string ActionName(engine::Action action) { return binding_texts::ActionName(action); }

}  // namespace access_texts
