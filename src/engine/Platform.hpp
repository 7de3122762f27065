#pragma once
// What the app asks of the operating system: open a link, share a text, quit.
// The headless platform only records; the desktop one hands links to the
// system opener as an argument vector, never through a shell.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct OpenedItem {
  enum class Kind { Link, Share };
  Kind kind = Kind::Link;
  std::string url;  // links
  std::string subject, title, text;  // shares
};

/// What a document the user was asked for turned out to be: its text, or
/// nullopt with a one-line error, or nullopt with no error when the user
/// chose none (closed a browser's file picker).
using DocumentOpened = std::function<void(std::optional<std::string> text, const std::string& error)>;

class PlatformBackend {
 public:
  virtual ~PlatformBackend() = default;
  virtual void OpenLink(const std::string& url) = 0;
  virtual void Share(const std::string& subject, const std::string& title, const std::string& text) = 0;
  /// Gives the user a document: written whole to `path` here; a browser
  /// downloads it under the path's file name instead. `where` says where it
  /// went; false with a one-line `error`.
  virtual bool SaveDocument(const std::string& path, const std::string& text, std::string& where, std::string& error);
  /// Asks the user for a document of at most `maxBytes` (more are cut off at
  /// `maxBytes` + 1): read from `path` at once here; a browser opens its file
  /// picker and answers on a later frame (with no text and no error when the
  /// user closes it without a choice).
  virtual void OpenDocument(const std::string& path, std::size_t maxBytes, DocumentOpened done);
};

/// Records only.
class HeadlessPlatform final : public PlatformBackend {
 public:
  void OpenLink(const std::string&) override {}
  void Share(const std::string&, const std::string&, const std::string&) override {}
};

/// Opens links with xdg-open (posix_spawnp, argument vector); shares go
/// wherever the window backend puts them (it overrides Share).
class DesktopPlatform : public PlatformBackend {
 public:
  void OpenLink(const std::string& url) override;
  void Share(const std::string& subject, const std::string& title, const std::string& text) override;
  /// The opener command; tests point it at a recorder.
  static void SetOpenerCommand(std::string command);
};

struct Platform {
  Platform() = delete;
  static void Install(std::unique_ptr<PlatformBackend> backend);
  static void OpenLink(const std::string& url);
  static void Share(const std::string& subject, const std::string& title, const std::string& text);
  static bool SaveDocument(const std::string& path, const std::string& text, std::string& where, std::string& error);
  static void OpenDocument(const std::string& path, std::size_t maxBytes, DocumentOpened done);
  /// Asks the frame loop to end the application after this frame.
  static void Quit();
  static bool QuitRequested();
  static void ResetQuit();
  /// Links and shares since the last call.
  static std::vector<OpenedItem> TakeOpened();
};

}  // namespace engine
