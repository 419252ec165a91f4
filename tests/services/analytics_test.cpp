// The event vocabulary, and the local log that --analytics-log attaches.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "services/ServicesFixture.h"
#include "services/analytics/AnalyticsMgr.h"

namespace {

class AnalyticsTest : public ServicesTest {
protected:
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "events.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

TEST_F(AnalyticsTest, EventsGoToTheLogOneLineEach) {
    AnalyticsMgr::AttachClient(std::make_shared<JsonLinesAnalyticsClient>((dir / "events.jsonl").string()));
    AnalyticsMgr* mgr = AnalyticsMgr::Instance();
    mgr->Init();
    mgr->SendGamePlay();
    record().SetScore(1200);
    mgr->SendGamePlay();
    mgr->SendWeaponUp(3, 2);
    mgr->SendAmourUp(4, 5);
    mgr->SendBookUp(-1, 0);
    mgr->SendEvent("shop", "buy", "car:\"7\"\n", 4500, "gold", "after");

    // Read while the client is still attached, so each event must have reached the file by the
    // time its call returned.
    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 6u);
    // The five events without a value, as category, action and label. The sixth is checked by
    // itself below, since its raw line break would split the record in two if it were not escaped.
    const std::vector<std::vector<std::string>> expected = {
        {"gameplay", "score:0", "playcount:1"}, {"gameplay", "score:1200", "playcount:2"},
        {"weaponUp", "itemIdx:3", "grade:2"},   {"amourUp", "itemIdx:4", "grade:5"},
        {"bookUp", "itemIdx:-1", "grade:0"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i]["category"], expected[i][0]);
        EXPECT_EQ(lines[i]["action"], expected[i][1]);
        EXPECT_EQ(lines[i]["label"], expected[i][2]);
    }
    EXPECT_EQ(lines[5]["label"], "car:\"7\"\n") << "quotes and line breaks stay inside their text";
    EXPECT_EQ(lines[5]["value"], 4500);
    EXPECT_EQ(lines[5]["key"], "gold");
    EXPECT_EQ(lines[5]["v"], "after");
}

// The play counter belongs to the manager and not to the client: two plays give 2 although no log
// file appears.
TEST_F(AnalyticsTest, WithoutAClientEventsAreDroppedButPlaysStillCount) {
    AnalyticsMgr* mgr = AnalyticsMgr::Instance();
    mgr->SendGamePlay();
    mgr->SendGamePlay();
    EXPECT_EQ(mgr->playCount, 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "events.jsonl"));
}

}  // namespace
