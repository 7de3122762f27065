#include "core/ProgressFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/GlobalsManager.hpp"

namespace core {
namespace {

using Json = nlohmann::ordered_json;
using Kind = engine::PrefValue::Kind;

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

std::string AppName(int64_t app) {
  if (app >= 0 && app < static_cast<int64_t>(GlobalsManager::appTitles.size())) {
    return GlobalsManager::appTitles[static_cast<size_t>(app)];
  }
  return "app " + std::to_string(app);
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// XDG_DOCUMENTS_DIR from the environment or from user-dirs.dirs, where it
// reads XDG_DOCUMENTS_DIR="$HOME/Documents".
std::string DocumentsFolder() {
  const std::string home = Env("HOME");
  std::string dir = Env("XDG_DOCUMENTS_DIR");
  if (dir.empty()) {
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty() || config.front() != '/') config = home + "/.config";
    std::ifstream dirs(config + "/user-dirs.dirs");
    for (std::string line; std::getline(dirs, line);) {
      const std::string prefix = "XDG_DOCUMENTS_DIR=\"";
      if (line.rfind(prefix, 0) != 0 || line.back() != '"') continue;
      dir = line.substr(prefix.size(), line.size() - prefix.size() - 1);
      if (dir.rfind("$HOME", 0) == 0) dir = home + dir.substr(5);
    }
  }
  if (IsDirectory(dir) && dir.front() == '/') return dir;
  if (IsDirectory(home + "/Documents")) return home + "/Documents";
  return home.empty() ? "." : home;
}

}  // namespace

std::string ProgressFile::Write(const std::string& childName) {
  const auto app = GlobalsManager::selectedAppID;
  Json entries = Json::object();
  for (const auto& k : kKeys) {
    auto value = engine::Prefs::Store().Get(k.key);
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
      return fail("The file is cut short: it ends in the middle.");
    }
    return fail("The file is not a progress file: it is not JSON text.");
  }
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
    if (!item.is_object() || item.size() != 1 || !item.contains(field)) {
      return fail("\"" + key + "\" must be " + (known->kind == Kind::Int ? "a whole number." : "a text."));
    }
    const auto& v = item[field];
    engine::PrefValue value;
    value.kind = known->kind;
    if (known->kind == Kind::Int) {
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
    if (e.key == "words" && GlobalsManager::JsonHelper::FromJson<Word>(e.value.stringValue).empty()) {
      return fail("The word progress in the file cannot be read.");
    }
  }
  return content;
}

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
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "Cannot read " + path + ": " + std::strerror(errno) + ".";
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = "Cannot read " + path + ": not a file.";
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<size_t>(n));
    // A file that grows while it is read is refused all the same.
    if (text.size() > kMaxBytes) break;
  }
  ::close(fd);
  if (text.size() > kMaxBytes) {
    error = "The file is too big to be a progress file (over 1 MB).";
    return std::nullopt;
  }
  return text;
}

bool ProgressFile::WriteFile(const std::string& path, const std::string& text, std::string& error) {
  const std::string temp = path + ".part";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  bool ok = fd >= 0;
  for (size_t done = 0; ok && done < text.size();) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  const int savedErrno = errno;
  if (fd >= 0) ::close(fd);
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    error = "Cannot write " + path + ": " + std::strerror(fd < 0 ? savedErrno : errno) + ".";
    ::unlink(temp.c_str());
  }
  return ok;
}

std::string ProgressFile::DefaultPath(int childId) {
  const auto app = static_cast<size_t>(GlobalsManager::selectedAppID);
  return DocumentsFolder() + "/kidwords-" + GlobalsManager::appAndroidIds[app] + "-child-" + std::to_string(childId) +
         ".json";
}

}  // namespace core
