// A menu frame makes no heap allocation once its screen is up: the menus run for as long as a
// player leaves them open, and a label rebuilt every frame is a stream of allocations (and
// a sign that the screen redoes work nothing asked for). Counted here with the game's own
// tick and the 2D and scene walks into the headless device, on the test's thread only (the
// audio and a key worker allocate on their own threads).
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "MenuFixture.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "services/cloud/CloudMgr.h"
#include "ui/menu/MenuServices.h"
#include "ui/menu/UIBoardDlgs.h"
#include "ui/menu/UICreditDlg.h"
#include "ui/menu/UIExitDlg.h"
#include "ui/menu/UIOptionDlg.h"
#include "ui/menu/UISaveFileDlg.h"
#include "ui/menu/UIShopDlg.h"

// GCC sees the replaced operators' malloc/free pairing as a mismatch; it is not.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
thread_local bool t_counting = false;
std::atomic<long long> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    if (t_counting) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Every form that pairs with the ones below, so the sanitizers see one allocator throughout.
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (t_counting) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept { return operator new(n, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

class MenuFrameAllocationsTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        engine::setRenderDevice(&m_device);
    }
    void TearDown() override {
        engine::setRenderDevice(nullptr);
        MenuTest::TearDown();
    }

    // One displayed frame as the window gives it: the tick, then the scene and the 2D layer.
    void Frame() {
        Tick();
        m_device.beginFrame();
        engine::RenderScene();
        engine::Canvas::RenderAll();
        m_device.endFrame();
    }
    // Heap allocations made by `frames` frames after `warm` frames to settle in.
    long long AllocationsOver(int frames, int warm = 120) {
        for (int i = 0; i < warm; ++i) Frame();
        const long long before = g_allocations.load();
        t_counting = true;
        for (int i = 0; i < frames; ++i) Frame();
        t_counting = false;
        return g_allocations.load() - before;
    }

    engine::NullRenderDevice m_device{540, 960};
};

TEST_F(MenuFrameAllocationsTest, TheMenuWithTheAccessPageOfferedOnAFreshFolder) {
    engine::Preferences::DeleteKey(UIAccessDlg::kOfferedKey);
    Build();
    ASSERT_TRUE(menu().accessDlg->isOpen());
    EXPECT_EQ(AllocationsOver(5000), 0);
}

TEST_F(MenuFrameAllocationsTest, EveryMenuScreen) {
    struct Screen {
        const char* name;
        std::function<void(UIMainDlg&)> open;  // none: the bare menu
    };
    const Screen screens[] = {
        {"bare menu", nullptr},
        {"options", [](UIMainDlg& m) { m.optionDlg->Open(); }},
        {"credits", [](UIMainDlg& m) { m.optionDlg->Open(); m.creditDlg->Open(); }},
        {"access page", [](UIMainDlg& m) { m.optionDlg->Open(); m.accessDlg->Open(); }},
        {"save file", [](UIMainDlg& m) { m.optionDlg->Open(); m.saveFileDlg->Open(); }},
        {"car shop", [](UIMainDlg& m) { m.shopDlg->Open(); }},
        {"driver shop", [](UIMainDlg& m) { m.userDlg->Open(); }},
        {"ranking", [](UIMainDlg&) { ASSERT_TRUE(menu_services::ShowRank()); }},
        {"achievements", [](UIMainDlg&) { ASSERT_TRUE(menu_services::ShowAchievement()); }},
        {"quit question", [](UIMainDlg& m) { m.exitDlg->Open(); }},
    };
    for (const Screen& s : screens) {
        engine::World::Get().Reset();
        // Signed in, with a score on the board, so both boards open with rows.
        CloudMgr::Instance()->Init();
        CloudMgr::Instance()->Login();
        CloudMgr::Instance()->SetScore(4800);
        Build();
        if (s.open) s.open(menu());
        EXPECT_EQ(AllocationsOver(300), 0) << s.name;
        EXPECT_EQ(menu().IsBare(), !s.open) << s.name << " stayed open";
    }
}

}  // namespace
