#include "ui/menu/UIShopDlg.h"

#include <algorithm>
#include <cmath>

#include "data/progress/GameInfoMgr.h"
#include "data/strings/TableMgr.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/core/Time.h"
#include "framework/CuePalette.h"
#include "framework/MathUtil.h"
#include "framework/SoundMgr.h"
#include "game/GameBaseMgr.h"
#include "services/cloud/CloudMgr.h"
#include "ui/menu/UIShopSlot.h"
#include "ui/play/UIFade.h"
#include "ui/play/UIShake.h"

using engine::Input;
using engine::Key;

namespace {

void SetShown(const engine::Ref<engine::Button>& b, bool shown) {
    if (b) b->gameObject()->SetActive(shown);
}
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label && label->text() != text) label->SetText(text);
}
std::string TableText(std::int32_t id) { return TableMgr::Instance()->stringTable.GetText(id); }

// How long the short-of-gold warning stays, in seconds.
constexpr float kWarnSeconds = 2.0f;
// A release carries the strip on for this long at its velocity, which decides where it lands.
constexpr float kCarrySeconds = 0.25f;
// A release faster than this (strip units a second) is a flick: it lands at least one item on.
constexpr float kFlickSpeed = 300.0f;
// How far past either end the strip can be pulled, in slot distances.
constexpr float kPullPastEnd = 0.35f;

}  // namespace

GameDataManagement& UIShopDlg::data() { return GameInfoMgr::Instance()->gameData; }

void UIShopDlg::Awake() {
    TableMgr::Instance()->CheckLoad();
    GameInfoMgr::Instance()->CheckLoad();
    const engine::Ref<UIShopDlg> self(this);
    auto bind = [&](const engine::Ref<engine::Button>& b, void (UIShopDlg::*fn)()) {
        // The handler keeps its own Ref and tests it before calling, as the button's listener
        // holds no other hold on the shop.
        if (b) b->onClick.AddListener([self, fn] {
            if (self) (self.get()->*fn)();
        });
    };
    bind(left, &UIShopDlg::OnClick_left);
    bind(right, &UIShopDlg::OnClick_right);
    bind(btnClose, &UIShopDlg::Close);
    bind(btnBuy, &UIShopDlg::OnClick_Buy);
    bind(btnStart, &UIShopDlg::OnClick_Start);
    // A run started from the menu's own start button takes the record's choice as it stands;
    // an index the save cannot honour is mended here, before any run reads it.
    (kind == eKIND::car ? data().carIndex : data().userIndex) = OwnedChoice();
}

bool UIShopDlg::IsOwned(std::int32_t _index) const {
    return kind == eKIND::user ? data().IsHaveUser(_index) : data().IsHaveCar(_index);
}

std::int64_t UIShopDlg::Price(std::int32_t _index) const {
    return kind == eKIND::user ? GameDataManagement::GetNeedGold_user(_index)
                               : GameDataManagement::GetNeedGold_car(_index);
}

std::int32_t UIShopDlg::Chosen() const { return kind == eKIND::car ? data().carIndex : data().userIndex; }

std::int32_t UIShopDlg::OwnedChoice() const {
    const std::int32_t chosen = Chosen();
    if (chosen >= 0 && chosen < itemCount() && IsOwned(chosen)) return chosen;
    for (std::int32_t i = 0; i < itemCount(); ++i)
        if (IsOwned(i)) return i;
    return 0;
}

void UIShopDlg::Open() {
    gameObject()->SetActive(true);
    m_starting = false;
    m_dragging = false;
    SetPosIndex(OwnedChoice());
    const engine::Ref<UIShopDlg> self(this);
    for (std::size_t i = 0; i < shopslotlist.size(); ++i) {
        UIShopSlot* slot = shopslotlist[i].get();
        if (!slot) continue;
        slot->transform()->SetLocalPosition({dis * static_cast<float>(i), 50.0f, 0.0f});
        slot->owner = self;
        slot->Open(kind, static_cast<std::int32_t>(i));
    }
}

void UIShopDlg::Close() {
    if (m_dragging) SetPosIndex(m_index);
    m_dragging = false;
    if (m_state == eSTATE::MOVE) {
        SetStripX(m_targetMove.getTarget());
        m_state = eSTATE::IDLE;
    }
    ClearWarning();
    gameObject()->SetActive(false);
}

