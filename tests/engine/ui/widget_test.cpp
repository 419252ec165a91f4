/*
 * Exercises the UI components together on the null device: drawing order, fills, slicing, text,
 * pointer and key input, toggles, tweens and animation clips. Pointer helpers call the EventSystem
 * directly and act at once, while tests that submit an InputCommand or wait for a tween need
 * Frames to tick the world. Positions are given in canvas units and draw records come back in
 * pixels, 0.75 of that, with y down. Since Render refills the device's one record list, each
 * result is checked before the next call.
 */
#include "UiFixture.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/text/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TweenPosition.h"

using namespace engine;

TEST_F(UiTest, DrawsInHierarchyOrderSkippingWhatIsHidden) {
    auto* back = Element("back", {0, 0}, {0, 0}, {720, 1280});
    back->GetComponent<RectTransform>()->Stretch();
    back->AddComponent<Image>()->SetColor(Color(0, 0, 1));
    auto* panel = Element("panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
    panel->AddComponent<Image>()->SetColor(Color(1, 0, 0));
    auto* icon = Element("icon", {0, 1}, {10, -10}, {40, 40}, panel->transform());
    icon->GetComponent<RectTransform>()->SetPivot({0, 1});
    icon->AddComponent<Image>()->SetColor(Color(0, 1, 0));
    auto* hidden = Element("hidden", {0.5f, 0.5f}, {0, 0}, {10, 10});
    hidden->AddComponent<Image>();
    // Two ways to be hidden are covered: an inactive object here, and a disabled Image on an
    // active object below.
    hidden->SetActive(false);
    auto* off = Element("off", {0.5f, 0.5f}, {0, 0}, {10, 10});
    off->AddComponent<Image>()->SetEnabled(false);

    const auto& r = Render();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].color, Color(0, 0, 1));
    EXPECT_EQ(r[0].rect, (Rect2D{0, 0, 540, 960}));
    EXPECT_EQ(r[1].color, Color(1, 0, 0));
    // 400 x 200 units centred on 720 x 1280 starts at (160, 540), which is (120, 405) in pixels.
    EXPECT_EQ(r[1].rect, (Rect2D{120, 405, 300, 150}));
    // The icon hangs from the panel's top-left corner, 10 units in and down.
    EXPECT_EQ(r[2].rect, (Rect2D{127.5f, 412.5f, 30, 30}));

    // Reordering siblings reorders the drawing.
    panel->transform()->SetAsFirstSibling();
    const auto& again = Render();
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0].color, Color(1, 0, 0));
    EXPECT_EQ(again[2].color, Color(0, 0, 1));
}

TEST_F(UiTest, CanvasesDrawBySortingOrder) {
    auto* top = GameObject::Create("Top")->AddComponent<Canvas>();
    top->SetSortingOrder(10);
    Element("a", {0.5f, 0.5f}, {0, 0}, {10, 10})->AddComponent<Image>()->SetColor(Color(1, 0, 0));
    auto* b = GameObject::Create("b", top->transform());
    b->AddComponent<RectTransform>();
    b->AddComponent<Image>()->SetColor(Color(0, 1, 0));
    // Puts the higher canvas first in the hierarchy, so that sibling order alone would draw it
    // first. It still comes last, which shows that the sorting order decides.
    top->transform()->SetAsFirstSibling();
    const auto& r = Render();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].color, Color(0, 1, 0));
}

TEST_F(UiTest, ImageFillAmountStaysInRangeAndCutsTheQuad) {
    auto* gauge = Element("gauge", {0, 0}, {0, 0}, {400, 40});
    auto* img = gauge->AddComponent<Image>();
    // 7 / 5 = 1.4 is cut to 1 when it is set, and -0.5 to 0, where the image draws nothing at all.
    img->SetFilled(FillMethod::Horizontal, 0, 7.0f / 5.0f);
    EXPECT_EQ(img->fillAmount(), 1.0f);
    img->SetFillAmount(-0.5f);
    EXPECT_EQ(img->fillAmount(), 0.0f);
    EXPECT_TRUE(Render().empty());
    img->SetFillAmount(0.5f);
    const auto& r = Render();
    ASSERT_EQ(r.size(), 1u);
    // 400 units are 300 pixels, and half of that is 150; the uv is cut by the same half.
    EXPECT_EQ(r[0].rect.w, 150.0f);
    EXPECT_EQ(r[0].uv.w, 0.5f);
    // Only the method changes. The amount stays at 0.5, and the image now draws as triangles
    // instead of a quad.
    img->SetFillMethod(FillMethod::Radial360);
    ASSERT_EQ(Render().size(), 1u);
    EXPECT_EQ(device.records()[0].kind, DrawRecord2D::Kind::Triangles);
}

