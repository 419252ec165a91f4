// The machine's contract is all about ordering, so each case replays a script of
// calls and compares the log of state callbacks it produced.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/FsmClass.h"

namespace {

// A has the value zero, which is also the key a machine without a state reports, so a key of A
// alone does not prove that A is running.
enum class Key { A, B, C };

// Calls and messages are kept in separate lists, so expected call sequences need not mention
// messages. The message pointers are not owned and are compared by address.
struct Log {
    std::vector<std::string> lines;
    std::vector<const MsgBase*> msgs;
};

// A state that writes each callback to the shared log and then runs an optional hook. The hook
// runs after its line is written, so a test can call back into the machine from inside a callback
// without disturbing the logged order.
class Recording : public FsmState<Key> {
  public:
    Recording(Key k, std::string name, Log& log) : FsmState<Key>(k), m_name(std::move(name)), m_log(log) {}
    std::function<void()> onEnter, onEnd, onUpdate;

    void Enter(MsgBase* _msg) override {
        // The base Enter is what hands a pending message to SetMsg; without this call the message
        // test would record nothing.
        FsmState<Key>::Enter(_msg);
        m_log.lines.push_back(m_name + ".Enter");
        if (onEnter) onEnter();
    }
    void Update() override {
        m_log.lines.push_back(m_name + ".Update");
        if (onUpdate) onUpdate();
    }
    void End() override {
        m_log.lines.push_back(m_name + ".End");
        if (onEnd) onEnd();
    }
    void SetMsg(MsgBase* _msg) override { m_log.msgs.push_back(_msg); }

