/*
 * Runs one line of automation against the live app and answers with a JSON object on a single
 * line. Execute splits the line, matches the command in a chain of ifs, and acts on the app mostly
 * through frames run by driver_. Success replies start from Answer, and most pass through finish,
 * which notes whether the app asked to quit. A refused command leaves the session open, while an
 * exception ends it through finished_ and failed_.
 */
#include "app/AutomationProtocol.hpp"

#include <cmath>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Audio.hpp"
#include "engine/GrownUpGate.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/Prefs.hpp"
#include "engine/Profiles.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneManager.hpp"
#include "screens/ParentsManager.hpp"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Generous bound so a typo ("frames 1e9") cannot hang a test run for hours.
constexpr long kMaxFramesPerCommand = 60L * 60 * 30;

// An indent of -1 keeps the reply on one line. Invalid UTF-8, which may arrive in names or typed
// text, is replaced instead of making dump throw; that matters in the catch block of Execute,
// where a second exception would escape.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The scene name is read at the moment of the call, so commands run their frames first and build
// the answer afterwards, to report the scene they ended in.
Json Answer() {
  Json j;
  j["ok"] = true;
  j["scene"] = engine::SceneManager::ActiveSceneName();
  return j;
}

std::string Error(const std::string& message) {
  Json j;
  j["ok"] = false;
  j["scene"] = engine::SceneManager::ActiveSceneName();
  j["error"] = message;
  return Dump(j);
}

std::optional<engine::Key> ParseKey(std::string name) {
  for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name == "escape" || name == "back" || name == "esc") return engine::Key::Escape;
  if (name == "a") return engine::Key::A;
  if (name == "space") return engine::Key::Space;
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return engine::DigitKey(name[0] - '0');
  if (name == "backspace") return engine::Key::Backspace;
  if (name == "enter" || name == "return") return engine::Key::Enter;
  return std::nullopt;
}

// Only plain digits pass, so "-5" and "1e9" are refused. The limit of 12 characters keeps the text
// within a 64-bit long before stol converts it; the result may be at most 60 * 60 * 30 = 108000.
std::optional<long> ParseCount(const std::string& text) {
  if (text.empty() || text.size() > 12) return std::nullopt;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  long n = std::stol(text);
  if (n > kMaxFramesPerCommand) return std::nullopt;
  return n;
}

float Round2(float v) { return std::round(v * 100.0f) / 100.0f; }

// Name, kind, active, text, picture and rect are present for every widget, with text and picture
// empty when there is no such component. The other fields appear only with their component, so a
// reader must test for them.
Json WidgetJson(engine::Widget& w) {
  Json j;
  j["name"] = w.Name();
  j["kind"] = engine::WidgetKindName(w.Kind());
  // A widget marked destroyed can still be met while visiting the tree, so it is reported as
  // inactive.
  j["active"] = w.ActiveInHierarchy() && !w.destroyed;
  j["text"] = w.text ? w.text->text : "";
  j["picture"] = w.image ? w.image->picturePath : "";
  if (w.button) {
    j["interactable"] = w.button->interactable;
    j["handler"] = w.button->handlerText;
  }
  engine::Rect r = w.CanvasRect();
  j["rect"] = Json::array({Round2(r.x), Round2(r.y), Round2(r.w), Round2(r.h)});
  if (w.image) j["tint"] = w.image->tint.ToHex();
  if (w.group) j["alpha"] = w.group->alpha;
  if (w.scrollbar) j["value"] = Round2(w.scrollbar->Value());
  return j;
}

}  // namespace