TEST_F(UiTest, TopmostTargetGetsThePointer) {
    int under = 0, over = 0;
    Button* a = MakeButton("a", {100, 100}, {200, 200});
    Button* b = MakeButton("b", {150, 150}, {200, 200});
    a->onClick.AddListener([&] { ++under; });
    b->onClick.AddListener([&] { ++over; });
    Tap(175, 175);  // both overlap here; b is drawn later
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Tap(110, 110);  // only a
    EXPECT_EQ(under, 1);

    // A label on top of a button does not catch the pointer; the button's own child graphic
    // passes the press up to it.
    auto* label = Element("label", {0, 0}, {150, 150}, {200, 200}, b->transform());
    // The label comes from Text and the icon from Image; a tap through either must still count for
    // b.
    label->AddComponent<Text>()->SetText("Go");
    auto* icon = Element("icon", {0, 0}, {0, 0}, {50, 50}, b->transform());
    icon->AddComponent<Image>();
    Tap(200, 200);
    EXPECT_EQ(over, 2);

    // A non-interactable button on top swallows the press; nothing below fires.
    b->SetInteractable(false);
    Tap(175, 175);
    EXPECT_EQ(over, 2);
    EXPECT_EQ(under, 1);

    // A dialog backdrop (an image without a button) blocks everything under it.
    b->SetInteractable(true);
    auto* backdrop = Element("backdrop", {0, 0}, {0, 0}, {720, 1280});
    backdrop->GetComponent<RectTransform>()->Stretch();
    backdrop->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.5f));
    Tap(175, 175);
    EXPECT_EQ(over, 2);
    backdrop->SetActive(false);
    Tap(175, 175);
    EXPECT_EQ(over, 3);
    // A press that misses everything does nothing.
    Tap(700, 1200);
    // Three clicks on b and one on a, the totals from before this tap.
    EXPECT_EQ(over + under, 4);
}

// Records the order a button's events arrive in, and whether it looked pressed meanwhile.
class RecordingButton : public Button {
public:
    // Must be set before the first press, because OnPointerDown writes through it without a null
    // check.
    std::vector<std::string>* log = nullptr;
    // The base class runs first: it sets the pressed state and calls the onPointerDown listeners,
    // so "hook" is logged before this entry and isPressed is already true.
    void OnPointerDown(const PointerEventData& e) override {
        Button::OnPointerDown(e);
        log->push_back(isPressed() ? "down(pressed)" : "down");
    }
};

