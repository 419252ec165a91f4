/*
 * Holds one command for the whole process and answers queries from its bits and pointer fields, so
 * callers see the same input until the next Submit or Reset replaces it. Nothing is derived here:
 * press and release edges are exactly as the submitter set them, and Consume may only take key
 * presses away. The name table serves both directions of key naming, by search and by index.
 */
#include "engine/input/Input.h"

#include <cctype>
#include <string>

namespace engine {

namespace {
InputCommand g_cmd;

struct KeyEntry {
    Key key;
    const char* name;
};
// Entries must stand in the order of the Key enum, because KeyName indexes by the key's value. The
// assert below checks the number of entries only, so a swapped pair would compile and return wrong
// names.
constexpr KeyEntry kKeys[] = {
    {Key::Left, "left"},   {Key::Right, "right"}, {Key::Up, "up"},         {Key::Down, "down"},
    {Key::A, "a"},         {Key::D, "d"},         {Key::W, "w"},           {Key::S, "s"},
    {Key::Space, "space"}, {Key::Enter, "enter"}, {Key::Escape, "escape"}, {Key::Back, "back"},
    {Key::P, "p"},         {Key::M, "m"},         {Key::R, "r"},           {Key::F11, "f11"},
    {Key::Num1, "1"},      {Key::Num2, "2"},      {Key::Num3, "3"},        {Key::Num4, "4"},
    {Key::F12, "f12"},
};
static_assert(sizeof(kKeys) / sizeof(kKeys[0]) == static_cast<std::size_t>(Key::Count));
}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "esc") lower = "escape";
    if (lower == "return") lower = "enter";
    for (const auto& e : kKeys) {
        if (lower == e.name) return e.key;
    }
    return std::nullopt;
}

const char* KeyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < static_cast<std::size_t>(Key::Count) ? kKeys[i].name : "?";
}

bool Input::GetKey(Key key) {
    return (g_cmd.keysDown & InputCommand::Bit(key)) != 0;
}
bool Input::GetKeyDown(Key key) {
    return (g_cmd.keysPressed & InputCommand::Bit(key)) != 0;
}
bool Input::GetBackKeyDown() {
    return GetKeyDown(Key::Back) || GetKeyDown(Key::Escape);
}
bool Input::anyKeyDown() {
    return g_cmd.keysPressed != 0 || g_cmd.pointerPressed;
}
Vector2 Input::pointer() {
    return {g_cmd.pointerX, g_cmd.pointerY};
}
bool Input::pointerDown() {
    return g_cmd.pointerDown;
}
bool Input::pointerPressed() {
    return g_cmd.pointerPressed;
}
bool Input::pointerReleased() {
    return g_cmd.pointerReleased;
}
const InputCommand& Input::current() {
    return g_cmd;
}
void Input::Submit(const InputCommand& cmd) {
    g_cmd = cmd;
}
void Input::Consume(std::uint32_t keyBits) {
    // keysDown keeps its bit, so GetKey still reports the key as held.
    g_cmd.keysPressed &= ~keyBits;
}
void Input::Reset() {
    g_cmd = {};
}

}  // namespace engine
