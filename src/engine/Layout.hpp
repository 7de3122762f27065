#pragma once
// Layout files are data: the widget tree of a scene with its initial texts,
// pictures by resource path, behaviours with their fields, and button bindings
// by handler name with an optional argument: "ClickCategoryButton(2)",
// "RateHandler(\"yes\")". The format is documented in docs/layouts.md.

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Scene.hpp"

namespace engine {

/// A layout that cannot be used; the message names the file and the widget.
class LayoutError : public std::runtime_error {
 public:
  LayoutError(const std::string& file, const std::string& widget, const std::string& what);
  const std::string& File() const { return file_; }
  const std::string& WidgetName() const { return widget_; }

 private:
  std::string file_, widget_;
};

/// A layout file read and parsed, not yet built: a start in short steps parses
/// in one and builds in the next.
class LayoutDocument {
 public:
  struct Parsed;
  explicit LayoutDocument(std::unique_ptr<Parsed> parsed);
  LayoutDocument(LayoutDocument&&) noexcept;
  LayoutDocument& operator=(LayoutDocument&&) noexcept;
  ~LayoutDocument();
  const Parsed& Get() const { return *parsed_; }

 private:
  std::unique_ptr<Parsed> parsed_;
};

/// Reads and parses a layout (or landscape layout) file: LayoutError when it
/// cannot be read or is not JSON. Nothing else of it is checked yet.
LayoutDocument ReadLayoutDocument(const std::string& file);
/// Builds the scene of a parsed layout, as LoadLayoutFile does.
std::unique_ptr<Scene> BuildLayout(const std::string& sceneName, LayoutDocument layout);

/// The same build in parts, one a call to Next: the root's own fields, then
/// each of its children with its subtree, then the behaviours' fields and the
/// buttons' bindings. Next is false once the scene is whole (TakeScene);
/// it throws LayoutError where BuildLayout would, which ends the build.
class LayoutBuild {
 public:
  LayoutBuild(std::string sceneName, LayoutDocument layout);
  LayoutBuild(LayoutBuild&&) noexcept;
  LayoutBuild& operator=(LayoutBuild&&) noexcept;
  ~LayoutBuild();
  bool Next();
  std::unique_ptr<Scene> TakeScene();

 private:
  struct State;
  std::unique_ptr<State> state_;
};
/// Reads a parsed landscape layout into a built scene, as LoadLandscapeFile does.
void ApplyLandscape(Scene& scene, const LayoutDocument& landscape);

/// Builds the scene of a layout file: widgets, behaviours (configured, not yet
/// awake) and button bindings.
std::unique_ptr<Scene> LoadLayoutFile(const std::string& sceneName, const std::string& file);
/// The same from layout text (tests, fuzzing); `file` names it in errors.
std::unique_ptr<Scene> LoadLayoutText(const std::string& sceneName, const std::string& text, const std::string& file);

/// Reads a landscape layout (`<scene>.landscape.json`) into a built scene: for
/// widgets named by name (or by a path "panelCard/imgWord" where a name is
/// not unique), the rect fields and text sizes to use on a landscape canvas.
/// Names no widget, names one twice, or changes anything else: LayoutError.
void LoadLandscapeText(Scene& scene, const std::string& text, const std::string& file);
void LoadLandscapeFile(Scene& scene, const std::string& file);

/// A binding as written in a layout.
struct HandlerBinding {
  std::string behaviourType;  // "" unless qualified: "SoundManager.WordSoundOnOff"
  std::string name;
  enum class Arg { None, Int, String } arg = Arg::None;
  int intArg = 0;
  std::string stringArg;
};
/// Parses "Name", "Name(12)", "Name(\"text\")", "Type.Name(...)"; nullopt when malformed.
std::optional<HandlerBinding> ParseHandlerBinding(const std::string& text);

}  // namespace engine
