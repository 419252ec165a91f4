#pragma once
#include <string>

namespace engine {
class GameObject;
namespace detail {
// Builds a template from the JSON text of assets/<path>.json; nullptr on any error.
GameObject* BuildTemplateFromJson(const std::string& text, const std::string& path);
}  // namespace detail
}  // namespace engine