TEST_F(UiTest, PressThenClickOnReleaseInside) {
    std::vector<std::string> log;
    auto* go = Element("btn", {0, 0}, {100, 100}, {200, 100});
    auto* img = go->AddComponent<Image>();
    auto* btn = go->AddComponent<RecordingButton>();
    btn->log = &log;
    btn->onPointerDown.AddListener([&] { log.push_back("hook"); });
    btn->onClick.AddListener([&] { log.push_back("click"); });

    Press(150, 120);
    // The image's own colour is white, so the drawn colour is exactly the button's tint.
    EXPECT_EQ(img->drawColor(), btn->pressedColor);
    Hold(160, 130);
    EXPECT_TRUE(btn->isPressed());
    Release(160, 130);
    EXPECT_EQ(log, (std::vector<std::string>{"hook", "down(pressed)", "click"}));
    EXPECT_EQ(img->drawColor(), Color::white());

    // Dragged off: no click, and the press look goes while outside.
    log.clear();
    Press(150, 120);
    // Held and pressed part ways here: the button keeps the pointer until release, but looks
    // pressed only while the pointer is over it, so moving back in restores the look.
    Hold(500, 500);
    EXPECT_FALSE(btn->isPressed());
    EXPECT_TRUE(btn->isHeld());
    EXPECT_EQ(img->drawColor(), Color::white());
    Hold(150, 120);
    EXPECT_TRUE(btn->isPressed());
    Hold(500, 500);
    // The click depends on where the pointer is released; this press began inside and ends
    // outside.
    Release(500, 500);
    EXPECT_EQ(log, (std::vector<std::string>{"hook", "down(pressed)"}));

    // Holding for many ticks gives one pointer-down.
    log.clear();
    Press(150, 120);
    // Hold sends samples that are down but not newly pressed, so the 30 repeats add nothing to the
    // log.
    for (int i = 0; i < 30; ++i) Hold(150, 120);
    Release(150, 120);
    EXPECT_EQ(log, (std::vector<std::string>{"hook", "down(pressed)", "click"}));
}

TEST_F(UiTest, CancelledPressesNeverClick) {
    int clicks = 0, downs = 0;
    Button* btn = MakeButton("b", {100, 100}, {200, 200});
    btn->onClick.AddListener([&] { ++clicks; });
    btn->onPointerDown.AddListener([&] { ++downs; });

    Press(150, 150);
    // Turning the button off in the middle of a press drops that press, so the release has nothing
    // to finish.
    btn->SetInteractable(false);
    Release(150, 150);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(btn->targetGraphic()->drawColor(), btn->disabledColor);
    Press(150, 150);
    EXPECT_EQ(downs, 1) << "no pointer-down while not interactable";

    btn->SetInteractable(true);
    Press(150, 150);
    // Active again by the time of the release, so it is the cancelled press, not visibility, that
    // stops the click.
    btn->gameObject()->SetActive(false);
    btn->gameObject()->SetActive(true);
    Release(150, 150);
    EXPECT_EQ(clicks, 0) << "hiding the button mid-press cancels the press";

    // A handler that hides its own button (a dialog closing) is fine.
    btn->onClick.AddListener([&] { btn->gameObject()->SetActive(false); });
    Tap(150, 150);
    EXPECT_EQ(clicks, 1);
    Tap(150, 150);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, PointerFromTheInputCommandReachesButtonsOncePerTick) {
    int clicks = 0;
    Button* btn = MakeButton("b", {100, 100}, {200, 200});
    btn->onClick.AddListener([&] { ++clicks; });
    InputCommand cmd;
    cmd.pointerX = 150;
    // InputCommand counts y from the top, so canvas height 150 is given as 1130; the At helper
    // does the same flip.
    cmd.pointerY = 1280 - 150;
    cmd.pointerDown = cmd.pointerPressed = true;
    Input::Submit(cmd);
    // Submitting alone changes nothing on the button. The tick is what carries the command to the
    // EventSystem.
    Frames(1);
    EXPECT_TRUE(btn->isPressed());
    // The release is a separate command with its own edge flag. The same struct is reused, so the
    // press flags have to be cleared first.
    cmd.pointerDown = cmd.pointerPressed = false;
    cmd.pointerReleased = true;
    Input::Submit(cmd);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    Frames(3);  // no new pointer edges: nothing more
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ToggleReportsEachChangeOnce) {
    auto* go = Element("t", {0, 0}, {100, 100}, {100, 100});
    go->AddComponent<Image>();
    auto* check = Element("check", {0.5f, 0.5f}, {0, 0}, {50, 50}, go->transform())->AddComponent<Image>();
    auto* toggle = go->AddComponent<Toggle>();
    // The toggle starts off and brings the graphic in line with that, so the check mark is
    // disabled before the first tap.
    toggle->SetGraphic(check);
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    EXPECT_FALSE(check->enabled());
    Tap(150, 150);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    Tap(150, 150);
    toggle->SetIsOn(false);  // already off: no event
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->enabled());
    // The two taps give true and false, and SetIsOn(true) gives the last true. Setting the value
    // it already has adds no entry, and neither does SetIsOnWithoutNotify, though that one still
    // updates the check mark.
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
    toggle->SetInteractable(false);
    Tap(150, 150);
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(UiTest, TweenRestartsFromItsStartAndReportsTheEnd) {
    auto* banner = Element("banner", {0.5f, 0.5f}, {0, 0}, {300, 80});
    auto* tween = banner->AddComponent<TweenPosition>();
    tween->from = {-600, 300, 0};
    tween->to = {0, 300, 0};
    tween->duration = 0.5f;
    int finished = 0;
    tween->onFinished.AddListener([&] { ++finished; });
    // The reset puts the banner at `from` immediately, before any tick, so it is not seen for a
    // frame at its old place.
    tween->ResetToBeginning();
    tween->PlayForward();
    EXPECT_EQ(banner->transform()->localPosition().x, -600);
    // 15 ticks at 60 a second are 0.25 s of a 0.5 s tween, so half of the way from -600 to 0, at
    // -300.
    Frames(15);  // a quarter second
    EXPECT_NEAR(banner->GetComponent<RectTransform>()->anchoredPosition().x, -300, 1.0f);

    // Restart mid-way: back at the start at once, then the full slide again.
    tween->ResetToBeginning();
    tween->PlayForward();
    EXPECT_EQ(banner->transform()->localPosition().x, -600);
    // The full slide takes 30 ticks. Checking after 29 and again after 31 leaves room for rounding
    // in the summed time.
    Frames(29);
    EXPECT_LT(banner->transform()->localPosition().x, 0);
    EXPECT_EQ(finished, 0);
    Frames(2);
    EXPECT_EQ(banner->transform()->localPosition().x, 0);
    EXPECT_EQ(finished, 1);
    // The tween disables itself at the end, so further ticks neither move the banner nor report
    // the end again.
    EXPECT_FALSE(tween->enabled());
    Frames(10);
    EXPECT_EQ(finished, 1);

    // Scaled time: at time scale 0 nothing moves unless the tween ignores it.
    tween->ResetToBeginning();
    tween->PlayForward();
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_EQ(banner->transform()->localPosition().x, -600);
    tween->ignoreTimeScale = true;
    // Scaled time is still 0 here, so the end can be reached only on unscaled time.
    Frames(31);
    EXPECT_EQ(finished, 2);
    // The time scale is global, so it is set back for the tests that follow.
    Time::SetTimeScale(1.0f);
}

