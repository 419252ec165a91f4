#include "replay/SessionRun.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "replay/CrashReplay.h"
#include "replay/SessionFiles.h"
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace replay {

namespace {

using engine::SessionFile;

// A check line every second of game ticks: a diverging replay is told within a second where.
constexpr std::int64_t kCheckEvery = 60;

std::uint64_t DefaultFingerprint() {
    std::string bytes;
    auto add = [&bytes](const void* p, std::size_t n) { bytes.append(static_cast<const char*>(p), n); };
    const engine::RandomSource::State s = engine::Random::Source().state();
    add(s.s, sizeof s.s);
    const double clocks[] = {engine::Time::timeAsDouble(), engine::Time::realtimeAsDouble()};
    add(clocks, sizeof clocks);
    const float speeds[] = {engine::Time::timeScale(), engine::Time::gameSpeed()};
    add(speeds, sizeof speeds);
    return engine::SessionHash(bytes);
}

struct Build {
    std::string version = "unknown", commit = "unknown";
};
Build& ThisBuild() {
    static Build b;
    return b;
}

std::function<std::uint64_t()>& Fingerprint() {
    static std::function<std::uint64_t()> fn = &DefaultFingerprint;
    return fn;
}

std::string Hex(std::uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%llx", static_cast<unsigned long long>(v));
    return buf;
}

constexpr std::pair<engine::SystemLanguage, const char*> kLanguages[] = {
    {engine::SystemLanguage::Korean, "korean"},
    {engine::SystemLanguage::Japanese, "japanese"},
    {engine::SystemLanguage::English, "english"},
    {engine::SystemLanguage::ChineseSimplified, "chinese-simplified"},
    {engine::SystemLanguage::ChineseTraditional, "chinese-traditional"},
    {engine::SystemLanguage::Other, "other"}};

const char* LanguageName(engine::SystemLanguage lang) {
    for (const auto& [value, name] : kLanguages)
        if (value == lang) return name;
    return "other";
}

template <typename T>
bool WholeNumber(const std::string& text, T& out) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && r.ec == std::errc{} && r.ptr == text.data() + text.size();
}

bool Truthy(const std::string* v) { return v && *v == "1"; }

// The choices a recorded file fixes; false (and why) when one cannot be read.
bool ReadChoices(const SessionFile& s, Choices& c, std::string& error) {
    const std::string* seed = s.setting("seed");
    if (!seed || !WholeNumber(*seed, c.seed)) {
        error = "the session has no seed";
        return false;
    }
    if (const std::string* scene = s.setting("scene")) c.scene = *scene;
    c.autopilot = Truthy(s.setting("autopilot"));
    c.devKeys = Truthy(s.setting("dev-keys"));
    if (const std::string* checks = s.setting("checks")) c.stateChecks = *checks == "state";
    if (const std::string* t = s.setting("test-throw-at"); t && !WholeNumber(*t, c.throwAtTick)) {
        error = "test-throw-at needs a tick";
        return false;
    }
    // A crash's session ends in the tick that failed: the replay runs it too.
    c.frames = s.endTick.value_or(s.inputTicks());
    return true;
}

}  // namespace

void SetBuild(std::string version, std::string commit) { ThisBuild() = {std::move(version), std::move(commit)}; }

void SetFingerprint(std::function<std::uint64_t()> fn) { Fingerprint() = fn ? std::move(fn) : &DefaultFingerprint; }

std::optional<ReplayPlan> PrepareReplay(const std::string& path, const std::string& dataDir, std::string& error) {
    ReplayPlan plan;
    auto session = SessionFile::LoadFile(path, error);
    if (!session || !ReadChoices(*session, plan.choices, error)) return std::nullopt;
    const Build& build = ThisBuild();
    if (session->format != engine::kSessionFormat || session->version != build.version)
        engine::log::Warning("replay: %s was recorded by turbolanes %s (commit %s, format %d), this is %s (commit %s); "
                             "it plays, but may part from its recording",
                             path.c_str(), session->version.c_str(), session->commit.c_str(), session->format,
                             build.version.c_str(), build.commit.c_str());
    else if (session->commit != build.commit)
        engine::log::Info("replay: %s comes from commit %s, this is %s", path.c_str(), session->commit.c_str(),
                          build.commit.c_str());
    plan.dataDir = dataDir.empty() ? files::MakeTempFolder(error) : dataDir;
    if (plan.dataDir.empty() || !files::Restore(plan.dataDir, session->files, error)) return std::nullopt;
    if (const std::string* lang = session->setting("lang"))
        for (const auto& [value, name] : kLanguages)
            if (*lang == name) engine::Application::SetLanguageOverride(value);
    if (const std::string* motion = session->setting("desktop-reduced-motion"))
        engine::Application::SetDesktopReducedMotionOverride(*motion == "1");
    plan.session = std::move(*session);
    return plan;
}

