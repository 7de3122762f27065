/*
 * Turns and shifts by fixed amounts per frame, not per second, so both speeds follow the frame
 * rate.
 */
#include "screens/rotate.hpp"

#include "engine/Input.hpp"
#include "engine/Widget.hpp"

KIDWORDS_REGISTER_BEHAVIOUR(rotate)

void rotate::Update() {
  if (!engine::Input::GetKey(engine::Key::Space)) return;
  engine::Widget& w = GetWidget();
  w.Rotate({1, 1, 0});
  engine::Vec3 p = w.WorldPosition();
  w.SetWorldPosition({p.x - kStep, p.y, p.z});
}
