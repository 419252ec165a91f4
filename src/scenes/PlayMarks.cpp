#include "scenes/PlayMarks.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiKit.h"
#include "ui/play/UIMuteMark.h"
#include "ui/play/UIPlayDlg.h"
#include "ui/play/UIResumeCount.h"

using engine::Sprite;
using engine::TextAnchor;
using namespace scene::ui;

namespace scene {

void BuildMuteMark(engine::Transform* c) {
    // Left of the pause button, level with it: the top bar's one free corner at every text size.
    engine::GameObject* holder = Node(c, "muteMark", kTopRight, {-24 - 96 - 10, -24 - 48 + 27}, {54, 54});
    engine::Image* disc = Img(holder->transform(), "mark", kCenter, {0, 0}, {54, 54}, Disc(), WithAlpha(kNight, 0.8f));
    Img(disc->transform(), "icon", kCenter, {0, 0}, {40, 40}, Icon(Sprite::Icon::Muted), kWhite);
    disc->gameObject()->SetActive(false);
    holder->AddComponent<UIMuteMark>()->mark = disc->gameObject();
}

void BuildResumeCount(engine::Transform* c, UIPlayDlg* dlg) {
    engine::GameObject* root = Node(c, "resumeCount", kCenter, {0, 120}, {320, 320});
    engine::Text* digit = Label(root->transform(), "digit", kCenter, {0, 0}, {320, 320}, "3", 220, kWhite,
                                TextAnchor::MiddleCenter);
    digit->SetOutline(kOutline, 6.0f);
    auto* count = root->AddComponent<UIResumeCount>();
    count->digit = digit;
    root->SetActive(false);
    dlg->resumeCount = count;
}

}  // namespace scene
