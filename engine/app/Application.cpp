#include "engine/app/Application.h"

#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Read and write these fields only while holding mutex. An empty path, function or optional means
// that no override is set.
struct AppState {
    std::mutex mutex;
    fs::path dataDir;
    fs::path configDir;
    std::optional<Application::SystemLanguage> languageOverride;
    int targetFrameRate = -1;
    bool paused = false;
    std::function<void(bool)> pauseHandler;
    std::function<bool(const std::string&)> urlOpener;
};

// Built on first use, so calls made during static initialisation of other files also find it
// ready.
AppState& state() {
    static AppState s;
    return s;
}

std::atomic<bool> g_quitRequested{false};
std::atomic<bool> g_canEndProgram{true};

fs::path homeDir() {
    // An empty HOME counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (a service, a stripped environment): ask the user database.
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* out = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, which is why out is tested. pw_dir
    // points into buf, and the returned path copies it before buf goes away.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &out) == 0 && out && out->pw_dir)
        return out->pw_dir;
    return {};
}

// XDG says relative values are invalid and must be ignored.
fs::path xdgBase(const char* var, const char* fallbackUnderHome) {
    if (const char* v = std::getenv(var); v && *v && fs::path(v).is_absolute()) return v;
    const fs::path home = homeDir();
    // Without any home directory the system's temporary folder serves as the base.
    if (home.empty()) return fs::temp_directory_path();
    return home / fallbackUnderHome;
}

