#include "scenes/MenuDialogsUi.h"

#include <algorithm>
#include <string>

#include "engine/app/HostFiles.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scenes/UiKit.h"
#include "scenes/MenuLargeText.h"
#include "scenes/SceneVisuals.h"
#include "ui/menu/AccessTexts.h"
#include "ui/menu/MenuTexts.h"
#include "ui/menu/UIBoardDlgs.h"
#include "ui/menu/UIConfirmDlg.h"
#include "ui/menu/UICreditDlg.h"
#include "ui/menu/UIExitDlg.h"
#include "ui/menu/UIOptionDlg.h"
#include "ui/menu/UISaveFileDlg.h"

using engine::GameObject;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;
using namespace scene::ui;
namespace mt = menu_texts;

namespace scene {
namespace {

// The menu's cards are a little narrower than the play screen's.
constexpr float kMenuCardWidth = 620;
constexpr Vector2 kWideButton{440, 96};

// The sound switch: a track that turns green with the knob on the right while on.
engine::Toggle* SoundSwitch(engine::Transform* parent, Vector2 pos) {
    engine::Image* track = Panel(parent, "toggle_sound", kCenter, pos, {170, 76}, kSlate, 38);
    track->SetRaycastTarget(true);
    engine::Image* on = Panel(track->transform(), "on", kCenter, {0, 0}, {170, 76}, kGreen, 38);
    engine::Image* knob = Img(track->transform(), "knob", kCenter, {-47, 0}, {62, 62}, Disc(), kWhite);
    // Its text follows the switch, so it is set here rather than once from the table.
    Text* state = Label(track->transform(), "state", kCenter, {22, 0}, {90, 60}, mt::Get(mt::kOff), 28, kWhite,
                        TextAnchor::MiddleCenter);
    auto* toggle = track->gameObject()->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(track);
    toggle->SetGraphic(on);
    auto look = [knob = engine::Ref<engine::Image>(knob), state = engine::Ref<Text>(state)](bool isOn) {
        if (knob) knob->rectTransform()->SetAnchoredPosition({isOn ? 47.0f : -47.0f, 0});
        if (state) {
            state->SetText(mt::Get(isOn ? mt::kOn : mt::kOff));
            state->rectTransform()->SetAnchoredPosition({isOn ? -22.0f : 22.0f, 0});
            Fit(state.get(), kMinCaption);
        }
    };
    toggle->onValueChanged.AddListener(look);
    toggle->SetIsOnWithoutNotify(true);
    look(true);
    return toggle;
}

}  // namespace

UIOptionDlg* BuildOptionDlg(engine::Transform* canvas) {
    constexpr float kHeight = 1062;
    GameObject* card = DialogCard(canvas, "OptionDlg", mt::kOptionTitle, {kMenuCardWidth, kHeight});
    engine::Transform* c = card->transform();
    auto* dlg = DialogRoot(card)->AddComponent<UIOptionDlg>();

    Panel(c, "soundRow", kTop, {0, -190}, {kMenuCardWidth - 80, 110}, kPanelLight, 30);
    TableLabel(c, "soundLabel", kTop, {-90, -200}, {300, 90}, mt::kSound, 40, kMinButton, kWhite,
               TextAnchor::MiddleLeft);
    // Centred on the sound row, 245 below the card's top (the switch is placed from the centre).
    dlg->toggle_sound = SoundSwitch(c, {170, kHeight / 2 - 245});

    dlg->btnCredit = CaptionButton(c, "btnCredit", kTop, {0, -330}, kWideButton, mt::kCredits, kSlate,
                                   Sprite::Icon::Star).button;
    dlg->btnFacebook = CaptionButton(c, "btnFacebook", kTop, {0, -446}, kWideButton, mt::kMakerPage, kSlate,
                                     Sprite::Icon::ArrowRight).button;
    dlg->btnAccess = CaptionButton(c, "btnAccess", kTop, {0, -562}, kWideButton, access_texts::kTitle, kSlate,
                                   Sprite::Icon::Check).button;
    dlg->btnSaveFile = CaptionButton(c, "btnSaveFile", kTop, {0, -678}, kWideButton, mt::kSaveFile, kSlate,
                                     Sprite::Icon::ArrowRight).button;
    dlg->btnQuit = CaptionButton(c, "btnQuit", kTop, {0, -794}, kWideButton, mt::kQuitGame, kSlate,
                                 Sprite::Icon::ArrowLeft).button;
    dlg->btnClose = CaptionButton(c, "btnClose", kBottom, {0, 46}, {300, 84}, mt::kClose, kAccent,
                                  Sprite::Icon::Close).button;
    Focusable(DialogRoot(card))->preferred = {dlg->toggle_sound};
    LargeOptionDlg(card);
    return dlg;
}

UIConfirmDlg* BuildQuestion(engine::Transform* canvas, const char* name, std::int32_t title, std::int32_t question,
                            std::int32_t yes) {
    GameObject* card = DialogCard(canvas, name, title, {kMenuCardWidth - 40, 460});
    engine::Transform* c = card->transform();
    auto* dlg = DialogRoot(card)->AddComponent<UIConfirmDlg>();
    Text* words = Label(c, "question", kCenter, {0, 30}, {kMenuCardWidth - 120, 150}, "", 40, kWhite,
                        TextAnchor::MiddleCenter, false);
    words->SetWrap(true);
    ShowTableText(words, question, kMinCaption);
    ButtonParts yesButton = CaptionButton(c, "btnYes", kBottom, {-148, 50}, {270, 92}, yes, kAccent,
                                          Sprite::Icon::Close);
    ButtonParts noButton = CaptionButton(c, "btnNo", kBottom, {148, 50}, {270, 92}, mt::kCancel, kSlate,
                                         Sprite::Icon::ArrowLeft);
    SameSize({yesButton.caption, noButton.caption});
    dlg->btnYes = yesButton.button;
    dlg->btnNo = noButton.button;
    Focusable(DialogRoot(card))->preferred = {dlg->btnNo};
    return dlg;
}

UISaveFileDlg* BuildSaveFileDlg(engine::Transform* canvas) {
    GameObject* card = DialogCard(canvas, "SaveFileDlg", mt::kSaveFile, {kMenuCardWidth, 700});
    engine::Transform* c = card->transform();
    auto* dlg = DialogRoot(card)->AddComponent<UISaveFileDlg>();
    Text* where = Label(c, "where", kTop, {0, -150}, {kMenuCardWidth - 80, 60}, "", 30, kSoftText,
                        TextAnchor::MiddleCenter, false);
    where->SetWrap(true);
    ShowTableText(where, engine::host_files::present() ? mt::kSaveFileInThePage : mt::kSaveFileWhere, kMinCaption);
    // A path has no words to break at; it wraps where it must and shrinks to stay in its box.
    Text* path = Label(c, "textPath", kTop, {0, -230}, {kMenuCardWidth - 80, 90}, "", 26, kWhite,
                       TextAnchor::MiddleCenter, false);
    path->SetWrap(true);
    dlg->textPath = path;
    dlg->btnExport = CaptionButton(c, "btnExport", kTop, {0, -340}, kWideButton, mt::kSaveExport, kSlate,
                                   Sprite::Icon::ArrowRight).button;
    dlg->btnImport = CaptionButton(c, "btnImport", kTop, {0, -456}, kWideButton, mt::kSaveImport, kSlate,
                                   Sprite::Icon::ArrowLeft).button;
    Text* status = Label(c, "textStatus", kBottom, {0, 150}, {kMenuCardWidth - 80, 70}, "", 28, kGold,
                         TextAnchor::MiddleCenter, false);
    status->SetWrap(true);
    dlg->textStatus = status;
    dlg->btnClose = CaptionButton(c, "btnClose", kBottom, {0, 46}, {300, 84}, mt::kClose, kAccent,
                                  Sprite::Icon::Close).button;
    Focusable(DialogRoot(card))->preferred = {dlg->btnExport};
    dlg->importQuestion = BuildQuestion(canvas, "ImportSaveDlg", mt::kSaveImport, mt::kSaveImportQuestion,
                                        mt::kSaveImport);
    LargeSaveFileDlg(card);
    return dlg;
}

UICreditDlg* BuildCreditDlg(engine::Transform* canvas) {
    GameObject* card = DialogCard(canvas, "CreditDlg", mt::kCredits, {kMenuCardWidth, 620});
    engine::Transform* c = card->transform();
    auto* dlg = DialogRoot(card)->AddComponent<UICreditDlg>();
    Text* body = Label(c, "body", kCenter, {0, 40}, {kMenuCardWidth - 80, 260}, "", 36, kWhite, TextAnchor::MiddleCenter,
                       false);
    body->SetWrap(true);
    body->SetLineSpacing(1.2f);
    ShowTableText(body, mt::kCreditBody, kMinCaption);
    TableLabel(c, "thanks", kCenter, {0, -130}, {kMenuCardWidth - 80, 70}, mt::kCreditThanks, 38, kMinCaption, kGold,
               TextAnchor::MiddleCenter);
    dlg->btnClose = CaptionButton(c, "btnClose", kBottom, {0, 46}, {300, 84}, mt::kClose, kAccent,
                                  Sprite::Icon::Close).button;
    Focusable(DialogRoot(card))->preferred = {dlg->btnClose};
    LargeCreditDlg(card);
    return dlg;
}

UIExitDlg* BuildExitDlg(engine::Transform* canvas) {
    GameObject* card = DialogCard(canvas, "ExitDlg", mt::kTitle, {kMenuCardWidth, 440});
    engine::Transform* c = card->transform();
    auto* dlg = DialogRoot(card)->AddComponent<UIExitDlg>();
    TableLabel(c, "question", kCenter, {0, 20}, {kMenuCardWidth - 80, 80}, mt::kExitQuestion, 44, kMinButton, kWhite,
               TextAnchor::MiddleCenter);
    ButtonParts quit = CaptionButton(c, "btnExit", kBottom, {-148, 50}, {270, 92}, mt::kQuit, kAccent,
                                     Sprite::Icon::Close);
    ButtonParts cancel = CaptionButton(c, "btnCancel", kBottom, {148, 50}, {270, 92}, mt::kCancel, kSlate,
                                       Sprite::Icon::ArrowLeft);
    SameSize({quit.caption, cancel.caption});
    dlg->btnExit = quit.button;
    dlg->btnCancel = cancel.button;
    // Staying is the safe answer to a stray Enter.
    Focusable(DialogRoot(card))->preferred = {dlg->btnCancel};
    LargeExitDlg(card);
    return dlg;
}

UIRankDlg* BuildRankDlg(engine::Transform* canvas) {
    constexpr int kLines = 10;
    constexpr float kLineHeight = 62;
    GameObject* card = DialogCard(canvas, "RankDlg", mt::kBoardTitle, {kMenuCardWidth, 1000});
    engine::Transform* c = card->transform();
    auto* dlg = DialogRoot(card)->AddComponent<UIRankDlg>();

    // Columns: rank, distance, date.
    constexpr float kRankX = -230, kScoreX = -30, kDateX = 190;
    const float headY = -150;
    TableLabel(c, "headRank", kTop, {kRankX, headY}, {100, 50}, mt::kBoardRank, 28, kMinCaption, kGold,
               TextAnchor::MiddleCenter);
    TableLabel(c, "headDistance", kTop, {kScoreX, headY}, {240, 50}, mt::kBoardDistance, 28, kMinCaption, kGold,
               TextAnchor::MiddleCenter);
    TableLabel(c, "headDate", kTop, {kDateX, headY}, {200, 50}, mt::kBoardDate, 28, kMinCaption, kGold,
               TextAnchor::MiddleCenter);
    for (int i = 0; i < kLines; ++i) {
        const float y = headY - 64 - kLineHeight * static_cast<float>(i);
        engine::Image* row = Panel(c, "line_" + std::to_string(i), kTop, {0, y}, {kMenuCardWidth - 60, kLineHeight - 8},
                                   i % 2 == 0 ? kPanelLight : kPanel, 20);
        engine::Transform* r = row->transform();
        UIRankDlg::Line line;
        line.root = row->gameObject();
        line.rank = Label(r, "rank", kCenter, {kRankX, 0}, {100, 50}, "", 30, i == 0 ? kGold : kWhite,
                          TextAnchor::MiddleCenter);
        line.score = Label(r, "score", kCenter, {kScoreX, 0}, {240, 50}, "", 30, kWhite, TextAnchor::MiddleCenter);
        line.date = Label(r, "date", kCenter, {kDateX, 0}, {200, 50}, "", 26, kWhite, TextAnchor::MiddleCenter, false);
        dlg->lines.push_back(line);
    }
    Text* empty = Label(c, "textEmpty", kCenter, {0, 60}, {kMenuCardWidth - 100, 200}, "", 36, kWhite,
                        TextAnchor::MiddleCenter, false);
    empty->SetWrap(true);
    ShowTableText(empty, mt::kBoardEmpty, kMinCaption);
    dlg->textEmpty = empty;
    dlg->btnClose = CaptionButton(c, "btnClose", kBottom, {0, 46}, {300, 84}, mt::kClose, kAccent,
                                  Sprite::Icon::Close).button;
    Focusable(DialogRoot(card))->preferred = {dlg->btnClose};
    LargeRankDlg(card);
    return dlg;
}

UIAchievementDlg* BuildAchievementDlg(engine::Transform* canvas) {
    constexpr int kCount = 6;
    constexpr float kRowHeight = 116;
    GameObject* card = DialogCard(canvas, "AchievementDlg", mt::kAchievements, {kMenuCardWidth, 1070});
    engine::Transform* c = card->transform();
    auto* dlg = DialogRoot(card)->AddComponent<UIAchievementDlg>();
    const float rowWidth = kMenuCardWidth - 60;
    for (int i = 0; i < kCount; ++i) {
        const float y = -160 - (kRowHeight + 8) * static_cast<float>(i);
        engine::Image* row = Panel(c, "achievement_" + std::to_string(i), kTop, {0, y}, {rowWidth, kRowHeight}, kPanelLight, 24);
        engine::Transform* r = row->transform();
        // Text on the left, the mark on the right.
        TableLabel(r, "name", kTopLeft, {20, -12}, {430, 44}, mt::kAchievementName0 + i, 32, kMinCaption, kWhite,
                   TextAnchor::MiddleLeft);
        TableLabel(r, "goal", kTopLeft, {20, -56}, {430, 32}, mt::kAchievementGoal0 + i, 22, kMinCaption,
                   kSoftText, TextAnchor::MiddleLeft);
        engine::Image* back = Panel(r, "barBack", kTopLeft, {20, -94}, {250, 16}, kPanel, 8);
        engine::Image* bar = Panel(back->transform(), "bar", kCenter, {0, 0}, {250, 16}, kGold, 8);
        bar->SetFilled(engine::FillMethod::Horizontal, 0, 0.0f);
        UIAchievementDlg::Line line;
        line.bar = bar;
        line.progress = Label(r, "progress", kTopLeft, {282, -88}, {150, 28}, "", 22, kWhite,
                              TextAnchor::MiddleLeft, false);
        GameObject* mark = Img(r, "unlocked", kRight, {-24, 10}, {76, 76}, Disc(), kGreen)->gameObject();
        Img(mark->transform(), "check", kCenter, {0, 0}, {50, 50}, Icon(Sprite::Icon::Check), kWhite);
        TableLabel(mark->transform(), "text", kCenter, {0, -50}, {110, 26}, mt::kUnlocked, 20, 12, kGreen,
                   TextAnchor::MiddleCenter);
        mark->SetActive(false);
        line.unlockedMark = mark;
        dlg->lines.push_back(line);
    }
    dlg->btnClose = CaptionButton(c, "btnClose", kBottom, {0, 46}, {300, 84}, mt::kClose, kAccent,
                                  Sprite::Icon::Close).button;
    Focusable(DialogRoot(card))->preferred = {dlg->btnClose};
    LargeAchievements(card);
    return dlg;
}

}  // namespace scene
