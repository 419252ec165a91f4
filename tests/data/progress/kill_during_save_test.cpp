// A player's phone may die at any moment of a save. This kills a child that
// saves in a loop at random moments and checks that what is left always
// loads as a whole record, the old one or a newer one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>

#include "data/DataTestEnv.h"
#include "data/progress/GameDataManagement.h"

namespace {

class KillDuringSave : public DataDirTest {};

[[noreturn]] void saveForever(int progressFd, int64_t start) {
    GameDataManagement r;
    for (int64_t gold = start;; ++gold) {
        r.SetGold(gold);
        r.SetScore(gold * 2);  // a second field that must always match the first
        r.carList.assign(static_cast<size_t>(gold % 7), static_cast<int32_t>(gold));
        r.Save();
        const char tick = 1;
        if (::write(progressFd, &tick, 1) != 1) ::_exit(0);
    }
}

}  // namespace

TEST_F(KillDuringSave, EveryFileLeftBehindLoadsAsAWholeRecord) {
    constexpr int kKills = 200;
    std::mt19937 rng(20261223);
    int64_t lastSeen = 0;
    int sawNewer = 0;
    for (int round = 0; round < kKills; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            saveForever(pipeFds[1], lastSeen + 1);
        }
        ::close(pipeFds[1]);
        // Let it finish a few saves, then kill it somewhere inside the next one.
        const int ticks = std::uniform_int_distribution<int>(0, 2)(rng);
        char buf;
        for (int i = 0; i < ticks; ++i) ASSERT_EQ(::read(pipeFds[0], &buf, 1), 1);
        volatile uint64_t spin = std::uniform_int_distribution<uint64_t>(0, 400000)(rng);
        while (spin > 0) spin = spin - 1;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeFds[0]);

        GameDataManagement r;
        r.Load();
        if (round > 0 || ticks > 0) {
            ASSERT_EQ(r.lastLoadSource(), InfoManagement::LoadSource::File) << "round " << round;
        }
        ASSERT_GE(r.getGold(), lastSeen) << "round " << round;
        ASSERT_EQ(r.getScore(), r.getGold() * 2) << "round " << round;
        ASSERT_EQ(r.carList.size(), static_cast<size_t>(r.getGold() % 7)) << "round " << round;
        if (r.getGold() > lastSeen) ++sawNewer;
        lastSeen = r.getGold();
    }
    // Kills landed between saves and inside them alike.
    EXPECT_GT(sawNewer, kKills / 4);
}
