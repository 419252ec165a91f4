#include "game/PlayFixture.h"
#include "engine/ui/Image.h"
#include "scenes/DriverLooks.h"

namespace {

// The corner face is the chosen driver's, drawn from the same look the character shop shows.
TEST_F(PlayTest, TheCornerFaceIsTheChosenDriver) {
    for (std::int32_t chosen : {0, 3, 5}) {
        engine::World::Get().Reset();
        record().userIndex = chosen;
        Build();
        Tick();
        ASSERT_EQ(dlg().users.size(), scene::kDriverCount);
        for (std::size_t i = 0; i < dlg().users.size(); ++i)
            EXPECT_EQ(dlg().users[i]->gameObject()->activeSelf(), static_cast<std::int32_t>(i) == chosen) << i;
        ASSERT_EQ(dlg().curFace.get(), dlg().users[static_cast<std::size_t>(chosen)].get());
        engine::Transform* head = dlg().curFace->idle->transform()->Find("head");
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->gameObject()->GetComponent<engine::Image>()->color(),
                  scene::GetDriverLook(static_cast<std::size_t>(chosen)).skin);
    }
}

}  // namespace
