#include "engine/SceneManager.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/Input.hpp"
#include "engine/Layout.hpp"
#include "engine/Resources.hpp"

namespace engine {
namespace {
// A boot in parts (BootPart): what its earlier parts made. (At namespace
// scope: nested in ManagerState, clang does not see it as default
// constructible inside the class that holds it.)
struct Booting {
  std::string name;
  std::optional<LayoutBuild> build;
  std::unique_ptr<Scene> scene;  // once built
  bool landscapeRead = false;
};

struct ManagerState {
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> kept = std::make_unique<Scene>("kept");
  std::string pending;
  bool hasPending = false;
  std::function<bool(const std::string&)> gate;  // empty: every switch goes ahead
  std::string layoutsDir;
  Widget* modal = nullptr;  // lives in the kept scene
  double time = 0;
  double dt = 0;
  long frame = 0;
  float screenW = 0, screenH = 0;  // 0: never set, the reference canvas
  CanvasShape canvas;
  std::optional<Booting> booting;
};
ManagerState& State() {
  static ManagerState state;
  return state;
}

// A frame far longer than this (a debugger stop, a suspended laptop) counts
// as this long, so waits and tweens do not jump.
constexpr double kMaxFrameTime = 0.25;

std::vector<Behaviour*> LiveBehaviours(Scene& scene) {
  std::vector<Behaviour*> out;
  for (auto& b : scene.Behaviours()) out.push_back(b.get());
  return out;
}

// The behaviours of the active scene and of the kept objects.
std::vector<Behaviour*> AllBehaviours() {
  auto& s = State();
  std::vector<Behaviour*> out;
  if (s.active) out = LiveBehaviours(*s.active);
  for (Behaviour* b : LiveBehaviours(*s.kept)) out.push_back(b);
  return out;
}

// The canvas for the screen and the active scene, applied to the widgets'
// shared canvas and to the scene's layout.
void ApplyScreen() {
  auto& s = State();
  const bool screen = s.screenW > 0 && s.screenH > 0;
  s.canvas = screen ? CanvasForScreen(s.screenW, s.screenH, s.active && s.active->HasLandscape()) : CanvasShape{};
  Widget::SetCanvasSize(s.canvas.width, s.canvas.height);
  if (s.active) s.active->SetOrientation(s.canvas.orientation);
}

void RunStarts(Scene& scene) {
  for (Behaviour* b : LiveBehaviours(scene)) {
    if (!b->destroyed && !b->started) {
      b->started = true;
      b->Start();
    }
  }
}

bool Held(const ManagerState& s) { return s.hasPending && s.gate && !s.gate(s.pending); }

// The scene's landscape layout, where it has one, read into the built scene.
void ReadLandscape(Scene& scene, const std::string& name) {
  const std::string landscape = SceneManager::LandscapeLayoutFile(name);
  std::error_code missing;
  if (std::filesystem::exists(landscape, missing)) LoadLandscapeFile(scene, landscape);
}

void Activate(std::unique_ptr<Scene> next);

void ApplyPendingSwitch(bool gated = true) {
  auto& s = State();
  if (!s.hasPending || (gated && Held(s))) return;
  // Copy first: the new scene's set-up may request the next switch, which
  // then waits for the end of the next frame.
  std::string name = s.pending;
  s.hasPending = false;
  s.pending.clear();
  std::unique_ptr<Scene> next = LoadLayoutFile(name, SceneManager::LayoutFile(name));
  // An overlay belongs to the screen it was opened over.
  SceneManager::CloseModal();
  ReadLandscape(*next, name);
  Activate(std::move(next));
}

// The built scene becomes the active one: laid out for the screen, then
// every Awake, then every Start.
void Activate(std::unique_ptr<Scene> next) {
  auto& s = State();
  SceneManager::CloseModal();
  s.active.reset();  // the old scene ends with its widgets, tweens and routines
  s.active = std::move(next);
  // Laid out for the screen before any Awake, so copies made there start
  // from the right template.
  ApplyScreen();
  s.active->Routines().SetClock(s.time, s.frame);
  for (Behaviour* b : LiveBehaviours(*s.active)) {
    if (!b->destroyed) b->Awake();
  }
  // An object may have destroyed itself in Awake, or been kept: the kept
  // scene's newcomers start with everyone else.
  RunStarts(*s.active);
  RunStarts(*s.kept);
  s.active->Sweep();
}
}  // namespace

void SceneManager::SetLayoutsDir(const std::string& dir) { State().layoutsDir = dir; }

std::string SceneManager::LayoutFile(const std::string& sceneName) {
  std::string dir = State().layoutsDir.empty() ? Resources::Root() + "/layouts" : State().layoutsDir;
  return dir + "/" + sceneName + ".json";
}

std::string SceneManager::LandscapeLayoutFile(const std::string& sceneName) {
  std::string file = LayoutFile(sceneName);
  return file.substr(0, file.size() - 5) + ".landscape.json";
}

void SceneManager::SetScreenSize(float pixelsW, float pixelsH) {
  auto& s = State();
  if (pixelsW == s.screenW && pixelsH == s.screenH) return;
  s.screenW = pixelsW;
  s.screenH = pixelsH;
  ApplyScreen();
}

CanvasShape SceneManager::Canvas() { return State().canvas; }

void SceneManager::LoadScene(const std::string& name) {
  State().pending = name;
  State().hasPending = true;
}

bool SceneManager::HasPendingSwitch() { return State().hasPending; }

void SceneManager::SetSwitchGate(std::function<bool(const std::string& scene)> gate) { State().gate = std::move(gate); }

bool SceneManager::SwitchHeld() { return Held(State()); }

std::string SceneManager::ActiveSceneName() { return State().active ? State().active->Name() : ""; }
Scene* SceneManager::ActiveScene() { return State().active.get(); }
Scene& SceneManager::Kept() { return *State().kept; }

void SceneManager::DontDestroyOnLoad(Widget& widget) {
  Scene* active = State().active.get();
  if (!active) return;
  // Only a top-level object can be kept; keep the outermost ancestor below the canvas.
  Widget* top = &widget;
  while (top->Parent() && top->Parent() != &active->Root()) top = top->Parent();
  if (top->Parent() != &active->Root()) return;  // already kept
  active->MoveTo(*top, *State().kept);
}

void SceneManager::Destroy(Widget& widget) {
  widget.destroyed = true;
  widget.Visit([](Widget& w) {
    for (Behaviour* b : w.behaviours) b->destroyed = true;
  });
}

Widget* SceneManager::OpenModal(const std::string& layoutName) {
  auto& s = State();
  if (s.modal) return nullptr;
  std::unique_ptr<Scene> overlay = LoadLayoutFile(layoutName, LayoutFile(layoutName));
  const auto& top = overlay->Root().Children();
  if (top.size() != 1) {
    throw LayoutError(LayoutFile(layoutName), "Canvas", "an overlay has exactly one top-level widget");
  }
  Widget& widget = *top.front();
  std::vector<Behaviour*> arriving = LiveBehaviours(*overlay);
  overlay->MoveTo(widget, *s.kept);
  for (Behaviour* b : arriving) b->Routines().SetClock(s.time, s.frame);
  s.modal = &widget;
  Input::SetModal(true);
  for (Behaviour* b : arriving) {
    if (!b->destroyed) b->Awake();
  }
  for (Behaviour* b : arriving) {
    if (!b->destroyed && !b->started) {
      b->started = true;
      b->Start();
    }
  }
  return s.modal;
}

void SceneManager::CloseModal() {
  auto& s = State();
  if (!s.modal) return;
  s.modal->Hide();
  Destroy(*s.modal);
  s.modal = nullptr;
  Input::SetModal(false);
}

Widget* SceneManager::Modal() { return State().modal; }

void SceneManager::Boot(const std::string& name) {
  while (!BootPart(name)) {
  }
}

bool SceneManager::BootPart(const std::string& name) {
  auto& s = State();
  // A boot replaces any switch asked for before it; one asked for while its
  // scene sets up waits for the end of the next frame, as after a switch.
  s.hasPending = false;
  s.pending.clear();
  if (s.booting && s.booting->name != name) s.booting.reset();
  try {
    if (!s.booting) {
      s.booting.emplace().name = name;
      s.booting->build.emplace(name, ReadLayoutDocument(LayoutFile(name)));
      return false;
    }
    auto& b = *s.booting;
    if (b.build) {
      // A widget of the root's with its subtree a part.
      if (!b.build->Next()) {
        b.scene = b.build->TakeScene();
        b.build.reset();
      }
      return false;
    }
    if (!b.landscapeRead) {
      ReadLandscape(*b.scene, name);
      b.landscapeRead = true;
      return false;
    }
    std::unique_ptr<Scene> scene = std::move(b.scene);
    s.booting.reset();
    Activate(std::move(scene));
    return true;
  } catch (...) {
    // A broken layout: the next call starts from the file again.
    s.booting.reset();
    throw;
  }
}

void SceneManager::Shutdown() {
  auto& s = State();
  s.active.reset();
  s.kept = std::make_unique<Scene>("kept");
  s.modal = nullptr;
  s.hasPending = false;
  s.pending.clear();
  s.booting.reset();
  s.gate = nullptr;
  s.time = 0;
  s.dt = 0;
  s.frame = 0;
  s.screenW = s.screenH = 0;
  ApplyScreen();
  Input::Reset();
}

void SceneManager::BeginFrame(double dt) {
  auto& s = State();
  s.dt = std::clamp(dt, 0.0, kMaxFrameTime);
  s.time += s.dt;
  ++s.frame;
  Input::BeginFrame();
  for (Behaviour* b : AllBehaviours()) b->Routines().SetClock(s.time, s.frame);
  if (s.active) s.active->Routines().SetClock(s.time, s.frame);
  s.kept->Routines().SetClock(s.time, s.frame);
}

void SceneManager::EndFrame() {
  auto& s = State();
  const auto dt = static_cast<float>(s.dt);

  for (Behaviour* b : AllBehaviours()) {
    if (!b->destroyed && b->started) b->Update();
  }
  // Behaviours are not removed before the sweep, so the snapshot stays valid.
  for (Behaviour* b : AllBehaviours()) {
    if (!b->destroyed) b->Routines().Tick(s.time, s.frame);
  }
  if (s.active) s.active->Routines().Tick(s.time, s.frame);
  s.kept->Routines().Tick(s.time, s.frame);
  if (s.active) s.active->Tweens().Advance(dt);
  s.kept->Tweens().Advance(dt);
  ApplyPendingSwitch();
  if (s.active) s.active->Sweep();
  s.kept->Sweep();
}

void SceneManager::Step(double dt) {
  BeginFrame(dt);
  EndFrame();
}

double SceneManager::Time() { return State().time; }
long SceneManager::FrameCount() { return State().frame; }

Widget* SceneManager::Find(const std::string& name) {
  auto& s = State();
  if (s.active) {
    if (Widget* w = s.active->Find(name)) return w;
  }
  for (auto& c : s.kept->Root().Children()) {
    if (Widget* w = c->FindActive(name)) return w;
  }
  return nullptr;
}

bool SceneManager::Click(Widget& widget, std::string* whyNot) {
  auto fail = [&](const char* why) {
    if (whyNot) *whyNot = why;
    return false;
  };
  if (!widget.button) return fail("not a button");
  if (!widget.ActiveInHierarchy() || widget.destroyed) return fail("hidden");
  if (!widget.button->interactable) return fail("not interactable");
  if (Widget* modal = State().modal) {
    bool inside = false;
    for (const Widget* w = &widget; w && !inside; w = w->Parent()) inside = w == modal;
    if (!inside) return fail("covered by the open overlay");
  }
  widget.button->Invoke();
  return true;
}

void SceneManager::VisitAll(const std::function<void(Widget&)>& f) {
  auto& s = State();
  if (s.active) s.active->Root().Visit(f);
  for (auto& c : s.kept->Root().Children()) c->Visit(f);
}

bool SceneManager::Animating() {
  auto& s = State();
  bool tweens = (s.active && s.active->Tweens().AnyPlaying()) || s.kept->Tweens().AnyPlaying();
  return tweens || s.hasPending;
}

double SceneManager::SecondsUntilNextWake() {
  auto& s = State();
  double best = -1;
  std::vector<RoutineScheduler*> schedulers;
  for (Behaviour* b : AllBehaviours()) schedulers.push_back(&b->Routines());
  if (s.active) schedulers.push_back(&s.active->Routines());
  schedulers.push_back(&s.kept->Routines());
  for (RoutineScheduler* r : schedulers) {
    double t = r->NextWakeTime();
    if (t >= 0 && (best < 0 || t < best)) best = t;
  }
  return best < 0 ? -1 : std::max(0.0, best - s.time);
}

}  // namespace engine
