/*
 * Turns layout JSON into a scene, and a second JSON into the landscape looks of an existing scene.
 * After parsing, LayoutBuild works in steps: the root first, then one child of the root per call,
 * then a closing step. On the way Builder notes what needs the complete tree, namely scroll links,
 * behaviours and button handlers, and Finish resolves them in that order. Rejected input throws
 * LayoutError with the file and, where known, the widget, so BuildLayout returns a finished scene
 * or none.
 */
#include "engine/Layout.hpp"

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Behaviour.hpp"
#include "engine/Resources.hpp"

namespace engine {

using Json = nlohmann::json;

LayoutError::LayoutError(const std::string& file, const std::string& widget, const std::string& what)
    : std::runtime_error("layout error in " + file + (widget.empty() ? "" : ", widget \"" + widget + "\"") + ": " + what),
      file_(file),
      widget_(widget) {}

// Splits text of the form Type.Name(argument), where type and argument are optional. Shop.Open(-3)
// gives type Shop, name Open and the integer -3; Open("a b") gives no type and the text a b.
// Spaces outside the quotes are refused. This checks only the form: whether such a handler exists
// is decided in Builder::Bind.
std::optional<HandlerBinding> ParseHandlerBinding(const std::string& text) {
  HandlerBinding b;
  std::string head = text;
  std::string arg;
  bool hasArg = false;
  size_t open = text.find('(');
  if (open != std::string::npos) {
    if (text.back() != ')') return std::nullopt;
    head = text.substr(0, open);
    // For Go(12) the bracket is at 2 and the size is 6, so 6 - 2 - 2 = 2 characters are taken. The
    // closing bracket checked above keeps that length from going below zero.
    arg = text.substr(open + 1, text.size() - open - 2);
    hasArg = true;
  }
  // The dot is searched after the argument has been cut off, so a dot inside a quoted text does
  // not count. Only the first one splits; a second stays in the name and fails the identifier
  // test.
  size_t dot = head.find('.');
  if (dot != std::string::npos) {
    b.behaviourType = head.substr(0, dot);
    head = head.substr(dot + 1);
  }
  auto isIdent = [](const std::string& s) {
    // The casts are needed because the character tests are undefined for negative values, which
    // plain char can have for non-ASCII bytes.
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s) {
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    }
    return true;
  };
  if (!isIdent(head) || (!b.behaviourType.empty() && !isIdent(b.behaviourType))) return std::nullopt;
  b.name = head;
  if (!hasArg) return b;
  // The size test keeps a lone quote from serving as both the opening and the closing one.
  if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"') {
    b.arg = HandlerBinding::Arg::String;
    b.stringArg = arg.substr(1, arg.size() - 2);
    // There is no escape for a quote, so one inside the text makes the binding malformed.
    if (b.stringArg.find('"') != std::string::npos) return std::nullopt;
    return b;
  }
  // Empty brackets are refused: a handler without an argument is written without them.
  if (arg.empty()) return std::nullopt;
  size_t i = (arg[0] == '-') ? 1 : 0;
  if (i == arg.size()) return std::nullopt;
  for (; i < arg.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(arg[i]))) return std::nullopt;
  }
  // The text is known to be digits with an optional minus, so what stoi can still throw on is the
  // range, as for 99999999999.
  try {
    b.intArg = std::stoi(arg);
  } catch (...) {
    return std::nullopt;
  }
  b.arg = HandlerBinding::Arg::Int;
  return b;
}

namespace {

// A new widget field has to be listed here as well as read in FillWidget, or layouts that use it
// are rejected. "comment" is allowed and has no effect.
const std::set<std::string> kWidgetFields = {
    "name", "kind", "active", "rect", "scale", "picture", "tint", "slice", "preserveAspect", "crop", "fill",
    "text", "fontSize", "color", "align", "bold", "onClick", "interactable", "alpha", "content",
    "target", "audioSource", "behaviours", "children", "comment"};
const std::set<std::string> kRectFields = {"anchorMin", "anchorMax", "pivot", "pos", "size"};

// A behaviour waiting to be attached and configured. The pointers do not own; the behaviour itself
// is held at the same index of Builder::owned_. `fields` is the layout object without its "type".
struct PendingBehaviour {
  Widget* widget;
  Behaviour* behaviour;
  Json fields;
  std::string type;
};

// A button's handler, kept until Finish because the behaviour offering it may sit on a widget that
// is read later. `text` is the original spelling, for messages.
struct PendingBinding {
  Widget* widget;
  HandlerBinding binding;
  std::string text;
};

// A scroll relation known by name only, since the target may not have been built when the name is
// read.
struct PendingLink {
  Widget* widget;
  std::string target;
  bool scrollbar;  // else a scroll view's content
};

// Builds widgets and collects what must wait for the whole tree. After the last widget Finish has
// to run, and only once, because it gives the behaviours away. The scene must outlive the builder.
// Plain widget pointers stay valid while the tree grows, since widgets are held by unique_ptr and
// do not move in memory.
class Builder {
 public:
  Builder(std::string file, Scene& scene) : file_(std::move(file)), scene_(scene) {}

