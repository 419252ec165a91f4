#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "framework/MathUtil.h"

namespace {

using engine::Vector3;

TEST(MathUtilWorldToUI, SameScreenSpotOnTheUiCameraAndBack) {
    engine::World::Get().Reset();
    auto* worldObj = engine::GameObject::Create("world cam");
    worldObj->transform()->SetPosition({0, 3, -6});
    worldObj->transform()->SetEulerAngles({10, 0, 0});
    auto* worldCam = worldObj->AddComponent<engine::Camera>();
    auto* uiObj = engine::GameObject::Create("ui cam");
    uiObj->transform()->SetPosition({100, 0, 0});
    auto* uiCam = uiObj->AddComponent<engine::Camera>();
    const Vector3 rev{1, 2, 5};

    EXPECT_EQ(MathUtil::GetWorldToUIPoint(nullptr, uiCam, {1, 2, 3}, rev), Vector3::zero());
    EXPECT_EQ(MathUtil::GetWorldToUIPoint(worldCam, nullptr, {1, 2, 3}, rev), Vector3::zero());
    EXPECT_EQ(MathUtil::GetUIPointToWorld(worldCam, nullptr, {1, 2, 3}, rev), Vector3::zero());

    // Dead ahead of the world camera lands in the middle of the UI camera's view.
    const Vector3 ahead = worldObj->transform()->TransformPoint({0, 0, 20});
    const Vector3 ui = MathUtil::GetWorldToUIPoint(worldCam, uiCam, ahead, rev);
    EXPECT_NEAR(ui.x, 101.0f, 1e-3f);
    EXPECT_NEAR(ui.y, 2.0f, 1e-3f);
    EXPECT_EQ(ui.z, 5.0f);

    // A point off to one side comes back on the world camera's line of sight to it.
    const Vector3 side{2.5f, 1.0f, 12.0f};
    const Vector3 back = MathUtil::GetUIPointToWorld(worldCam, uiCam, MathUtil::GetWorldToUIPoint(worldCam, uiCam, side, rev), rev);
    const Vector3 a = worldCam->WorldToViewportPoint(side), b = worldCam->WorldToViewportPoint(back);
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(b.z, worldCam->nearClipPlane(), 1e-4f);
    engine::World::Get().Reset();
}

}  // namespace