  private:
    std::string m_name;
    Log& m_log;
};

// The machine owns the states, and a, b and c are plain pointers for setting hooks. The log is
// declared before fsm so that it is destroyed after the states that hold a reference to it.
struct Machine {
    Log log;
    FsmClass<Key> fsm;
    Recording* a;
    Recording* b;
    Recording* c;
    Machine() {
        auto ua = std::make_unique<Recording>(Key::A, "A", log);
        auto ub = std::make_unique<Recording>(Key::B, "B", log);
        auto uc = std::make_unique<Recording>(Key::C, "C", log);
        // The raw pointers have to be taken before the moves below, which leave the unique_ptrs
        // empty.
        a = ua.get();
        b = ub.get();
        c = uc.get();
        fsm.AddFsm(std::move(ua));
        fsm.AddFsm(std::move(ub));
        fsm.AddFsm(std::move(uc));
    }
    // Brings A to current and forgets the log of getting there.
    void StartInA() {
        fsm.SetState(Key::A);
        fsm.Update();
        log.lines.clear();
    }
};

using Lines = std::vector<std::string>;

TEST(Fsm, ChangesWaitForUpdateAndRunEndEnterUpdateInOneCall) {
    struct Case {
        const char* name;
        bool startInA;
        std::function<void(Machine&)> script;
        Lines expected;
        Key current;
    };
    const std::vector<Case> cases = {
        {"first state enters without End",
         false,
         [](Machine& m) { m.fsm.SetState(Key::A); },
         {"A.Enter", "A.Update"},
         Key::A},
        {"switch",
         true,
         [](Machine& m) { m.fsm.SetState(Key::B); },
         {"A.End", "B.Enter", "B.Update"},
         Key::B},
        {"same state re-enters",
         true,
         [](Machine& m) { m.fsm.SetState(Key::A); },
         {"A.End", "A.Enter", "A.Update"},
         Key::A},
        {"last request wins",
         true,
         [](Machine& m) {
             m.fsm.SetState(Key::B);
             m.fsm.SetState(Key::C);
         },
         {"A.End", "C.Enter", "C.Update"},
         Key::C},
        {"End redirects the change",
         true,
         [](Machine& m) {
             // A's End runs while the change to B is still pending, so this request replaces B
             // before anything is entered. B therefore never appears in the log.
             m.a->onEnd = [&m] { m.fsm.SetState(Key::C); };
             m.fsm.SetState(Key::B);
         },
         {"A.End", "C.Enter", "C.Update"},
         Key::C},
        {"request inside Enter is lost",
         true,
         [](Machine& m) {
             // By the time B's Enter runs the change is already being carried out, and the pending
             // slot is empty once Update returns. The request for C is dropped, not postponed, so
             // a state that wants to move on at once must ask from Update.
             m.b->onEnter = [&m] { m.fsm.SetState(Key::C); };
             m.fsm.SetState(Key::B);
         },
         {"A.End", "B.Enter", "B.Update"},
         Key::B},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Each case gets a fresh machine, because hooks set by one script would otherwise fire in
        // the next.
        Machine m;
        if (tc.startInA) m.StartInA();
        tc.script(m);
        EXPECT_TRUE(m.log.lines.empty()) << "SetState must not act at once";
        m.fsm.Update();
        EXPECT_EQ(m.log.lines, tc.expected);
        EXPECT_EQ(m.fsm.getCurStateType(), tc.current);
        EXPECT_EQ(m.fsm.getNextState(), nullptr);
    }
}

TEST(Fsm, RequestFromUpdateWaitsForNextFrame) {
    Machine m;
    m.StartInA();
    // Unlike a request made in Enter, one made in Update survives: A stays current for the rest of
    // this call and B is taken at the start of the next.
    m.a->onUpdate = [&m] { m.fsm.SetState(Key::B); };
    m.fsm.Update();
    EXPECT_EQ(m.log.lines, (Lines{"A.Update"}));
    EXPECT_EQ(m.fsm.getCurStateType(), Key::A);
    EXPECT_EQ(m.fsm.getNextFsmType(), Key::B);
    m.log.lines.clear();
    m.a->onUpdate = nullptr;
    m.fsm.Update();
    EXPECT_EQ(m.log.lines, (Lines{"A.End", "B.Enter", "B.Update"}));
}

TEST(Fsm, MessageReachesEnteredStateThroughDefaultEnter) {
    Machine m;
    MsgBase msg(eMSG_TYPE::MOVE_STOP_RESULT);
    // The machine receives only the address, so msg must live until the Update that delivers it.
    m.fsm.SetState(Key::B, &msg);
    m.fsm.Update();
    ASSERT_EQ(m.log.msgs.size(), 1u);
    EXPECT_EQ(m.log.msgs[0], &msg);
    EXPECT_EQ(m.log.msgs[0]->msgType(), eMSG_TYPE::MOVE_STOP_RESULT);

    // The form without a message clears one left by an earlier request.
    m.log.msgs.clear();
    m.fsm.SetState(Key::A, &msg);
    m.fsm.SetState(Key::C);
    m.fsm.Update();
    EXPECT_TRUE(m.log.msgs.empty());

    // SetMsg goes to the current state, and is dropped when there is none.
    m.fsm.SetMsg(&msg);
    EXPECT_EQ(m.log.msgs.size(), 1u);
    FsmClass<Key> empty;
    empty.SetMsg(&msg);
    empty.Update();
}

TEST(Fsm, EmptyMachineReportsDefaultKeys) {
    FsmClass<Key> fsm;
    // A null current state is the reliable sign of an empty machine, since the two keys below look
    // the same as being in A.
    EXPECT_EQ(fsm.getCurState(), nullptr);
    EXPECT_EQ(fsm.getCurStateType(), Key::A);
    EXPECT_EQ(fsm.getNextFsmType(), Key::A);
}

TEST(Fsm, ClearForgetsStatesWithoutEndingThem) {
    Machine m;
    m.StartInA();
    m.fsm.SetState(Key::B);
    // Clear drops the pending change to B as well as the states. The pointers in m must not be
    // used after it.
    m.fsm.Clear();
    EXPECT_TRUE(m.log.lines.empty());
    for (Key k : {Key::A, Key::B, Key::C}) EXPECT_FALSE(m.fsm.IsContainsKey(k));
    EXPECT_EQ(m.fsm.getCurState(), nullptr);
    EXPECT_EQ(m.fsm.getNextState(), nullptr);
    m.fsm.Update();  // nothing left to run
}

TEST(Fsm, ErrorsLeaveTheMachineAsItWas) {
    Log log;
    FsmClass<Key> fsm;
    auto first = std::make_unique<Recording>(Key::A, "A1", log);
    Recording* firstPtr = first.get();
    EXPECT_TRUE(fsm.AddFsm(std::move(first)));
    EXPECT_THROW(fsm.AddFsm(std::make_unique<Recording>(Key::A, "A2", log)), std::invalid_argument);

    fsm.SetState(Key::A);
    // An unknown key is rejected before the pending slot is touched, so the earlier request for A
    // still stands and runs below.
    EXPECT_THROW(fsm.SetState(Key::B), std::out_of_range);
    EXPECT_EQ(fsm.getNextState(), firstPtr);
    fsm.Update();
    EXPECT_EQ(log.lines, (Lines{"A1.Enter", "A1.Update"}));
}

}  // namespace