  [[noreturn]] void Fail(const std::string& widget, const std::string& what) const {
    throw LayoutError(file_, widget, what);
  }

  Vec2 ReadVec2(const Json& j, const std::string& widget, const char* field) const {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
      Fail(widget, std::string("\"") + field + "\" must be an array of two numbers");
    }
    return {j[0].get<float>(), j[1].get<float>()};
  }

  Color ReadColor(const Json& j, const std::string& widget, const char* field) const {
    if (j.is_string()) {
      if (auto c = Color::FromHex(j.get<std::string>())) return *c;
    }
    // Both a value that is no string and a string that is no colour end up here.
    Fail(widget, std::string("\"") + field + "\" must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
  }

  // Checks name and kind, then leaves the rest to FillWidget, which comes back here through
  // AddChild for the children. `parent` serves only the messages: a nameless child of "menu" is
  // reported as "menu/?". Adding the result to the tree is up to the caller.
  std::unique_ptr<Widget> BuildWidget(const Json& j, Widget* parent) {
    if (!j.is_object()) Fail(parent ? parent->Name() : "", "a widget must be an object");
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
      Fail(parent ? parent->Name() + "/?" : "?", "widget without a \"name\"");
    }
    std::string name = j["name"];
    std::string kindText = j.contains("kind") && j["kind"].is_string() ? j["kind"].get<std::string>() : "panel";
    static const std::map<std::string, WidgetKind> kKinds = {
        {"panel", WidgetKind::Panel}, {"image", WidgetKind::Image}, {"text", WidgetKind::Text},
        {"button", WidgetKind::Button}, {"scroll", WidgetKind::Scroll}, {"scrollbar", WidgetKind::Scrollbar}};
    auto kindIt = kKinds.find(kindText);
    if (kindIt == kKinds.end()) Fail(name, "unknown kind \"" + kindText + "\"");
    auto w = std::make_unique<Widget>(name, kindIt->second);
    FillWidget(*w, j);
    return w;
  }

