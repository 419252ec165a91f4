#include "scenes/DriverLooks.h"

#include <array>
#include <initializer_list>

#include "engine/ui/Image.h"
#include "scenes/UiKit.h"
#include "scenes/SceneVisuals.h"
#include "ui/play/PlayWidgets.h"

namespace scene {

using namespace scene::ui;
using engine::Color;

namespace {

// One row per driver, in index order: skin, hair, style, suit, glasses. The face code does not
// draw the suit colour.
const std::array<DriverLook, kDriverCount> kLooks{{
    {Hex("#FFD7B5"), Hex("#4E342E"), Hair::Short, Hex("#E53935"), false},
    {Hex("#F1C27D"), Hex("#FF7043"), Hair::Long, Hex("#43A047"), false},
    {Hex("#C68642"), Hex("#212121"), Hair::Spiky, Hex("#1E88E5"), false},
    {Hex("#FFE0BD"), Hex("#FDD835"), Hair::Bun, Hex("#8E24AA"), false},
    {Hex("#E0AC69"), Hex("#1565C0"), Hair::Cap, Hex("#FB8C00"), true},
    {Hex("#FFDBC4"), Hex("#AB47BC"), Hair::Bob, Hex("#00ACC1"), true},
}};

const Color kInk = Hex("#1B1E27");

// Hair behind the head (long styles) goes in first so the head covers its middle.
void HairBack(engine::Transform* t, const DriverLook& l) {
    if (l.style == Hair::Long) Img(t, "hair_back", kCenter, {0, -14}, {104, 96}, Rounded(104, 96, 40), l.hair);
    if (l.style == Hair::Bob) Img(t, "hair_back", kCenter, {0, 0}, {106, 84}, Rounded(106, 84, 40), l.hair);
    if (l.style == Hair::Bun) Img(t, "bun", kCenter, {0, 50}, {40, 40}, Disc(), l.hair);
}

void HairFront(engine::Transform* t, const DriverLook& l) {
    switch (l.style) {
        case Hair::Short:
        case Hair::Long:
        case Hair::Bun:
        case Hair::Bob:
            Img(t, "hair", kCenter, {0, 30}, {84, 34}, Rounded(84, 34, 16), l.hair);
            break;
        case Hair::Spiky:
            for (float x : {-26.0f, 0.0f, 26.0f}) Img(t, "spike", kCenter, {x, 38}, {30, 30}, Disc(), l.hair);
            Img(t, "hair", kCenter, {0, 30}, {84, 26}, Rounded(84, 26, 12), l.hair);
            break;
        case Hair::Cap:
            Img(t, "cap", kCenter, {0, 32}, {90, 36}, Rounded(90, 36, 18), l.hair);
            Img(t, "brim", kCenter, {16, 18}, {70, 12}, Rounded(70, 12, 6), l.hair * Color(0.75f, 0.75f, 0.75f));
            break;
    }
}

}  // namespace

// An index past the table falls back to driver 0, so the result is valid for any input. The
// reference points into a constant table and stays good for the whole run.
const DriverLook& GetDriverLook(std::size_t index) { return kLooks[index < kLooks.size() ? index : 0]; }

engine::GameObject* BuildDriverFace(engine::Transform* parent, std::size_t index, int mood) {
    const DriverLook& l = GetDriverLook(index);
    engine::GameObject* look =
        Node(parent, mood == 0 ? "idle" : mood == 1 ? "debuff" : "fever", kCenter, {0, 0}, {110, 110});
    engine::Transform* t = look->transform();
    if (mood == 2) Img(t, "glow", kCenter, {0, 0}, {118, 118}, RingSprite(), Hex("#FF8A00"));
    HairBack(t, l);
    Img(t, "head", kCenter, {0, -4}, {92, 92}, Disc(), mood == 1 ? l.skin * Color(0.8f, 0.9f, 1.0f) : l.skin);
    HairFront(t, l);
    for (float side : {-1.0f, 1.0f}) {
        if (mood == 1)
            Img(t, "eye", kCenter, {side * 18, 2}, {18, 5}, Rounded(18, 6, 3), kInk);
        else
            Img(t, "eye", kCenter, {side * 18, 2}, {mood == 2 ? 16.0f : 12.0f, mood == 2 ? 16.0f : 12.0f}, Disc(),
                kInk);
        if (l.glasses) Img(t, "lens", kCenter, {side * 18, 2}, {30, 30}, RingSprite(), kInk);
    }
    if (l.glasses) Img(t, "bridge", kCenter, {0, 4}, {8, 4}, nullptr, kInk);
    if (mood == 2)
        Img(t, "mouth", kCenter, {0, -24}, {24, 18}, Disc(), Hex("#C62828"));
    else
        Img(t, "mouth", kCenter, {0, -24}, {mood == 1 ? 26.0f : 22.0f, 6}, Rounded(26, 6, 3), Hex("#6D2A1F"));
    if (mood == 1) Img(t, "sweat", kCenter, {34, 16}, {14, 18}, Disc(), Hex("#64B5F6"));
    return look;
}

// Adds three new nodes on each call. A second call would repoint the fields but leave the earlier
// nodes under the face.
void BuildFaceMoods(UIFaceLogic* face, std::size_t index) {
    face->idle = BuildDriverFace(face->transform(), index, 0);
    face->debuff = BuildDriverFace(face->transform(), index, 1);
    face->fever = BuildDriverFace(face->transform(), index, 2);
}

}  // namespace scene
