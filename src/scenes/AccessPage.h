#pragma once
// The accessibility page's layout on the menu canvas.
namespace engine {
class Transform;
}
class UIAccessDlg;

namespace scene {

UIAccessDlg* BuildAccessDlg(engine::Transform* canvas);

}  // namespace scene