  /// Reads every field but name and kind into `w`; its children too unless
  /// `children` is false (a build in parts adds them one by one: AddChild).
  void FillWidget(Widget& widget, const Json& j, bool children = true) {
    Widget* w = &widget;
    const std::string name = widget.Name();
    const WidgetKind kind = widget.Kind();
    // Unknown names are refused before anything is read, so a misspelt field is an error and not a
    // silent default. Fields that are absent leave the widget's own defaults in place.
    for (auto& [key, value] : j.items()) {
      if (!kWidgetFields.count(key)) Fail(name, "unknown field \"" + key + "\"");
    }
    if (j.contains("active")) {
      if (!j["active"].is_boolean()) Fail(name, "\"active\" must be true or false");
      w->SetActive(j["active"]);
    }
    if (j.contains("rect")) {
      const Json& r = j["rect"];
      if (!r.is_object()) Fail(name, "\"rect\" must be an object");
      for (auto& [key, value] : r.items()) {
        if (!kRectFields.count(key)) Fail(name, "unknown field \"rect." + key + "\"");
      }
      if (r.contains("anchorMin")) w->rect.anchorMin = ReadVec2(r["anchorMin"], name, "rect.anchorMin");
      if (r.contains("anchorMax")) w->rect.anchorMax = ReadVec2(r["anchorMax"], name, "rect.anchorMax");
      if (r.contains("pivot")) w->rect.pivot = ReadVec2(r["pivot"], name, "rect.pivot");
      if (r.contains("pos")) w->rect.anchoredPosition = ReadVec2(r["pos"], name, "rect.pos");
      if (r.contains("size")) w->rect.sizeDelta = ReadVec2(r["size"], name, "rect.size");
    }
    if (j.contains("scale")) {
      const Json& s = j["scale"];
      if (!s.is_array() || s.size() != 3) Fail(name, "\"scale\" must be an array of three numbers");
      for (const auto& v : s) {
        if (!v.is_number()) Fail(name, "\"scale\" must be an array of three numbers");
      }
      w->localScale = {s[0].get<float>(), s[1].get<float>(), s[2].get<float>()};
    }

    // A picture, fill or tint gives an image to other kinds as well, for example a button's
    // background. "slice", "preserveAspect" and "crop" only refine an image and do not create one.
    bool wantsImage = kind == WidgetKind::Image || j.contains("picture") || j.contains("fill") || j.contains("tint");
    if (wantsImage) {
      if (kind == WidgetKind::Text) Fail(name, "a text widget has no picture");
      w->image = std::make_unique<ImageComponent>();
      if (j.contains("picture")) {
        if (!j["picture"].is_string()) Fail(name, "\"picture\" must be a resource path");
        w->image->SetPicture(j["picture"]);
      }
      if (j.contains("tint")) w->image->tint = ReadColor(j["tint"], name, "tint");
      // Fill and tint set the same colour; when both are given, fill wins because it is read last.
      if (j.contains("fill")) w->image->tint = ReadColor(j["fill"], name, "fill");
      if (j.contains("slice")) {
        if (!j["slice"].is_number()) Fail(name, "\"slice\" must be a number");
        w->image->slice = j["slice"];
      }
      if (j.contains("preserveAspect")) {
        if (!j["preserveAspect"].is_boolean()) Fail(name, "\"preserveAspect\" must be true or false");
        w->image->preserveAspect = j["preserveAspect"];
      }
      if (j.contains("crop")) {
        if (!j["crop"].is_boolean()) Fail(name, "\"crop\" must be true or false");
        w->image->crop = j["crop"];
      }
    }
    // Kinds other than text may carry a text too, such as a button with its label. Without one,
    // the text styling fields are refused below.
    bool wantsText = kind == WidgetKind::Text || j.contains("text");
    if (wantsText) {
      w->text = std::make_unique<TextComponent>();
      if (j.contains("text")) {
        if (!j["text"].is_string()) Fail(name, "\"text\" must be a string");
        w->text->text = j["text"];
      }
      if (j.contains("fontSize")) {
        if (!j["fontSize"].is_number() || j["fontSize"].get<double>() <= 0) Fail(name, "\"fontSize\" must be a positive number");
        w->text->fontSize = j["fontSize"];
      }
      if (j.contains("color")) w->text->color = ReadColor(j["color"], name, "color");
      if (j.contains("align")) {
        std::string a = j["align"].is_string() ? j["align"].get<std::string>() : "";
        if (a == "left") w->text->align = TextAlign::Left;
        else if (a == "center") w->text->align = TextAlign::Center;
        else if (a == "right") w->text->align = TextAlign::Right;
        else Fail(name, "\"align\" must be \"left\", \"center\" or \"right\"");
      }
      if (j.contains("bold")) {
        if (!j["bold"].is_boolean()) Fail(name, "\"bold\" must be true or false");
        w->text->bold = j["bold"];
      }
    } else {
      for (const char* f : {"fontSize", "color", "align", "bold"}) {
        if (j.contains(f)) Fail(name, std::string("\"") + f + "\" needs a \"text\"");
      }
    }
    if (kind == WidgetKind::Button) {
      w->button = std::make_unique<ButtonComponent>();
      if (j.contains("interactable")) {
        if (!j["interactable"].is_boolean()) Fail(name, "\"interactable\" must be true or false");
        w->button->interactable = j["interactable"];
      }
      if (j.contains("onClick")) {
        if (!j["onClick"].is_string()) Fail(name, "\"onClick\" must be a handler name");
        std::string text = j["onClick"];
        auto binding = ParseHandlerBinding(text);
        if (!binding) Fail(name, "malformed handler \"" + text + "\"");
        // Only the form has been checked so far. Finish looks the handler up and connects it to
        // this button.
        bindings_.push_back({w, *binding, text});
        w->button->handlerText = text;
      }
    } else {
      for (const char* f : {"onClick", "interactable"}) {
        if (j.contains(f)) Fail(name, std::string("\"") + f + "\" is only for buttons");
      }
    }
    if (j.contains("alpha")) {
      if (!j["alpha"].is_number()) Fail(name, "\"alpha\" must be a number");
      // The group component exists only on widgets that give an alpha.
      w->group = std::make_unique<GroupComponent>();
      w->group->alpha = j["alpha"];
    }
    if (kind == WidgetKind::Scroll) {
      w->scroll = std::make_unique<ScrollComponent>();
      if (!j.contains("content") || !j["content"].is_string()) Fail(name, "a scroll view needs \"content\", the name of its content child");
      // The flag false marks a link from a scroll view to its content; scroll bars store true.
      links_.push_back({w, j["content"], false});
    } else if (j.contains("content")) {
      Fail(name, "\"content\" is only for scroll views");
    }
    if (kind == WidgetKind::Scrollbar) {
      w->scrollbar = std::make_unique<ScrollbarComponent>();
      if (!j.contains("target") || !j["target"].is_string()) Fail(name, "a scroll bar needs \"target\", the name of its scroll view");
      links_.push_back({w, j["target"], true});
    } else if (j.contains("target")) {
      Fail(name, "\"target\" is only for scroll bars");
    }
    if (j.contains("audioSource")) {
      if (!j["audioSource"].is_boolean()) Fail(name, "\"audioSource\" must be true or false");
      // The source takes the widget's name, which is then the name seen in the record of played
      // sounds. An explicit false is the same as leaving the field out.
      if (j["audioSource"]) w->audio = std::make_unique<AudioSource>(name);
    }
    if (j.contains("behaviours")) {
      if (!j["behaviours"].is_array()) Fail(name, "\"behaviours\" must be an array");
      for (const auto& b : j["behaviours"]) {
        if (!b.is_object() || !b.contains("type") || !b["type"].is_string()) Fail(name, "a behaviour needs a \"type\"");
        std::string type = b["type"];
        auto behaviour = BehaviourRegistry::Create(type);
        if (!behaviour) Fail(name, "unknown behaviour \"" + type + "\"");
        Json fields = b;
        // What remains must be read by the behaviour's Configure or counts as unknown, so the
        // type, which is used up here, has to go.
        fields.erase("type");
        // The plain pointer is taken before the next line moves the behaviour away. Both lists
        // grow together, so one index means the same behaviour in each.
        behaviours_.push_back({w, behaviour.get(), fields, type});
        owned_.push_back(std::move(behaviour));
      }
    }
    if (j.contains("children")) {
      if (!j["children"].is_array()) Fail(name, "\"children\" must be an array");
      // The array check above applies in both modes. Since this leaves the function, the children
      // must remain the last field handled.
      if (!children) return;
      std::set<std::string> siblingNames;
      for (const auto& c : j["children"]) AddChild(*w, c, siblingNames);
    }
  }

