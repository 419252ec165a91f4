#pragma once
// The wallet pill widens for a long balance instead of shrinking its digits past reading size:
// it takes the free room right of the distance pill, which moves aside by as much. Past that the
// digits step down, never below the label's floor.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine
class UIFitLabel;

class UIWalletRoom : public engine::Behaviour {
public:
    engine::Ref<engine::Text> digits;
    engine::Ref<UIFitLabel> fit;
    engine::Ref<engine::RectTransform> pill;      // the wallet's own pill
    engine::Ref<engine::RectTransform> neighbour;  // the distance pill beside it
    float maxExtra = 0;                            // how far both may move, in canvas units

    void LateUpdate() override;
    // The width the pill has grown by for the text it shows now.
    float extra() const { return m_extra; }

private:
    std::string m_sized;
    bool m_done = false;
    float m_extra = 0;
    float m_digitsWidth = 0, m_pillWidth = 0, m_neighbourX = 0;
};