TEST_F(UiTest, LabelsLayOutAndDrawHeadless) {
    auto* go = Element("label", {0.5f, 0.5f}, {0, 0}, {600, 200});
    auto* text = go->AddComponent<Text>();
    text->SetText("Score 1,234 최고 점수");
    text->SetFontSize(40);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(Color(1, 1, 0));
    const auto& r = Render();
    // Five letters, five characters in 1,234 with its comma, and four Korean syllables make 14.
    ASSERT_EQ(r.size(), 14u) << "one quad per visible glyph, spaces skip";
    const Rect2D box = go->GetComponent<RectTransform>()->screenRect();
    // Start beyond any real position, so the first glyph replaces both values; they then span the
    // whole line.
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& d : r) {
        EXPECT_TRUE(d.texture);
        EXPECT_EQ(d.color, Color(1, 1, 0));
        EXPECT_GE(d.rect.y, box.y);
        EXPECT_LE(d.rect.y + d.rect.h, box.y + box.h);
        minX = std::min(minX, d.rect.x);
        maxX = std::max(maxX, d.rect.x + d.rect.w);
    }
    // Centred: equal margins within a glyph's side bearing.
    EXPECT_NEAR(minX - box.x, box.x + box.w - maxX, 6.0f);
    EXPECT_EQ(text->lineCount(), 1);

    // A narrow box wraps; a shadow adds a second pass under the glyphs.
    go->GetComponent<RectTransform>()->SetSizeDelta({200, 400});
    text->SetShadow(Color(0, 0, 0, 0.5f));
    const auto& wrapped = Render();
    EXPECT_GT(text->lineCount(), 1);
    // The shadow repeats the 14 glyphs, giving 28 records. Shadow quads come first so that the
    // text lies over them.
    ASSERT_EQ(wrapped.size(), 28u);
    EXPECT_EQ(wrapped[0].color, Color(0, 0, 0, 0.5f));
    EXPECT_EQ(wrapped[27].color, Color(1, 1, 0));
    // The preferred width is that of the unwrapped text, so it stays above the 200 unit box even
    // after wrapping.
    EXPECT_GT(text->preferredSize().x, 200.0f);
}