  /// Builds the widget `j` and adds it to `parent`, whose children so far
  /// are named in `siblingNames`.
  void AddChild(Widget& parent, const Json& j, std::set<std::string>& siblingNames) {
    auto child = BuildWidget(j, &parent);
    // Names have to be unique among siblings only; the same name may appear elsewhere in the tree.
    // The child comes with its whole subtree already built.
    if (!siblingNames.insert(child->Name()).second) {
      Fail(child->Name(), "two children of \"" + parent.Name() + "\" share this name");
    }
    parent.AddChild(std::move(child));
  }

  // Resolves the collected names once the tree is complete. The order matters: behaviours are
  // attached before they are configured, all are configured before the first one registers
  // handlers, and all tables exist before a button is bound. This lets a button use a handler from
  // anywhere in the scene and shows when several behaviours offer the same name.
  void Finish() {
    Widget& root = scene_.Root();
    for (auto& link : links_) {
      if (link.scrollbar) {
        // A scroll bar may point to a view elsewhere in the tree, so the search starts at the
        // root. Scroll content, below, must be a direct child of its view.
        Widget* view = root.FindChild(link.target);
        if (!view || !view->scroll) Fail(link.widget->Name(), "scroll bar target \"" + link.target + "\" is not a scroll view");
        link.widget->scrollbar->view = view;
      } else {
        Widget* content = nullptr;
        for (auto& c : link.widget->Children()) {
          if (c->Name() == link.target) content = c.get();
        }
        if (!content) Fail(link.widget->Name(), "scroll content \"" + link.target + "\" is not a child of the scroll view");
        link.widget->scroll->content = content;
      }
    }
    // Attach in tree order of their widgets (the order they were read).
    for (size_t i = 0; i < behaviours_.size(); ++i) {
      // Ownership passes to the scene here. The plain pointers in behaviours_ remain usable for
      // the steps below.
      scene_.Attach(*behaviours_[i].widget, std::move(owned_[i]));
    }
    for (auto& pb : behaviours_) Configure(pb);
    // Handlers of every behaviour of the scene.
    std::vector<std::pair<Behaviour*, Handlers>> tables;
    for (auto& pb : behaviours_) {
      Handlers h;
      pb.behaviour->RegisterHandlers(h);
      tables.emplace_back(pb.behaviour, std::move(h));
    }
    // Lets Bind compare the type in a qualified handler name with the name the layout used for the
    // behaviour.
    std::map<Behaviour*, std::string> typeOf;
    for (auto& pb : behaviours_) typeOf[pb.behaviour] = pb.type;
    for (auto& pending : bindings_) Bind(pending, tables, typeOf);
  }

