#include "session/Session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/TovarSingleton.h"

namespace {

std::vector<std::string> g_gone;

struct Counter : TovarSingleton<Counter> {
    int value = 0;
};

// Made from its session, and it leans on a slot made before it.
struct Ledger {
    explicit Ledger(Session& s) : counter(s.Get<Counter>()), folder(s.save().folder) {}
    ~Ledger() { g_gone.push_back("ledger"); }
    Counter& counter;
    std::filesystem::path folder;
};
struct Early {
    ~Early() { g_gone.push_back("early"); }
};

tldata::SaveBinding Binding(const char* folder) { return {folder, "pw"}; }

}  // namespace

TEST(SessionTest, AFreshSessionHasItsOwnManagersAndTheOldOnesComeBackAfterIt) {
    Counter::Instance()->value = 7;  // whichever session the suite runs in
    Counter* outer = Counter::Instance();
    {
        Session fresh(Binding("/fresh"));
        const Session::Scope current(fresh);
        EXPECT_EQ(&Session::Current(), &fresh);
        EXPECT_NE(Counter::Instance(), outer);
        EXPECT_EQ(Counter::Instance()->value, 0) << "nothing of the other session leaks in";
        Counter::Instance()->value = 3;
        EXPECT_EQ(&fresh.Get<Counter>(), Counter::Instance());
    }
    EXPECT_EQ(Counter::Instance(), outer);
    EXPECT_EQ(Counter::Instance()->value, 7);
}

TEST(SessionTest, SlotsAreMadeFromTheSessionAndReleasedInReverseOrder) {
    g_gone.clear();
    {
        Session s(Binding("/saves"));
        s.Get<Early>();
        const Ledger& ledger = s.Get<Ledger>();
        EXPECT_EQ(&ledger.counter, &s.Get<Counter>());
        EXPECT_EQ(ledger.folder, "/saves");
        EXPECT_EQ(&s.Get<Ledger>(), &ledger) << "made once";
    }
    EXPECT_EQ(g_gone, (std::vector<std::string>{"ledger", "early"}));
}

TEST(SessionTest, ScopesNestAndEachRestoresTheOneBeforeIt) {
    Session& before = Session::Current();
    Session a(Binding("/a"));
    Session b(Binding("/b"));
    {
        const Session::Scope inA(a);
        {
            const Session::Scope inB(b);
            EXPECT_EQ(Session::Current().save().folder, "/b");
        }
        EXPECT_EQ(Session::Current().save().folder, "/a");
    }
    EXPECT_EQ(&Session::Current(), &before);
}