// Nothing drops a request during a slide: the slide's target is m_index, so a press then steps
// on from where the strip is headed, and N presses move N items.
void UIShopDlg::SetIndex(std::int32_t _index) {
    const std::int32_t last = itemCount() - 1;
    if (left) left->SetInteractable(_index > 0);
    const std::int32_t i = std::clamp(_index, 0, std::max(last, 0));
    if (right) right->SetInteractable(i < last);
    // An arrow that leads nowhere is put away too: its tint alone would not read as "the end".
    SetShown(left, _index > 0);
    SetShown(right, i < last);
    if (i != m_index) ClearWarning();  // the warning was about the item left behind
    m_index = i;
    const bool owned = IsOwned(i);
    SetShown(btnBuy, !owned);
    SetShown(btnStart, owned);
    if (!owned) SetLabel(textGold, MathUtil::GetGoldString(Price(i)));
    RefreshLabels();
}

void UIShopDlg::SetPosIndex(std::int32_t _index) {
    SetIndex(_index);
    m_state = eSTATE::IDLE;
    SetStripX(-(dis * static_cast<float>(m_index)));
}

void UIShopDlg::SetMoveIndex(std::int32_t _index) {
    SetIndex(_index);
    SlideTo(-(dis * static_cast<float>(m_index)));
}

// One slot distance takes dis / movespeed seconds; a longer way (presses stacked up, a flick)
// goes faster so it lands in the same time rather than trailing the player's taps.
void UIShopDlg::SlideTo(float target) {
    m_state = eSTATE::MOVE;
    m_targetMove.SetValue(stripX());
    m_targetMove.SetTarget(target);
    const float way = std::abs(target - stripX());
    m_targetMove.SetSpeed(dis > 0.0f ? movespeed * std::max(1.0f, way / dis) : movespeed);
}

std::int32_t UIShopDlg::NearestIndex() const {
    if (dis <= 0.0f) return m_index;
    const auto i = static_cast<std::int32_t>(std::lround(-stripX() / dis));
    return std::clamp(i, 0, std::max(itemCount() - 1, 0));
}

void UIShopDlg::BeginDrag() {
    if (m_starting) return;
    m_dragging = true;
    m_state = eSTATE::IDLE;  // the strip stays where the pointer caught it
    m_dragFrom = NearestIndex();
}

void UIShopDlg::DragBy(float dx) {
    if (!m_dragging) return;
    const float slack = dis * kPullPastEnd;
    const float first = 0.0f, last = -(dis * static_cast<float>(std::max(itemCount() - 1, 0)));
    SetStripX(std::clamp(stripX() + dx, last - slack, first + slack));
    if (NearestIndex() != m_index) SetIndex(NearestIndex());
}

void UIShopDlg::EndDrag(float velocity) {
    if (!m_dragging) return;
    m_dragging = false;
    std::int32_t target = m_index;
    if (dis > 0.0f) {
        // Clamped before rounding: a jerk of the pointer between two close samples may read as
        // any speed at all.
        const float carried = -(stripX() + velocity * kCarrySeconds) / dis;
        target = static_cast<std::int32_t>(std::lround(std::clamp(carried, 0.0f, static_cast<float>(itemCount()))));
    }
    // The strip moves right (positive velocity) to bring earlier items in.
    if (std::abs(velocity) >= kFlickSpeed) {
        const std::int32_t onward = m_dragFrom + (velocity > 0.0f ? -1 : 1);
        target = velocity > 0.0f ? std::min(target, onward) : std::max(target, onward);
    }
    SetMoveIndex(target);
}

void UIShopDlg::TapStrip(float x) {
    if (m_starting || dis <= 0.0f) return;
    const auto i = static_cast<std::int32_t>(std::lround((x - stripX()) / dis));
    if (i == m_index || i < 0 || i >= itemCount()) return;
    SoundMgr::Instance()->PlayBtnSound();
    SetMoveIndex(i);
}

void UIShopDlg::OnClick_left() {
    SoundMgr::Instance()->PlayBtnSound();
    SetMoveIndex(m_index - 1);
}

void UIShopDlg::OnClick_right() {
    SoundMgr::Instance()->PlayBtnSound();
    SetMoveIndex(m_index + 1);
}

void UIShopDlg::OnClick_Buy() {
    if (m_starting) return;  // the screen is already fading into the run
    SoundMgr::Instance()->PlayBtnSound();
    const std::int64_t price = Price(m_index);
    GameDataManagement& d = data();
    if (d.getGold() < price) return ShowShortOfGold();
    if (kind == eKIND::user)
        d.SetHaveUser(m_index);
    else
        d.SetHaveCar(m_index);
    d.AddGold(-price);
    // A player who pays for an item means to drive it: the menu's start and the other shop's
    // start take it from here on.
    (kind == eKIND::car ? d.carIndex : d.userIndex) = m_index;
    d.Save();
    ClearWarning();
    RefreshSlots();
    SetShown(btnBuy, false);
    SetShown(btnStart, true);
    RefreshLabels();
    // The owned counts earn achievements.
    CloudMgr::Instance()->GameResult();
}

