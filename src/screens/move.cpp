#include "screens/move.hpp"

#include "engine/Input.hpp"
#include "engine/Widget.hpp"

KIDWORDS_REGISTER_BEHAVIOUR(move)

void move::Start() { GetWidget().SetWorldPosition({0, 0, 0}); }

void move::Update() {
  // Per frame, not per second, and without a bound: the speed follows the
  // frame rate and the object can leave the screen.
  if (!engine::Input::GetKey(engine::Key::A)) return;
  engine::Vec3 p = GetWidget().WorldPosition();
  GetWidget().SetWorldPosition({p.x - kStep, p.y, p.z});
}
