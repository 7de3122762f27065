/*
 * Passes the app's links, shares, documents and quit requests to one installed backend, starting
 * with the headless one. Links and shares are first noted in a shared list, which TakeOpened
 * empties, so they can be read back whichever backend runs. Document calls go straight to the
 * backend, whose base version reads and writes files on the spot. Quitting only sets a flag that
 * the frame loop has to look at.
 */
#include "engine/Platform.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/DocumentFile.hpp"
#include "engine/Log.hpp"

extern char** environ;

namespace engine {
namespace {
struct PlatformState {
  std::unique_ptr<PlatformBackend> backend = std::make_unique<HeadlessPlatform>();
  std::vector<OpenedItem> opened;
  bool quit = false;
  // Used as a program name, not a command line: a value with arguments in it would be looked up as
  // one name.
  std::string opener = "xdg-open";
};
PlatformState& State() {
  static PlatformState state;
  return state;
}
}  // namespace

void DesktopPlatform::SetOpenerCommand(std::string command) { State().opener = std::move(command); }

void DesktopPlatform::OpenLink(const std::string& url) {
  // The link is one argument of the opener: no shell ever sees it.
  std::string cmd = State().opener;
  // The argument vector must end in a null pointer; that is how the spawned program's argument
  // count is found.
  std::vector<char*> argv{cmd.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // Failure comes back as the return value, not through errno.
  int rc = posix_spawnp(&pid, cmd.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    Log::Write("cannot open link: " + cmd + " is not available");
    return;
  }
  // Reap the opener in the background so the frame loop never waits for it.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}

// Only the text is logged; subject and title remain in the record made by Platform::Share.
void DesktopPlatform::Share(const std::string&, const std::string&, const std::string& text) {
  Log::Write("share: " + text);
}

bool PlatformBackend::SaveDocument(const std::string& path, const std::string& text, std::string& where,
                                   std::string& error) {
  where = path;
  return WriteDocumentFile(path, text, error);
}

// The callback runs before this returns, so what it captures must already be set up.
void PlatformBackend::OpenDocument(const std::string& path, std::size_t maxBytes, DocumentOpened done) {
  std::string error;
  auto text = ReadDocumentFile(path, maxBytes, error);
  done(std::move(text), error);
}

bool Platform::SaveDocument(const std::string& path, const std::string& text, std::string& where, std::string& error) {
  return State().backend->SaveDocument(path, text, where, error);
}

void Platform::OpenDocument(const std::string& path, std::size_t maxBytes, DocumentOpened done) {
  State().backend->OpenDocument(path, maxBytes, std::move(done));
}

// Replaces only the backend: recorded items, the quit flag and the opener command carry over.
void Platform::Install(std::unique_ptr<PlatformBackend> backend) {
  State().backend = backend ? std::move(backend) : std::make_unique<HeadlessPlatform>();
}

void Platform::OpenLink(const std::string& url) {
  State().opened.push_back({OpenedItem::Kind::Link, url, {}, {}, {}});
  State().backend->OpenLink(url);
}

void Platform::Share(const std::string& subject, const std::string& title, const std::string& text) {
  State().opened.push_back({OpenedItem::Kind::Share, {}, subject, title, text});
  State().backend->Share(subject, title, text);
}

void Platform::Quit() { State().quit = true; }
bool Platform::QuitRequested() { return State().quit; }
void Platform::ResetQuit() { State().quit = false; }

std::vector<OpenedItem> Platform::TakeOpened() {
  std::vector<OpenedItem> out;
  out.swap(State().opened);
  return out;
}

}  // namespace engine
