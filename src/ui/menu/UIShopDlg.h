#pragma once
// The shop of the main menu, used twice: the car shop and the character shop. A strip of slots,
// one per item, slides sideways so the selected one stands in the middle at full size; left
// and right step the selection, an item not owned shows its price and a buy button, an owned
// one a start button that chooses it and starts a run at once.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "framework/TargetValue.h"

class GameDataManagement;
class UIFade;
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

    // Selects an item: clamped to the strip, arrows and price follow. Dropped while a slide runs.
    void SetIndex(std::int32_t _index);
    // Selects and slides the strip to it.
    void SetMoveIndex(std::int32_t _index);
    // Selects and places the strip at once.
    void SetPosIndex(std::int32_t _index);

    void OnClick_left();
    void OnClick_right();
    // Buys the selected item if the wallet holds its price; saves at once.
    void OnClick_Buy();
    // Chooses the selected item, saves the choice and fades into a run.
    void OnClick_Start();

    // Whether the item is owned, and its price, for this shop's kind.
    bool IsOwned(std::int32_t _index) const;
    std::int64_t Price(std::int32_t _index) const;
    // The record's choice for this kind when it is an owned item of the strip, else the first
    // owned item: a damaged save must neither show an empty slot nor hand out an item for free.
    std::int32_t OwnedChoice() const;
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
    // Keys and pads: the dialog's focus scope, whose first choice is the buy or start button.
    engine::Ref<engine::FocusScope> focus;

private:
    static GameDataManagement& data();
    void SetStripX(float x);
    void RefreshLabels();
    void ReadKeys();

    TargetValue m_targetMove;
    eSTATE m_state = eSTATE::IDLE;
    std::int32_t m_index = 0;
    bool m_starting = false;  // the fade into the run has begun; the shop takes no more input
};
