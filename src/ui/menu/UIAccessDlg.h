#pragma once
// The accessibility page: game speed, colours, contrast, motion, the one-hand layout, the two
// volumes and the key bindings. Every change is stored and takes hold at once. It opens from
// the option dialog, and by itself once, the first time the menu shows on a fresh data folder.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Object.h"
#include "engine/input/InputBindings.h"
#include "framework/AccessSettings.h"
#include "ui/play/UIDialog.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class UIConfirmDlg;

class UIAccessDlg : public UIDialog {
public:
    static constexpr const char* kOfferedKey = "access_offered";
    static constexpr int kVolumeSteps = 10;

    // What each row shows and the buttons that change it (editor).
    engine::Ref<engine::Text> textSpeed, textTextScale, textPalette, textContrast, textMotion, textHand;
    engine::Ref<engine::Button> btnSpeedDown, btnSpeedUp, btnTextDown, btnTextUp, btnPalettePrev, btnPaletteNext;
    engine::Ref<engine::Button> btnContrast, btnMotion, btnHand;
    engine::Ref<engine::Image> barMusic, barEffects;  // filled to the volume
    engine::Ref<engine::Text> textMusic, textEffects;
    engine::Ref<engine::Button> btnMusicDown, btnMusicUp, btnEffectsDown, btnEffectsUp;
    engine::Ref<engine::Text> textAction, textKey;
    engine::Ref<engine::Button> btnActionPrev, btnActionNext, btnKey, btnResetKeys;
    engine::Ref<engine::Button> btnClose;
    // Asked before the keys go back to their defaults: one press must not undo a player's
    // whole set (editor; without one the button resets at once).
    engine::Ref<UIConfirmDlg> resetConfirm;

    void Awake() override;
    void Open() override;
    void Close() override;
    void Update() override;

    // Row operations, as the buttons call them.
    void StepSpeed(int dir);
    void StepTextScale(int dir);
    void StepPalette(int dir);
    void ToggleContrast();
    void ToggleMotion();
    void ToggleHand();
    void StepMusic(int dir);
    void StepEffects(int dir);
    void StepAction(int dir);
    void BeginRebind();
    void AskResetKeys();
    // The back key: the question first, then the page.
    void Back();
    engine::Action shownAction() const { return m_action; }

    // Opens the page when it has never been offered on this data folder; remembers the offer.
    bool OfferOnce();

    // Shows every row as it stands now.
    void Refresh();

private:
    // What the rows show; the page rewrites its labels only when this moves.
    struct Shown {
        AccessSettings settings;
        int musicStep = 0, effectsStep = 0;
        engine::Action action{};
        bool capturing = false;
        std::uint32_t bindings = 0;
        bool operator==(const Shown&) const = default;
    };
    Shown Current() const;

    engine::Action m_action = engine::Action::SteerLeft;
    std::optional<Shown> m_shown;
};

// Sits on the menu canvas and makes the once-only offer when the menu first shows.
class UIAccessOffer : public engine::Behaviour {
public:
    engine::Ref<UIAccessDlg> page;
    void Start() override;
};