 private:
  // Gives one behaviour its layout fields and remembers which were asked for. The getters go
  // through Take, which notes the name even when the field is absent and a default is returned.
  // Has does not note it, so a field that is merely tested still counts as unread.
  class Config final : public BehaviourConfig {
   public:
    Config(Builder& b, PendingBehaviour& pb) : b_(b), pb_(pb) {}
    bool Has(const std::string& f) const override { return pb_.fields.contains(f); }
    Widget* GetWidget(const std::string& f) override {
      if (!Take(f)) return nullptr;
      if (!pb_.fields[f].is_string()) Fail(f, "a widget name");
      std::string target = pb_.fields[f];
      // The root's own name is compared first, so a field may also name the canvas itself.
      Widget* w = b_.scene_.Root().Name() == target ? &b_.scene_.Root() : b_.scene_.Root().FindChild(target);
      if (!w) Fail(f, "names no widget of the scene (\"" + target + "\")");
      return w;
    }
    AudioSource* GetAudioSource(const std::string& f) override {
      // GetWidget marks the field as read and checks the name. An absent field gives nullptr, but
      // a named widget without a source is an error.
      Widget* w = GetWidget(f);
      if (!w) return nullptr;
      if (!w->audio) Fail(f, "names a widget without an audio source");
      return w->audio.get();
    }
    std::shared_ptr<AudioClip> GetSound(const std::string& f) override {
      if (!Take(f)) return nullptr;
      if (!pb_.fields[f].is_string()) Fail(f, "a sound resource path");
      // The loader's result goes back unchecked, because a missing sound is no layout error,
      // unlike a wrong widget name.
      return Resources::LoadSound(pb_.fields[f].get<std::string>());
    }
    std::string GetString(const std::string& f, const std::string& d) override {
      if (!Take(f)) return d;
      if (!pb_.fields[f].is_string()) Fail(f, "a string");
      return pb_.fields[f];
    }
    double GetNumber(const std::string& f, double d) override {
      if (!Take(f)) return d;
      if (!pb_.fields[f].is_number()) Fail(f, "a number");
      return pb_.fields[f];
    }
    std::set<std::string> read;

   private:
    bool Take(const std::string& f) {
      read.insert(f);
      return pb_.fields.contains(f);
    }
    [[noreturn]] void Fail(const std::string& field, const std::string& what) {
      b_.Fail(pb_.widget->Name(), pb_.type + " field \"" + field + "\" must be " + what);
    }
    Builder& b_;
    PendingBehaviour& pb_;
  };

  // Lets the behaviour read its fields, then rejects the ones it did not ask for. A misspelt field
  // is caught this way: the behaviour asks for the right name, and the wrong one remains unread.
  void Configure(PendingBehaviour& pb) {
    Config config(*this, pb);
    pb.behaviour->Configure(config);
    for (auto& [key, value] : pb.fields.items()) {
      if (!config.read.count(key)) Fail(pb.widget->Name(), "unknown field \"" + key + "\" of behaviour " + pb.type);
    }
  }

