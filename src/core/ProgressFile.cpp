/*
 * Turns the active child's stored settings and word progress into a JSON document and back. Export
 * goes from Write to WriteFile; import goes from ReadFile through Read, which yields a Content
 * that Summary can describe and Apply puts in the store. Read changes nothing stored, so a refused
 * document leaves the progress as it was. Write, Read and Apply share one table of keys and kinds,
 * and the selected app decides which documents are accepted.
 */
#include "core/ProgressFile.hpp"

#include <limits>

#include <nlohmann/json.hpp>

#include "core/GlobalsManager.hpp"
#include "engine/DocumentFile.hpp"

namespace core {
namespace {

using Json = nlohmann::ordered_json;
using Kind = engine::PrefValue::Kind;

// A row added to the table below is exported by Write, accepted by Read, and deleted by Apply when
// a file lacks it.
struct KnownKey {
  const char* key;
  Kind kind;
};
// Everything the app keeps for a child, with the kind it is kept as.
constexpr KnownKey kKeys[] = {
    {"words", Kind::String},        {"appVersion", Kind::String},      {"rateRemind", Kind::Int},
    {"runCounter", Kind::Int},      {"wordSoundStatus", Kind::Int},    {"systemSoundStatus", Kind::Int},
};

const KnownKey* Known(const std::string& key) {
  for (const auto& k : kKeys) {
    if (key == k.key) return &k;
  }
  return nullptr;
}

// The number comes from the file and can be anything, so it is range-checked before it indexes the
// titles; one outside them reads like "app 999".
std::string AppName(int64_t app) {
  if (app >= 0 && app < static_cast<int64_t>(GlobalsManager::appTitles.size())) {
    return GlobalsManager::appTitles[static_cast<size_t>(app)];
  }
  return "app " + std::to_string(app);
}

}  // namespace

std::string ProgressFile::Write(const std::string& childName) {
  const auto app = GlobalsManager::selectedAppID;
  Json entries = Json::object();
  for (const auto& k : kKeys) {
    auto value = engine::Prefs::Store().Get(k.key);
    // A key that is absent or stored as another kind is left out of the document, and Apply treats
    // a left-out key as one to remove.
    if (!value || value->kind != k.kind) continue;
    if (k.kind == Kind::Int) {
      entries[k.key] = Json{{"int", value->intValue}};
    } else {
      entries[k.key] = Json{{"text", value->stringValue}};
    }
  }
  Json doc;
  doc["kidwords"] = "progress";
  doc["version"] = kVersion;
  doc["app"] = app;
  doc["package"] = GlobalsManager::appAndroidIds[static_cast<size_t>(app)];
  doc["child"] = childName;
  doc["entries"] = std::move(entries);
  // With the replace handler, a name holding broken UTF-8 is written with U+FFFD; the default
  // handler would throw.
  return doc.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<ProgressFile::Content> ProgressFile::Read(const std::string& text, std::string& error) {
  auto fail = [&](std::string why) -> std::optional<Content> {
    error = std::move(why);
    return std::nullopt;
  };
  if (text.size() > kMaxBytes) return fail("The file is too big to be a progress file (over 1 MB).");
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // Parsing ran to the end of the text: the start was right, the rest is missing.
    if (e.byte >= text.size() && text.find_first_not_of(" \t\r\n") != std::string::npos &&
        text[text.find_first_not_of(" \t\r\n")] == '{') {
      // Blank text has no first character to test, so it gets the "not JSON" answer below instead.
      return fail("The file is cut short: it ends in the middle.");
    }
    return fail("The file is not a progress file: it is not JSON text.");
  } catch (const Json::exception&) {
    // A number beyond a double (1e999) is well-formed JSON the reader cannot hold.
    return fail("The file holds a number too large to read.");
  }
  // Each contains test must precede its lookup: operator[] on this non-const document would insert
  // a null member for a missing key.
  if (!doc.is_object() || !doc.contains("kidwords") || doc["kidwords"] != "progress") {
    return fail("The file is not a progress file of this app.");
  }
  if (!doc.contains("version") || !doc["version"].is_number_integer()) {
    return fail("The file has no version number.");
  }
  if (doc["version"].get<int64_t>() != kVersion) {
    return fail("The file is version " + doc["version"].dump() + "; this app reads version " +
                std::to_string(kVersion) + ".");
  }
  if (!doc.contains("app") || !doc["app"].is_number_integer()) return fail("The file does not say which app it is for.");
  const int64_t app = doc["app"].get<int64_t>();
  const auto selected = GlobalsManager::selectedAppID;
  // Only the selected app's number indexes the package list, never the number read from the file.
  if (app != selected || !doc.contains("package") ||
      doc["package"] != GlobalsManager::appAndroidIds[static_cast<size_t>(selected)]) {
    return fail("The file belongs to another app (" + AppName(app) + ").");
  }
  Content content;
  if (doc.contains("child")) {
    if (!doc["child"].is_string()) return fail("\"child\" must be a name.");
    content.child = doc["child"].get<std::string>();
  }
  if (!doc.contains("entries") || !doc["entries"].is_object()) return fail("The file has no entries.");
  for (const auto& [key, item] : doc["entries"].items()) {
    const KnownKey* known = Known(key);
    if (!known) return fail("The file holds an entry this app does not know: \"" + key + "\".");
    const char* field = known->kind == Kind::Int ? "int" : "text";
    // Exactly one member, named for the kind: runCounter takes {"int":3}, while {"text":"3"} or an
    // extra member refuses the whole file.
    if (!item.is_object() || item.size() != 1 || !item.contains(field)) {
      return fail("\"" + key + "\" must be " + (known->kind == Kind::Int ? "a whole number." : "a text."));
    }
    const auto& v = item[field];
    engine::PrefValue value;
    value.kind = known->kind;
    if (known->kind == Kind::Int) {
      // The integer test comes first because get would quietly cut 3.5 down to 3.
      if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
          v.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
        return fail("\"" + key + "\" must be a whole number.");
      }
      value.intValue = static_cast<int32_t>(v.get<int64_t>());
    } else {
      if (!v.is_string()) return fail("\"" + key + "\" must be a text.");
      value.stringValue = v.get<std::string>();
    }
    content.entries.push_back({key, value});
  }
  for (const auto& e : content.entries) {
    // FromJson returns an empty list both for unreadable text and for a valid empty "Items" array,
    // so either one refuses the file.
    if (e.key == "words" && GlobalsManager::JsonHelper::FromJson<Word>(e.value.stringValue).empty()) {
      return fail("The word progress in the file cannot be read.");
    }
  }
  return content;
}

