#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/play/LabelFit.h"

namespace {

// The fit jumps toward the size the overflow suggests instead of trying every size, and must
// still land on the largest size that fits, never below the floor.
TEST(LabelFitTest, LandsOnTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        float width, height;
        int size, minSize;
        bool wrap;
    } cases[] = {
        {"Short", 400, 80, 40, 10, false},                                   // fits as it is
        {"A much longer caption than the box was drawn for", 300, 60, 60, 10, false},
        {"ターボレーンズへようこそ、ゲームを始めよう", 320, 70, 72, 12, false},
        {"Several words that must wrap over a few lines in a small box", 260, 120, 48, 8, true},
        // Wrapping: a word is shrunk until it fits on one line, never cut to fit.
        {"キャラクターショップ", 200, 200, 48, 8, true},
        {"No room at all for this one, the floor holds", 40, 20, 30, 18, false},  // stays at the floor
    };
    engine::World::Get().Reset();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    for (const Case& c : cases) {
        engine::GameObject* go = engine::GameObject::Create("label", canvas->transform());
        go->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {c.width, c.height});
        auto* t = go->AddComponent<engine::Text>();
        t->SetText(c.text);
        t->SetWrap(c.wrap);
        t->SetFontSize(c.size);
        const int got = label_fit::Fit(*t, c.minSize);
        SCOPED_TRACE(c.text);
        EXPECT_GE(got, c.minSize);
        EXPECT_LE(got, c.size);
        if (got > c.minSize) {
            EXPECT_TRUE(label_fit::Fits(*t));
        }
        if (c.wrap && std::string(c.text).find(' ') == std::string::npos) {
            EXPECT_LE(t->preferredSize().x, c.width) << "the one word is whole on its line";
        }
        if (got < c.size) {
            t->SetFontSize(got + 1);
            EXPECT_FALSE(label_fit::Fits(*t)) << "a larger size would have fitted";
        }
    }
    engine::World::Get().Reset();
}

}  // namespace
