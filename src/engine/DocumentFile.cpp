/*
 * Reads and writes whole small files through POSIX descriptors and finds the folder to offer for
 * them. Reading stops one byte past the caller's limit. Writing goes to a ".part" neighbour that
 * replaces the target only after its data has been synced, so a failure before that leaves the old
 * document as it was. Failures come back as an error text, not as exceptions.
 */
#include "engine/DocumentFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

// XDG_DOCUMENTS_DIR from the environment or from user-dirs.dirs, where it
// reads XDG_DOCUMENTS_DIR="$HOME/Documents".
std::string DocumentsFolder() {
  const std::string home = Env("HOME");
  std::string dir = Env("XDG_DOCUMENTS_DIR");
  if (dir.empty()) {
    std::string config = Env("XDG_CONFIG_HOME");
    // A relative value is treated like a missing one, since it would depend on the current
    // directory.
    if (config.empty() || config.front() != '/') config = home + "/.config";
    std::ifstream dirs(config + "/user-dirs.dirs");
    for (std::string line; std::getline(dirs, line);) {
      const std::string prefix = "XDG_DOCUMENTS_DIR=\"";
      if (line.rfind(prefix, 0) != 0 || line.back() != '"') continue;
      dir = line.substr(prefix.size(), line.size() - prefix.size() - 1);
      // Only a leading $HOME is expanded: with HOME at /home/u, "$HOME/Papers" becomes
      // "/home/u/Papers". The loop runs on, so the last matching line counts.
      if (dir.rfind("$HOME", 0) == 0) dir = home + dir.substr(5);
    }
  }
  // IsDirectory refuses an empty string, so front() has a character to look at. A folder that is
  // configured but does not exist falls through to the defaults.
  if (IsDirectory(dir) && dir.front() == '/') return dir;
  if (IsDirectory(home + "/Documents")) return home + "/Documents";
  return home.empty() ? "." : home;
}

std::optional<std::string> ReadDocumentFile(const std::string& path, std::size_t maxBytes, std::string& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "Cannot read " + path + ": " + std::strerror(errno) + ".";
    return std::nullopt;
  }
  struct stat info {};
  // The check asks the open descriptor and not the path, so it describes the very file that is
  // read below. Folders and devices are turned away here.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = "Cannot read " + path + ": not a file.";
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<size_t>(n));
    // Enough to tell that it is too big, also for a file that grows meanwhile.
    if (text.size() > maxBytes) {
      // With a limit of 10 and a first block of 50 bytes, 11 are returned: enough for the caller
      // to see the excess.
      text.resize(maxBytes + 1);
      break;
    }
  }
  ::close(fd);
  return text;
}

bool WriteDocumentFile(const std::string& path, const std::string& text, std::string& error) {
  const std::string temp = path + ".part";
  // O_TRUNC clears a leftover from an interrupted write, and O_NOFOLLOW makes the open fail if the
  // temporary name is a symbolic link.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  bool ok = fd >= 0;
  for (size_t done = 0; ok && done < text.size();) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // A signal may interrupt a write before any byte is taken, which is no failure. A short write
    // is continued from `done`.
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename; otherwise a crash could leave the final name
  // on an incomplete file.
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

}  // namespace engine
