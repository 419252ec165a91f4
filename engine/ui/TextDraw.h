#pragma once
// Puts laid-out text on the screen: glyphs come from the shared atlas, whose pages are mirrored
// into textures of the current render device and re-uploaded (changed rows only) as they fill.

#include "engine/render/RenderDevice.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

namespace engine {

// (x, y): top-left of the layout's box in framebuffer pixels; `scale` stretches the font's
// pixels onto the screen (1: glyphs land on whole pixels). Invalid fonts draw nothing.
void DrawTextLayout(RenderDevice& device, Font& font, const TextLayout& layout, float x, float y, const Color& color,
                    float scale = 1.0f);

// The device texture of an atlas page, brought up to date.
TextureHandle GlyphPageTexture(int page);

}  // namespace engine