// Expects content that passed Read, since keys and kinds are not checked again; content without
// entries clears every key of the table. Only the store changes: wordList keeps the old words
// until LoadWordValuesJSON runs, and a SaveWordValuesJSON before that would write them back.
void ProgressFile::Apply(const Content& content) {
  // Written first, removed last: should the app stop half-way, the child's
  // store holds the new values and some old ones, never nothing.
  for (const auto& e : content.entries) engine::Prefs::Store().Set(e.key, e.value);
  for (const auto& k : kKeys) {
    bool inFile = false;
    for (const auto& e : content.entries) inFile |= e.key == k.key;
    if (!inFile) engine::Prefs::DeleteKey(k.key);
  }
}

// Two words with answeredCount 3 and 0 and points 12 and -2 give "1 word answered, 10 points". The
// 64-bit sums leave room for many 32-bit point values.
std::string ProgressFile::Summary(const Content& content) {
  int64_t answered = 0, points = 0;
  for (const auto& e : content.entries) {
    if (e.key != "words") continue;
    for (const Word& w : GlobalsManager::JsonHelper::FromJson<Word>(e.value.stringValue)) {
      answered += w.answeredCount > 0 ? 1 : 0;
      points += w.points;
    }
  }
  return std::to_string(answered) + (answered == 1 ? " word" : " words") + " answered, " + std::to_string(points) +
         " points";
}

std::optional<std::string> ProgressFile::ReadFile(const std::string& path, std::string& error) {
  auto text = engine::ReadDocumentFile(path, kMaxBytes, error);
  // Checked again on the returned text, so a caller never receives more than kMaxBytes.
  if (text && text->size() > kMaxBytes) {
    error = "The file is too big to be a progress file (over 1 MB).";
    return std::nullopt;
  }
  return text;
}

bool ProgressFile::WriteFile(const std::string& path, const std::string& text, std::string& error) {
  return engine::WriteDocumentFile(path, text, error);
}

// The name depends only on app and child, so a later export for the same child proposes the same
// file.
std::string ProgressFile::DefaultPath(int childId) {
  const auto app = static_cast<size_t>(GlobalsManager::selectedAppID);
  return engine::DocumentsFolder() + "/kidwords-" + GlobalsManager::appAndroidIds[app] + "-child-" + std::to_string(childId) +
         ".json";
}

}  // namespace core
