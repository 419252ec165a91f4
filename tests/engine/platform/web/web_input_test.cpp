#include <gtest/gtest.h>

#include <string_view>

#include "engine/platform/web/WebInput.h"

using engine::InputCommand;
using engine::Key;
using engine::web::WebInput;

namespace {
InputCommand fill(WebInput& in) {
    InputCommand cmd;
    in.Fill(cmd);
    return cmd;
}
}  // namespace

TEST(WebInput, KeyCodesMapLikeTheDesktopKeys) {
    const struct {
        std::string_view code;
        Key key;
    } cases[] = {{"ArrowLeft", Key::Left}, {"KeyA", Key::A},      {"Space", Key::Space},  {"NumpadEnter", Key::Enter},
                 {"Escape", Key::Escape},  {"Digit3", Key::Num3}, {"Numpad4", Key::Num4}, {"KeyR", Key::R}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        WebInput in;
        in.KeyDown(c.code, false);
        const InputCommand cmd = fill(in);
        EXPECT_EQ(cmd.keysPressed, InputCommand::Bit(c.key));
        EXPECT_EQ(cmd.keysDown, InputCommand::Bit(c.key));
    }
    WebInput in;
    in.KeyDown("KeyZ", false);
    EXPECT_EQ(fill(in), InputCommand{});
}

TEST(WebInput, RepeatIsNoNewPressAndAQuickTapStillCounts) {
    WebInput in;
    in.KeyDown("ArrowRight", false);
    EXPECT_EQ(fill(in).keysPressed, InputCommand::Bit(Key::Right));
    in.KeyDown("ArrowRight", true);
    const InputCommand held = fill(in);
    EXPECT_EQ(held.keysPressed, 0u);
    EXPECT_EQ(held.keysDown, InputCommand::Bit(Key::Right));
    in.KeyUp("ArrowRight");
    in.KeyDown("Space", false);
    in.KeyUp("Space");  // down and up between two frames
    const InputCommand tap = fill(in);
    EXPECT_EQ(tap.keysPressed, InputCommand::Bit(Key::Space));
    EXPECT_EQ(tap.keysDown, 0u);
}

TEST(WebInput, MouseAndFirstFingerAreOnePointerInReferencePixels) {
    WebInput in;
    in.SetPointerMapping(2.0f, 2.0f);  // e.g. a 360-wide canvas showing the 720-wide reference
    in.TouchStart(7, 10, 20);
    in.TouchStart(8, 300, 300);  // a second finger does not move the pointer
    in.MouseDown(50, 50);        // nor does the mouse while a finger is down
    InputCommand cmd = fill(in);
    EXPECT_TRUE(cmd.pointerPressed && cmd.pointerDown);
    EXPECT_FLOAT_EQ(cmd.pointerX, 20.0f);
    EXPECT_FLOAT_EQ(cmd.pointerY, 40.0f);
    in.TouchEnd(8, 300, 300);
    EXPECT_TRUE(fill(in).pointerDown);
    in.TouchMove(7, 30, 40);
    in.TouchEnd(7, 30, 40);
    cmd = fill(in);
    EXPECT_TRUE(cmd.pointerReleased);
    EXPECT_FALSE(cmd.pointerDown);
    EXPECT_FLOAT_EQ(cmd.pointerX, 60.0f);
}

TEST(WebInput, PadButtonsAndStickWithHysteresis) {
    WebInput in;
    in.PadState(0, 1u << 0 | 1u << 14, 0.0, 0.0);  // A and d-pad left
    InputCommand cmd = fill(in);
    EXPECT_EQ(cmd.keysPressed, InputCommand::Bit(Key::Space) | InputCommand::Bit(Key::Left));
    in.PadState(0, 1u << 0 | 1u << 14, 0.0, 0.0);
    EXPECT_EQ(fill(in).keysPressed, 0u);  // still held: no new press

    in.PadState(0, 0, 0.6, 0.0);  // stick right, past the press point
    cmd = fill(in);
    EXPECT_EQ(cmd.keysPressed, InputCommand::Bit(Key::Right));
    in.PadState(0, 0, 0.4, 0.0);  // back under it, not under the release point: still right
    EXPECT_EQ(fill(in).keysDown, InputCommand::Bit(Key::Right));
    in.PadState(0, 0, 0.1, 0.0);
    EXPECT_EQ(fill(in).keysDown, 0u);

    in.PadState(1, 1u << 9, 0.0, 0.0);  // Start on a second pad
    in.PadGone(1);                      // unplugged: let go
    EXPECT_EQ(fill(in).keysDown, 0u);
}

TEST(WebInput, LosingFocusLetsEverythingGo) {
    WebInput in;
    in.KeyDown("ArrowLeft", false);
    in.MouseDown(1, 1);
    fill(in);
    in.ReleaseAll();
    const InputCommand cmd = fill(in);
    EXPECT_EQ(cmd.keysDown, 0u);
    EXPECT_FALSE(cmd.pointerDown);
    EXPECT_TRUE(cmd.pointerReleased);
}