SessionRun& SessionRun::Get() {
    static SessionRun run;
    return run;
}

void SessionRun::SetReplay(ReplayPlan plan, double speed) {
    m_replay = std::move(plan.session);
    m_speed = speed;
}

void SessionRun::TakeFiles() { m_files = files::Snapshot(); }

void SessionRun::Begin(const Choices& c) {
    SessionFile& h = m_header;
    h.version = ThisBuild().version;
    h.commit = ThisBuild().commit;
    h.settings = {{"seed", std::to_string(c.seed)},
                  {"lang", LanguageName(engine::Application::systemLanguage())},
                  {"scene", c.scene},
                  {"autopilot", c.autopilot ? "1" : "0"},
                  {"dev-keys", c.devKeys ? "1" : "0"},
                  {"desktop-reduced-motion", engine::Application::desktopPrefersReducedMotion() ? "1" : "0"}};
    if (c.throwAtTick > 0) h.settings.emplace_back("test-throw-at", std::to_string(c.throwAtTick));
    if (c.stateChecks) h.settings.emplace_back("checks", "state");
    h.notes = files::Notes(m_files);
    h.files = m_files;
    m_throwAt = c.throwAtTick;
    m_headerText = h.WriteHeader();
    m_body.reserve(1 << 18);  // most sessions never grow it, so a crash rarely meets a moving buffer
    crash::Arm(engine::Application::persistentDataPath(),
               {.header = &m_headerText, .body = &m_body, .open = &m_open, .tick = &m_ticks});
}

void SessionRun::Install(engine::LoopOptions& o) {
    if (m_replay) {
        o.script = nullptr;  // the recording already holds what the script did
        o.pace = [this](const engine::InputCommand& devices) { return Pace(devices); };
    }
    o.tickInput = [this](std::int64_t frame, engine::InputCommand& cmd) { Tick(frame, cmd); };
}

bool SessionRun::PauseNotice(bool paused) {
    if (m_replay) return false;
    CloseRun();
    m_body += paused ? "pause 1\n" : "pause 0\n";
    return true;
}

void SessionRun::Tick(std::int64_t frame, engine::InputCommand& cmd) {
    // The recording took its check after the focus changes that came before this tick.
    if (m_replay) FeedPauses(frame);
    if (frame > 1 && (frame - 1) % kCheckEvery == 0) AddCheck(frame - 1);
    if (m_replay) Feed(cmd);
    Keep(frame, cmd);
    if (frame == m_throwAt) throw std::runtime_error("forced by --test-throw-at");
}

// The focus changes the recording met before this tick.
void SessionRun::FeedPauses(std::int64_t frame) {
    const SessionFile& s = *m_replay;
    for (; m_mark < s.marks.size() && s.marks[m_mark].afterTick < frame; ++m_mark) {
        const SessionFile::Mark& m = s.marks[m_mark];
        if (m.kind == SessionFile::Mark::Kind::Check) continue;  // compared in AddCheck
        engine::World::Get().BroadcastApplicationPause(m.kind == SessionFile::Mark::Kind::Pause);
    }
}

// The recording's command for this tick.
void SessionRun::Feed(engine::InputCommand& cmd) {
    const SessionFile& s = *m_replay;
    while (m_runLeft == 0 && m_run < s.runs.size()) m_runLeft = s.runs[m_run++].ticks;
    if (m_runLeft == 0) {
        cmd = {};  // past the recording's end: nothing pressed
        return;
    }
    cmd = s.runs[m_run - 1].cmd;
    --m_runLeft;
}

void SessionRun::Keep(std::int64_t frame, const engine::InputCommand& cmd) {
    if (m_open.ticks > 0 && !(m_open.cmd == cmd)) CloseRun();
    m_open.cmd = cmd;
    ++m_open.ticks;
    m_ticks = frame;
}

void SessionRun::CloseRun() {
    if (m_open.ticks == 0) return;
    char line[128];
    m_body.append(line, engine::FormatSessionRun(m_open, line, sizeof line));
    m_body += '\n';
    m_open.ticks = 0;
}