  // Connects a button to the one handler that fits its name and, if given, its type. If two
  // behaviours offer Close, plain Close is refused, while Shop.Close works as long as just one of
  // them is a Shop. No match is an error as well, so a finished layout has no button with an
  // unresolved handler.
  void Bind(PendingBinding& pending, std::vector<std::pair<Behaviour*, Handlers>>& tables,
            std::map<Behaviour*, std::string>& typeOf) {
    const HandlerBinding& b = pending.binding;
    const Handlers::Entry* found = nullptr;
    int matches = 0;
    for (auto& [behaviour, handlers] : tables) {
      if (!b.behaviourType.empty() && typeOf[behaviour] != b.behaviourType) continue;
      if (const auto* e = handlers.Find(b.name)) {
        if (!found) found = e;
        ++matches;
      }
    }
    const std::string& wname = pending.widget->Name();
    if (!found) Fail(wname, "unknown handler \"" + pending.text + "\"");
    if (matches > 1) Fail(wname, "handler \"" + b.name + "\" is offered by several behaviours; qualify it as Type." + b.name);
    auto argName = [](Handlers::Arg a) {
      return a == Handlers::Arg::None ? "no argument" : a == Handlers::Arg::Int ? "an integer argument" : "a text argument";
    };
    // The two enums are mapped by name, so neither depends on the order of values in the other.
    Handlers::Arg given = b.arg == HandlerBinding::Arg::None ? Handlers::Arg::None
                          : b.arg == HandlerBinding::Arg::Int ? Handlers::Arg::Int
                                                              : Handlers::Arg::String;
    // The kinds must be equal; an integer is not turned into a text or the other way round.
    if (given != found->arg) {
      Fail(wname, "handler \"" + b.name + "\" takes " + argName(found->arg) + ", the layout gives " + argName(given));
    }
    // `found` points into tables that end with Finish, and the binding ends with the builder,
    // while the listener stays on the button. It therefore captures copies of both.
    Handlers::Entry entry = *found;
    HandlerBinding copy = b;
    pending.widget->button->AddListener([entry, copy] {
      switch (entry.arg) {
        case Handlers::Arg::None: entry.none(); break;
        case Handlers::Arg::Int: entry.withInt(copy.intArg); break;
        case Handlers::Arg::String: entry.withString(copy.stringArg); break;
      }
    });
  }

  std::string file_;
  Scene& scene_;
  std::vector<PendingBehaviour> behaviours_;
  // Holds the behaviours until Finish; if the build fails earlier, they are destroyed with the
  // builder.
  std::vector<std::unique_ptr<Behaviour>> owned_;
  std::vector<PendingBinding> bindings_;
  std::vector<PendingLink> links_;
};

}  // namespace

// The parsed JSON with its file name, which is kept for error messages. Being defined here, it
// keeps the JSON type within this source file.
struct LayoutDocument::Parsed {
  std::string file;
  Json doc;
};

LayoutDocument::LayoutDocument(std::unique_ptr<Parsed> parsed) : parsed_(std::move(parsed)) {}
// These are defaulted here and not at the declaration because destroying the held Parsed needs its
// full definition.
LayoutDocument::LayoutDocument(LayoutDocument&&) noexcept = default;
LayoutDocument& LayoutDocument::operator=(LayoutDocument&&) noexcept = default;
LayoutDocument::~LayoutDocument() = default;

namespace {

// `file` is not opened; it only names the source in errors.
LayoutDocument ParseLayoutDocument(const std::string& text, const std::string& file) {
  auto parsed = std::make_unique<LayoutDocument::Parsed>();
  parsed->file = file;
  try {
    parsed->doc = Json::parse(text);
    // Not only parse_error: a number too large for a double ("1e999") throws
    // out_of_range, which must be a LayoutError too, not the end of the app.
  } catch (const Json::exception& e) {
    throw LayoutError(file, "", std::string("not valid JSON: ") + e.what());
  }
  return LayoutDocument(std::move(parsed));
}

}  // namespace

std::unique_ptr<Scene> LoadLayoutText(const std::string& sceneName, const std::string& text, const std::string& file) {
  return BuildLayout(sceneName, ParseLayoutDocument(text, file));
}

// Progress of a build. No scene means not begun, scene and builder together mean under way, and a
// scene without a builder means built. `children` points into the JSON of `layout`, so that
// document must stay until the last child is read. The builder is declared after the scene it
// refers to and is therefore destroyed before it.
struct LayoutBuild::State {
  std::string sceneName;
  LayoutDocument layout;
  std::unique_ptr<Scene> scene;
  std::unique_ptr<Builder> builder;
  const Json* children = nullptr;  // the root's, once its own fields are read
  size_t nextChild = 0;
  std::set<std::string> childNames;
};

LayoutBuild::LayoutBuild(std::string sceneName, LayoutDocument layout)
    : state_(std::make_unique<State>(State{std::move(sceneName), std::move(layout), {}, {}, nullptr, 0, {}})) {}
