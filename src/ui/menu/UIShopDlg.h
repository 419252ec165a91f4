#pragma once
// The shop of the main menu, used twice: the car shop and the character shop. A strip of slots,
// one per item, slides sideways so the selected one stands in the middle at full size; left
// and right step the selection (every press counts, also during a slide), and the pointer drags
// and flicks the strip. An item not owned shows its price and a buy button, and buying it makes
// it the chosen one; an owned item shows a start button that chooses it and starts a run.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "framework/TargetValue.h"

class GameDataManagement;
class UIFade;
class UIShake;
class UIShopSlot;
namespace engine {
class Button;
class FocusScope;
class Text;
}  // namespace engine

class UIShopDlg : public engine::Behaviour {
public:
    enum class eKIND : std::int32_t { car = 0, user = 1 };
    enum class eSTATE : std::int32_t { IDLE = 0, MOVE = 1 };

    // Activates, centres the chosen item (an owned one, whatever the record says) and refreshes
    // every slot.
    void Open();
    // Deactivates. A slide still running lands on its target first, so the next opening starts
    // from a still strip and centres the chosen item.
    void Close();
    bool isOpen() const { return gameObject()->activeSelf(); }

    // Selects an item: clamped to the strip, arrows and price follow.
    void SetIndex(std::int32_t _index);
    // Selects and slides the strip to it; during a slide the slide is sent on to the new item,
    // fast enough to land as soon as a single step would.
    void SetMoveIndex(std::int32_t _index);
    // Selects and places the strip at once.
    void SetPosIndex(std::int32_t _index);

    // The pointer's hold on the strip, in the strip's own units: a drag stops any slide and
    // moves the strip with the pointer (the item nearest the middle is selected as it passes);
    // letting go slides to the item the release velocity carries to, at least one item on
    // when it was a flick.
    void BeginDrag();
    void DragBy(float dx);
    void EndDrag(float velocity);
    bool isDragging() const { return m_dragging; }
    // A tap on the strip at `x` strip units from its middle: a neighbour's card slides in.
    void TapStrip(float x);

    void OnClick_left();
    void OnClick_right();
    // Buys the selected item if the wallet holds its price and makes it the chosen one; saves
    // at once. With too little gold it says so: the price in the warning colour, a short shake
    // of the button (none with reduced motion) and a line under the name.
    void OnClick_Buy();
    // Chooses the selected item, saves the choice and fades into a run.
    void OnClick_Start();

    // Whether the item is owned, and its price, for this shop's kind.
    bool IsOwned(std::int32_t _index) const;
    std::int64_t Price(std::int32_t _index) const;
    // The record's choice for this kind when it is an owned item of the strip, else the first
    // owned item: a damaged save must neither show an empty slot nor hand out an item for free.
    std::int32_t OwnedChoice() const;
    // The record's choice for this kind, as the record holds it.
    std::int32_t Chosen() const;
    // The short-of-gold warning is showing.
    bool isWarning() const { return m_warnLeft > 0.0f; }
    std::int32_t itemCount() const { return static_cast<std::int32_t>(shopslotlist.size()); }
    std::int32_t index() const { return m_index; }
    eSTATE state() const { return m_state; }
    float stripX() const;
    // Offset of slot `_index` from the middle, in the strip's units.
    float SlotOffset(std::int32_t _index) const;

    void Awake() override;
    void Update() override;

    // Editor fields.
    engine::Ref<engine::Button> left;
    engine::Ref<engine::Button> right;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnBuy;
    engine::Ref<engine::Button> btnStart;
    engine::Ref<engine::Text> textGold;
    engine::Ref<engine::GameObject> chiled;
    std::vector<engine::Ref<UIShopSlot>> shopslotlist;
    float dis = 155.0f;
    float movespeed = 450.0f;
    eKIND kind = eKIND::car;
    // The menu's full-screen fade that a start runs out through; without one the run starts at once.
    engine::Ref<UIFade> fade;
    // Optional labels: the selected item's name, its bonus or state line, and the wallet.
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::Text> textInfo;
    engine::Ref<engine::Text> textWallet;
    // Text ids: item i's name is nameTextId + i; bonusTextIds[i] (0: none) is its bonus line.
    std::int32_t nameTextId = 0;
    std::vector<std::int32_t> bonusTextIds;
    std::int32_t ownedTextId = 0;
    // What the shop says when the wallet is short, in the warning colour of the player's palette.
    engine::Ref<engine::Text> textNotice;
    std::int32_t shortOfGoldTextId = 0;
    // Shaken when a purchase is refused; the buy button itself when missing.
    engine::Ref<UIShake> buyShake;
    // Keys and pads: the dialog's focus scope, whose first choice is the buy or start button.
    engine::Ref<engine::FocusScope> focus;

private:
    static GameDataManagement& data();
    void SetStripX(float x);
    void RefreshLabels();
    void ReadKeys();
    void RefreshSlots();
    void ShowShortOfGold();
    void StepWarning();
    void ClearWarning();
    void SlideTo(float target);
    std::int32_t NearestIndex() const;

    TargetValue m_targetMove;
    eSTATE m_state = eSTATE::IDLE;
    std::int32_t m_index = 0;
    bool m_starting = false;  // the fade into the run has begun; the shop takes no more input
    bool m_dragging = false;
    std::int32_t m_dragFrom = 0;  // the item centred when the drag began
    float m_warnLeft = 0.0f;      // seconds of the short-of-gold warning still to show
    bool m_priceTinted = false;   // the price wears the warning colour; m_priceColor is its own
    engine::Color m_priceColor;
};
