#pragma once
// A behaviour is code attached to a widget by a layout: a screen controller or
// a component. It may have Awake (creation step: look widgets up), Start (set
// the screen up) and Update (frame step). Every Awake of a scene runs before
// any Start. Handlers it registers can be bound to buttons by name in layouts.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Routine.hpp"
#include "engine/Tween.hpp"

namespace engine {

class Scene;
class Widget;
class AudioSource;
struct AudioClip;

/// Named handlers a layout may bind: no argument, an integer or a text.
class Handlers {
 public:
  enum class Arg { None, Int, String };
  struct Entry {
    Arg arg = Arg::None;
    std::function<void()> none;
    std::function<void(int)> withInt;
    std::function<void(const std::string&)> withString;
  };
  void Add(const std::string& name, std::function<void()> f);
  void AddInt(const std::string& name, std::function<void(int)> f);
  void AddString(const std::string& name, std::function<void(const std::string&)> f);
  const Entry* Find(const std::string& name) const;

 private:
  std::map<std::string, Entry> entries_;
};

/// The fields a layout gives a behaviour ("rowTemplate": "rowTemplate",
/// "correctSound": "sounds/correct"). Every field given must be read, or the
/// layout is rejected as having an unknown field.
class BehaviourConfig {
 public:
  virtual ~BehaviourConfig() = default;
  virtual bool Has(const std::string& field) const = 0;
  /// A widget of the scene named by the field (active or not); nullptr when absent.
  virtual Widget* GetWidget(const std::string& field) = 0;
  /// The audio source of the widget named by the field.
  virtual AudioSource* GetAudioSource(const std::string& field) = 0;
  /// A sound by resource path; none when the field is absent or the file missing.
  virtual std::shared_ptr<AudioClip> GetSound(const std::string& field) = 0;
  virtual std::string GetString(const std::string& field, const std::string& defaultValue) = 0;
  virtual double GetNumber(const std::string& field, double defaultValue) = 0;
};

class Behaviour {
 public:
  Behaviour();
  virtual ~Behaviour();
  virtual void Configure(BehaviourConfig&) {}
  virtual void RegisterHandlers(Handlers&) {}
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}

  /// The widget that carries this behaviour.
  Widget& GetWidget() const { return *widget_; }
  Scene& GetScene() const { return *scene_; }
  /// The name of the active scene.
  static std::string ActiveSceneName();
  /// An active widget by name, in the active scene or the kept objects.
  static Widget* Find(const std::string& name);
  /// Runs the routine at once to its first wait. Routines belong to the
  /// behaviour: they end with it, and go with it when its object is kept.
  void StartRoutine(Routine routine);
  RoutineScheduler& Routines() { return *routines_; }
  std::shared_ptr<Sequence> CreateSequence();

  bool destroyed = false;
  bool started = false;

 private:
  friend class Scene;
  Widget* widget_ = nullptr;
  Scene* scene_ = nullptr;
  std::unique_ptr<RoutineScheduler> routines_;
};

/// Behaviour types by the name layouts use.
struct BehaviourRegistry {
  BehaviourRegistry() = delete;
  using Factory = std::function<std::unique_ptr<Behaviour>()>;
  static bool Register(const std::string& type, Factory factory);
  static std::unique_ptr<Behaviour> Create(const std::string& type);
  static bool Has(const std::string& type);
};

}  // namespace engine

/// Makes a behaviour type available to layouts under its own name.
#define KIDWORDS_REGISTER_BEHAVIOUR(Type)                      \
  namespace {                                                  \
  [[maybe_unused]] const bool kRegistered##Type =              \
      ::engine::BehaviourRegistry::Register(#Type, [] {        \
        return std::unique_ptr<::engine::Behaviour>(new Type); \
      });                                                      \
  }
