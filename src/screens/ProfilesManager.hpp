#pragma once
// "Who is playing?": one card per child (avatar and name, the playing child
// highlighted); a tap makes that child the player and goes home. The way to
// the grown-ups' screen stands behind the grown-up gate.

#include "engine/Behaviour.hpp"

namespace engine {
class Widget;
}

class ProfilesManager : public engine::Behaviour {
 public:
  void RegisterHandlers(engine::Handlers& handlers) override;
  void Start() override;
  void Update() override;

  /// Plays as child card `slot` (1 to 8, in list order) and goes home.
  void ClickChild(int slot);
  void ClickParents();
  void ClickBackButton();

  /// The avatar picture of avatar n.
  static std::string AvatarPicture(int avatar);
};
