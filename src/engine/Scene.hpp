#pragma once
// One screen: a name, its widget tree, the behaviours attached to its widgets,
// and the routines and tweens that end with it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Routine.hpp"
#include "engine/ScreenShape.hpp"
#include "engine/Tween.hpp"
#include "engine/Widget.hpp"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  Widget& Root() { return *root_; }
  const Widget& Root() const { return *root_; }
  TweenManager& Tweens() { return tweens_; }
  /// Routines of the scene itself (not of one behaviour); they end with it.
  RoutineScheduler& Routines() { return *routines_; }

  Behaviour& Attach(Widget& widget, std::unique_ptr<Behaviour> behaviour);
  const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }
  /// Moves `widget` (with its subtree and their behaviours) under `target`'s root.
  void MoveTo(Widget& widget, Scene& target);
  /// Removes destroyed widgets and behaviours.
  void Sweep();

  /// The first active widget with the name, in tree order.
  Widget* Find(const std::string& name) { return root_->FindActive(name); }

  /// What a widget's landscape layout changes: where it sits and how big its
  /// text is; only the fields given. Everything else (names, pictures,
  /// bindings, state) is shared by both orientations.
  struct Look {
    std::optional<Vec2> anchorMin, anchorMax, pivot, pos, size;
    std::optional<float> fontSize;
  };
  /// Gives `widget` a landscape look; its current values of those fields are
  /// its portrait look. Only widgets of the layout get one: copies made in
  /// code keep the values of their template as it was when they were made.
  void AddLandscapeLook(Widget& widget, const Look& landscape);
  bool HasLandscape() const { return !looks_.empty(); }
  /// Lays every widget with a landscape look out for `orientation`. The tree,
  /// the behaviours and their state stay as they are, and so does every field
  /// the landscape look leaves alone (a list's height set in code).
  void SetOrientation(Orientation orientation);
  Orientation CurrentOrientation() const { return orientation_; }

  /// Background colour drawn behind the tree.
  Color background{0.98f, 0.96f, 0.90f, 1};

 private:
  std::string name_;
  std::unique_ptr<Widget> root_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  TweenManager tweens_;
  std::unique_ptr<RoutineScheduler> routines_;
  // The values of the orientation not shown; a turn swaps them with the
  // widget's, so what code changed in the one left is there on return.
  struct OrientedWidget {
    Widget* widget;
    Look other;
  };
  std::vector<OrientedWidget> looks_;
  Orientation orientation_ = Orientation::Portrait;
};

}  // namespace engine
