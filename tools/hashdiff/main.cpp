// tl_hashdiff: where two runs of the game part, from their state hashes.
//
//   tl_hashdiff A B
//       A and B each hold a summary line of a run with --hash-every (the last line that starts
//       with '{' counts; a line holding only the hash fields will do), or a dump of --hash-dump.
//       Two lists: the first tick whose hashes differ. Two dumps: the first differing part
//       (an object, by creation number and name, or a source such as "random").
//   tl_hashdiff --run GAME_A GAME_B [--every N] -- ARGS...
//       Runs both games headless with ARGS and --hash-every N (default 60), each in a fresh
//       data folder, and at the first tick they disagree on runs both again with --hash-dump
//       there, to name the first differing object as well. ARGS may be a replay
//       (--replay FILE): both games then play the same recorded input.
//
// Exit status: 0 the same, 1 they differ, 2 bad use or a file that cannot be read.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "HashLists.h"

namespace fs = std::filesystem;
using namespace hashdiff;

namespace {

constexpr const char* kUsage =
    "usage: tl_hashdiff A B\n"
    "       tl_hashdiff --run GAME_A GAME_B [--every N] -- ARGS...\n";

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "tl_hashdiff: %s\n", message.c_str());
    return 2;
}

void PrintTick(const ListDifference& d) {
    if (!d.differs) {
        std::printf("the hash lists agree (%zu hashes)%s\n", d.compared,
                    d.finalDiffers ? ", but their final state_hash differs" : "");
        return;
    }
    if (d.tick) {
        std::printf("first differing tick: %lld (hash %zu of the list)\n", static_cast<long long>(*d.tick),
                    d.index + 1);
    } else {
        std::printf("the lists differ in their ticks: %s\n", d.note.c_str());
    }
}

void PrintPart(const DumpDifference& d) {
    if (!d.tickNote.empty()) std::printf("%s\n", d.tickNote.c_str());
    if (!d.differs) {
        std::printf("every part agrees\n");
        return;
    }
    if (d.objects > 0) {
        std::printf("first differing object: %s (%zu objects differ)\n", d.firstObject.c_str(), d.objects);
    } else {
        std::printf("every object agrees\n");
    }
    for (const std::string& s : d.sources) std::printf("differing source: %s\n", s.c_str());
}

int CompareFiles(const fs::path& a, const fs::path& b) {
    const auto textA = ReadFile(a);
    const auto textB = ReadFile(b);
    if (!textA) return Fail("cannot read " + a.string());
    if (!textB) return Fail("cannot read " + b.string());
    if (IsDump(*textA) && IsDump(*textB)) {
        std::string error;
        const auto dumpA = ParseDump(*textA, error);
        if (!dumpA) return Fail(a.string() + ": " + error);
        const auto dumpB = ParseDump(*textB, error);
        if (!dumpB) return Fail(b.string() + ": " + error);
        const DumpDifference d = CompareDumps(*dumpA, *dumpB);
        PrintPart(d);
        return d.differs ? 1 : 0;
    }
    std::string error;
    const auto listA = ParseList(*textA, error);
    if (!listA) return Fail(a.string() + ": " + error);
    const auto listB = ParseList(*textB, error);
    if (!listB) return Fail(b.string() + ": " + error);
    const ListDifference d = CompareLists(*listA, *listB);
    PrintTick(d);
    return d.differs || d.finalDiffers ? 1 : 0;
}

// Runs the game with `args`, its stdout into `out`. Arguments go straight to exec: nothing
// here passes through a shell.
bool RunGame(const std::string& game, const std::vector<std::string>& args, const fs::path& out) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(game.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (!std::freopen(out.c_str(), "w", stdout)) _exit(127);
        execv(game.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return false;
    // 3 is a replay that parted from its recording, which is what a replay compared here does.
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 3)) {
        std::fprintf(stderr, "tl_hashdiff: %s ended with status %d\n", game.c_str(), status);
        return false;
    }
    return true;
}

struct RunOptions {
    std::string games[2];
    std::int64_t every = 60;
    std::vector<std::string> args;
};

std::optional<HashList> RunAndList(const RunOptions& o, int which, const fs::path& work,
                                   std::vector<std::string> extra) {
    std::vector<std::string> args = o.args;
    const fs::path data = work / ("data" + std::to_string(which));
    fs::remove_all(data);
    args.insert(args.end(),
                {"--headless", "--data-dir", data.string(), "--hash-every", std::to_string(o.every)});
    args.insert(args.end(), extra.begin(), extra.end());
    const fs::path out = work / ("summary" + std::to_string(which) + ".txt");
    if (!RunGame(o.games[which], args, out)) return std::nullopt;
    std::string error;
    auto list = ParseList(ReadFile(out).value_or(""), error);
    if (!list) std::fprintf(stderr, "tl_hashdiff: %s: %s\n", o.games[which].c_str(), error.c_str());
    return list;
}

int RunBoth(const RunOptions& o) {
    std::error_code ec;
    const fs::path work = fs::temp_directory_path(ec) / ("tl_hashdiff." + std::to_string(getpid()));
    fs::create_directories(work, ec);
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            std::error_code e;
            fs::remove_all(dir, e);
        }
    } cleanup{work};
    const auto a = RunAndList(o, 0, work, {});
    const auto b = RunAndList(o, 1, work, {});
    if (!a || !b) return 2;
    const ListDifference d = CompareLists(*a, *b);
    PrintTick(d);
    if (!d.differs || !d.tick) return d.differs || d.finalDiffers ? 1 : 0;
    // Once more up to that tick, each dumping its parts there.
    std::vector<Dump> dumps;
    for (int which = 0; which < 2; ++which) {
        const fs::path dump = work / ("dump" + std::to_string(which) + ".txt");
        const std::string at = std::to_string(*d.tick);
        if (!RunAndList(o, which, work, {"--frames", at, "--hash-dump", at + ":" + dump.string()})) return 2;
        const auto text = ReadFile(dump);
        if (!text) {
            // One list is the other's beginning: the shorter run stopped first (its script's quit).
            std::printf("%s stops before tick %s, so there is no object to compare\n", o.games[which].c_str(),
                        at.c_str());
            return 1;
        }
        std::string error;
        auto parsed = ParseDump(*text, error);
        if (!parsed) return Fail(o.games[which] + " dump: " + error);
        dumps.push_back(std::move(*parsed));
    }
    PrintPart(CompareDumps(dumps[0], dumps[1]));
    return 1;
}

int ParseRun(int argc, char** argv) {
    RunOptions o;
    int i = 2;
    if (argc < 5) return Fail(std::string("--run needs two games and -- before their arguments\n") + kUsage);
    o.games[0] = argv[i++];
    o.games[1] = argv[i++];
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            o.args.assign(argv + i + 1, argv + argc);
            return RunBoth(o);
        }
        if (arg == "--every" && i + 1 < argc) {
            char* end = nullptr;
            const long long n = std::strtoll(argv[++i], &end, 10);
            if (!end || *end || n <= 0) return Fail("--every needs a whole number above 0");
            o.every = n;
            continue;
        }
        return Fail("unexpected " + arg + "\n" + kUsage);
    }
    return Fail(std::string("--run: the game's arguments follow --\n") + kUsage);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--run") return ParseRun(argc, argv);
    if (argc != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return CompareFiles(argv[1], argv[2]);
}
