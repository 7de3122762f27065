/*
 * Keeps a scene's widget tree, its owning list of behaviours and the raw behaviour pointers held
 * by the widgets in step. Attach links all three, MoveTo carries a subtree with its behaviours to
 * another scene, and Sweep takes out what was flagged as destroyed. Looks hold the values not on
 * show, so a change of orientation is a swap in place.
 */
#include "engine/Scene.hpp"

#include <algorithm>
#include <set>

namespace engine {

Scene::Scene(std::string name)
    : name_(std::move(name)),
      root_(std::make_unique<Widget>("Canvas", WidgetKind::Panel)),
      routines_(std::make_unique<RoutineScheduler>()) {}

Scene::~Scene() {
  // The behaviours (with their waiting routines) go first: they refer to
  // widgets of the tree.
  routines_.reset();
  behaviours_.clear();
  root_.reset();
}

Behaviour& Scene::Attach(Widget& widget, std::unique_ptr<Behaviour> behaviour) {
  behaviour->widget_ = &widget;
  behaviour->scene_ = this;
  widget.behaviours.push_back(behaviour.get());
  behaviours_.push_back(std::move(behaviour));
  return *behaviours_.back();
}

// Only the owning pointers change lists, in their existing order; the behaviours keep their
// addresses, so the raw pointers in the moved widgets still hold.
void Scene::MoveTo(Widget& widget, Scene& target) {
  std::set<Behaviour*> moving;
  widget.Visit([&](Widget& w) { moving.insert(w.behaviours.begin(), w.behaviours.end()); });
  for (auto it = behaviours_.begin(); it != behaviours_.end();) {
    if (moving.count(it->get())) {
      (*it)->scene_ = &target;
      target.behaviours_.push_back(std::move(*it));
      it = behaviours_.erase(it);
    } else {
      ++it;
    }
  }
  if (Widget* parent = widget.Parent()) target.Root().AddChild(parent->RemoveChild(widget));
}

namespace {
template <typename T>
void SwapIfGiven(T& value, std::optional<T>& other) {
  if (other) std::swap(value, *other);
}

void SwapLook(Widget& w, Scene::Look& other) {
  SwapIfGiven(w.rect.anchorMin, other.anchorMin);
  SwapIfGiven(w.rect.anchorMax, other.anchorMax);
  SwapIfGiven(w.rect.pivot, other.pivot);
  SwapIfGiven(w.rect.anchoredPosition, other.pos);
  SwapIfGiven(w.rect.sizeDelta, other.size);
  if (w.text) SwapIfGiven(w.text->fontSize, other.fontSize);
}
}  // namespace

// With a portrait font size of 40 and a landscape one of 60, a scene already in landscape swaps at
// once: the text gets 60 and the stored look keeps 40.
void Scene::AddLandscapeLook(Widget& widget, const Look& landscape) {
  looks_.push_back({&widget, landscape});
  if (orientation_ == Orientation::Landscape) SwapLook(widget, looks_.back().other);
}

void Scene::SetOrientation(Orientation orientation) {
  // A second swap for the same orientation would bring back the other one's values.
  if (orientation == orientation_) return;
  orientation_ = orientation;
  for (auto& o : looks_) SwapLook(*o.widget, o.other);
}

void Scene::Sweep() {
  std::set<Behaviour*> dead;
  std::vector<Widget*> deadWidgets;
  root_->Visit([&](Widget& w) {
    if (w.destroyed) deadWidgets.push_back(&w);
  });
  for (Widget* w : deadWidgets) {
    w->Visit([&](Widget& d) { dead.insert(d.behaviours.begin(), d.behaviours.end()); });
  }
  for (auto& b : behaviours_) {
    if (b->destroyed) dead.insert(b.get());
  }
  if (dead.empty() && deadWidgets.empty()) return;
  // This frees the behaviours; from here on the addresses in the set are only compared, not
  // followed.
  std::erase_if(behaviours_, [&](const auto& b) { return dead.count(b.get()) != 0; });
  root_->Visit([&](Widget& w) {
    std::erase_if(w.behaviours, [&](Behaviour* b) { return dead.count(b) != 0; });
  });
  // Remove the outermost destroyed widgets (their subtrees go with them).
  std::vector<Widget*> outermost;
  for (Widget* w : deadWidgets) {
    bool insideDead = false;
    // If a widget and its descendant are both flagged, only the upper one is listed, since the
    // descendant leaves with it.
    for (Widget* p = w->Parent(); p; p = p->Parent()) insideDead |= p->destroyed;
    if (!insideDead && w->Parent()) outermost.push_back(w);
  }
  // A destroyed widget of the layout takes its looks with it.
  std::set<Widget*> gone;
  for (Widget* w : deadWidgets) w->Visit([&](Widget& d) { gone.insert(&d); });
  std::erase_if(looks_, [&](const OrientedWidget& o) { return gone.count(o.widget) != 0; });
  for (Widget* w : outermost) w->Parent()->RemoveChild(*w);
}

}  // namespace engine
