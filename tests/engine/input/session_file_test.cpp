#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/input/SessionFile.h"

using engine::InputCommand;
using engine::Key;
using engine::SessionFile;

namespace {

SessionFile Sample() {
    SessionFile s;
    s.version = "1.2";
    s.commit = "abc123";
    s.settings = {{"seed", "42"}, {"scene", ""}, {"lang", "english"}};
    s.notes = {{"bindings", R"({"left": ["a", "left"]})"}};
    // Binary, with the line break and the zero byte a text format could trip on.
    s.files = {{"data", "gamedata.bytes", std::string("TLSV\0\n\xff\x01", 8)}, {"config", "preferences.json", "{}"}};
    InputCommand steer;
    steer.Press(Key::Left);
    InputCommand tap;
    tap.pointerX = 359.5f;
    tap.pointerY = 1075.125f;
    tap.pointerDown = tap.pointerPressed = true;
    s.runs = {{100, {}}, {1, steer}, {1, tap}, {58, {}}};
    using Kind = SessionFile::Mark::Kind;
    // A pause and a check fall inside the first run: writing splits it there.
    s.marks = {{30, Kind::Pause, 0}, {60, Kind::Check, 0xfeedbeefcafe1234ull}, {60, Kind::Resume, 0},
               {160, Kind::Check, 7}};
    s.endTick = 160;
    s.result = R"({"frames":160,"scene":"PlayScene"})";
    s.after = {{"data", "gamedata.bytes", 0x1234}};
    return s;
}

}  // namespace

TEST(SessionFileTest, WrittenSessionReadsBackTheSame) {
    const SessionFile s = Sample();
    const std::string text = s.Write();
    std::string error;
    const auto back = SessionFile::Parse(text, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->version, s.version);
    EXPECT_EQ(back->commit, s.commit);
    EXPECT_EQ(back->settings, s.settings);
    EXPECT_EQ(back->notes, s.notes);
    ASSERT_EQ(back->files.size(), 2u);
    EXPECT_EQ(back->files[0].bytes, s.files[0].bytes);
    EXPECT_EQ(back->files[1].folder, "config");
    EXPECT_EQ(back->inputTicks(), 160);
    EXPECT_EQ(back->endTick, 160);
    EXPECT_EQ(back->result, s.result);
    ASSERT_EQ(back->after.size(), 1u);
    EXPECT_EQ(back->after[0].hash, 0x1234u);
    ASSERT_EQ(back->marks.size(), s.marks.size());
    for (std::size_t i = 0; i < s.marks.size(); ++i) {
        EXPECT_EQ(back->marks[i].afterTick, s.marks[i].afterTick) << i;
        EXPECT_EQ(back->marks[i].kind, s.marks[i].kind) << i;
        EXPECT_EQ(back->marks[i].value, s.marks[i].value) << i;
    }
    // The split runs still give every tick its command: the pointer exactly, to the last bit.
    std::int64_t tick = 0;
    for (const SessionFile::Run& r : back->runs) {
        tick += r.ticks;
        if (tick == 101) {
            EXPECT_EQ(r.cmd.keysPressed, InputCommand::Bit(Key::Left));
        } else if (tick == 102) {
            EXPECT_EQ(r.cmd.pointerX, 359.5f);
            EXPECT_EQ(r.cmd.pointerY, 1075.125f);
            EXPECT_TRUE(r.cmd.pointerPressed);
        }
    }
    EXPECT_EQ(back->Write(), text);
}

TEST(SessionFileTest, PointerPositionsReadBackBitForBit) {
    const float values[] = {0.0f, -0.0f, 360.0f, 359.5f, 0.1f, 1.0f / 3.0f, 719.99994f, -12.375f, 1e-7f,
                            1e-30f, 3e9f, -1.17549435e-38f};
    for (float v : values) {
        SessionFile::Run run{1, {}};
        run.cmd.pointerX = v;
        run.cmd.pointerY = -v;
        char line[128];
        const std::string text =
            "turbolanes-session 1\ninput\n" + std::string(line, engine::FormatSessionRun(run, line, sizeof line));
        std::string error;
        const auto s = SessionFile::Parse(text, error);
        ASSERT_TRUE(s) << v << ": " << error << " in " << text;
        EXPECT_EQ(std::memcmp(&s->runs[0].cmd.pointerX, &v, sizeof v), 0) << v << " written as " << text;
        EXPECT_EQ(s->runs[0].cmd.pointerY, -v) << v;
    }
}

TEST(SessionFileTest, DamagedFileIsRefusedWithTheLineItBrokeOn) {
    const std::string good = Sample().Write();
    struct Case {
        const char* what;
        std::string text;
        std::string badLine;  // the line the message must name
        const char* error;
    };
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    auto lineOf = [](const std::string& text, const std::string& needle) {
        const std::size_t at = text.find(needle);
        return std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
    };
    const Case cases[] = {
        {"not a session", "hello\n", "hello", "not a session file"},
        {"no tick stream", "turbolanes-session 1\nversion 1\n", "version", "no input section"},
        {"a tick line cut short", replaced("58 0 0 0 0 0", "58 0 0\n"), "58 0 0\n", "a tick line is"},
        {"a file changed", replaced("e30=", "e3A="), "e3A=", "a file's contents do not match"},
        {"a file's name climbing out", replaced("preferences.json", "../x"), "../x", "a file's name"},
        {"an end that does not add up", replaced("end 160", "end 150"), "end 150", "end must give"},
        {"a check on the wrong tick", replaced("check 160 7", "check 150 7"), "check 150", "check needs"},
        {"an unknown line", replaced("input\n", "input\nbogus\n"), "bogus", "unknown line 'bogus'"},
        {"ticks after the crash", good + "crash 160 boom\n1 0 0 0 0 0\n", "boom\n1 0", "nothing may follow"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SessionFile::Parse(c.text, error)) << c.what;
        auto line = lineOf(c.text, c.badLine);
        if (c.badLine == "boom\n1 0") ++line;  // the tick line after the crash line
        const std::string expected = "line " + std::to_string(line) + ": " + c.error;
        EXPECT_EQ(error.rfind(expected, 0), 0u) << c.what << ": " << error << " (expected " << expected << ")";
    }
    std::string error;
    EXPECT_FALSE(SessionFile::Parse("", error));
    EXPECT_EQ(error, "line 0: an empty file");
}

TEST(SessionFileTest, NewerFormatSkipsHeaderLinesItDoesNotKnow) {
    std::string text = Sample().Write();
    text.replace(0, text.find('\n'), "turbolanes-session 2");
    text.insert(text.find("input\n"), "camera far\n");
    std::string error;
    const auto s = SessionFile::Parse(text, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->format, 2);
    EXPECT_EQ(s->inputTicks(), 160);
}