TEST_F(UiTest, SlicedImagesKeepTheirCornersAtAnySize) {
    auto sprite = Sprite::RoundedRect(64, 64, 15);
    // The border is one more than the corner radius of 15, and 16 of 64 pixels gives the 0.25 uv
    // checked below.
    ASSERT_EQ(sprite->border().left, 16);
    auto* go = Element("panel", {0, 0}, {0, 0}, {400, 200});
    go->GetComponent<RectTransform>()->SetPivot({0, 0});
    auto* img = go->AddComponent<Image>();
    img->SetSprite(sprite);
    img->SetType(Image::Type::Sliced);
    const auto& r = Render();
    ASSERT_EQ(r.size(), 9u);
    // Corners: 16 units = 12 px at scale 0.75, whatever the panel's size; uv of the corner only.
    EXPECT_EQ(r[0].rect, (Rect2D{0, 960 - 150, 12, 12}));
    EXPECT_EQ(r[0].uv, (Rect2D{0, 0, 0.25f, 0.25f}));
    // Record 4 is the centre of the 3 x 3 grid, counted from the top-left: what remains of 300 x
    // 150 pixels once 12 is taken from each side.
    EXPECT_EQ(r[4].rect, (Rect2D{12, 960 - 138, 300 - 24, 150 - 24}));
    // Smaller than its two borders: corners shrink together and nothing is drawn inside-out.
    go->GetComponent<RectTransform>()->SetSizeDelta({20, 20});
    for (const auto& d : Render()) {
        EXPECT_GT(d.rect.w, 0);
        EXPECT_LE(d.rect.x + d.rect.w, 15.0f + 1e-3f);
    }
}

TEST_F(UiTest, ShortcutKeysPressOnScreenButtons) {
    std::vector<std::string> log;
    Button* left = MakeButton("left", {0, 0}, {100, 100});
    Button* right = MakeButton("right", {200, 0}, {100, 100});
    left->shortcut = Key::Left;
    right->shortcut = Key::Right;
    left->onPointerDown.AddListener([&] { log.push_back("left.down"); });
    left->onClick.AddListener([&] { log.push_back("left.click"); });
    right->onClick.AddListener([&] { log.push_back("right.click"); });
    InputCommand cmd;
    // One key press gives both the pointer-down and the click within a single tick, without
    // waiting for the key to come up.
    cmd.Press(Key::Left);
    Input::Submit(cmd);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"left.down", "left.click"}));
    cmd = {};
    cmd.Hold(Key::Left);  // held, not pressed again: nothing
    Input::Submit(cmd);
    Frames(1);
    EXPECT_EQ(log.size(), 2u);
    // Hidden or non-interactable buttons ignore their keys.
    right->SetInteractable(false);
    // One button is hidden and the other not interactable, so a single command with both keys
    // tests both cases.
    left->gameObject()->SetActive(false);
    cmd = {};
    cmd.Press(Key::Left);
    cmd.Press(Key::Right);
    Input::Submit(cmd);
    Frames(1);
    EXPECT_EQ(log.size(), 2u);
    // A clone of a held button starts released.
    right->SetInteractable(true);
    Press(250, 50);
    ASSERT_TRUE(right->isPressed());
    // The copy is made while the original is held. It takes over the shortcut but not the hold,
    // which belongs to the pointer on the original.
    auto* copy = Instantiate(right->gameObject(), canvas->transform())->GetComponent<Button>();
    EXPECT_FALSE(copy->isHeld());
    EXPECT_EQ(copy->shortcut, Key::Right);
}

