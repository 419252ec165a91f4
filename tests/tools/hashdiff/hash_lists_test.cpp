// Where two hash lists or dumps part, as tl_hashdiff reports it.
#include <gtest/gtest.h>

#include <string>

#include "HashLists.h"

using namespace hashdiff;

namespace {

const std::string kA = "aaaaaaaaaaaaaaaa", kB = "bbbbbbbbbbbbbbbb", kC = "cccccccccccccccc",
                  kD = "dddddddddddddddd";

std::string Line(int every, std::initializer_list<std::string> hashes, const std::string& final) {
    std::string s = "{\"frames\":9,\"hash_every\":" + std::to_string(every) + ",\"state_hashes\":[";
    bool first = true;
    for (const auto& h : hashes) {
        s += (first ? "\"" : ",\"") + h + "\"";
        first = false;
    }
    return s + "],\"state_hash\":\"" + final + "\"}";
}

HashList List(const std::string& text) {
    std::string error;
    auto list = ParseList(text, error);
    EXPECT_TRUE(list) << error << " in " << text;
    return list.value_or(HashList{});
}

Dump DumpOf(const std::string& text) {
    std::string error;
    auto dump = ParseDump(text, error);
    EXPECT_TRUE(dump) << error;
    return dump.value_or(Dump{});
}

}  // namespace

TEST(HashLists, TheFirstDifferingTickIsFoundWhereverTheListsPart) {
    const struct {
        const char* what;
        std::string a, b;
        bool differs;
        std::int64_t tick;
        bool finalDiffers;
    } cases[] = {
        {"the same", Line(60, {kA, kB}, kB), Line(60, {kA, kB}, kB), false, 0, false},
        {"second hash", Line(60, {kA, kB, kC}, kC), Line(60, {kA, kC, kC}, kC), true, 120, false},
        {"first hash", Line(5, {kA}, kA), Line(5, {kB}, kA), true, 5, false},
        {"one run longer", Line(60, {kA, kB}, kB), Line(60, {kA, kB, kC}, kC), true, 180, true},
        {"only the end", Line(60, {kA}, kC), Line(60, {kA}, kD), false, 0, true},
    };
    for (const auto& c : cases) {
        const ListDifference d = CompareLists(List(c.a), List(c.b));
        EXPECT_EQ(d.differs, c.differs) << c.what;
        if (c.differs) {
            EXPECT_EQ(d.tick, c.tick) << c.what;
        }
        EXPECT_EQ(d.finalDiffers, c.finalDiffers) << c.what;
    }
    const ListDifference every = CompareLists(List(Line(60, {kA}, kA)), List(Line(30, {kA}, kA)));
    EXPECT_TRUE(every.differs);
    EXPECT_FALSE(every.tick);
    EXPECT_NE(every.note.find("every 60 and every 30"), std::string::npos);
}

TEST(HashLists, TheSummaryLineIsFoundAmongOtherOutputAndBadOnesAreRefused) {
    const HashList list = List("turbolanes: warning: no font\r\n" + Line(2, {kA, kB}, kC) + "\r\n\n");
    EXPECT_EQ(list.every, 2);
    EXPECT_EQ(list.hashes, (std::vector<std::string>{kA, kB}));
    EXPECT_EQ(list.final, kC);

    for (const std::string& bad :
         {std::string("no line"), std::string("{not json"), std::string("{\"frames\":9}"), Line(0, {kA}, kA),
          Line(60, {"ABCDEF0123456789"}, kA), Line(60, {kA}, "short")}) {
        std::string error;
        EXPECT_FALSE(ParseList(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(HashLists, DumpsNameTheFirstDifferingObjectAndEverySourceThatDiffers) {
    const std::string a = "tick 120\n0 " + kA + " random\n0 " + kA + " run\n5 " + kA + " car\n7 " + kA +
                          " coin 1\n9 " + kA + " wheel\n";
    const std::string b = "tick 120\n0 " + kA + " random\n0 " + kB + " run\n5 " + kA + " car\n7 " + kB +
                          " coin 1\n8 " + kA + " blast\n9 " + kC + " wheel\n";
    ASSERT_TRUE(IsDump(a));
    const DumpDifference d = CompareDumps(DumpOf(a), DumpOf(b));
    EXPECT_TRUE(d.differs);
    EXPECT_EQ(d.firstObject, "7 \"coin 1\" (" + kA + " / " + kB + ")");
    EXPECT_EQ(d.objects, 3u);  // coin 1, blast (only in the second), wheel
    EXPECT_EQ(d.sources, std::vector<std::string>{"run (" + kA + " / " + kB + ")"});

    const DumpDifference missing = CompareDumps(DumpOf("tick 1\n3 " + kA + " car\n"), DumpOf("tick 1\n"));
    EXPECT_EQ(missing.firstObject, "3 \"car\", only in the first");
    EXPECT_FALSE(CompareDumps(DumpOf(a), DumpOf(a)).differs);

    for (const std::string& bad : {std::string(""), std::string("tick x\n"), "tick 1\n3 " + kA + "\n",
                                   std::string("tick 1\n3 zz car\n")}) {
        std::string error;
        EXPECT_FALSE(ParseDump(bad, error)) << bad;
    }
}
