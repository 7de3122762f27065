#pragma once
// What the app asks of the operating system: open a link, share a text, quit.
// The headless platform only records; the desktop one hands links to the
// system opener as an argument vector, never through a shell.

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct OpenedItem {
  enum class Kind { Link, Share };
  Kind kind = Kind::Link;
  std::string url;  // links
  std::string subject, title, text;  // shares
};

class PlatformBackend {
 public:
  virtual ~PlatformBackend() = default;
  virtual void OpenLink(const std::string& url) = 0;
  virtual void Share(const std::string& subject, const std::string& title, const std::string& text) = 0;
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
  /// Asks the frame loop to end the application after this frame.
  static void Quit();
  static bool QuitRequested();
  static void ResetQuit();
  /// Links and shares since the last call.
  static std::vector<OpenedItem> TakeOpened();
};

}  // namespace engine
