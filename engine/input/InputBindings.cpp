#include "engine/input/InputBindings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/AtomicFile.h"

namespace engine {
namespace {

// Indexed by the Action value, like kActionKeys below. These names are also the keys of the saved
// file: after renaming one, files that use the old name are rejected whole.
constexpr const char* kActionNames[kActionCount] = {"steer_left", "steer_right", "fire",       "up",
                                                    "down",       "confirm",     "back",       "pause",
                                                    "mute",       "restart",     "fullscreen", "screenshot"};
// The key an action produces whatever it is bound to. With the defaults, pressing A finds
// steer_left and yields Key::Left, so game code need not know the bindings.
constexpr Key kActionKeys[kActionCount] = {Key::Left, Key::Right,   Key::Space, Key::Up, Key::Down, Key::Enter,
                                           Key::Escape, Key::P, Key::M, Key::R, Key::F11, Key::F12};
// A file of settings for a handful of actions; anything bigger is not ours.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
// In bytes. Rebind applies the same limit as the parser, so it cannot save a name that the next
// load would refuse.
constexpr std::size_t kMaxNameLength = 32;

struct State {
    bool loaded = false;
    InputBindings::Table table;
    bool capturing = false;
    std::optional<InputBindings::Captured> captured;
    InputDevice lastDevice = InputDevice::Keyboard;
    bool touched = false;
};

State& state() {
    static State s;
    return s;
}

// Kept outside State because Reload replaces State: a counter that fell back to zero could match
// an old value and hide a change.
std::uint32_t g_revision = 0;
bool g_developerKeys = false;

// The developer's digits, by the names both keyboards give them.
std::optional<Key> DeveloperKey(std::string_view name) {
    constexpr struct {
        const char* name;
        Key key;
    } kDigits[] = {{"1", Key::Num1},        {"2", Key::Num2},        {"3", Key::Num3},        {"4", Key::Num4},
                   {"Keypad 1", Key::Num1}, {"Keypad 2", Key::Num2}, {"Keypad 3", Key::Num3}, {"Keypad 4", Key::Num4}};
    for (const auto& d : kDigits)
        if (name == d.name) return d.key;
    return std::nullopt;
}

// Bindings match without regard to case, so "space" in a file matches "Space" from the keyboard.
// The casts matter because tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::array<InputBindings::Names, kActionCount>& Column(InputBindings::Table& t, InputDevice d) {
    return d == InputDevice::Keyboard ? t.keyboard : t.gamepad;
}

InputBindings::Table& table() {
    State& s = state();
    if (s.loaded) return s.table;
    s.loaded = true;
    s.table = InputBindings::Defaults();
    const auto path = InputBindings::filePath();
    RemoveInterruptedWrites(path);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return s.table;
    const auto size = std::filesystem::file_size(path, ec);
    std::optional<InputBindings::Table> parsed;
    if (!ec && size <= kMaxFileBytes) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (in) parsed = InputBindings::Parse(text.str());
    }
    if (parsed) {
        s.table = *parsed;
    } else {
        SetDamagedFileAside(path, "key bindings");
    }
    return s.table;
}

// Strict: one unknown action, non-string or bad name fails the whole column, and Parse then
// discards the table, so a half-filled `out` is never used.
bool ParseColumn(const nlohmann::json& obj, std::array<InputBindings::Names, kActionCount>& out,
                 std::array<bool, kActionCount>& given) {
    if (!obj.is_object()) return false;
    for (const auto& [key, value] : obj.items()) {
        const auto action = ActionFromName(key);
        if (!action || !value.is_array()) return false;
        InputBindings::Names names;
        for (const auto& n : value) {
            if (!n.is_string()) return false;
            const std::string name = n.get<std::string>();
            if (name.empty() || name.size() > kMaxNameLength) return false;
            names.push_back(name);
        }
        out[static_cast<std::size_t>(*action)] = std::move(names);
        // Set for an empty list too: "pause": [] means no key for pause, and FillLeftOut will not
        // give P back.
        given[static_cast<std::size_t>(*action)] = true;
    }
    return true;
}

}  // namespace

const char* ActionName(Action action) { return kActionNames[static_cast<std::size_t>(action)]; }

std::optional<Action> ActionFromName(std::string_view name) {
    for (std::size_t i = 0; i < kActionCount; ++i)
        if (name == kActionNames[i]) return static_cast<Action>(i);
    return std::nullopt;
}

