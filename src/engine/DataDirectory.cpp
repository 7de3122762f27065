/*
 * Picks the data folder, creates what is missing of it and returns its path, or "" after logging
 * the reason. The override is taken as it is; otherwise the path is put together from the
 * environment and the package id, which is checked first. Both routes end in MakeDirectories,
 * which reports through its `why` argument and leaves the logging to the caller.
 */
#include "engine/DataDirectory.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/Log.hpp"

namespace engine {
namespace {

// An unset variable and an empty one look the same to the callers.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The user database is asked only when HOME gives nothing; it may have no entry for the user
// either, and then the result is "".
std::string HomeDirectory() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  const passwd* entry = ::getpwuid(::getuid());
  return entry && entry->pw_dir ? entry->pw_dir : "";
}

// The package id names one folder: it must not climb out of kidwords/ or
// reach into another app's folder.
bool IsSingleComponent(const std::string& name) {
  // The NUL test matters because the system calls take C strings: a path would end at the NUL and
  // name another folder.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

void Fail(const std::string& path, const std::string& why) {
  Log::Write("prefs: cannot create data directory " + path + ": " + why + "; progress is kept in memory only");
}

// mkdir -p, each new folder 0700 whatever the umask.
bool MakeDirectories(const std::string& path, std::string& why) {
  // Each pass handles a longer prefix: "/a/b" gives "/a", then the whole path once no slash is
  // left. Searching from index 1 skips the leading slash.
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    std::string prefix = path.substr(0, end);
    // A doubled slash yields a prefix that ends in one, such as "/a/" from "/a//b"; its folder was
    // handled a pass earlier.
    if (!prefix.empty() && prefix.back() != '/') {
      // The umask can take bits away from the mkdir mode, so the mode is set again, but only on
      // folders made here. EEXIST is accepted even if the name belongs to a plain file; the stat
      // after the loop settles that for the last part.
      if (::mkdir(prefix.c_str(), 0700) == 0) {
        ::chmod(prefix.c_str(), 0700);
      } else if (errno != EEXIST) {
        why = std::strerror(errno);
        return false;
      }
    }
    if (end == std::string::npos) break;
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    why = std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    why = std::strerror(ENOTDIR);
    return false;
  }
  return true;
}

}  // namespace

std::string DataDirectory(const std::string& packageId, const std::string& overrideDir) {
  std::string dir = overrideDir;
  if (dir.empty()) {
    if (!IsSingleComponent(packageId)) {
      Fail("for package id \"" + packageId + "\"", "not a folder name");
      return "";
    }
    std::string base = Env("XDG_DATA_HOME");
    // Relative values are to be ignored, by the XDG base directory rules.
    if (base.empty() || base.front() != '/') {
      std::string home = HomeDirectory();
      if (home.empty()) {
        Fail("kidwords/" + packageId, "no home directory");
        return "";
      }
      base = home + "/.local/share";
    }
    dir = base + "/kidwords/" + packageId;
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  std::string why;
  if (!MakeDirectories(dir, why)) {
    Fail(dir, why);
    return "";
  }
  return dir;
}

}  // namespace engine