void UIShopDlg::OnClick_Start() {
    if (m_starting) return;
    SoundMgr::Instance()->PlayBtnSound();
    GameDataManagement& d = data();
    (kind == eKIND::car ? d.carIndex : d.userIndex) = m_index;
    // Saved now: a run that never reaches its result (the app closed on the road) would
    // otherwise forget the choice.
    d.Save();
    RefreshSlots();
    m_starting = true;
    auto open = [] { GameBaseMgr::Instance()->OpenPlayScene(); };
    if (fade)
        fade->Close(open);
    else
        open();
}

float UIShopDlg::stripX() const { return chiled ? chiled->transform()->localPosition().x : 0.0f; }

// Distance from the strip's origin: with dis 600 and item 2 on show, item 2 gives 0 and item 3
// gives 600.
float UIShopDlg::SlotOffset(std::int32_t _index) const { return stripX() + dis * static_cast<float>(_index); }

void UIShopDlg::SetStripX(float x) {
    if (!chiled) return;
    engine::Vector3 p = chiled->transform()->localPosition();
    p.x = x;
    chiled->transform()->SetLocalPosition(p);
}

void UIShopDlg::RefreshSlots() {
    for (const auto& slot : shopslotlist)
        if (slot) slot->ResetData();
}

void UIShopDlg::ShowShortOfGold() {
    m_warnLeft = kWarnSeconds;
    if (textGold && !m_priceTinted) {
        m_priceColor = textGold->color();  // whatever high contrast made of it
        m_priceTinted = true;
    }
    if (textGold) textGold->SetColor(CueColor(Cue::Warning));
    if (shortOfGoldTextId != 0) SetLabel(textNotice, TableText(shortOfGoldTextId));
    if (textNotice) {
        textNotice->SetColor(CueColor(Cue::Warning));
        textNotice->gameObject()->SetActive(true);
        if (textInfo) textInfo->gameObject()->SetActive(false);
    }
    if (buyShake) buyShake->Play();
}

// The warning goes back to the plain price on its own, or at once when the item changes.
void UIShopDlg::StepWarning() {
    if (m_warnLeft <= 0.0f) return;
    m_warnLeft -= engine::Time::unscaledDeltaTime();
    if (m_warnLeft <= 0.0f) ClearWarning();
}

void UIShopDlg::ClearWarning() {
    m_warnLeft = 0.0f;
    if (textNotice && textNotice->gameObject()->activeSelf()) textNotice->gameObject()->SetActive(false);
    if (textInfo && !textInfo->gameObject()->activeSelf()) textInfo->gameObject()->SetActive(true);
    if (textGold && m_priceTinted) textGold->SetColor(m_priceColor);
    m_priceTinted = false;
}

void UIShopDlg::RefreshLabels() {
    // Names stand in consecutive rows: a first id of 500 and index 2 read row 502. An id of 0
    // leaves the name alone.
    if (nameTextId != 0) SetLabel(textName, TableText(nameTextId + m_index));
    std::string info;
    const auto i = static_cast<std::size_t>(m_index);
    // An item's bonus text wins over the general owned text. With neither, info stays empty and
    // clears the previous item's line.
    if (i < bonusTextIds.size() && bonusTextIds[i] != 0)
        info = TableText(bonusTextIds[i]);
    else if (ownedTextId != 0 && IsOwned(m_index))
        info = TableText(ownedTextId);
    SetLabel(textInfo, info);
}

// Enter and the gamepad's A press the focused button through the focus scope; left and right
// are left to the shop, which slides the strip with them.
void UIShopDlg::ReadKeys() {
    // Keys obey the same limits as a click: an arrow hidden or disabled at the end of the list
    // does not respond.
    auto press = [](const engine::Ref<engine::Button>& b) {
        if (b && b->gameObject()->activeInHierarchy() && b->interactable()) b->Press();
    };
    if (Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::A)) press(left);
    if (Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::D)) press(right);
}

void UIShopDlg::Update() {
    if (!m_starting) ReadKeys();
    StepWarning();
    if (textWallet) SetLabel(textWallet, MathUtil::GetGoldString(data().getGold()));
    if (m_state != eSTATE::MOVE || m_dragging) return;
    m_targetMove.Update();
    SetStripX(m_targetMove.getValue());
    if (m_targetMove.getValue() == m_targetMove.getTarget()) m_state = eSTATE::IDLE;
}
