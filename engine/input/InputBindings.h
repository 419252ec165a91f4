#pragma once
// Which key or pad button does what. The window's devices name what was pressed ("Left", "J",
// "Space" on a keyboard, as SDL names keys; "a", "dpleft", "start" on a pad, as SDL names
// buttons, whichever platform reads them) and ask here which action it means; the action then
// reaches the game as its logical key, so the game, the autopilot and input scripts never see
// a binding at all.
//
// The player's choices live in configPath()/bindings.json:
//   {"version": 2, "keyboard": {"steer_left": ["J"], ...}, "gamepad": {"fire": ["x"], ...}}
// The left stick's four directions are pad inputs named "leftx-", "leftx+", "lefty-", "lefty+";
// the triggers are "lefttrigger" and "righttrigger". An action the file leaves out keeps its
// default, less any key the file gives to another action. A file that is not this shape (broken
// JSON, an unknown action, a name that is not text) is set aside whole: the defaults apply and
// one warning goes to stderr, because half of a damaged file could leave a player with no way
// to steer.
//
// The digit keys 1-4 belong to no action: they are the developer's shortcuts on test screens
// and reach the game only once SetDeveloperKeys(true) was called (the --dev-keys switch).
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

enum class Action : std::uint8_t {
    SteerLeft,
    SteerRight,
    Fire,
    Up,
    Down,
    Confirm,
    Back,
    Pause,       // the play screen's pause button, and resume on the pause dialog
    Mute,        // all sound off, or back to the levels it had
    Restart,     // the result dialog's restart button
    Fullscreen,  // the desktop window, or the page's canvas in a browser
    Screenshot,  // a picture of the screen into the data folder (desktop)
    Count
};
enum class InputDevice : std::uint8_t { Keyboard, Gamepad };

constexpr std::size_t kActionCount = static_cast<std::size_t>(Action::Count);

// "steer_left", "fire", ... as written in the file.
const char* ActionName(Action action);
std::optional<Action> ActionFromName(std::string_view name);
// The logical key an action arrives as.
Key ActionKey(Action action);

class InputBindings {
public:
    using Names = std::vector<std::string>;

    // The action a device's key or button means now, if any (names compare without case).
    static std::optional<Action> ActionFor(InputDevice device, std::string_view name);
    // What a backend does with a key or button that went down: while capturing it is captured
    // and means nothing; otherwise the logical keys it arrives as (InputCommand bits of its
    // actions' keys, or of a developer digit; 0 for none). A pad button may carry a road action
    // and a dialog one: by default A fires on the road and confirms in a dialog, where the
    // fire key itself presses nothing. A press that means something makes its device the one
    // prompts show.
    static std::uint32_t Press(InputDevice device, const std::string& name);
    static const Names& Bound(InputDevice device, Action action);
    // What an on-screen prompt shows for an action: its first binding on the device the player
    // last used (the keyboard until a pad is used), or "" when none is bound there or the
    // player is playing by touch.
    static std::string Prompt(Action action);
    static std::string Prompt(Action action, InputDevice device);
    static InputDevice lastDevice();
    // A finger on the screen: a touch player has no keys to be taught, so the prompts hide
    // until the next press of a key or pad button brings them back.
    static void TouchUsed();
    static bool touchInUse();

    // The digit keys 1-4 as Key::Num1..Num4 (off unless a developer asks for them).
    static void SetDeveloperKeys(bool on);
    static bool developerKeys();

    // The action answers to `name` alone from now on, and whatever else held `name` lets go
    // of it (one key, one action). Saved at once.
    static bool Rebind(InputDevice device, Action action, const std::string& name);
    static void ResetToDefaults();  // and saves
    // Moves on every change, so prompts know when to read their binding again.
    static std::uint32_t revision();
    static bool Save();

    // Rebinding in the game: while capturing, the devices hand the next key or button here
    // instead of acting on it; the screen that asked picks it up with TakeCapture().
    static void BeginCapture();
    static void CancelCapture();
    static bool capturing();
    static void Capture(InputDevice device, const std::string& name);
    struct Captured {
        InputDevice device;
        std::string name;
    };
    static std::optional<Captured> TakeCapture();

    // Drops what is in memory; the next question reads the file again (a restart).
    static void Reload();
    static std::filesystem::path filePath();
    // Parses a file's text; nothing when it is damaged. Exposed for tests.
    struct Table {
        std::array<Names, kActionCount> keyboard;
        std::array<Names, kActionCount> gamepad;
    };
    static Table Defaults();
    static std::optional<Table> Parse(std::string_view text);
    static std::string Serialize(const Table& table);
};

}  // namespace engine