LayoutBuild::LayoutBuild(LayoutBuild&&) noexcept = default;
LayoutBuild& LayoutBuild::operator=(LayoutBuild&&) noexcept = default;
LayoutBuild::~LayoutBuild() = default;

// Does one step and returns true while more remain. For a root with three children, the first call
// reads the root, the next three add a child each, and the fifth runs Finish and returns false.
// The scene is not ready before that false.
bool LayoutBuild::Next() {
  State& b = *state_;
  const Json& doc = b.layout.Get().doc;
  const std::string& file = b.layout.Get().file;
  if (!b.scene) {
    if (!doc.is_object()) throw LayoutError(file, "", "the layout must be a JSON object");
    for (auto& [key, value] : doc.items()) {
      if (key != "root" && key != "background" && key != "comment") throw LayoutError(file, "", "unknown field \"" + key + "\"");
    }
    if (!doc.contains("root")) throw LayoutError(file, "", "no \"root\" widget");
    auto scene = std::make_unique<Scene>(b.sceneName);
    if (doc.contains("background")) {
      auto c = doc["background"].is_string() ? Color::FromHex(doc["background"]) : std::nullopt;
      if (!c) throw LayoutError(file, "", "\"background\" must be a colour \"#rrggbb\"");
      scene->background = *c;
    }
    // The root of the file is the canvas: a panel that fills the screen.
    const Json& root = doc["root"];
    if (!root.is_object() || !root.contains("name") || !root["name"].is_string()) {
      throw LayoutError(file, "", "the root widget needs a \"name\"");
    }
    if (root.contains("kind") && root["kind"] != "panel") throw LayoutError(file, root["name"], "the root must be a panel");
    if (root.contains("rect")) throw LayoutError(file, root["name"], "the root fills the canvas and takes no \"rect\"");
    // The scene brings its own root, so the file's root is read into that widget and not built as
    // a new one. This is why its name is set here and its kind is only checked.
    scene->Root().SetName(root["name"]);
    b.builder = std::make_unique<Builder>(file, *scene);
    // The children are left out so that each can be built in a call of its own.
    b.builder->FillWidget(scene->Root(), root, /*children=*/false);
    if (root.contains("children")) b.children = &root["children"];
    b.scene = std::move(scene);
    return true;
  }
  if (!b.builder) return false;  // built
  // FillWidget has already refused "children" that is no array, so the size is the number of
  // widgets.
  if (b.children && b.nextChild < b.children->size()) {
    b.builder->AddChild(b.scene->Root(), (*b.children)[b.nextChild++], b.childNames);
    return true;
  }
  b.builder->Finish();
  // Dropping the builder marks the build as done, so a further call returns false and does not run
  // Finish again.
  b.builder.reset();
  return false;
}

// To be called after Next has returned false: Next takes an empty scene as a build that has not
// begun.
std::unique_ptr<Scene> LayoutBuild::TakeScene() { return std::move(state_->scene); }

// Runs the steps without a pause. An error from a step passes through to the caller, and the
// unfinished scene goes with the local build.
std::unique_ptr<Scene> BuildLayout(const std::string& sceneName, LayoutDocument layout) {
  LayoutBuild build(sceneName, std::move(layout));
  while (build.Next()) {
  }
  return build.TakeScene();
}

