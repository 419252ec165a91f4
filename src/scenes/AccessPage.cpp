#include "scenes/AccessPage.h"

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/MenuDialogsUi.h"
#include "scenes/UiKit.h"
#include "scenes/MenuLargeText.h"
#include "ui/menu/AccessTexts.h"
#include "ui/menu/MenuTexts.h"
#include "ui/menu/UIAccessDlg.h"
#include "ui/menu/UIConfirmDlg.h"
#include "ui/play/LabelFit.h"

using engine::GameObject;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;
using namespace scene::ui;
namespace at = access_texts;

namespace scene {
namespace {

constexpr float kCardWidth = 680;
constexpr float kRowHeight = 92;
constexpr float kFirstRow = -130;
// Round steppers at 88 canvas units: 44 points on the reference phone.
constexpr float kStepper = 88;
constexpr float kValueX = 160;  // centre of the control column, from the card's centre

// Offsets run down from the card's top edge: row 0 is at -130 and row 9 at -130 - 92 * 9 = -958. A
// row 10 would land at -1050 and crowd the close button at the foot of the 1200-unit card.
float RowY(int row) { return kFirstRow - kRowHeight * static_cast<float>(row); }

void RowLabel(engine::Transform* card, int row, std::int32_t textId) {
    // The panel is 2 units shorter than the row pitch, which leaves a thin gap between neighbours.
    Panel(card, "row" + std::to_string(row), kTop, {0, RowY(row)}, {kCardWidth - 40, kRowHeight - 2}, kPanelLight, 24);
    // 300 wide around -150, the label ends at the card's centre line and leaves the right half to
    // the control.
    TableLabel(card, "label" + std::to_string(row), kTop, {-150, RowY(row) - 6}, {300, kRowHeight - 14}, textId, 34,
               kMinCaption, kWhite, TextAnchor::MiddleLeft);
}

// [-] value [+] on the right of a row; returns the value label.
Text* Stepper(engine::Transform* card, int row, const char* name, engine::Ref<engine::Button>& down,
              engine::Ref<engine::Button>& up, Sprite::Icon less, Sprite::Icon more, float valueWidth = 120) {
    const float y = RowY(row) - 1;
    const float half = valueWidth / 2 + kStepper / 2 + 4;
    down = RoundButton(card, std::string(name) + "Down", kTop, {kValueX - half, y}, kStepper, kSlate, less).button;
    up = RoundButton(card, std::string(name) + "Up", kTop, {kValueX + half, y}, kStepper, kSlate, more).button;
    Text* value = Label(card, std::string(name) + "Value", kTop, {kValueX, RowY(row) - 6}, {valueWidth, kRowHeight - 14}, "",
                        32, kWhite, TextAnchor::MiddleCenter);
    value->gameObject()->AddComponent<UIFitLabel>()->minFontSize = kMinCaption;
    return value;
}

// A wide button on the right of a row whose text the page writes (on/off, a key).
engine::Button* ValueButton(engine::Transform* card, int row, const char* name, Text*& text, float width = 250) {
    engine::Image* face = Panel(card, name, kTop, {kValueX, RowY(row) - 1}, {width, kStepper}, kSlate, 40);
    text = Label(face->transform(), "label", kCenter, {0, 0}, {width - 24, kRowHeight - 24}, "", 32, kWhite,
                 TextAnchor::MiddleCenter);
    text->gameObject()->AddComponent<UIFitLabel>()->minFontSize = kMinCaption;
    return scene::ui::MakeButton(face);
}

// "Reset keys?" over the page, laid out as the quit question: the doing button left, staying right.
UIConfirmDlg* BuildResetKeysQuestion(engine::Transform* canvas) {
    return BuildQuestion(canvas, "ResetKeysDlg", at::kResetKeys, at::kResetKeysQuestion, at::kResetKeysYes);
}

}  // namespace

UIAccessDlg* BuildAccessDlg(engine::Transform* canvas) {
    GameObject* card = DialogCard(canvas, "AccessDlg", at::kTitle, {kCardWidth, 1200});
    engine::Transform* c = card->transform();
    auto* dlg = DialogRoot(card)->AddComponent<UIAccessDlg>();
    Text* t = nullptr;

    RowLabel(c, 0, at::kSpeed);
    dlg->textSpeed = Stepper(c, 0, "speed", dlg->btnSpeedDown, dlg->btnSpeedUp, Sprite::Icon::ArrowLeft, Sprite::Icon::ArrowRight);
    RowLabel(c, 1, at::kTextSize);
    dlg->textTextScale = Stepper(c, 1, "textScale", dlg->btnTextDown, dlg->btnTextUp, Sprite::Icon::ArrowLeft,
                                 Sprite::Icon::ArrowRight);
    RowLabel(c, 2, at::kColours);
    dlg->textPalette = Stepper(c, 2, "palette", dlg->btnPalettePrev, dlg->btnPaletteNext, Sprite::Icon::ArrowLeft,
                               Sprite::Icon::ArrowRight);
    RowLabel(c, 3, at::kHighContrast);
    dlg->btnContrast = ValueButton(c, 3, "btnContrast", t);
    dlg->textContrast = t;
    RowLabel(c, 4, at::kReducedMotion);
    dlg->btnMotion = ValueButton(c, 4, "btnMotion", t);
    dlg->textMotion = t;
    RowLabel(c, 5, at::kOneHand);
    dlg->btnHand = ValueButton(c, 5, "btnHand", t);
    dlg->textHand = t;

    // Volumes: a stepper round a bar that fills to the level; tapping steps it, nothing to drag.
    auto volume = [&](int row, std::int32_t textId, const char* name, engine::Ref<engine::Button>& down,
                      engine::Ref<engine::Button>& up, engine::Ref<engine::Image>& bar, engine::Ref<Text>& value) {
        RowLabel(c, row, textId);
        value = Stepper(c, row, name, down, up, Sprite::Icon::ArrowLeft, Sprite::Icon::ArrowRight);
        engine::Image* back = Panel(c, std::string(name) + "Bar", kTop, {kValueX, RowY(row) - kRowHeight + 22}, {114, 10},
                                    kPanel, 5);
        engine::Image* fill = Panel(back->transform(), "fill", kCenter, {0, 0}, {114, 10}, kGold, 5);
        fill->SetFilled(engine::FillMethod::Horizontal, 0, 1.0f);
        bar = fill;
    };
    volume(6, at::kMusic, "music", dlg->btnMusicDown, dlg->btnMusicUp, dlg->barMusic, dlg->textMusic);
    volume(7, at::kEffects, "effects", dlg->btnEffectsDown, dlg->btnEffectsUp, dlg->barEffects, dlg->textEffects);

    // Keys: pick the action, then tap its key and press the new one.
    RowLabel(c, 8, at::kKeyFor);
    dlg->textAction = Stepper(c, 8, "action", dlg->btnActionPrev, dlg->btnActionNext, Sprite::Icon::ArrowLeft,
                              Sprite::Icon::ArrowRight);
    dlg->btnKey = ValueButton(c, 9, "btnKey", t, 330);
    dlg->textKey = t;
    dlg->btnResetKeys = CaptionButton(c, "btnResetKeys", kTop, {-160, RowY(9) - 1}, {280, kStepper},
                                      at::kResetKeys, kPanel, Sprite::Icon::Close, 28).button;

    dlg->btnClose = CaptionButton(c, "btnClose", kBottom, {0, 24}, {300, 96}, menu_texts::kClose, kAccent,
                                  Sprite::Icon::Close).button;
    Focusable(DialogRoot(card))->preferred = {dlg->btnSpeedUp};
    dlg->resetConfirm = BuildResetKeysQuestion(canvas);
    LargeAccessDlg(card);
    return dlg;
}

}  // namespace scene
