#include "scenes/PlayDialogs.h"

#include <string>
#include <vector>

#include "engine/input/InputBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/SceneVisuals.h"
#include "scenes/UiKit.h"
#include "ui/play/UICardRows.h"
#include "ui/play/UIReadingLayout.h"
#include "ui/play/UIReadingStack.h"
#include "ui/play/LabelFit.h"
#include "ui/play/UIDialog.h"
#include "ui/play/UIPlayDlg.h"
#include "ui/play/UIShowText.h"

using engine::Button;
using engine::Image;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;
using namespace scene::ui;

namespace scene {
namespace {

// Row numbers in the string table. The tutorial rules must stay one unbroken run from First to
// Last, because BuildTutorial counts them by subtraction and reaches each by adding an index to
// First.
enum TextId : std::int32_t {
    kTextGameOver = 200,
    kTextDistance = 201,
    kTextBest = 202,
    kTextGoldEarned = 203,
    kTextTotalGold = 204,
    kTextMonsters = 205,
    kTextContinue = 206,
    kTextAdvert = 208,
    kTextRestart = 209,
    kTextResultMenu = 210,
    kTextPaused = 300,
    kTextResume = 301,
    kTextPauseMenu = 302,
    kTextHowToPlay = 303,
    kTextTutorialFirst = 304,
    kTextTutorialLast = 307,
    kTextTutorialStart = 308,
};

// The dialog component goes on the card's parent, not on the card, so the card must already be
// parented. The large-text components are added to the card itself.
template <class D>
D* AddDialog(engine::GameObject* card) {
    return card->transform()->parent()->gameObject()->AddComponent<D>();
}

// A figure the dialog fills in, which keeps to its box however many digits it grows.
Text* Figure(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
             int fontSize, engine::Color color, TextAnchor align) {
    Text* t = Label(parent, name, anchor, pos, size, "0", fontSize, color, align);
    t->gameObject()->AddComponent<UIFitLabel>()->minFontSize = 16;
    return t;
}

// Resume sits right and menu left at normal size; with large text resume moves above menu.
void BuildPause(engine::Transform* c, UIPlayDlg* dlg) {
    engine::GameObject* card = DialogCard(c, "PauseDlg", kTextPaused, 420);
    auto* pause = AddDialog<UIPauseDlg>(card);
    pause->btnPlay = CardButton(card->transform(), "btnPlay", {kCardButtonX, 60}, kTextResume, kGreen, Sprite::Icon::Play);
    pause->btnMenu =
        CardButton(card->transform(), "btnMenu", {-kCardButtonX, 60}, kTextPauseMenu, kSlate, Sprite::Icon::Close);
    pause->btnPlay->shortcut = engine::ActionKey(engine::Action::Pause);  // the pause key resumes
    // The labels get one common size, so a long translation of one word does not leave the pair
    // uneven.
    SameSize({ButtonLabel(pause->btnPlay.get()), ButtonLabel(pause->btnMenu.get())});
    // Large text: the two buttons stack, each the card's width.
    auto* large = card->AddComponent<UIReadingLayout>();
    CardKeyPrompt(pause->btnPlay.get(), engine::Action::Pause, *large);
    LargeCard(*large, card, 600);
    // The two rows are 140 apart (180 and 40). Just the resume button reserves kCardPromptRoom,
    // since it alone was given a key badge above.
    LargeCardButton(*large, pause->btnPlay.get(), {0, 180}, 560, kCardPromptRoom);
    LargeCardButton(*large, pause->btnMenu.get(), {0, 40}, 560);
    dlg->pauseDlg = pause;
}

// One figure of the result card: a caption over its value.
Text* Stat(engine::Transform* card, const std::string& name, float x, float y, std::int32_t captionId,
           engine::Color valueColor) {
    // The value starts 36 below the caption, which is the caption's own height. The "_caption"
    // suffix matters: BuildResult looks both labels up by these names for the large layout.
    TableLabel(card, name + "_caption", kTop, {x, y}, {280, 36}, captionId, 26, kMinCaption, Hex("#AFC0E0"),
               TextAnchor::MiddleCenter, false);
    return Figure(card, name, kTop, {x, y - 36}, {280, 60}, 40, valueColor, TextAnchor::MiddleCenter);
}

// The continue button: its label, and the price beside a coin on the right.
Button* ContinueButton(engine::Transform* card, UIResultDlg* result) {
    constexpr float w = 580, h = 108;
    Image* bg = Img(card, "btnConStart", kTop, {0, -520}, {w, h}, Rounded(static_cast<int>(w), static_cast<int>(h), 54),
                    kGreen, true);
    engine::Transform* t = bg->transform();
    Img(t, "icon", kLeft, {22, 0}, {50, 50}, Icon(Sprite::Icon::Play), kWhite)->rectTransform()->SetPivot({0, 0.5f});
    Text* label = TableLabel(t, "label", kLeft, {84, 0}, {260, 80}, kTextContinue, 44, kMinButton, kWhite,
                             TextAnchor::MiddleLeft);
    label->rectTransform()->SetPivot({0, 0.5f});
    Image* pill = Img(t, "price", kRight, {-14, 0}, {200, 76}, Rounded(200, 76, 38), Hex("#0B3D2A", 0.55f));
    pill->rectTransform()->SetPivot({1, 0.5f});
    Img(pill->transform(), "coin", kLeft, {10, 0}, {50, 50}, Disc(), kGold)->rectTransform()->SetPivot({0, 0.5f});
    Img(pill->transform(), "coin_mark", kLeft, {23, 0}, {24, 24}, Icon(Sprite::Icon::Star), kCoinMark)
        ->rectTransform()
        ->SetPivot({0, 0.5f});
    result->textConCost = Figure(pill->transform(), "textConCost", kRight, {-16, 0}, {120, 70}, 40, kGold,
                                 TextAnchor::MiddleRight);
    result->textConCost->rectTransform()->SetPivot({1, 0.5f});
    return MakeButton(bg);
}

// Where a row's bottom edge stands above the card's bottom, in the normal or the large layout.
float BottomUp(const UIReadingLayout& layout, const engine::RectTransform& row, bool large, float cardHeight) {
    engine::Vector2 position = row.anchoredPosition(), size = row.sizeDelta();
    for (const UIReadingLayout::Slot& s : layout.slots)
        if (s.rect.get() == &row && large) position = s.large.position, size = s.large.size;
    const bool hangsFromTop = row.anchorMin().y >= 1.0f;
    return hangsFromTop ? cardHeight + position.y - size.y : position.y;
}

// The card closes up around each of `stack` but the first once it is hidden: a row gives back
// the room from its bottom to the bottom of the row above it. `stack` runs top to bottom.
UICardRows* CloseUpRows(engine::GameObject* card, const UIReadingLayout& layout,
                        std::initializer_list<const engine::Component*> stack) {
    auto* rows = card->AddComponent<UICardRows>();
    auto* rect = card->GetComponent<engine::RectTransform>();
    rows->card = rect;
    rows->normalHeight = rect->sizeDelta().y;
    rows->largeHeight = rows->normalHeight;
    for (const UIReadingLayout::Slot& s : layout.slots)
        if (s.rect.get() == rect) rows->largeHeight = s.large.size.y;
    const engine::RectTransform* above = nullptr;
    for (const engine::Component* part : stack) {
        const auto* row = part->GetComponent<engine::RectTransform>();
        if (above) {
            auto room = [&](bool large) {
                const float h = large ? rows->largeHeight : rows->normalHeight;
                return BottomUp(layout, *above, large, h) - BottomUp(layout, *row, large, h);
            };
            rows->rows.push_back({engine::Ref<engine::GameObject>(part->gameObject()), room(false), room(true)});
        }
        above = row;
    }
    return rows;
}

void BuildResult(engine::Transform* c, UIPlayDlg* dlg) {
    engine::GameObject* card = DialogCard(c, "ResultDlg", kTextGameOver, 920);
    auto* result = AddDialog<UIResultDlg>(card);
    engine::Transform* t = card->transform();

    TableLabel(t, "score_caption", kTop, {0, -150}, {560, 40}, kTextDistance, 30, kMinCaption, Hex("#AFC0E0"),
               TextAnchor::MiddleCenter, false);
    result->score = Figure(t, "score", kTop, {0, -190}, {560, 110}, 72, kWhite, TextAnchor::MiddleCenter);
    result->textBestScore = Stat(t, "textBestScore", -150, -306, kTextBest, kWhite);
    result->textGold = Stat(t, "textGold", 150, -306, kTextGoldEarned, kGold);
    result->killMonster = Stat(t, "killMonster", -150, -410, kTextMonsters, kWhite);
    result->totalGold = Stat(t, "totalGold", 150, -410, kTextTotalGold, kGold);

    result->btnConStart = ContinueButton(t, result);
    // The lowest row sits low enough to leave the restart key's badge room under the advert.
    constexpr float kLowRow = 28;
    result->btnShowAds = CardButton(t, "btnShowAds", {0, kLowRow + kCardButtonHeight + kCardPromptAbove}, kTextAdvert,
                                    Hex("#7E57C2"), Sprite::Icon::Star, 580);
    result->btnReStart = CardButton(t, "btnReStart", {kCardButtonX, kLowRow}, kTextRestart, kAccent, Sprite::Icon::Play);
    result->btnMain = CardButton(t, "btnMain", {-kCardButtonX, kLowRow}, kTextResultMenu, kSlate, Sprite::Icon::Close);
    result->btnReStart->shortcut = engine::ActionKey(engine::Action::Restart);
    // It opens on the crash, mid-press of whatever the player was doing, and one press pays.
    if (auto* scope = card->transform()->parent()->gameObject()->GetComponent<engine::FocusScope>())
        scope->inputLockSeconds = kGoldDialogLockSeconds;
    SameSize({ButtonLabel(result->btnReStart.get()), ButtonLabel(result->btnMain.get())});
    // Large text: the card takes the screen's height (its top stays put), and its three lower
    // buttons stack under the continue button; the title, the distance and the buttons get the
    // taller rows their larger words need.
    auto* large = card->AddComponent<UIReadingLayout>();
    large->Add(card->GetComponent<engine::RectTransform>(), {0, 0}, {kCardWidth, 1240});
    auto grow = [&](const char* name, Vector2 position, Vector2 size) {
        large->Add(t->Find(name)->gameObject()->GetComponent<engine::RectTransform>(), position, size);
    };
    grow("title", {0, -30}, {kCardWidth - 40, 130});
    grow("score_caption", {0, -166}, {560, 56});
    grow("score", {0, -222}, {560, 136});
    const struct {
        const char* name;
        const char* caption;
        float x, y;
    } stats[] = {{"textBestScore", "textBestScore_caption", -150, -364},
                 {"textGold", "textGold_caption", 150, -364},
                 {"killMonster", "killMonster_caption", -150, -496},
                 {"totalGold", "totalGold_caption", 150, -496}};
    for (const auto& st : stats) {
        grow(st.caption, {st.x, st.y}, {280, 48});
        grow(st.name, {st.x, st.y - 48}, {280, 76});
    }
    grow("btnConStart", {0, -632}, {580, 132});
    grow("btnConStart/label", {84, 0}, {270, 116});  // up to the price
    grow("btnConStart/price", {-14, 0}, {200, 104});
    grow("btnConStart/price/textConCost", {-16, 0}, {120, 100});
    // The advert's offer is the longest label on the card: it takes two lines rather than shrink.
    large->Add(result->btnShowAds->GetComponent<engine::RectTransform>(), {0, 310}, {580, 150});
    if (Text* offer = ButtonLabel(result->btnShowAds.get())) {
        result->textShowAds = offer->GetComponent<UIShowText>();
        offer->SetWrap(true);  // one line still fits at normal size, where the label was fitted
        large->Add(offer->rectTransform(), offer->rectTransform()->anchoredPosition(), {580 - 18 - 46 - 6 - 12, 146});
    }
    CardKeyPrompt(result->btnReStart.get(), engine::Action::Restart, *large);
    LargeCardButton(*large, result->btnReStart.get(), {0, 170}, 560, kCardPromptRoom);
    LargeCardButton(*large, result->btnMain.get(), {0, 30}, 560);
    result->rows = CloseUpRows(card, *large, {result->killMonster.get(), result->btnConStart.get(),
                                              result->btnShowAds.get()});
    dlg->resultDlg = result;
}

void BuildTutorial(engine::Transform* c, UIPlayDlg* dlg) {
    engine::GameObject* card = DialogCard(c, "TutorialDlg", kTextHowToPlay, 700);
    // The four rules between the title and the button, each a whole sentence that may wrap.
    constexpr int kRules = kTextTutorialLast - kTextTutorialFirst + 1;
    // Each rule takes a 92 step with an 84-high box, leaving 8 between. The four start at 156,
    // 248, 340 and 432 below the card's top, and the last ends at 516.
    constexpr float kRuleHeight = 92;
    std::vector<Text*> rules;
    for (int i = 0; i < kRules; ++i) {
        Text* rule = Label(card->transform(), "rule_" + std::to_string(i), kTop, {0, -156 - kRuleHeight * i},
                           {kCardWidth - 60, kRuleHeight - 8}, "", 32, kWhite, TextAnchor::MiddleCenter, false);
        rule->SetWrap(true);
        rule->SetLineSpacing(1.1f);
        // The id and the smallest font size are set before Apply, so it works with this rule's
        // values, and each rule is applied before SameSize compares them below.
        auto* show = rule->gameObject()->AddComponent<UIShowText>();
        show->textIdx = kTextTutorialFirst + i;
        show->minFontSize = kMinButton;
        show->Apply();
        rules.push_back(rule);
    }
    // Names four entries outright, so it depends on the id range giving four rules (307 - 304 +
    // 1). Changing that range means changing this list too.
    SameSize({rules[0], rules[1], rules[2], rules[3]});
    auto* tutorial = AddDialog<UITutorialDlg>(card);
    tutorial->btnPlay =
        CardButton(card->transform(), "btnStart", {0, 60}, kTextTutorialStart, kGreen, Sprite::Icon::Play);
    // Large text: the card takes the screen's height, and the rules share the room between the
    // title and the button at one size.
    auto* large = card->AddComponent<UIReadingLayout>();
    large->Add(card->GetComponent<engine::RectTransform>(), {0, 0}, {kCardWidth, 1240});
    large->Add(card->transform()->Find("title")->gameObject()->GetComponent<engine::RectTransform>(), {0, -24},
               {kCardWidth - 40, 150});
    // The rules go to a stack rather than to fixed places in the large layout, because their
    // wrapped heights depend on the translation.
    auto* stack = card->AddComponent<UIReadingStack>();
    for (Text* rule : rules) stack->labels.emplace_back(rule);
    // The title ends at 24 + 150 = 174, so the rules begin 6 below it.
    stack->top = 180;
    // Measured from the card's top: the card's 1240, less the button's 30 offset and its height,
    // less a gap of 10. The 1240 and the 30 must match the card size above and the button position
    // below.
    stack->bottom = 1240 - 30 - kCardButtonLargeHeight - 10;
    stack->width = kCardWidth - 40;
    LargeCardButton(*large, tutorial->btnPlay.get(), {0, 30}, kCardButtonWidth + 80);
    dlg->tutorial = tutorial;
}

}  // namespace

// BuildHud calls this after the HUD widgets and before the fade, so the cards lie over the HUD and
// the fade covers them. It writes pauseDlg, resultDlg and tutorial, so dlg must be a live object.
void BuildPlayDialogs(engine::Transform* canvas, UIPlayDlg* dlg) {
    BuildPause(canvas, dlg);
    BuildResult(canvas, dlg);
    BuildTutorial(canvas, dlg);
}

}  // namespace scene
