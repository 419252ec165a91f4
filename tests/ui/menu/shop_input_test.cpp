// A shop spends gold and opens with its buy or start button focused, so the press that opened it
// (Enter on the menu's shop button) and any press of its first half second do nothing in it.
#include <string>

#include "ShopFixture.h"
#include "engine/ui/FocusScope.h"

namespace {

using engine::Key;

TEST_F(ShopTest, AShopTakesNoPressForItsFirstHalfSecond) {
    const struct {
        const char* what;
        Key key;
        int ticksAfterOpening;  // 0: the first tick after it was opened
        bool acts;
    } cases[] = {
        {"enter as it opens", Key::Enter, 0, false},
        {"enter within the half second", Key::Enter, 20, false},
        {"a slide within the half second", Key::Right, 20, false},
        {"enter after it", Key::Enter, 30, true},
        {"a slide after it", Key::Right, 30, true},
    };
    for (const UIShopDlg::eKIND kind : {UIShopDlg::eKIND::car, UIShopDlg::eKIND::user}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind == UIShopDlg::eKIND::car ? "cars, " : "drivers, ") + c.what);
            engine::World::Get().Reset();
            record().SetGold(10'000);
            Build();
            Tick();
            UIShopDlg& dlg = shop(kind);
            // Opened with the press already on its way, as a double press of Enter on the menu gives.
            engine::InputCommand cmd;
            if (c.ticksAfterOpening == 0) cmd.Press(c.key);
            engine::Input::Submit(cmd);
            dlg.Open();
            engine::World::Get().Tick();
            if (c.ticksAfterOpening > 0) {
                Tick(c.ticksAfterOpening - 1);
                Press(c.key);
            }
            Tick(25);  // a slide's time
            const bool started = fade->isClosing();
            const bool slid = dlg.index() != 0;
            EXPECT_EQ(started || slid, c.acts);
            EXPECT_EQ(record().getGold(), 10'000) << "something was bought";
        }
    }
}

}  // namespace
