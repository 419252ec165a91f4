#pragma once
// The full-screen fade every scene change goes through. Open fades from the colour to clear as a
// scene starts; Close(callback) fades from clear to the colour and calls back once the screen is
// covered, which is where the next scene is loaded.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
}

class UIFade : public engine::Behaviour {
public:
    float speed = 1.0f;                  // opacity per second of scaled time (editor)
    engine::Ref<engine::Image> img;      // the full-screen image that is tinted (editor)
    engine::Color m_color{0, 0, 0, 1};   // the fade colour; its alpha is the current opacity
    std::function<void()> endEvent;      // called once a fade-out covers the screen
    bool m_isfadeOff = false;            // true while fading in (toward clear)

    // Fade in: opacity 1, toward clear; the fade hides itself at 0.
    void Open();
    // Fade out: opacity 0, toward the colour; `_event` is called once the screen is covered.
    void Close(std::function<void()> _event);
    // Away at once: no fade, and a pending end callback is dropped.
    void Close();
    bool isOpen() const;
    // Fading out, or covered by a finished fade-out: the scene is on its way out.
    bool isClosing() const { return isOpen() && !m_isfadeOff; }

    void Update() override;

private:
    void Show();
};
