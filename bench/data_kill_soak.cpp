// Soak run of the crash-safe save: a child saves the progress record in a
// loop and is killed at random moments, many more times than the unit test
// does; after every kill the file left behind must load whole, old or newer.
//   bench_data_kill_soak [KILLS] [--shipped-cost]
// By default the key derivation runs at 1,000 rounds so the run measures the
// file handling; --shipped-cost uses the game's setting.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "data/env/DataEnv.h"
#include "data/progress/GameDataManagement.h"
#include "data/storage/DataSettings.h"

int main(int argc, char** argv) {
    int kills = 2000;
    bool shippedCost = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shipped-cost") == 0)
            shippedCost = true;
        else
            kills = std::atoi(argv[i]);
    }
    if (kills <= 0) {
        std::fprintf(stderr, "usage: bench_data_kill_soak [KILLS] [--shipped-cost]\n");
        return 2;
    }
    const auto dir = std::filesystem::temp_directory_path() / ("tl_kill_soak_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    tldata::DataEnv::Hooks hooks;
    hooks.privateDataPath = [dir] { return dir; };
    tldata::DataEnv::SetHooks(std::move(hooks));
    tldata::DataSettings settings;
    if (!shippedCost) settings.kdfIterations = 1000;
    tldata::DataSettings::Override(settings);

    std::mt19937 rng(std::random_device{}());
    int64_t lastSeen = 0;
    int newer = 0, failures = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kills; ++round) {
        int fds[2];
        if (::pipe(fds) != 0) return 1;
        const pid_t child = ::fork();
        if (child < 0) return 1;
        if (child == 0) {
            ::close(fds[0]);
            GameDataManagement r;
            for (int64_t gold = lastSeen + 1;; ++gold) {
                r.SetGold(gold);
                r.SetScore(gold * 2);
                r.Save();
                const char tick = 1;
                if (::write(fds[1], &tick, 1) != 1) ::_exit(0);
            }
        }
        ::close(fds[1]);
        char buf;
        const int ticks = std::uniform_int_distribution<int>(0, 2)(rng);
        for (int i = 0; i < ticks; ++i)
            if (::read(fds[0], &buf, 1) != 1) break;
        volatile uint64_t spin = std::uniform_int_distribution<uint64_t>(0, 400000)(rng);
        while (spin > 0) spin = spin - 1;
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(fds[0]);
        GameDataManagement r;
        r.Load();
        const bool whole = r.getScore() == r.getGold() * 2 && r.getGold() >= lastSeen &&
                           (lastSeen == 0 || r.lastLoadSource() == InfoManagement::LoadSource::File);
        if (!whole) {
            ++failures;
            std::fprintf(stderr, "round %d: gold %lld score %lld after %lld\n", round,
                         static_cast<long long>(r.getGold()), static_cast<long long>(r.getScore()),
                         static_cast<long long>(lastSeen));
        }
        if (r.getGold() > lastSeen) ++newer;
        lastSeen = r.getGold();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("{\"kills\":%d,\"newer\":%d,\"failures\":%d,\"saves\":%lld,\"seconds\":%.1f}\n", kills, newer,
                failures, static_cast<long long>(lastSeen), seconds);
    std::filesystem::remove_all(dir);
    return failures == 0 ? 0 : 1;
}
