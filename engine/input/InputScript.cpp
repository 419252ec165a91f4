#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
// The views point into the caller's text, so they must not outlive it. Carriage returns count as
// blanks, which lets files with Windows line endings parse.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

bool ToInt(std::string_view s, std::int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word must be used up: "12x" stops at the x and is refused.
    return ec == std::errc() && p == s.data() + s.size();
}

bool ToFloat(std::string_view s, float& out) {
    // from_chars for float is not in every standard library we build with; istringstream is.
    std::istringstream in{std::string(s)};
    // The classic locale keeps the decimal sign a point, whatever the global locale is.
    in.imbue(std::locale::classic());
    in >> out;
    return !in.fail() && in.eof();
}
}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    InputScript script;
    std::size_t lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto w = Words(line);
        if (w.empty()) continue;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNo) + ": " + what;
            return std::nullopt;
        };
        Event e{};
        e.line = lineNo;
        if (!ToInt(w[0], e.frame) || e.frame < 1)
            return fail("expected a frame number >= 1, got \"" + std::string(w[0]) + "\"");
        if (w.size() < 2) return fail("missing command after the frame");
        const std::string_view cmd = w[1];
        if (cmd == "press" || cmd == "down" || cmd == "up") {
            if (w.size() != 3) return fail(std::string(cmd) + " takes one key name");
            const auto key = KeyFromName(w[2]);
            if (!key) return fail("unknown key \"" + std::string(w[2]) + "\"");
            e.key = *key;
            e.op = cmd == "press" ? Op::Press : cmd == "down" ? Op::Down : Op::Up;
        } else if (cmd == "tap" || cmd == "pointer-down") {
            if (w.size() != 4 || !ToFloat(w[2], e.x) || !ToFloat(w[3], e.y))
                return fail(std::string(cmd) + " takes x and y in canvas pixels");
            e.op = cmd == "tap" ? Op::Tap : Op::PointerDown;
        } else if (cmd == "pointer-up") {
            if (w.size() != 2) return fail("pointer-up takes nothing");
            e.op = Op::PointerUp;
        } else if (cmd == "quit") {
            if (w.size() != 2) return fail("quit takes nothing");
            if (!script.m_quitFrame || e.frame < *script.m_quitFrame) script.m_quitFrame = e.frame;
            continue;
        } else {
            return fail("unknown command \"" + std::string(cmd) + "\"");
        }
        script.m_events.push_back(e);
    }
    // Stable: events of one frame keep the file's order.
    std::stable_sort(script.m_events.begin(), script.m_events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::LoadFile(const std::string& path, std::string& error) {
    // A folder opens as a stream that reads nothing, which would pass as an empty script.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = path + " is not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto script = Parse(ss.str(), error);
    if (!script) error = path + ": " + error;
    return script;
}

void InputScript::Apply(std::int64_t frame, InputCommand& cmd) {
    std::uint32_t pressed = 0;
    std::uint32_t tapOnly = 0;
    bool pointerPressed = false, pointerReleased = false;
    if (m_releasePointerNext) {
        m_pointerHeld = false;
        pointerReleased = true;
        m_releasePointerNext = false;
    }
    while (m_next < m_events.size() && m_events[m_next].frame < frame) ++m_next;  // skipped frames
    for (; m_next < m_events.size() && m_events[m_next].frame == frame; ++m_next) {
        const Event& e = m_events[m_next];
        const std::uint32_t bit = InputCommand::Bit(e.key);
        switch (e.op) {
            case Op::Press:
                if (!(m_held & bit)) pressed |= bit;
                tapOnly |= bit;
                break;
            case Op::Down:
                if (!(m_held & bit)) pressed |= bit;
                m_held |= bit;
                break;
            case Op::Up:
                m_held &= ~bit;
                break;
            case Op::Tap:
                m_px = e.x;
                m_py = e.y;
                pointerPressed = true;
                m_pointerHeld = true;
                m_releasePointerNext = true;
                break;
            case Op::PointerDown:
                m_px = e.x;
                m_py = e.y;
                pointerPressed = !m_pointerHeld;
                m_pointerHeld = true;
                m_releasePointerNext = false;
                break;
            case Op::PointerUp:
                if (m_pointerHeld) pointerReleased = true;
                m_pointerHeld = false;
                m_releasePointerNext = false;
                break;
        }
    }
    cmd.keysDown |= m_held | tapOnly;
    cmd.keysPressed |= pressed;
    if (m_pointerHeld || pointerPressed || pointerReleased) {
        cmd.pointerX = m_px;
        cmd.pointerY = m_py;
    }
    cmd.pointerDown = cmd.pointerDown || m_pointerHeld;
    cmd.pointerPressed = cmd.pointerPressed || pointerPressed;
    cmd.pointerReleased = cmd.pointerReleased || pointerReleased;
}

}  // namespace engine
