#pragma once
// Recording and replaying a run (engine/input/SessionFile.h has the format). Every run keeps
// its session in memory as it goes, which costs a few bytes per change of input: --record
// writes it at the end, and a crash writes it beside a short note in the data folder, so the
// player has a replay of what went wrong. --replay feeds a recorded session back in place of
// the player's hands and says at the end whether the run matched its recording.
//
// Order of use in main: Prepare (a replay only: its choices and its data folder), then
// TakeFiles once the folders are known and before anything reads them, then Begin once the
// seed is chosen, Install into the loop options, and End with the summary line.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/input/SessionFile.h"
#include "engine/loop/GameLoop.h"

namespace replay {

// What a session fixes at start besides its files.
struct Choices {
    std::uint64_t seed = 0;
    std::string scene;  // empty: the game's first scene
    bool autopilot = false;
    bool devKeys = false;
    std::optional<std::int64_t> frames;
    std::int64_t throwAtTick = 0;  // test-only: a tick that throws (0: none)
    // Checks hold the whole state's hash (an asked-for recording), not only the random source
    // and the clocks: finer, but a millisecond each on the road, too dear for every run.
    bool stateChecks = false;
};

// The replay's choices, read from its file; nullopt and a message when it is refused.
struct ReplayPlan {
    engine::SessionFile session;
    Choices choices;
    std::string dataDir;
};
std::optional<ReplayPlan> PrepareReplay(const std::string& path, const std::string& dataDir, std::string& error);

// The game's version and commit, which a session names and a replay compares.
void SetBuild(std::string version, std::string commit);

// The state a check line fingerprints; the random source and the clocks unless replaced.
void SetFingerprint(std::function<std::uint64_t()> fn);

class SessionRun {
  public:
    static SessionRun& Get();

    void SetRecordPath(std::string path) { m_recordPath = std::move(path); }
    void SetReplay(ReplayPlan plan, double speed);
    bool replaying() const { return m_replay.has_value(); }
    bool active() const { return replaying() || !m_recordPath.empty(); }

    // Copies the data and config folders' files as the run finds them.
    void TakeFiles();
    // Starts the session's text and arms the crash handlers.
    void Begin(const Choices& choices);
    void Install(engine::LoopOptions& options);
    // False when the game must not act on this window focus notice (a replay has its own).
    bool PauseNotice(bool paused);
    // The session as far as it has come (a replay plays one that has no end yet).
    bool WriteSoFar(const std::string& path) const;
    // Writes the record, or compares a replay with its recording; the exit code of the run.
    // The last check, taken while the world still stands, then the record or the comparison.
    void EndTicks(std::int64_t frames);
    int End(const std::string& summaryLine);

  private:
    void Tick(std::int64_t frame, engine::InputCommand& cmd);
    void FeedPauses(std::int64_t frame);
    void Feed(engine::InputCommand& cmd);
    void Keep(std::int64_t frame, const engine::InputCommand& cmd);
    void CloseRun();
    void AddCheck(std::int64_t afterTick);
    double Pace(const engine::InputCommand& devices);
    std::string AfterLines() const;
    int Compare(const std::string& summaryLine) const;

    std::string m_recordPath;
    std::vector<engine::SessionFile::File> m_files;
    engine::SessionFile m_header;
    std::string m_headerText, m_body;  // the session as text so far, whole lines only
    engine::SessionFile::Run m_open;
    std::int64_t m_ticks = 0;
    std::int64_t m_throwAt = 0;

    std::optional<engine::SessionFile> m_replay;
    std::size_t m_run = 0;
    std::int64_t m_runLeft = 0;
    std::size_t m_mark = 0;
    std::optional<std::int64_t> m_firstDiffering;
    double m_speed = 1.0;
    bool m_held = false;
};

}  // namespace replay