namespace {

// Version 2 binds the left stick's directions by name; files of version 1 were written while
// the stick steered by itself, so their pad columns never name it. Such a file keeps the stick
// on its default actions, unless the player gave that direction to something else.
//
// Version 3 lets the pad's A confirm in its own right; before, it did so by firing, as the fire
// key still pressed dialog buttons then. Older files whose pad fires with A confirm with it too.
constexpr int kFileVersion = 3;

bool Taken(const std::array<InputBindings::Names, kActionCount>& column, const std::string& name) {
    for (const auto& names : column)
        for (const std::string& n : names)
            if (SameName(n, name)) return true;
    return false;
}

// Actions the file leaves out start from their defaults, without the keys the file has given
// to others: a player who put fire on P keeps fire on P, and pause simply has no key yet.
void FillLeftOut(std::array<InputBindings::Names, kActionCount>& column,
                 const std::array<InputBindings::Names, kActionCount>& defaults,
                 const std::array<bool, kActionCount>& given) {
    // Names drop out one at a time: if the file gives A to fire and omits steer_left, steer_left
    // still keeps Left.
    for (std::size_t i = 0; i < kActionCount; ++i) {
        if (given[i]) continue;
        InputBindings::Names kept;
        for (const std::string& name : defaults[i])
            if (!Taken(column, name)) kept.push_back(name);
        column[i] = std::move(kept);
    }
}

void ConfirmWithThePadsFireButton(InputBindings::Table& t) {
    auto& confirm = t.gamepad[static_cast<std::size_t>(Action::Confirm)];
    for (const std::string& name : t.gamepad[static_cast<std::size_t>(Action::Fire)]) {
        const bool has = std::any_of(confirm.begin(), confirm.end(), [&](const std::string& n) { return SameName(n, name); });
        if (!has) confirm.insert(confirm.begin(), name);
    }
}

void KeepStickDefaults(InputBindings::Table& t) {
    const InputBindings::Table d = InputBindings::Defaults();
    for (std::size_t i = 0; i < kActionCount; ++i)
        for (const std::string& name : d.gamepad[i]) {
            // The prefix picks out the stick's four default names; "dpleft" does not start with
            // it. Names are appended, so a button the file lists first stays the one Prompt shows.
            if (name.starts_with("left") && !Taken(t.gamepad, name)) t.gamepad[i].push_back(name);
        }
}

}  // namespace

Key ActionKey(Action action) { return kActionKeys[static_cast<std::size_t>(action)]; }

InputBindings::Table InputBindings::Defaults() {
    Table t;
    auto set = [&](Action a, Names keys, Names pad) {
        t.keyboard[static_cast<std::size_t>(a)] = std::move(keys);
        t.gamepad[static_cast<std::size_t>(a)] = std::move(pad);
    };
    set(Action::SteerLeft, {"Left", "A"}, {"dpleft", "leftx-"});
    set(Action::SteerRight, {"Right", "D"}, {"dpright", "leftx+"});
    set(Action::Fire, {"Space"}, {"a"});
    set(Action::Up, {"Up", "W"}, {"dpup", "lefty-"});
    set(Action::Down, {"Down", "S"}, {"dpdown", "lefty+"});
    // The pad's A is its fire button and its confirm button at once: a pad has few buttons, and
    // A is the one a thumb presses for yes. The keyboard keeps the two apart.
    set(Action::Confirm, {"Return", "Keypad Enter"}, {"a", "start"});
    set(Action::Back, {"Escape", "AC Back"}, {"b", "back"});
    set(Action::Pause, {"P"}, {});
    set(Action::Mute, {"M"}, {});
    set(Action::Restart, {"R"}, {});
    set(Action::Fullscreen, {"F11"}, {});
    set(Action::Screenshot, {"F12"}, {});
    return t;
}

std::optional<InputBindings::Table> InputBindings::Parse(std::string_view text) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return std::nullopt;
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) return std::nullopt;
    const int v = version->get<int>();
    if (v < 1 || v > kFileVersion) return std::nullopt;
    const Table defaults = Defaults();
    Table t;
    std::array<bool, kActionCount> keysGiven{}, padGiven{};
    if (const auto k = doc.find("keyboard"); k != doc.end() && !ParseColumn(*k, t.keyboard, keysGiven)) return std::nullopt;
    if (const auto g = doc.find("gamepad"); g != doc.end() && !ParseColumn(*g, t.gamepad, padGiven)) return std::nullopt;
    FillLeftOut(t.keyboard, defaults.keyboard, keysGiven);
    FillLeftOut(t.gamepad, defaults.gamepad, padGiven);
    if (v == 1) KeepStickDefaults(t);
    if (v < 3) ConfirmWithThePadsFireButton(t);
    return t;
}

