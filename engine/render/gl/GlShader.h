#pragma once
// Shader programs from GLSL ES 3.00 sources. On a desktop GL 3.3 core context the `#version` line
// is swapped for `#version 330 core`; the rest of the dialect is common to both.

#include <optional>
#include <string>
#include <string_view>

namespace engine::gl {

// The source as the current context wants it: ES sources pass through, desktop gets the 330 line.
std::string adaptShaderSource(std::string_view esSource, bool contextIsEs);

// Compiles and links; on failure returns nothing and puts the driver's log (with the stage) in `error`.
// Attribute locations come from the sources' layout qualifiers.
std::optional<unsigned> buildProgram(std::string_view vertexEs, std::string_view fragmentEs, bool contextIsEs,
                                     std::string& error);

}  // namespace engine::gl
