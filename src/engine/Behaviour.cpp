/*
 * Keeps the name tables through which layouts reach code: handlers by name inside one behaviour,
 * and behaviour factories by type name for the whole program. Each behaviour also owns a routine
 * scheduler, made in its constructor, while its sequences come from the scene it is attached to.
 * CreateSequence therefore needs the scene pointer to be set, which is not yet so in a
 * constructor.
 */
#include "engine/Behaviour.hpp"

#include "engine/Scene.hpp"
#include "engine/SceneManager.hpp"

namespace engine {

// A second handler under the same name replaces the first, even one with another argument kind.
// Only the function that matches `arg` is filled, so a caller must look at `arg` before calling.
void Handlers::Add(const std::string& name, std::function<void()> f) {
  Entry e;
  e.arg = Arg::None;
  e.none = std::move(f);
  entries_[name] = std::move(e);
}

void Handlers::AddInt(const std::string& name, std::function<void(int)> f) {
  Entry e;
  e.arg = Arg::Int;
  e.withInt = std::move(f);
  entries_[name] = std::move(e);
}

void Handlers::AddString(const std::string& name, std::function<void(const std::string&)> f) {
  Entry e;
  e.arg = Arg::String;
  e.withString = std::move(f);
  entries_[name] = std::move(e);
}

// The result points into the map, so it must not outlive this table.
const Handlers::Entry* Handlers::Find(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

std::string Behaviour::ActiveSceneName() { return SceneManager::ActiveSceneName(); }
Widget* Behaviour::Find(const std::string& name) { return SceneManager::Find(name); }
Behaviour::Behaviour() : routines_(std::make_unique<RoutineScheduler>()) {
  routines_->SetClock(SceneManager::Time(), SceneManager::FrameCount());
}

// Waiting routines go before the rest of the behaviour they refer to.
Behaviour::~Behaviour() { routines_.reset(); }

void Behaviour::StartRoutine(Routine routine) { routines_->Start(std::move(routine)); }
std::shared_ptr<Sequence> Behaviour::CreateSequence() { return scene_->Tweens().CreateSequence(); }

namespace {
// The map lives inside a function because registrations run while globals of other source files
// are being initialised, in no fixed order; the first one to arrive creates it.
std::map<std::string, BehaviourRegistry::Factory>& Factories() {
  static std::map<std::string, BehaviourRegistry::Factory> factories;
  return factories;
}
}  // namespace

// The result gives the registration macro a value to initialise its constant with. Registering a
// type again replaces its factory.
bool BehaviourRegistry::Register(const std::string& type, Factory factory) {
  Factories()[type] = std::move(factory);
  return true;
}

std::unique_ptr<Behaviour> BehaviourRegistry::Create(const std::string& type) {
  auto it = Factories().find(type);
  return it == Factories().end() ? nullptr : it->second();
}

bool BehaviourRegistry::Has(const std::string& type) { return Factories().count(type) != 0; }

}  // namespace engine
