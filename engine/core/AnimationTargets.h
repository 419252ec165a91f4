#pragma once
// What a clip may drive besides the transform. A component that can be tinted
// (a mesh renderer, a UI image) implements ColorTarget; one that can be shown
// or hidden without deactivating its object implements VisibilityTarget. A
// colour or visibility curve reaches every such component on the curve's
// target object.
//
//   class MeshRenderer : public engine::Component, public engine::ColorTarget { ... };

#include "engine/math/Color.h"

namespace engine {

class ColorTarget {
  public:
    virtual void SetAnimatedColor(const Color& color) = 0;

  protected:
    ~ColorTarget() = default;
};

class VisibilityTarget {
  public:
    virtual void SetAnimatedVisible(bool visible) = 0;

  protected:
    ~VisibilityTarget() = default;
};

}  // namespace engine
