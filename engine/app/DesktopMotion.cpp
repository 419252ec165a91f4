// The desktop's wish for less animation. On Linux desktops the common place to find it is
// GTK's settings file (GNOME, Xfce and others mirror their switch there); we read it rather
// than run a settings tool, so nothing outside is started for a preference.
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/Application.h"

namespace engine {
namespace {

std::optional<bool> g_override;
// The desktop's answer, read once: a player who changes it mid-game restarts the game to see it,
// which beats reading a file every frame.
std::optional<bool> g_read;

std::string Trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

std::filesystem::path ConfigHome() {
    if (const char* v = std::getenv("XDG_CONFIG_HOME"); v && *v && std::filesystem::path(v).is_absolute()) return v;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".config";
    return {};
}

}  // namespace

std::optional<bool> Application::ReducedMotionFromGtkSettings(std::string_view ini) {
    std::optional<bool> reduced;
    std::istringstream in{std::string(ini)};
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos || Trim(std::string_view(line).substr(0, eq)) != "gtk-enable-animations") continue;
        std::string v = Trim(std::string_view(line).substr(eq + 1));
        for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (v == "false" || v == "0") reduced = true;
        if (v == "true" || v == "1") reduced = false;
    }
    return reduced;
}

static bool ReadDesktopMotion() {
    const std::filesystem::path home = ConfigHome();
    if (home.empty()) return false;
    for (const char* sub : {"gtk-4.0/settings.ini", "gtk-3.0/settings.ini"}) {
        std::ifstream f(home / sub);
        if (!f) continue;
        std::stringstream text;
        text << f.rdbuf();
        if (const auto v = Application::ReducedMotionFromGtkSettings(text.str())) return *v;
    }
    return false;
}

bool Application::desktopPrefersReducedMotion() {
    if (g_override) return *g_override;
    if (!g_read) g_read = ReadDesktopMotion();
    return *g_read;
}

void Application::SetDesktopReducedMotionOverride(std::optional<bool> value) {
    g_override = value;
    g_read.reset();
}

}  // namespace engine
