#include "scenes/ShopScene.h"

#include <memory>
#include <string>
#include <vector>

#include "data/strings/TableMgr.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/CuePalette.h"
#include "game/Rotators.h"
#include "scenes/CarModels.h"
#include "scenes/DriverLooks.h"
#include "scenes/UiKit.h"
#include "scenes/SceneVisuals.h"
#include "ui/menu/UIShopDlg.h"
#include "ui/menu/UIShopDrag.h"
#include "ui/menu/UIShopSlot.h"
#include "ui/play/LabelFit.h"
#include "ui/play/UIFade.h"
#include "ui/play/UIShake.h"

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace scene {
namespace {

using namespace scene::ui;

// The house palette, with a deeper backdrop: the shop covers the whole menu.
const Color kBackdrop = Hex("#0E1628");
const Color kCardEdge = Hex("#2E4372");
const Color kStart = Hex("#FF7A2F");
using ui::kFocus;
using ui::kGold;
using ui::kGreen;
using ui::kSlate;
using ui::kWhite;
// A reference binds without reading the colour, so it does not depend on which globals are
// initialised first.
const Color& kCard = ui::kPanelSolid;
const Color& kBonus = ui::kTurbo;

// Table rows the shops show.
enum TextId : std::int32_t {
    kTextCarShop = 500,
    kTextUserShop = 501,
    kTextBuy = 502,
    kTextStart = 503,
    kTextOwned = 506,
    kTextShortOfGold = 508,
    kTextCarNames = kCarNameTextId,
    kTextLongTurbo = 530,
    kTextDoubleGold = 531,
    kTextUserNames = kDriverNameTextId,
    kTextChosen = 1010,
};

// Returns the text as it is at the moment of the call, so the table must be loaded before a label
// is built with it.
std::string Tr(std::int32_t id) { return TableMgr::Instance()->stringTable.GetText(id); }

// The strip is drawn at twice its own units, so the 155-unit slot distance leaves the middle item
// big and its neighbours peeking in at the sides.
constexpr float kStripZoom = 2.2f;
// In strip units: at the 2.2 zoom a slot covers 418 by 506 units of the canvas.
constexpr Vector2 kSlotSize{190, 230};
constexpr Vector2 kPictureSize{176, 150};
constexpr float kStandSpacing = 40.0f;  // far enough apart that each preview sees one car only
constexpr int kPreviewPixels = 2;       // texture pixels per strip unit: sharp at full size

// What sets one shop apart. kind chooses between filmed cars and flat portraits and whether bonus
// texts are filled in; count is the number of slots. BuildShops fills it by position, so the order
// of the fields matters there.
struct ShopSpec {
    UIShopDlg::eKIND kind;
    const char* name;
    std::int32_t titleId;
    std::int32_t nameId;
    std::size_t count;
};

// A car turning on its stand, filmed into the slot's picture by a camera of its own.
void BuildCarPreview(UIShopSlot* slot, Transform* picture, Transform* stage, std::size_t i) {
    GameObject* stand = GameObject::Create("stand_" + std::to_string(i), stage);
    stand->transform()->SetLocalPosition({kStandSpacing * static_cast<float>(i), 0, 0});
    GameObject* turn = GameObject::Create("turntable", stand->transform());
    turn->transform()->SetLocalEulerAngles({0, 35, 0});
    turn->AddComponent<SimpleRotator>()->speed = 40.0f;
    AddShape(turn->transform(), "plate", {engine::PrimitiveType::Cylinder, {0, -0.03f, 0}, {1.6f, 0.03f, 1.6f}, Hex("#3A4A6E")});
    AddShape(turn->transform(), "rim", {engine::PrimitiveType::Cylinder, {0, -0.06f, 0}, {1.7f, 0.03f, 1.7f}, kGold});
    BuildCarModel(i, turn->transform());

    auto texture = engine::RenderTexture::Make(static_cast<int>(kPictureSize.x) * kPreviewPixels,
                                               static_cast<int>(kPictureSize.y) * kPreviewPixels);
    GameObject* camObj = GameObject::Create("preview_camera", stand->transform());
    camObj->transform()->SetLocalPosition({0, 1.3f, -2.6f});
    camObj->transform()->LookAt(stand->transform()->position() + Vector3{0, 0.2f, 0});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->SetFieldOfView(32.0f);
    cam->SetFarClipPlane(kStandSpacing * 0.5f);
    cam->SetBackgroundColor(kCard);
    cam->SetTargetTexture(texture);
    cam->SetEnabled(false);  // the slot wakes it while it can be seen
    slot->previewCamera = cam;

    auto* raw = Node(picture, "picture", kCenter, {0, 0}, kPictureSize)->AddComponent<engine::RawImage>();
    raw->SetTexture(std::move(texture));
    raw->SetRaycastTarget(false);
}

// The driver's portrait: the play screen's face, larger, over the shoulders of the suit.
void BuildDriverPortrait(Transform* picture, std::size_t i) {
    const DriverLook& look = GetDriverLook(i);
    Img(picture, "backdrop", kCenter, {0, 0}, {150, 150}, Disc(), kCardEdge);
    Img(picture, "suit", kBottom, {0, 0}, {120, 46}, Rounded(120, 46, 22), look.suit);
    GameObject* face = Node(picture, "face", kCenter, {0, 12}, {110, 110});
    face->transform()->SetLocalScale({1.15f, 1.15f, 1.0f});
    BuildDriverFace(face->transform(), i, 0);
}

// A ribbon across the top of the card: a check and the word, so it reads without its colour.
GameObject* ChosenMark(Transform* card) {
    Image* pill = Img(card, "imgChosen", kTop, {0, -8}, {128, 30}, Rounded(128, 30, 15), kGreen);
    Img(pill->transform(), "icon", kLeft, {16, 0}, {20, 20}, Icon(Sprite::Icon::Check), kWhite);
    Text* word = Label(pill->transform(), "text", kLeft, {30, 0}, {92, 28}, Tr(kTextChosen), 17, kWhite,
                       TextAnchor::MiddleCenter);
    word->rectTransform()->SetPivot({0, 0.5f});
    label_fit::Fit(*word, 10);
    pill->gameObject()->SetActive(false);
    return pill->gameObject();
}

UIShopSlot* BuildSlot(Transform* strip, const ShopSpec& spec, Transform* stage, std::size_t i) {
    Image* card = Img(strip, "slot_" + std::to_string(i), kCenter, {0, 0}, kSlotSize,
                      Rounded(static_cast<int>(kSlotSize.x), static_cast<int>(kSlotSize.y), 22), kCardEdge);
    auto* slot = card->gameObject()->AddComponent<UIShopSlot>();
    Image* inner = Img(card->transform(), "inner", kCenter, {0, 0}, kSlotSize - Vector2{8, 8},
                       Rounded(182, 222, 18), kCard);
    GameObject* picture = Node(inner->transform(), "view", kCenter, {0, 0}, kPictureSize);
    if (spec.kind == UIShopDlg::eKIND::car)
        BuildCarPreview(slot, picture->transform(), stage, i);
    else
        BuildDriverPortrait(picture->transform(), i);
    GameObject* lock = Node(inner->transform(), "imgLock", kCenter, {0, 0}, kSlotSize - Vector2{8, 8});
    Img(lock->transform(), "shade", kCenter, {0, 0}, kSlotSize - Vector2{8, 8}, Rounded(182, 222, 18),
        Hex("#05080F", 0.55f));
    Img(lock->transform(), "ring", kCenter, {0, 0}, {76, 76}, Disc(), Hex("#0E1628", 0.85f));
    Img(lock->transform(), "icon", kCenter, {0, 2}, {48, 48}, Icon(Sprite::Icon::Lock), kGold);
    slot->imgLock = lock;
    slot->imgChosen = ChosenMark(inner->transform());
    return slot;
}

// A wide button with its label; the buy button adds the price beside it.
Button* ActionButton(Transform* parent, const char* name, Color color, std::int32_t labelId, Text** price) {
    constexpr Vector2 size{400, 112};
    Image* face = Img(parent, name, kBottom, {0, 240}, size, Rounded(400, 112, 56), color);
    Button* b = MakeButton(face);
    const bool priced = price != nullptr;
    Text* label = Label(face->transform(), "label", priced ? kLeft : kCenter,
                        {priced ? 24.0f : 0.0f, 0}, {priced ? 170.0f : 360.0f, 90}, Tr(labelId), 44, kWhite,
                        priced ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter);
    if (priced) label->rectTransform()->SetPivot({0, 0.5f});
    label_fit::Fit(*label, 24);
    if (priced) {
        Img(face->transform(), "coin", kLeft, {204, 0}, {44, 44}, Disc(), kGold);
        *price = Label(face->transform(), "textGold", kLeft, {256, 0}, {132, 90}, "0", 44, kGold,
                       TextAnchor::MiddleLeft);
    }
    return b;
}

UIShopDlg* BuildShop(Transform* canvas, Transform* stage, UIFade* fade, const ShopSpec& spec) {
    GameObject* root = GameObject::Create(spec.name, canvas);
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->AddComponent<Image>()->SetColor(kBackdrop);  // covers the menu and swallows its presses
    auto* dlg = root->AddComponent<UIShopDlg>();
    dlg->kind = spec.kind;
    dlg->fade = fade;
    Transform* t = root->transform();

    Text* title = Label(t, "title", kTop, {0, -40}, {430, 96}, Tr(spec.titleId), 56, kWhite,
                        TextAnchor::MiddleCenter);
    label_fit::Fit(*title, 32);

    auto closeBg = Img(t, "btnClose", kTopRight, {-24, -32}, {96, 96}, Disc(), kSlate);
    Img(closeBg->transform(), "icon", kCenter, {0, 0}, {48, 48}, Icon(Sprite::Icon::Close), kWhite);
    dlg->btnClose = MakeButton(closeBg);

    Image* wallet = Img(t, "wallet", kTop, {0, -150}, {260, 64}, Rounded(260, 64, 32), WithAlpha(kPanel, 0.9f));
    Img(wallet->transform(), "coin", kLeft, {10, 0}, {48, 48}, Disc(), kGold)->rectTransform()->SetPivot({0, 0.5f});
    dlg->textWallet = Label(wallet->transform(), "textWallet", kRight, {-20, 0}, {180, 64}, "0", 36, kGold,
                            TextAnchor::MiddleRight);
    dlg->textWallet->rectTransform()->SetPivot({1, 0.5f});

    // The strip: slots side by side, slid by its x; the zoomed carousel node keeps its units.
    GameObject* carousel = Node(t, "carousel", kCenter, {0, 41}, {720, 300});
    carousel->transform()->SetLocalScale({kStripZoom, kStripZoom, 1});
    GameObject* strip = Node(carousel->transform(), "chiled", kCenter, {0, 0}, {0, 0});
    dlg->chiled = strip;
    for (std::size_t i = 0; i < spec.count; ++i) dlg->shopslotlist.emplace_back(BuildSlot(strip->transform(), spec, stage, i));
    // The pointer's grip on the strip: the middle card's height, the whole width; the arrows,
    // built after it, still take their own presses.
    Image* grip = Img(t, "stripDrag", kCenter, {0, 41}, {720, kSlotSize.y * kStripZoom}, nullptr,
                      WithAlpha(kBlack, 0.0f), true);
    auto* drag = grip->gameObject()->AddComponent<UIShopDrag>();
    drag->shop = dlg;
    drag->stripScale = kStripZoom;

    auto arrow = [&](const char* name, Vector2 a, float x, Sprite::Icon icon) {
        Image* bg = Img(t, name, a, {x, 151}, {100, 100}, Disc(), WithAlpha(kPanel, 0.85f));
        Img(bg->transform(), "ring", kCenter, {0, 0}, {100, 100}, RingSprite(), WithAlpha(kWhite, 0.6f));
        Img(bg->transform(), "icon", kCenter, {0, 0}, {52, 52}, Icon(icon), kWhite);
        return MakeButton(bg);
    };
    dlg->left = arrow("left", kLeft, 24, Sprite::Icon::ArrowLeft);
    dlg->right = arrow("right", kRight, -24, Sprite::Icon::ArrowRight);

    dlg->textName = Label(t, "textName", kCenter, {0, -160}, {620, 80}, "", 52, kWhite, TextAnchor::MiddleCenter);
    dlg->textInfo = Label(t, "textInfo", kCenter, {0, -225}, {620, 56}, "", 34, kBonus, TextAnchor::MiddleCenter);
    // In the state line's place: an item the wallet cannot pay for is not owned, so has none.
    dlg->textNotice = Label(t, "textNotice", kCenter, {0, -225}, {620, 56}, "", 34, CueColor(Cue::Warning),
                            TextAnchor::MiddleCenter);
    dlg->textNotice->gameObject()->SetActive(false);
    dlg->shortOfGoldTextId = kTextShortOfGold;
    dlg->nameTextId = spec.nameId;
    dlg->ownedTextId = kTextOwned;
    if (spec.kind == UIShopDlg::eKIND::car) {
        dlg->bonusTextIds.assign(spec.count, 0);
        dlg->bonusTextIds[6] = kTextLongTurbo;
        dlg->bonusTextIds[9] = kTextDoubleGold;
    }

    Text* price = nullptr;
    dlg->btnBuy = ActionButton(t, "btnBuy", kGreen, kTextBuy, &price);
    dlg->textGold = price;
    dlg->buyShake = dlg->btnBuy->gameObject()->AddComponent<UIShake>();
    dlg->btnStart = ActionButton(t, "btnStart", kStart, kTextStart, nullptr);

    // Keys and pads: Enter or A presses the framed button, the buy or start one first; up and
    // down reach the arrows and the close button; left and right stay the strip's.
    auto* scope = root->AddComponent<engine::FocusScope>();
    scope->preferred = {dlg->btnBuy, dlg->btnStart};
    // The buy button takes the focus, so the press that opened the shop must not buy at once.
    scope->inputLockSeconds = ui::kGoldDialogLockSeconds;
    using engine::InputCommand;
    scope->keysForDialog = InputCommand::Bit(engine::Key::Left) | InputCommand::Bit(engine::Key::Right) |
                           InputCommand::Bit(engine::Key::A) | InputCommand::Bit(engine::Key::D);
    Image* frame = Img(t, "focus", kBottomLeft, {0, 0}, {10, 10}, nullptr, kFocus);  // drawn over the buttons
    frame->SetSprite(Sprite::RoundedFrame(96, 96, 44, 6));
    frame->SetType(Image::Type::Sliced);
    scope->highlight = frame->rectTransform();
    scope->highlightMargin = 8.0f;
    dlg->focus = scope;
    return dlg;
}

}  // namespace

ShopDialogs BuildShops(Transform* canvas, Transform* stage, UIFade* fade) {
    TableMgr::Instance()->CheckLoad();  // labels are written here, before the menu wakes
    // The car stands get a parent of their own under the stage.
    GameObject* cars = GameObject::Create("car_stands", stage);
    ShopDialogs d;
    d.shopDlg = BuildShop(canvas, cars->transform(), fade,
                          {UIShopDlg::eKIND::car, "ShopDlg", kTextCarShop, kTextCarNames, kCarModelCount});
    // Created second, so it draws over the car shop while both are open. Driver slots put nothing
    // under the stage.
    d.userDlg = BuildShop(canvas, stage, fade,
                          {UIShopDlg::eKIND::user, "UserDlg", kTextUserShop, kTextUserNames, kDriverCount});
    return d;
}

}  // namespace scene
