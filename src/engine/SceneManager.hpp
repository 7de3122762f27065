#pragma once
// Scenes by name. A switch request returns at once and takes effect at the
// end of the current frame, after every handler, frame step, routine and tween
// of the frame: the old scene ends with its widgets, tweens and waiting
// routines, and the new one is built from assets/layouts/<name>.json, all its
// Awakes first, then all its Starts. Kept objects live in a scene of their own.
//
// Frame order: BeginFrame (clock, key edges) -> input handlers (clicks) ->
// Update of every behaviour -> routines whose wait is over -> tweens ->
// pending switch -> sweep of destroyed objects. The backend draws after that.

#include <functional>
#include <string>

#include "engine/Scene.hpp"

namespace engine {

struct SceneManager {
  SceneManager() = delete;

  /// Where layouts are read from (default: <assets>/layouts).
  static void SetLayoutsDir(const std::string& dir);
  static std::string LayoutFile(const std::string& sceneName);
  /// The landscape layout beside it (`<name>.landscape.json`); a scene without
  /// one is shown in portrait on every screen.
  static std::string LandscapeLayoutFile(const std::string& sceneName);

  /// The screen the scenes are shown on, in pixels: picks the canvas and the
  /// orientation (ScreenShape.hpp) for the active scene and every scene after
  /// it, and re-lays the live scene when its orientation changes. Until it is
  /// called (headless runs), or after a size of 0 x 0, the canvas is the
  /// 1080 x 1920 portrait one.
  static void SetScreenSize(float pixelsW, float pixelsH);
  static CanvasShape Canvas();

  /// Requests a switch; the last request of a frame wins.
  static void LoadScene(const std::string& name);
  static bool HasPendingSwitch();
  /// Which switches may take effect now: one to a scene the gate refuses
  /// waits, the current scene going on, until the gate allows it at the end
  /// of a later frame (the browser holds screens until their pictures are
  /// in). Boot is never held. An empty gate lets every switch through.
  static void SetSwitchGate(std::function<bool(const std::string& scene)> gate);
  /// Whether a requested switch is waiting for the gate.
  static bool SwitchHeld();
  static std::string ActiveSceneName();
  static Scene* ActiveScene();
  /// The scene that holds the kept objects.
  static Scene& Kept();
  /// Keeps `widget` (and its behaviours) alive across switches.
  static void DontDestroyOnLoad(Widget& widget);
  /// Destroys a widget with its subtree and behaviours after this frame step;
  /// it is hidden and gets no further Start or Update at once.
  static void Destroy(Widget& widget);

  /// Opens the layout `layoutName` as a modal overlay above the scene and the
  /// kept objects (ads included): its one top-level widget joins the kept
  /// objects, its behaviours wake and start at once, and until it closes only
  /// its own buttons can be clicked and only it sees keys (Input::ModalKeyDown).
  /// A scene switch closes it. One at a time: while one is open, nullptr.
  /// Throws LayoutError for a bad layout.
  static Widget* OpenModal(const std::string& layoutName);
  /// Closes the open overlay; its widgets go after this frame step.
  static void CloseModal();
  /// The open overlay's top widget, or nullptr.
  static Widget* Modal();

  /// Opens the first scene at once. Throws LayoutError for a bad layout.
  static void Boot(const std::string& name);
  /// Opens the first scene as Boot does, in parts, one a call: its layout
  /// read and parsed, its widgets built (the root's, then each of its
  /// children with its subtree, then the behaviours' fields and bindings:
  /// LayoutBuild), its landscape layout read into them, then the scene made
  /// active with its Awakes and Starts. False
  /// until that last part has run (a browser runs each part as a task of its
  /// own). Throws LayoutError for a bad layout; the next call starts over.
  static bool BootPart(const std::string& name);
  /// Ends every scene and kept object (tests, shutdown).
  static void Shutdown();

  static void BeginFrame(double dt);
  static void EndFrame();
  /// One whole frame without input.
  static void Step(double dt);

  /// Simulated time since boot, and the frame number.
  static double Time();
  static long FrameCount();

  /// An active widget by name: the active scene first, then the kept objects.
  static Widget* Find(const std::string& name);
  /// Clicks a button as a tap would: only an active, interactable button reacts.
  /// Returns false (with the reason) when the widget cannot be clicked.
  static bool Click(Widget& widget, std::string* whyNot = nullptr);
  /// Every widget in draw order: the active scene's tree, then the kept objects.
  static void VisitAll(const std::function<void(Widget&)>& f);
  /// True while something moves or waits: a tween plays or a routine waits.
  static bool Animating();
  /// Seconds until the earliest waiting routine is due, or a negative value.
  static double SecondsUntilNextWake();
};

}  // namespace engine