namespace {

std::string ReadWholeFile(const std::string& file) {
  // In blocks: a stream copied into a string goes a character at a time,
  // which was a fifth of building the first screen in a browser.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
  if (!in) throw LayoutError(file, "", "cannot read the file");
  std::string text;
  char block[16384];
  // fread returns 0 at the end of the file as well as on an error, so the stream is asked
  // afterwards which of the two it was.
  for (size_t n; (n = std::fread(block, 1, sizeof block, in.get())) > 0;) text.append(block, n);
  if (std::ferror(in.get())) throw LayoutError(file, "", "cannot read the file");
  return text;
}

// The widgets of the tree whose name is the last part of `path` and whose
// parents, nearest first, carry the parts before it.
std::vector<Widget*> WidgetsAt(Widget& root, const std::string& path) {
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    size_t slash = path.find('/', start);
    // At the last part `slash` is npos and the length becomes huge; substr then simply stops at
    // the end of the path.
    parts.push_back(path.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::vector<Widget*> found;
  root.Visit([&](Widget& w) {
    const Widget* at = &w;
    // Compares from the last part upwards through the parents. "menu/title" finds a title directly
    // inside a menu, at any depth; a widget that runs out of parents before the parts are used up
    // does not match.
    for (size_t i = parts.size(); i-- > 0; at = at->Parent()) {
      if (!at || at->Name() != parts[i]) return;
    }
    found.push_back(&w);
  });
  return found;
}

}  // namespace

LayoutDocument ReadLayoutDocument(const std::string& file) { return ParseLayoutDocument(ReadWholeFile(file), file); }

std::unique_ptr<Scene> LoadLayoutFile(const std::string& sceneName, const std::string& file) {
  return BuildLayout(sceneName, ReadLayoutDocument(file));
}

void LoadLandscapeText(Scene& scene, const std::string& text, const std::string& file) {
  ApplyLandscape(scene, ParseLayoutDocument(text, file));
}

// Reads the alternative rects and font sizes by widget path and hands them to the scene as looks;
// the widgets' present values are not changed here. A path must lead to exactly one widget, so a
// name used in several places needs its parent in front, as in "menu/title".
void ApplyLandscape(Scene& scene, const LayoutDocument& landscape) {
  const Json& doc = landscape.Get().doc;
  const std::string& file = landscape.Get().file;
  if (!doc.is_object()) throw LayoutError(file, "", "the landscape layout must be a JSON object");
  for (auto& [key, value] : doc.items()) {
    if (key != "widgets" && key != "comment") throw LayoutError(file, "", "unknown field \"" + key + "\"");
  }
  if (!doc.contains("widgets") || !doc["widgets"].is_object()) {
    throw LayoutError(file, "", "\"widgets\" must be an object of widget names");
  }
  // Used only for its vector reading and its messages. It collects nothing, so Finish is not
  // needed.
  Builder reader(file, scene);
  std::set<Widget*> given;
  for (auto& [path, fields] : doc["widgets"].items()) {
    std::vector<Widget*> matches = WidgetsAt(scene.Root(), path);
    if (matches.empty()) throw LayoutError(file, path, "names no widget of the scene");
    if (matches.size() > 1) {
      std::string where;
      for (Widget* m : matches) where += (where.empty() ? "" : ", ") + (m->Parent() ? m->Parent()->Name() + "/" : "") + m->Name();
      throw LayoutError(file, path, "names several widgets (" + where + "); give its parent too");
    }
    Widget& w = *matches.front();
    // The keys can differ and still mean one widget, as "title" and "menu/title" may, so the
    // widgets are compared and not the paths.
    if (!given.insert(&w).second) throw LayoutError(file, path, "the widget is given twice");
    if (!fields.is_object()) throw LayoutError(file, path, "must be an object");
    Scene::Look look;
    for (auto& [key, value] : fields.items()) {
      if (key == "comment") continue;
      if (key == "fontSize") {
        // What counts is having a text component, not the kind: a button with a label qualifies.
        if (!w.text) throw LayoutError(file, path, "\"fontSize\" needs a text widget");
        if (!value.is_number() || value.get<double>() <= 0) throw LayoutError(file, path, "\"fontSize\" must be a positive number");
        look.fontSize = value.get<float>();
      } else if (key == "rect") {
        if (!value.is_object()) throw LayoutError(file, path, "\"rect\" must be an object");
        for (auto& [field, v] : value.items()) {
          // Points at the member to fill, so one read and one check serve all five fields. Members
          // the layout does not mention stay unset.
          std::optional<Vec2>* slot = field == "anchorMin"   ? &look.anchorMin
                                      : field == "anchorMax" ? &look.anchorMax
                                      : field == "pivot"     ? &look.pivot
                                      : field == "pos"       ? &look.pos
                                      : field == "size"      ? &look.size
                                                             : nullptr;
          if (!slot) throw LayoutError(file, path, "unknown field \"rect." + field + "\"");
          *slot = reader.ReadVec2(v, path, ("rect." + field).c_str());
        }
      } else {
        // Names, pictures, texts and bindings are the portrait layout's: a
        // turn must not change what the child can do or what code finds.
        throw LayoutError(file, path, "\"" + key + "\" cannot change with the orientation (only \"rect\" and \"fontSize\")");
      }
    }
    // Handed over only after all fields of this widget have passed their checks.
    scene.AddLandscapeLook(w, look);
  }
}

void LoadLandscapeFile(Scene& scene, const std::string& file) { ApplyLandscape(scene, ReadLayoutDocument(file)); }

}  // namespace engine