void SessionRun::AddCheck(std::int64_t afterTick) {
    const std::uint64_t value = Fingerprint()();
    CloseRun();
    m_body += "check " + std::to_string(afterTick) + ' ' + Hex(value) + '\n';
    if (!m_replay || m_firstDiffering) return;
    for (const SessionFile::Mark& m : m_replay->marks) {
        if (m.kind != SessionFile::Mark::Kind::Check || m.afterTick != afterTick) continue;
        if (m.value != value) {
            m_firstDiffering = afterTick;
            engine::log::Warning("replay: the run parts from its recording by tick %lld (it matched at tick %lld)",
                                 static_cast<long long>(afterTick), static_cast<long long>(afterTick - kCheckEvery));
        }
        return;
    }
}

double SessionRun::Pace(const engine::InputCommand& devices) {
    using engine::InputCommand;
    using engine::Key;
    const std::uint32_t toggles = InputCommand::Bit(Key::P) | InputCommand::Bit(Key::Space) |
                                  InputCommand::Bit(Key::Enter);
    if ((devices.keysPressed & toggles) != 0 || devices.pointerPressed) m_held = !m_held;
    return m_held ? 0.0 : m_speed;
}

std::string SessionRun::AfterLines() const {
    std::string text;
    for (const auto& [folder, name, hash] : files::Hashes())
        text += "after " + folder + ' ' + name + ' ' + Hex(hash) + '\n';
    return text;
}

bool SessionRun::WriteSoFar(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << m_headerText << m_body;
    if (m_open.ticks > 0) {
        char line[128];
        out.write(line, static_cast<std::streamsize>(engine::FormatSessionRun(m_open, line, sizeof line)));
        out << '\n';
    }
    return static_cast<bool>(out.flush());
}

void SessionRun::EndTicks(std::int64_t frames) {
    if (frames > 0) AddCheck(frames);
    CloseRun();
}

int SessionRun::End(const std::string& summaryLine) {
    const std::string tail = "end " + std::to_string(m_ticks) + "\nresult " + summaryLine + '\n' + AfterLines();
    if (!m_recordPath.empty()) {
        std::ofstream out(m_recordPath, std::ios::binary | std::ios::trunc);
        out << m_headerText << m_body << tail;
        if (!out.flush()) {
            engine::log::Error("record: could not write %s", m_recordPath.c_str());
            return 1;
        }
        std::fprintf(stderr, "turbolanes: the session is recorded in %s\n", m_recordPath.c_str());
    }
    if (!m_replay) return 0;
    return Compare(summaryLine);
}

// Says whether the replay ended as its recording did; 3 when it did not.
int SessionRun::Compare(const std::string& summaryLine) const {
    const SessionFile& s = *m_replay;
    bool same = m_firstDiffering == std::nullopt;
    if (!s.result.empty() && s.result != summaryLine) {
        same = false;
        std::fprintf(stderr, "replay: the summary differs from the recording's:\n  recorded %s\n  replayed %s\n",
                     s.result.c_str(), summaryLine.c_str());
    }
    const auto now = files::Hashes();
    for (const SessionFile::After& a : s.after) {
        const auto it = std::find_if(now.begin(), now.end(), [&a](const auto& f) { return f.name == a.name; });
        if (it != now.end() && it->hash == a.hash) continue;
        same = false;
        std::fprintf(stderr, "replay: %s is not as the recording left it\n", a.name.c_str());
    }
    if (s.result.empty())
        std::fprintf(stderr, "replay: the recording has no result to compare with%s\n",
                     s.crash ? " (it ends in a crash)" : "");
    else if (same)
        std::fprintf(stderr, "replay: the run matches its recording (summary and files)\n");
    if (m_firstDiffering)
        std::fprintf(stderr, "replay: first differing tick: %lld (checked every %lld ticks; it matched at %lld)\n",
                     static_cast<long long>(*m_firstDiffering), static_cast<long long>(kCheckEvery),
                     static_cast<long long>(*m_firstDiffering - kCheckEvery));
    return same ? 0 : 3;
}

}  // namespace replay

#ifdef __EMSCRIPTEN__
// The page's "download the session" key and link: it writes the session so far where the
// page reads it from.
extern "C" EMSCRIPTEN_KEEPALIVE int tl_write_session() {
    return replay::SessionRun::Get().WriteSoFar("/tmp/turbolanes.session") ? 1 : 0;
}
#endif
