#include "scenes/MenuRide.h"

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Rotators.h"
#include "scenes/CarModels.h"
#include "scenes/DriverLooks.h"
#include "scenes/UiKit.h"
#include "scenes/ShopScene.h"
#include "ui/menu/UIChosenRide.h"
#include "ui/play/LabelFit.h"

using engine::GameObject;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using namespace scene::ui;

namespace scene {
namespace {

constexpr Vector2 kPlateSize{460, 72};
constexpr Vector2 kCarPicture{104, 68};
constexpr int kPreviewPixels = 2;
// Where the stand stands: below the shops' stands and far behind their cameras' reach.
const Vector3 kStandAt{0, -800, 0};

Text* Name(Transform* plate, const char* name, float x, float width) {
    Text* label = Label(plate, name, kLeft, {x, 0}, {width, 60}, "", 28, kWhite, TextAnchor::MiddleLeft);
    label->SetWrap(false);
    label->gameObject()->AddComponent<UIFitLabel>()->minFontSize = 14;
    return label;
}

void BuildDrivers(UIChosenRide* ride, Transform* plate) {
    GameObject* box = Node(plate, "driver", kLeft, {8, 0}, {110, 110});
    box->transform()->SetLocalScale({0.56f, 0.56f, 1.0f});
    for (std::size_t i = 0; i < kDriverCount; ++i) {
        GameObject* face = BuildDriverFace(box->transform(), i, 0);
        face->SetActive(false);
        ride->drivers.emplace_back(face);
    }
    ride->driverName = Name(plate, "driverName", 78, 136);
    ride->driverNameTextId = kDriverNameTextId;
}

void BuildCars(UIChosenRide* ride, Transform* plate, Transform* root) {
    GameObject* stand = GameObject::Create("ride_stand", root);
    stand->transform()->SetPosition(kStandAt);
    GameObject* turn = GameObject::Create("turntable", stand->transform());
    turn->transform()->SetLocalEulerAngles({0, 35, 0});
    turn->AddComponent<SimpleRotator>()->speed = 40.0f;
    for (std::size_t i = 0; i < kCarModelCount; ++i) {
        GameObject* car = BuildCarModel(i, turn->transform());
        car->SetActive(false);
        ride->cars.emplace_back(car);
    }
    auto texture = engine::RenderTexture::Make(static_cast<int>(kCarPicture.x) * kPreviewPixels,
                                               static_cast<int>(kCarPicture.y) * kPreviewPixels);
    GameObject* camObj = GameObject::Create("ride_camera", stand->transform());
    camObj->transform()->SetLocalPosition({0, 0.9f, -1.9f});
    camObj->transform()->LookAt(stand->transform()->position() + Vector3{0, 0.3f, 0});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->SetFieldOfView(32.0f);
    cam->SetFarClipPlane(12.0f);
    cam->SetBackgroundColor(kPanelSolid);
    cam->SetTargetTexture(texture);
    auto* raw = Node(plate, "car", kLeft, {222, 0}, kCarPicture)->AddComponent<engine::RawImage>();
    raw->SetTexture(std::move(texture));
    raw->SetRaycastTarget(false);
    ride->carName = Name(plate, "carName", 334, 118);
    ride->carNameTextId = kCarNameTextId;
}

}  // namespace

UIChosenRide* BuildChosenRide(Transform* menu, Transform* root, Vector2 pos) {
    engine::Image* plate = Panel(menu, "chosenRide", kCenter, pos, kPlateSize, kPanelSolid, 38);
    auto* ride = plate->gameObject()->AddComponent<UIChosenRide>();
    BuildDrivers(ride, plate->transform());
    BuildCars(ride, plate->transform(), root);
    return ride;
}

}  // namespace scene