// Creates the folder if needed and returns the path even when that fails, since the error_code
// overloads report file system errors without throwing. A caller learns of a failure when it uses
// the path.
fs::path ensureDir(fs::path p) {
    std::error_code ec;
    if (!fs::is_directory(p, ec)) {
        fs::create_directories(p, ec);
        // Owner-only access is set just on a folder that was missing; one that already exists
        // keeps its permissions.
        if (!ec) fs::permissions(p, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    return p;
}

std::string lower(std::string_view s) {
    std::string r(s);
    // tolower is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

bool launchXdgOpen(const std::string& url) {
    // Built before fork: after it the child may only call async-signal-safe functions.
    std::string prog = "xdg-open";
    std::string arg = url;
    // execvp needs a null-terminated array of writable strings. The child gets its own copy of
    // this memory, so the pointers stay valid there.
    char* argv[] = {prog.data(), arg.data(), nullptr};

    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // Double fork so the browser launcher is adopted by init and never
        // lingers as our zombie, without us waiting on it.
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            // A session of its own detaches the launcher from our terminal and its signals.
            setsid();
            execvp(argv[0], argv);
            // Reached only if execvp failed. _exit skips the exit handlers and stdio buffers
            // inherited from the parent, which must not run or flush twice.
            _exit(127);
        }
        // The middle process reports only whether the second fork worked, so a true result means
        // the launcher process was created, not that a page opened.
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        // A signal can interrupt the wait, so EINTR means try again.
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

fs::path Application::persistentDataPath() {
    fs::path p;
    {
        std::lock_guard lock(state().mutex);
        // Copied under the lock so the file system work below runs without holding it.
        p = state().dataDir;
    }
    if (p.empty()) p = xdgBase("XDG_DATA_HOME", ".local/share") / "turbolanes";
    return ensureDir(std::move(p));
}

fs::path Application::configPath() {
    fs::path p;
    {
        std::lock_guard lock(state().mutex);
        // A data folder set by SetDataDir also takes the configuration unless SetConfigDir names
        // another. The XDG location is used only when both are empty.
        p = !state().configDir.empty() ? state().configDir : state().dataDir;
    }
    if (p.empty()) p = xdgBase("XDG_CONFIG_HOME", ".config") / "turbolanes";
    return ensureDir(std::move(p));
}

void Application::SetDataDir(const fs::path& dir) {
    std::lock_guard lock(state().mutex);
    state().dataDir = dir;
}

void Application::SetConfigDir(const fs::path& dir) {
    std::lock_guard lock(state().mutex);
    state().configDir = dir;
}

Application::SystemLanguage Application::systemLanguage() {
    {
        std::lock_guard lock(state().mutex);
        if (state().languageOverride) return *state().languageOverride;
    }
    // The same precedence the C library uses for message catalogues.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The first non-empty variable decides, even if its language is unsupported: LC_ALL=fr_FR
        // gives Other although LANG may say ko_KR.
        if (const char* v = std::getenv(var); v && *v) return LanguageFromLocale(v);
    }
    return LanguageFromLocale("");
}

SystemLanguage CurrentSystemLanguage() { return Application::systemLanguage(); }

void Application::SetLanguageOverride(std::optional<SystemLanguage> lang) {
    std::lock_guard lock(state().mutex);
    state().languageOverride = lang;
}

// Accepts bare two-letter codes in either case; "ko_KR" gives nullopt. Full locale names go
// through LanguageFromLocale.
std::optional<Application::SystemLanguage> Application::ParseLanguageCode(std::string_view code) {
    const std::string c = lower(code);
    if (c == "ko") return SystemLanguage::Korean;
    if (c == "ja") return SystemLanguage::Japanese;
    if (c == "en") return SystemLanguage::English;
    if (c == "zh") return SystemLanguage::ChineseSimplified;
    return std::nullopt;
}

// For example "zh_TW.UTF-8" becomes "zh_tw", splits into "zh" and "tw", and gives
// ChineseTraditional. An empty name, "C" and "POSIX" mean English.
Application::SystemLanguage Application::LanguageFromLocale(std::string_view locale) {
    // Strip ".codeset" and "@modifier", then split language / script / region.
    std::string s = lower(locale.substr(0, locale.find_first_of(".@")));
    if (s.empty() || s == "c" || s == "posix") return SystemLanguage::English;

    std::vector<std::string> parts;
    std::string cur;
    for (char ch : s) {
        if (ch == '_' || ch == '-') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    // The last part has no separator after it, so it is added here. This also guarantees that
    // parts[0] exists.
    parts.push_back(cur);

    const std::string& lang = parts[0];
    if (lang == "ko") return SystemLanguage::Korean;
    if (lang == "ja") return SystemLanguage::Japanese;
    if (lang == "en") return SystemLanguage::English;
    if (lang == "zh") {
        // The first recognised script or region wins, so "zh-Hans-HK" is Simplified because "hans"
        // comes before "hk".
        for (size_t i = 1; i < parts.size(); ++i) {
            const std::string& p = parts[i];
            if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return SystemLanguage::ChineseTraditional;
            if (p == "hans") return SystemLanguage::ChineseSimplified;
        }
        return SystemLanguage::ChineseSimplified;
    }
    return SystemLanguage::Other;
}

int Application::targetFrameRate() {
    std::lock_guard lock(state().mutex);
    return state().targetFrameRate;
}

void Application::SetTargetFrameRate(int fps) {
    std::lock_guard lock(state().mutex);
    // Zero and negative rates are all stored as -1, the same value as when no target was set.
    state().targetFrameRate = fps > 0 ? fps : -1;
}

void Application::Quit() { g_quitRequested.store(true); }
bool Application::IsQuitRequested() { return g_quitRequested.load(); }
void Application::ClearQuitRequest() { g_quitRequested.store(false); }
bool Application::canEndProgram() { return g_canEndProgram.load(); }
void Application::SetCanEndProgram(bool can) { g_canEndProgram.store(can); }

bool Application::IsOpenableURL(std::string_view url) {
    // Eight characters cover the longer of the two prefixes, and lowering them makes the scheme
    // check ignore case.
    const std::string head = lower(url.substr(0, 8));
    const bool http = head.rfind("http://", 0) == 0;
    const bool https = head.rfind("https://", 0) == 0;
    if (!http && !https) return false;
    if (url.size() <= (https ? 8u : 7u)) return false;  // a scheme with no host
    for (unsigned char c : url) {
        // Spaces, control characters and DEL are refused. Bytes above 0x7f pass, and the unsigned
        // type keeps them from looking negative here.
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool Application::OpenURL(const std::string& url) {
    // The check comes before the opener is chosen, so a custom opener sees only addresses that
    // passed it.
    if (!IsOpenableURL(url)) return false;
    std::function<bool(const std::string&)> opener;
    {
        std::lock_guard lock(state().mutex);
        opener = state().urlOpener;
    }
    return opener ? opener(url) : launchXdgOpen(url);
}

// An empty function brings back the xdg-open launcher.
void Application::SetURLOpener(std::function<bool(const std::string&)> opener) {
    std::lock_guard lock(state().mutex);
    state().urlOpener = std::move(opener);
}

void Application::NotifyPause(bool paused) {
    std::function<void(bool)> handler;
    {
        std::lock_guard lock(state().mutex);
        // Repeated notifications of the same state stop here, so the handler runs once per change.
        if (state().paused == paused) return;
        state().paused = paused;
        handler = state().pauseHandler;
    }
    // Called after the lock is released: the mutex is not recursive, and a handler that asks
    // isPaused would otherwise deadlock.
    if (handler) handler(paused);
}

bool Application::isPaused() {
    std::lock_guard lock(state().mutex);
    return state().paused;
}

// The new handler is not told the current state; it first runs at the next change.
void Application::SetPauseHandler(std::function<void(bool)> handler) {
    std::lock_guard lock(state().mutex);
    state().pauseHandler = std::move(handler);
}

}  // namespace engine
