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
  std::erase_if(behaviours_, [&](const auto& b) { return dead.count(b.get()) != 0; });
  root_->Visit([&](Widget& w) {
    std::erase_if(w.behaviours, [&](Behaviour* b) { return dead.count(b) != 0; });
  });
  // Remove the outermost destroyed widgets (their subtrees go with them).
  std::vector<Widget*> outermost;
  for (Widget* w : deadWidgets) {
    bool insideDead = false;
    for (Widget* p = w->Parent(); p; p = p->Parent()) insideDead |= p->destroyed;
    if (!insideDead && w->Parent()) outermost.push_back(w);
  }
  for (Widget* w : outermost) w->Parent()->RemoveChild(*w);
}

}  // namespace engine
