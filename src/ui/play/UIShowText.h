#pragma once
// A label that fills itself from the localized string table by an id set on the scene object.
// The text is set once, before the first frame; a later change of language does not redo it.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

class UIShowText : public engine::Behaviour {
public:
    engine::Ref<engine::Text> textDest;  // optional (editor): else the label on this object
    std::int32_t textIdx = 0;            // string id (editor)
    // When above 0, the label's font steps down from its authored size, not below this, until
    // the text fits its box: the boxes were drawn around the English texts (editor).
    int minFontSize = 0;

    void Awake() override;
    void Start() override { Apply(); }
    // Fills (and fits) the label now. Scenes authored in code call it while building, so that
    // labels laid out as a set can take one size; the first frame then finds the text in place.
    void Apply();

private:
    engine::Text* Dest();
    int m_authoredSize = 0;
};
