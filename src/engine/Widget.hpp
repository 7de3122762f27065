#pragma once
// The widget tree of a scene. A widget has a name, an active flag, a rect in
// layout units relative to its parent, a local scale, a world translation and
// rotation (for decorative motion) and optional components: image, text,
// button, group opacity, scroll view or scroll bar, audio source.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.hpp"
#include "engine/Math.hpp"
#include "engine/Resources.hpp"

namespace engine {

class Behaviour;
class Widget;

enum class WidgetKind { Panel, Image, Text, Button, Scroll, Scrollbar };
const char* WidgetKindName(WidgetKind kind);

/// Anchors and pivot are fractions of the parent's rect, (0, 0) bottom-left;
/// the anchored position is the pivot's offset from its anchor point and the
/// size delta is what the rect adds to the anchors' span. Y grows upwards.
struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
};

struct ImageComponent {
  std::string picturePath;           // resource path, "" for none
  std::shared_ptr<Picture> picture;  // none when the file is missing
  Color tint = Color::White();
  float slice = 0;             // nine-slice border in source pixels; 0 stretches
  bool preserveAspect = false;  // fit the picture inside the rect
  bool crop = false;            // cover the rect, cutting off what sticks out (never stretched)
  void SetPicture(const std::string& path);
};

enum class TextAlign { Left, Center, Right };

struct TextComponent {
  std::string text;  // rich text
  float fontSize = 48;
  Color color{0.2f, 0.2f, 0.25f, 1};
  TextAlign align = TextAlign::Center;
  bool bold = false;
};

/// Click listeners that can be removed and added; a disabled button ignores clicks.
class ButtonComponent {
 public:
  using Listener = std::function<void()>;
  int AddListener(Listener listener);
  void RemoveListener(int id);
  /// Also forgets the layout's binding text: the button is now bound in code.
  void RemoveAllListeners();
  size_t ListenerCount() const { return listeners_.size(); }
  /// Runs the listeners in the order they were added.
  void Invoke();

  bool interactable = true;
  std::string handlerText;  // the binding as the layout wrote it, "" when bound in code

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

struct GroupComponent {
  float alpha = 1;
};

/// A vertically scrolled viewport; the content widget is a child of it.
struct ScrollComponent {
  Widget* content = nullptr;
  float offset = 0;  // layout units scrolled down from the top
  float MaxOffset(const Widget& view) const;
};

/// A vertical scroll bar of a scroll view; value 1 is the top, 0 the bottom.
struct ScrollbarComponent {
  Widget* view = nullptr;
  float Value() const;
  void SetValue(float value);
};

class Widget {
 public:
  Widget(std::string name, WidgetKind kind);
  ~Widget();
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  WidgetKind Kind() const { return kind_; }

  // Active state: a widget takes part (found, drawn, clicked) only while it
  // and all its parents are active.
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active) { active_ = active; }
  void Show() { active_ = true; }
  void Hide() { active_ = false; }

  // Tree.
  Widget* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<Widget>>& Children() const { return children_; }
  Widget& AddChild(std::unique_ptr<Widget> child);
  std::unique_ptr<Widget> RemoveChild(Widget& child);
  /// A descendant by name, depth first in tree order, active or not.
  Widget* FindChild(const std::string& name);
  /// The first active descendant (or this) with the name, in tree order.
  Widget* FindActive(const std::string& name);
  /// Calls f on this and every descendant in tree order.
  void Visit(const std::function<void(Widget&)>& f);

  /// Copies `templ` (with its descendants and components, not its behaviours)
  /// under `parent`, keeping the copy's rect values relative to the new parent.
  static Widget& Instantiate(const Widget& templ, Widget& parent);

  // Layout.
  RectTransform rect;
  Vec3 localScale{1, 1, 1};
  /// The rect in canvas space (top-left origin, y down), before scale.
  Rect CanvasRect() const;
  /// World position: the pivot in world units (origin at the canvas centre,
  /// y up) plus the widget's own translation.
  Vec3 WorldPosition() const;
  void SetWorldPosition(const Vec3& position);
  Vec3 Translation() const { return translation_; }
  Quat Rotation() const { return rotation_; }
  void SetRotation(const Quat& rotation) { rotation_ = rotation; }
  /// Turns the widget by Euler angles (degrees) in its own frame.
  void Rotate(const Vec3& eulerDegrees);
  /// Scale including every parent's.
  Vec3 WorldScale() const;
  /// The canvas rect of the root of this widget's tree.
  static void SetCanvasSize(float width, float height);

  // Components.
  std::unique_ptr<ImageComponent> image;
  std::unique_ptr<TextComponent> text;
  std::unique_ptr<ButtonComponent> button;
  std::unique_ptr<GroupComponent> group;
  std::unique_ptr<ScrollComponent> scroll;
  std::unique_ptr<ScrollbarComponent> scrollbar;
  std::unique_ptr<AudioSource> audio;

  /// Group opacity including every parent's group.
  float EffectiveAlpha() const;

  /// Behaviours the scene attached to this widget (owned by the scene).
  std::vector<Behaviour*> behaviours;
  template <typename T>
  T* GetBehaviour() const {
    for (Behaviour* b : behaviours) {
      if (auto* t = dynamic_cast<T*>(b)) return t;
    }
    return nullptr;
  }

  /// Marked by SceneManager::Destroy; removed after the current frame step.
  bool destroyed = false;

 private:
  std::string name_;
  WidgetKind kind_;
  bool active_ = true;
  Widget* parent_ = nullptr;
  std::vector<std::unique_ptr<Widget>> children_;
  Vec3 translation_{0, 0, 0};
  Quat rotation_{};
};

}  // namespace engine
