#pragma once
// Keeps an element at a fixed anchored height (the strip a banner advert takes).
#include <cstdint>

#include "engine/core/Behaviour.h"

class UIAds : public engine::Behaviour {
public:
    enum class eSTATE : std::int32_t { none = 0, on = 1, off = 2 };

    // Keeps the anchored x and sets the y to `on`.
    void Check();
    void Update() override;

    float on = 0.0f;   // (editor)
    float off = 0.0f;  // (editor) a second height nothing applies yet
    eSTATE m_state = eSTATE::none;
};
