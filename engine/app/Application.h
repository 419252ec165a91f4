#pragma once
// Application services the game asks the platform for: where its files live,
// which language the player's system speaks, the frame rate it would like,
// quitting, opening a web page, and the pause/resume notice.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/SystemLanguage.h"

namespace engine {

class Application {
public:
    using SystemLanguage = engine::SystemLanguage;

    // Private data folder (the save file lives here). `--data-dir` wins, then
    // $XDG_DATA_HOME/turbolanes, then ~/.local/share/turbolanes. Created (0700)
    // on use; if that fails the path is still returned and writes fail softly.
    static std::filesystem::path persistentDataPath();
    // Settings folder (preferences). An explicit config dir wins, then the data
    // dir override (a sandboxed run keeps everything in one folder), then
    // $XDG_CONFIG_HOME/turbolanes, then ~/.config/turbolanes.
    static std::filesystem::path configPath();
    // An empty path clears the override.
    static void SetDataDir(const std::filesystem::path& dir);
    static void SetConfigDir(const std::filesystem::path& dir);

    // The override from `--lang` if set, else the locale (LC_ALL, LC_MESSAGES, LANG).
    static SystemLanguage systemLanguage();
    static void SetLanguageOverride(std::optional<SystemLanguage> lang);
    // "ko", "ja", "en", "zh" (any case); anything else is nothing.
    static std::optional<SystemLanguage> ParseLanguageCode(std::string_view code);
    // A POSIX locale name ("ko_KR.UTF-8", "zh_TW", "C") or a BCP 47 tag ("zh-Hant-HK").
    // C/POSIX/empty read as English, the language of the untranslated system.
    static SystemLanguage LanguageFromLocale(std::string_view locale);

    // -1 means "as fast as the platform presents" (no request made).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // The loop ends after the current frame once a quit is requested.
    static void Quit();
    // Whether a quit can end the program. A page cannot close itself, so there the game's own
    // quit goes back to its title instead (the page's backend says so).
    static bool canEndProgram();
    static void SetCanEndProgram(bool can);
    static bool IsQuitRequested();
    static void ClearQuitRequest();

    // Opens an http(s) address in the user's browser (xdg-open, no shell, the
    // address as one argument). Anything else, or an address with spaces or
    // control characters, is refused. Returns whether a browser was started.
    static bool OpenURL(const std::string& url);
    static bool IsOpenableURL(std::string_view url);
    // Replaces the launcher (headless runs and tests must not start a browser).
    // An empty function restores xdg-open.
    static void SetURLOpener(std::function<bool(const std::string&)> opener);

    // Whether the desktop asks programs to keep animation down: GTK's settings.ini
    // (gtk-enable-animations=false) in the user's config folder, where one is found.
    // Nothing readable means no. The override exists for tests.
    static bool desktopPrefersReducedMotion();
    static void SetDesktopReducedMotionOverride(std::optional<bool> value);
    // Reads one settings.ini text; exposed so the parser can be tested on its own.
    static std::optional<bool> ReducedMotionFromGtkSettings(std::string_view ini);

    // Raised by the window backend on focus loss/minimise (true) and return
    // (false). Repeated notices of the same state are folded into one, so the
    // handler sees strict pause/resume alternation.
    static void NotifyPause(bool paused);
    static bool isPaused();
    static void SetPauseHandler(std::function<void(bool)> handler);
};

}  // namespace engine
