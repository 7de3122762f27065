/*
 * Keeps a tree of widgets and works out on demand where each one lies on the canvas. A parent owns
 * its children and each child points back at its parent, so AddChild and RemoveChild change both
 * sides together. Position queries go through RectUp, which recurses up to the root, and
 * CanvasRect and WorldPosition then convert its y-up result to y-down canvas or centred world
 * coordinates. No rect is cached, so a changed anchor, scroll offset, translation or canvas size
 * shows at the next query. The canvas size is one value shared by all trees.
 */
#include "engine/Widget.hpp"

#include <algorithm>

#include "engine/Behaviour.hpp"

namespace engine {
namespace {
Vec2 gCanvasSize{kReferenceWidth, kReferenceHeight};

// A rect in y-up canvas coordinates: (x, y) is the bottom-left corner.
struct UpRect {
  float x, y, w, h;
};

// The root's own rect and translation are ignored: it fills the canvas. Local scale plays no part
// here either, so a scale tween does not disturb layout.
UpRect RectUp(const Widget& w) {
  const Widget* parent = w.Parent();
  if (!parent) return {0, 0, gCanvasSize.x, gCanvasSize.y};
  UpRect p = RectUp(*parent);
  const RectTransform& r = w.rect;
  // Anchors are fractions of the parent, and sizeDelta is added to the span between them. With a
  // parent 1000 wide at x 0, anchors 0 and 1, sizeDelta -40, pivot 0.5 and no offset, the width is
  // 960, px is 500 and the left edge lands at 20.
  float ax0 = p.x + r.anchorMin.x * p.w, ax1 = p.x + r.anchorMax.x * p.w;
  float ay0 = p.y + r.anchorMin.y * p.h, ay1 = p.y + r.anchorMax.y * p.h;
  float width = ax1 - ax0 + r.sizeDelta.x;
  float height = ay1 - ay0 + r.sizeDelta.y;
  float px = ax0 + (ax1 - ax0) * r.pivot.x + r.anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * r.pivot.y + r.anchoredPosition.y;
  // Scrolling down moves the content up.
  if (parent->scroll && parent->scroll->content == &w) py += parent->scroll->offset;
  // Decorative motion moves the object (and its children) in world units.
  px += w.Translation().x * kLayoutUnitsPerWorldUnit;
  py += w.Translation().y * kLayoutUnitsPerWorldUnit;
  return {px - width * r.pivot.x, py - height * r.pivot.y, width, height};
}
}  // namespace

const char* WidgetKindName(WidgetKind kind) {
  switch (kind) {
    case WidgetKind::Panel: return "panel";
    case WidgetKind::Image: return "image";
    case WidgetKind::Text: return "text";
    case WidgetKind::Button: return "button";
    case WidgetKind::Scroll: return "scroll";
    case WidgetKind::Scrollbar: return "scroll";
  }
  return "panel";
}

// An empty path drops the current picture without asking Resources for one.
void ImageComponent::SetPicture(const std::string& path) {
  picturePath = path;
  picture = path.empty() ? nullptr : Resources::LoadPicture(path);
}

// Ids count up rather than being positions in the list, so removing one listener leaves the
// others' ids valid.
int ButtonComponent::AddListener(Listener listener) {
  int id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void ButtonComponent::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void ButtonComponent::RemoveAllListeners() {
  listeners_.clear();
  handlerText.clear();
}

void ButtonComponent::Invoke() {
  // A listener may add or remove listeners (a card rebinding itself): run a copy.
  auto copy = listeners_;
  for (auto& [id, listener] : copy) listener();
}

// Zero when there is no content or it fits the view. The current offset moves the content without
// changing its height, so it does not feed back into this limit.
float ScrollComponent::MaxOffset(const Widget& view) const {
  if (!content) return 0;
  float viewHeight = view.CanvasRect().h;
  float contentHeight = content->CanvasRect().h;
  return std::max(0.0f, contentHeight - viewHeight);
}

// 1 is the top and 0 the bottom: content 1000 high in a view of 600 can scroll 400, so an offset
// of 100 gives 0.75. Content that fits reports 1, which also avoids dividing by zero.
float ScrollbarComponent::Value() const {
  if (!view || !view->scroll) return 1;
  float max = view->scroll->MaxOffset(*view);
  return max <= 0 ? 1 : 1 - view->scroll->offset / max;
}

void ScrollbarComponent::SetValue(float value) {
  if (!view || !view->scroll) return;
  value = std::clamp(value, 0.0f, 1.0f);
  view->scroll->offset = (1 - value) * view->scroll->MaxOffset(*view);
}

Widget::Widget(std::string name, WidgetKind kind) : name_(std::move(name)), kind_(kind) {}
Widget::~Widget() = default;

bool Widget::ActiveInHierarchy() const {
  for (const Widget* w = this; w; w = w->parent_) {
    if (!w->active_) return false;
  }
  return true;
}

Widget& Widget::AddChild(std::unique_ptr<Widget> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

// Hands ownership to the caller, so ignoring the result destroys the child and its subtree. A
// widget that is not a direct child gives null and changes nothing.
std::unique_ptr<Widget> Widget::RemoveChild(Widget& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Widget> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  return out;
}

// Depth first, skipping this widget itself but including inactive ones; with duplicate names the
// first in child order wins.
Widget* Widget::FindChild(const std::string& name) {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Widget* w = c->FindChild(name)) return w;
  }
  return nullptr;
}

// Unlike FindChild, this can return the starting widget, and an inactive or destroyed widget hides
// its whole subtree. Ancestors of the starting widget are not checked.
Widget* Widget::FindActive(const std::string& name) {
  if (!active_ || destroyed) return nullptr;
  if (name_ == name) return this;
  for (auto& c : children_) {
    if (Widget* w = c->FindActive(name)) return w;
  }
  return nullptr;
}

// Parents come before children. The callback may change the children of the widget it is given,
// but not a child list further up, which is still being iterated.
void Widget::Visit(const std::function<void(Widget&)>& f) {
  f(*this);
  for (auto& c : children_) c->Visit(f);
}

namespace {
// Translation is not carried over, so a copy starts at its layout position even if the template
// was moved.
std::unique_ptr<Widget> DeepCopy(const Widget& src) {
  auto w = std::make_unique<Widget>(src.Name(), src.Kind());
  w->SetActive(src.ActiveSelf());
  w->rect = src.rect;
  w->localScale = src.localScale;
  w->SetRotation(src.Rotation());
  if (src.image) w->image = std::make_unique<ImageComponent>(*src.image);
  if (src.text) w->text = std::make_unique<TextComponent>(*src.text);
  if (src.button) w->button = std::make_unique<ButtonComponent>(*src.button);
  if (src.group) w->group = std::make_unique<GroupComponent>(*src.group);
  if (src.audio) w->audio = std::make_unique<AudioSource>(src.audio->Name());
  for (const auto& c : src.Children()) w->AddChild(DeepCopy(*c));
  // Scroll links point into the copied subtree, found again by name.
  if (src.scroll) {
    // A fresh component rather than a copy, so the template's scroll offset is not inherited. The
    // children must already be copied for the name search to succeed.
    w->scroll = std::make_unique<ScrollComponent>();
    if (src.scroll->content) w->scroll->content = w->FindChild(src.scroll->content->Name());
  }
  if (src.scrollbar) w->scrollbar = std::make_unique<ScrollbarComponent>(*src.scrollbar);
  return w;
}
}  // namespace

Widget& Widget::Instantiate(const Widget& templ, Widget& parent) { return parent.AddChild(DeepCopy(templ)); }

Rect Widget::CanvasRect() const {
  UpRect r = RectUp(*this);
  return {r.x, gCanvasSize.y - (r.y + r.h), r.w, r.h};
}

Vec3 Widget::WorldPosition() const {
  UpRect r = RectUp(*this);
  float px = r.x + r.w * rect.pivot.x, py = r.y + r.h * rect.pivot.y;
  return {(px - gCanvasSize.x / 2) / kLayoutUnitsPerWorldUnit, (py - gCanvasSize.y / 2) / kLayoutUnitsPerWorldUnit,
          translation_.z};
}

// Adding the difference works because translation enters WorldPosition one for one, whatever the
// anchors and parents contribute.
void Widget::SetWorldPosition(const Vec3& position) { translation_ = translation_ + (position - WorldPosition()); }

void Widget::Rotate(const Vec3& eulerDegrees) { rotation_ = rotation_ * Quat::FromEuler(eulerDegrees); }

Vec3 Widget::WorldScale() const {
  Vec3 s = localScale;
  for (const Widget* p = parent_; p; p = p->parent_) s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
  return s;
}

void Widget::SetCanvasSize(float width, float height) { gCanvasSize = {width, height}; }

float Widget::EffectiveAlpha() const {
  float a = 1;
  for (const Widget* w = this; w; w = w->parent_) {
    if (w->group) a *= w->group->alpha;
  }
  return a;
}

}  // namespace engine