// The ordered JSON type keeps insertion order, so actions are written in enum order. The current
// version is always written, so a version 1 file, once saved again, no longer goes through
// KeepStickDefaults. Invalid UTF-8 in a name is replaced, where the default handler would throw.
std::string InputBindings::Serialize(const Table& t) {
    nlohmann::ordered_json doc;
    doc["version"] = kFileVersion;
    for (InputDevice d : {InputDevice::Keyboard, InputDevice::Gamepad}) {
        nlohmann::ordered_json col = nlohmann::ordered_json::object();
        const auto& names = d == InputDevice::Keyboard ? t.keyboard : t.gamepad;
        for (std::size_t i = 0; i < kActionCount; ++i) col[kActionNames[i]] = names[i];
        doc[d == InputDevice::Keyboard ? "keyboard" : "gamepad"] = std::move(col);
    }
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// If a hand-edited file gives one name to two actions, the earlier action in enum order wins.
std::optional<Action> InputBindings::ActionFor(InputDevice device, std::string_view name) {
    const auto& col = Column(table(), device);
    for (std::size_t i = 0; i < kActionCount; ++i)
        for (const std::string& n : col[i])
            if (SameName(n, name)) return static_cast<Action>(i);
    return std::nullopt;
}

std::uint32_t InputBindings::Press(InputDevice device, const std::string& name) {
    if (name.empty()) return 0;  // a key the platform cannot name can be nobody's
    if (state().touched) {
        state().touched = false;
        ++g_revision;  // the prompts come back for the player who took up keys again
    }
    if (capturing()) {
        Capture(device, name);
        return 0;
    }
    std::uint32_t keys = 0;
    const auto& col = Column(table(), device);
    for (std::size_t i = 0; i < kActionCount; ++i)
        for (const std::string& n : col[i])
            if (SameName(n, name)) keys |= InputCommand::Bit(kActionKeys[i]);
    if (keys == 0 && device == InputDevice::Keyboard && g_developerKeys)
        if (const auto digit = DeveloperKey(name)) keys = InputCommand::Bit(*digit);
    if (keys != 0 && state().lastDevice != device) {
        state().lastDevice = device;
        ++g_revision;  // the prompts now name this device's buttons
    }
    return keys;
}

InputDevice InputBindings::lastDevice() { return state().lastDevice; }

void InputBindings::TouchUsed() {
    if (state().touched) return;
    state().touched = true;
    ++g_revision;
}

bool InputBindings::touchInUse() { return state().touched; }

void InputBindings::SetDeveloperKeys(bool on) { g_developerKeys = on; }
bool InputBindings::developerKeys() { return g_developerKeys; }

// The reference points into the live table, and its contents change with Rebind, ResetToDefaults
// or a reload; copy it to keep it.
const InputBindings::Names& InputBindings::Bound(InputDevice device, Action action) {
    return Column(table(), device)[static_cast<std::size_t>(action)];
}

std::string InputBindings::Prompt(Action action) { return touchInUse() ? std::string() : Prompt(action, lastDevice()); }

std::string InputBindings::Prompt(Action action, InputDevice device) {
    const Names& names = Bound(device, action);
    return names.empty() ? std::string() : names.front();
}

bool InputBindings::Rebind(InputDevice device, Action action, const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    auto& col = Column(table(), device);
    // The name is taken from every action of this device first, so it ends up with one owner.
    // Binding fire to "P" leaves pause with an empty list and fire with just "P": the old Space is
    // dropped as well.
    for (Names& names : col) std::erase_if(names, [&](const std::string& n) { return SameName(n, name); });
    col[static_cast<std::size_t>(action)] = {name};
    ++g_revision;
    // False here means the save failed; the new binding is already in effect for this run.
    return Save();
}

void InputBindings::ResetToDefaults() {
    // Calling table() marks the file as loaded before the defaults go in, so no later first use
    // can read the old bindings over them.
    table() = Defaults();
    ++g_revision;
    Save();
}

bool InputBindings::Save() {
    const auto path = filePath();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    return WriteFileAtomically(path, Serialize(table()));
}

void InputBindings::BeginCapture() {
    state().capturing = true;
    // Drops a result nobody took, so TakeCapture cannot return a key from an earlier capture.
    state().captured.reset();
}
void InputBindings::CancelCapture() { state().capturing = false; }
bool InputBindings::capturing() { return state().capturing; }

void InputBindings::Capture(InputDevice device, const std::string& name) {
    if (!state().capturing) return;
    // One capture takes one name; the next press acts normally again.
    state().capturing = false;
    state().captured = Captured{device, name};
}

std::optional<InputBindings::Captured> InputBindings::TakeCapture() {
    auto c = std::move(state().captured);
    // Needed because a moved-from optional still holds a value; without it a second call would
    // report a capture again.
    state().captured.reset();
    return c;
}

void InputBindings::Reload() {
    // Clears `loaded`, so the next use reads the file again. It also ends a running capture and
    // sets the last device back to the keyboard.
    state() = State{};
    ++g_revision;
}

std::uint32_t InputBindings::revision() { return g_revision; }

std::filesystem::path InputBindings::filePath() { return Application::configPath() / "bindings.json"; }

}  // namespace engine