TEST_F(UiTest, ScaledLabelsReuseAFewFontSizes) {
    // With the flag set, sizes may be rounded up to a coarser step, 21.4 to 22, while small sizes
    // such as 9 stay exact.
    EXPECT_EQ(TextPixelSize(21.0f, false), 21) << "unscaled labels are rasterised exactly";
    EXPECT_EQ(TextPixelSize(21.4f, true), 22);
    EXPECT_EQ(TextPixelSize(9.0f, true), 9);
    // A label shrinking smoothly over 60 frames asks for few distinct sizes.
    auto* go = Element("slot", {0.5f, 0.5f}, {0, 0}, {300, 80});
    auto* text = go->AddComponent<Text>();
    text->SetText("Lane 4");
    text->SetFontSize(40);
    // The font library is shared by the whole process, so the test measures growth, not the total.
    const std::size_t fontsBefore = FontLibrary::shared().fontCount();
    float firstHeight = 0;
    for (int i = 0; i <= 60; ++i) {
        // The scale runs evenly from 1 at i = 0 to 0.5 at i = 60.
        const float s = 1.0f - 0.5f * static_cast<float>(i) / 60.0f;
        go->transform()->SetLocalScale({s, s, 1});
        const auto& r = Render();
        ASSERT_EQ(r.size(), 5u);
        if (i == 0) firstHeight = r[0].rect.h;
        if (i == 60) {
            // Only the rasterised size is stepped. The quad still follows the exact scale, so the
            // first glyph ends at half its starting height.
            EXPECT_NEAR(r[0].rect.h, firstHeight * 0.5f, 1.5f) << "drawn at the size asked for";
        }
    }
    // 30 px down to 15 px: about eight stepped sizes, not one font per frame.
    EXPECT_LE(FontLibrary::shared().fontCount() - fontsBefore, 10u);
}

TEST_F(UiTest, AnimationClipsTintAndHideGraphics) {
    auto* go = Element("flash", {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* img = go->AddComponent<Image>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "fade";
    // The empty path aims the curve at the object that holds the Animation.
    clip->AddCurve("", AnimProperty::Color, {Keyframe::Rgba(0, Color(1, 1, 1, 1)), Keyframe::Rgba(1, Color(1, 0, 0, 0))});
    clip->AddCurve("", AnimProperty::RendererVisible, {Keyframe::Scalar(0, 1), Keyframe::Scalar(1, 0)});
    auto* anim = go->AddComponent<Animation>();
    anim->AddClip(clip);
    anim->Play("fade");
    // Halfway between the keys, green and alpha have gone from 1 to 0.5 and the image is still
    // visible.
    anim->Tick(0.5f);
    EXPECT_NEAR(img->color().g, 0.5f, 0.01f);
    EXPECT_NEAR(img->color().a, 0.5f, 0.01f);
    EXPECT_TRUE(img->enabled());
    // Brings the clip to 1.1 s, past the last key at 1, where visibility is 0 and the Image
    // component is disabled.
    anim->Tick(0.6f);
    EXPECT_FALSE(img->enabled());
    EXPECT_TRUE(Render().empty());
}

TEST_F(UiTest, NativeSizeMatchesTheSpriteWhateverTheAnchors) {
    auto* fixed = Element("fixed", {0.5f, 0.5f}, {0, 0}, {10, 10})->AddComponent<Image>();
    fixed->SetSprite(Sprite::Circle(64));
    fixed->SetNativeSize();
    EXPECT_EQ(fixed->rectTransform()->rect().w, 64);
    auto* stretched = Element("stretched", {0.5f, 0.5f}, {0, 0}, {10, 10})->AddComponent<Image>();
    stretched->rectTransform()->Stretch(100, 100, 100, 100);
    stretched->SetSprite(Sprite::RoundedRect(48, 32, 8));
    // With stretched anchors the size delta adds to the parent's size, so writing 48 there
    // directly would give 720 + 48 = 768 wide. The native size has to hold for the resulting rect,
    // whatever the anchors are.
    stretched->SetNativeSize();
    EXPECT_EQ(stretched->rectTransform()->rect().w, 48);
    EXPECT_EQ(stretched->rectTransform()->rect().h, 32);
}
