#pragma once
// "Leave without the reward?": asked when the player closes a rewarded video before its end,
// so a stray Escape, pad B or a tap on the close button never throws the reward away. Keep
// watching goes back to the video where it stopped; leave ends it, and nothing is paid.
//
// An ordinary dialog: its own focus scope over the advert (arrows move, Enter or pad A press,
// keep watching has the focus first), a backdrop that takes the pointer. Its lines are read
// from the string table each time it opens.
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class UIAdLeaveDlg : public engine::Behaviour {
public:
    enum TextId : std::int32_t {
        kTextQuestion = 1022,
        kTextDetail = 1023,
        kTextStay = 1024,
        kTextLeave = 1025,
    };

    // What the two answers do; set by the advert view.
    std::function<void()> onStay;
    std::function<void()> onLeave;

    void Open();
    void Close();
    bool isOpen() const;
    // The answers, as their buttons give them.
    void OnClick_Stay();
    void OnClick_Leave();

    void Awake() override;

    // Wired by the builder.
    engine::Ref<engine::Button> btnStay;
    engine::Ref<engine::Button> btnLeave;
    engine::Ref<engine::Text> textQuestion;
    engine::Ref<engine::Text> textDetail;
    engine::Ref<engine::Text> textStay;
    engine::Ref<engine::Text> textLeave;
};