std::string AutomationProtocol::Execute(const std::string& rawLine) {
  std::string line = rawLine;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.pop_back();
  // The npos test has to come before line[first]. Blank lines and comments return an empty string,
  // which is no JSON reply at all.
  size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos || line[first] == '#') return "";
  line = line.substr(first);

  std::istringstream in(line);
  std::string command;
  in >> command;
  // The arguments are kept in two forms: rest preserves inner spaces, so "click My Button" looks
  // for "My Button", while args holds the separate words for commands that count them.
  std::string rest;
  std::getline(in, rest);
  // The line has already lost its trailing spaces, so a non-empty rest has a non-space character
  // and the search succeeds.
  if (!rest.empty() && rest.front() == ' ') rest.erase(0, rest.find_first_not_of(' '));
  std::vector<std::string> args;
  {
    std::istringstream a(rest);
    for (std::string s; a >> s;) args.push_back(s);
  }

  // Stops early once the app asks to quit, so fewer frames than requested may run.
  auto runFrames = [&](long n) {
    for (long i = 0; i < n && !engine::Platform::QuitRequested(); ++i) driver_.RunFrame({});
  };
  // Called after a command's frames, so a quit requested during them is seen in the same reply.
  auto finish = [&](Json j) {
    if (engine::Platform::QuitRequested()) {
      finished_ = true;
      j["quit"] = true;
    }
    return Dump(j);
  };

  try {
    if (command == "frames") {
      if (args.size() != 1) return Error("usage: frames N");
      auto n = ParseCount(args[0]);
      if (!n) return Error("frames wants a whole number from 0 to " + std::to_string(kMaxFramesPerCommand));
      runFrames(*n);
      return finish(Answer());
    }
    if (command == "wait") {
      if (args.size() != 1) return Error("usage: wait SECONDS");
      char* end = nullptr;
      double s = std::strtod(args[0].c_str(), &end);
      // Trailing text such as "2s" fails the end test. Writing !(s >= 0) refuses NaN along with
      // negative numbers, and infinity fails the upper bound of 1800 seconds.
      if (end == args[0].c_str() || *end != '\0' || !(s >= 0) || s * 60 > kMaxFramesPerCommand) {
        return Error("wait wants a number of seconds from 0 to " + std::to_string(kMaxFramesPerCommand / 60));
      }
      // Time is counted at 60 frames a second and rounded up: 0.5 gives 30 frames, 0.01 gives 0.6
      // and so 1. The small subtraction stops a rounding error just above a whole number from
      // adding a frame.
      runFrames(static_cast<long>(std::ceil(s * 60 - 1e-9)));
      return finish(Answer());
    }
    if (command == "click" || command == "click-handler") {
      if (rest.empty()) return Error("usage: " + command + (command == "click" ? " NAME" : " HANDLER"));
      engine::Widget* target = nullptr;
      bool hiddenMatch = false;
      // The first visible match wins. The visit has no early stop, so later widgets return at
      // once, and a hidden match is remembered only to give a more exact error.
      engine::SceneManager::VisitAll([&](engine::Widget& w) {
        if (target) return;
        bool matches = command == "click" ? w.Name() == rest : (w.button && w.button->handlerText == rest);
        if (!matches) return;
        if (w.ActiveInHierarchy() && !w.destroyed) {
          target = &w;
        } else {
          hiddenMatch = true;
        }
      });
      if (!target) {
        std::string what = command == "click" ? "widget named \"" + rest + "\"" : "button bound to \"" + rest + "\"";
        return Error(hiddenMatch ? "the " + what + " is hidden" : "no " + what + " in this scene");
      }
      std::string why;
      bool clicked = true;
      // The click happens inside a frame. After an accepted click the target is not touched again,
      // because its handler may have removed it.
      driver_.RunFrame([&] { clicked = engine::SceneManager::Click(*target, &why); });
      if (!clicked) return Error("\"" + target->Name() + "\" cannot be clicked: " + why);
      return finish(Answer());
    }
    if (command == "key" || command == "hold") {
      if (args.empty() || (command == "key" && args.size() != 1) || (command == "hold" && args.size() != 2)) {
        return Error(command == "key" ? "usage: key NAME" : "usage: hold NAME FRAMES");
      }
      auto key = ParseKey(args[0]);
      if (!key) return Error("unknown key \"" + args[0] + "\" (escape, a, space, 0 to 9, backspace, enter)");
      // A key press is a hold of one frame.
      long frames = 1;
      if (command == "hold") {
        auto n = ParseCount(args[1]);
        if (!n) return Error("hold wants a whole number of frames");
        frames = *n;
      }
      engine::Input::SetKey(*key, true);
      runFrames(frames);
      // No frame follows the release, so the app first runs with the key up during the next
      // command that runs frames.
      engine::Input::SetKey(*key, false);
      return finish(Answer());
    }
    if (command == "scene") return finish(Answer());
    if (command == "profiles") {
      if (!args.empty()) return Error("usage: profiles");
      Json j = Answer();
      Json children = Json::array();
      for (const auto& p : engine::Profiles::List()) {
        children.push_back(Json{{"id", p.id},
                                {"name", p.name},
                                {"shown", engine::Profiles::DisplayName(p)},
                                {"avatar", p.avatar},
                                {"active", p.id == engine::Profiles::Active().id}});
      }
      j["children"] = std::move(children);
      return finish(j);
    }
    if (command == "export" || command == "import") {
      // The parents' screen does the work, so the gate in front of it counts.
      ParentsManager* parents = ParentsManager::Open();
      if (!parents) return Error(command + " works on the parents' screen (past the grown-up gate)");
      // Carries the screen's message both ways: the error text when the work was refused, the
      // status when it was done.
      std::string line;
      bool done = false;
      driver_.RunFrame([&] { done = command == "export" ? parents->Export(rest, line) : parents->PrepareImport(rest, line); });
      if (!done) return Error(line);
      Json j = Answer();
      j["status"] = line;
      return finish(j);
    }
    if (command == "type") {
      if (rest.empty()) return Error("usage: type TEXT");
      for (char c : rest) {
        std::string key = c == ' ' ? "btnKeySpace" : std::string("btnKey") + static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Each character is a click in its own frame, and its key is looked up afresh because the
        // previous click may have changed the screen. "a b" presses btnKeyA, btnKeySpace and
        // btnKeyB. A failure stops there, with the earlier characters already pressed.
        engine::Widget* w = engine::SceneManager::Find(key);
        if (!w) return Error("no key \"" + key + "\" on this screen");
        std::string why;
        bool clicked = true;
        driver_.RunFrame([&] { clicked = engine::SceneManager::Click(*w, &why); });
        if (!clicked) return Error("\"" + key + "\" cannot be clicked: " + why);
      }
      return finish(Answer());
    }
    if (command == "gate") {
      if (!args.empty()) return Error("usage: gate");
      Json j = Answer();
      j["open"] = engine::GrownUpGate::IsOpen();
      j["digits"] = engine::GrownUpGate::Expected();
      return finish(j);
    }
    if (command == "tree") {
      Json j = Answer();
      Json widgets = Json::array();
      // Hidden widgets are visited too; their active field tells them apart.
      engine::SceneManager::VisitAll([&](engine::Widget& w) { widgets.push_back(WidgetJson(w)); });
      j["widgets"] = std::move(widgets);
      return finish(j);
    }
    if (command == "pref-int" || command == "pref-string") {
      if (rest.empty()) return Error("usage: " + command + " KEY");
      Json j = Answer();
      auto value = engine::Prefs::Store().Get(rest);
      bool isInt = command == "pref-int";
      // A value stored as the other kind counts as absent. The reply then holds 0 or an empty
      // string, so only the present field tells a stored 0 from a missing key.
      bool present = value && (value->kind == engine::PrefValue::Kind::Int) == isInt;
      if (isInt) {
        j["value"] = present ? value->intValue : 0;
      } else {
        j["value"] = present ? value->stringValue : "";
      }
      j["present"] = present;
      return finish(j);
    }
    if (command == "log") {
      Json j = Answer();
      j["lines"] = engine::Log::TakeLines();
      return finish(j);
    }
    if (command == "opened") {
      Json j = Answer();
      Json items = Json::array();
      for (const auto& item : engine::Platform::TakeOpened()) {
        Json i;
        if (item.kind == engine::OpenedItem::Kind::Link) {
          i["kind"] = "link";
          i["url"] = item.url;
        } else {
          i["kind"] = "share";
          i["subject"] = item.subject;
          i["title"] = item.title;
          i["text"] = item.text;
        }
        items.push_back(i);
      }
      j["items"] = items;
      return finish(j);
    }
    if (command == "sounds") {
      Json j = Answer();
      Json items = Json::array();
      for (const auto& s : engine::Audio::TakePlayed()) items.push_back(Json{{"source", s.source}, {"clip", s.clip}});
      j["items"] = items;
      return finish(j);
    }
    if (command == "screenshot") {
      if (rest.empty()) return Error("usage: screenshot FILE");
      std::string error;
      if (!driver_.Screenshot(rest, error)) return Error(error);
      Json j = Answer();
      j["file"] = rest;
      return finish(j);
    }
    if (command == "resize") {
      int w = 0, h = 0;
      char x = 0;
      std::istringstream size(rest);
      // "800x600" reads as 800, 'x' and 600. Extraction skips spaces, so "800 x 600" passes as
      // well.
      if (!(size >> w >> x >> h) || x != 'x' || w < 100 || h < 100 || w > 8192 || h > 8192) {
        return Error("usage: resize WIDTHxHEIGHT (100 to 8192 pixels each)");
      }
      driver_.Resize(w, h);
      // One frame runs at the new size before the answer is built.
      runFrames(1);
      return finish(Answer());
    }
    if (command == "quit") {
      // The reply carries no quit field here; finish adds that one when the app itself asked to
      // quit.
      finished_ = true;
      return Dump(Answer());
    }
  } catch (const std::exception& e) {
    // A broken layout reached by a switch: report it and end, as at start.
    finished_ = true;
    // Tells this end apart from an ordinary quit, which sets finished_ alone.
    failed_ = true;
    Json j;
    j["ok"] = false;
    j["scene"] = engine::SceneManager::ActiveSceneName();
    j["error"] = e.what();
    j["fatal"] = true;
    return Dump(j);
  }
  // Every matched command has returned by now, so only an unknown word gets here, and the session
  // goes on.
  return Error("unknown command \"" + command + "\"");
}

}  // namespace app
