#pragma once
// The grown-ups' screen (reached past the grown-up gate): the playing child's
// name and picture, adding another child (a name, then a picture), deleting
// the playing child (asked once more), and the child's progress file: export
// writes it to the documents folder, import reads it back, shows what it
// holds and replaces the child's progress only when confirmed. Every outcome
// is one line in the status panel.

#include <functional>
#include <optional>
#include <string>

#include "core/ProgressFile.hpp"
#include "engine/Behaviour.hpp"

namespace engine {
class Widget;
}

class ParentsManager : public engine::Behaviour {
 public:
  void RegisterHandlers(engine::Handlers& handlers) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void ClickRename();
  void ClickAvatarButton();
  void ClickAddChild();
  void ClickDeleteChild();
  void ClickExport();
  void ClickImport();
  void ClickBackButton();

  void ClickNameKey(const std::string& key);
  void ClickNameDelete();
  void ClickNameOk();
  void ClickNameCancel();
  void ClickAvatar(int avatar);
  void ClickAvatarsCancel();
  void ClickConfirmYes();
  void ClickConfirmNo();

  /// Exports to `path` (the documents folder when empty). False when the
  /// file could not be written; `line` is the status line shown either way.
  bool Export(const std::string& path, std::string& line);
  /// Checks the whole file at `path` (the documents folder when empty) and
  /// asks to replace the child's progress with it. False, with the error
  /// line shown, when the file cannot be used: then nothing changes.
  bool PrepareImport(const std::string& path, std::string& line);

  /// The parents' screen's controller while that screen is open, else nullptr.
  static ParentsManager* Open();
  /// Checks a document that was read (or could not be) and asks whether it
  /// replaces the child's progress; false with the error line shown.
  bool AskToReplace(const std::optional<std::string>& text, const std::string& readError, const std::string& source,
                    std::string& line);

  /// The name being typed.
  std::string typedName;

 private:
  enum class NameFor { Rename, NewChild };
  enum class AvatarFor { Playing, NewChild };
  void Refresh();
  void SetStatus(const std::string& line);
  void ShowNameEntry();
  void Ask(const std::string& question, std::function<void()> onYes);
  void CloseAll();

  NameFor nameFor_ = NameFor::Rename;
  AvatarFor avatarFor_ = AvatarFor::Playing;
  std::function<void()> onYes_;
  engine::Widget* panelName_ = nullptr;
  engine::Widget* panelAvatars_ = nullptr;
  engine::Widget* panelConfirm_ = nullptr;
};
