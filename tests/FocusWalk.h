#pragma once
// Walks the focus graph of an open dialog with real key presses, as a keyboard player would:
// from every button reached, each arrow once, then its opposite. It reports the buttons the
// arrows reach and every step that breaks the rules a player leans on: the opposite arrow
// comes straight back, a step goes the way its arrow points, and the dialog keeps the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FrameSteps.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

struct FocusWalk : FrameSteps {
    struct Arrow {
        engine::Key key, back;
        engine::Vector2 dir;
        const char* name;
    };
    static constexpr Arrow kUp{engine::Key::Up, engine::Key::Down, {0, 1}, "Up"};
    static constexpr Arrow kDown{engine::Key::Down, engine::Key::Up, {0, -1}, "Down"};
    static constexpr Arrow kLeft{engine::Key::Left, engine::Key::Right, {-1, 0}, "Left"};
    static constexpr Arrow kRight{engine::Key::Right, engine::Key::Left, {1, 0}, "Right"};

    std::vector<engine::Selectable*> reached;
    std::vector<std::string> faults;

    // `arrows` leaves out keys the dialog keeps for itself (a shop's strip slides on left/right).
    void Walk(engine::FocusScope& scope, std::vector<Arrow> arrows = {kUp, kDown, kLeft, kRight}) {
        reached.clear();
        faults.clear();
        engine::Selectable* first = scope.focused();
        if (!first) return faults.push_back("nothing focused");
        reached.push_back(first);
        for (std::size_t i = 0; i < reached.size(); ++i) {
            engine::Selectable* from = reached[i];
            for (const Arrow& a : arrows) Step(scope, from, a);
        }
    }

    // The buttons of the dialog a player could press now.
    static std::vector<engine::Selectable*> Pressable(engine::FocusScope& scope) {
        std::vector<engine::Selectable*> all;
        scope.GetComponentsInChildren<engine::Selectable>(all);
        std::erase_if(all, [&scope](engine::Selectable* s) {
            return !s->isActiveAndEnabled() || !s->interactable() || !scope.Contains(*s);
        });
        return all;
    }

    // The verdict on a dialog: every button reached from the first focused one, and no step
    // broke a rule. EXPECT_TRUE(walk.Sound(scope)) << "screen".
    ::testing::AssertionResult Sound(engine::FocusScope& scope, std::vector<Arrow> arrows = {kUp, kDown, kLeft, kRight}) {
        Walk(scope, std::move(arrows));
        std::string why;
        for (const std::string& f : faults) why += "\n  " + f;
        for (const std::string& u : Unreached(scope)) why += "\n  unreached: " + u;
        if (why.empty()) return ::testing::AssertionSuccess() << reached.size() << " buttons";
        return ::testing::AssertionFailure() << why;
    }

    // Names of the dialog's buttons the walk never reached.
    std::vector<std::string> Unreached(engine::FocusScope& scope) const {
        std::vector<std::string> out;
        for (engine::Selectable* s : Pressable(scope))
            if (std::find(reached.begin(), reached.end(), s) == reached.end()) out.push_back(Name(s));
        return out;
    }

    static std::string Name(const engine::Selectable* s) { return s ? s->gameObject()->name() : "<none>"; }

private:
    static engine::Vector2 Centre(const engine::Selectable* s) {
        const engine::UiRect r = s->GetComponent<engine::RectTransform>()->canvasRect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }

    void Step(engine::FocusScope& scope, engine::Selectable* from, const Arrow& a) {
        if (!scope.Focus(from)) return faults.push_back(Name(from) + ": cannot take the focus");
        Press(a.key);
        if (engine::FocusScope::Top() != &scope) return faults.push_back(Name(from) + " " + a.name + ": lost the keys");
        engine::Selectable* to = scope.focused();
        if (to == from) return;
        const engine::Vector2 d = Centre(to) - Centre(from);
        if (d.x * a.dir.x + d.y * a.dir.y <= 0)
            faults.push_back(Name(from) + " " + a.name + " -> " + Name(to) + ": not the way the arrow points");
        Press(a.back);
        if (scope.focused() != from)
            faults.push_back(Name(from) + " " + a.name + " -> " + Name(to) + ", back -> " + Name(scope.focused()));
        if (std::find(reached.begin(), reached.end(), to) == reached.end()) reached.push_back(to);
    }
};
