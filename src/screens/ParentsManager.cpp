/*
 * Manages the playing child's profile and progress through three panels: name entry, picture
 * choice and a yes/no question. Adding a child passes through two of them, with typedName carrying
 * the name from one to the next, while nameFor_ and avatarFor_ record what the answer is for.
 * Deleting and importing store their work in onYes_, which runs only when the question is
 * confirmed. Whatever replaces the child or the progress reloads the vocabulary before Refresh,
 * because the totals shown are computed from the words in memory.
 */
#include "screens/ParentsManager.hpp"

#include <cctype>
#include <memory>

#include "core/GlobalsManager.hpp"
#include "engine/Input.hpp"
#include "engine/Platform.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Profiles.hpp"
#include "engine/Scene.hpp"
#include "engine/Widget.hpp"
#include "screens/ProfilesManager.hpp"

KIDWORDS_REGISTER_BEHAVIOUR(ParentsManager)

namespace {

void SetText(engine::Widget* w, const std::string& text) {
  if (w && w->text) w->text->text = text;
}

// Labels read '<' as markup; a name never holds one, a path or a file's
// words might.
std::string Plain(const std::string& text) {
  std::string out;
  // Swaps one character for one, so the length stays the same: "<b>" becomes "(b)".
  for (char c : text) out += c == '<' ? '(' : c == '>' ? ')' : c;
  return out;
}

}  // namespace

void ParentsManager::RegisterHandlers(engine::Handlers& h) {
  h.Add("ClickRename", [this] { ClickRename(); });
  h.Add("ClickAvatarButton", [this] { ClickAvatarButton(); });
  h.Add("ClickAddChild", [this] { ClickAddChild(); });
  h.Add("ClickDeleteChild", [this] { ClickDeleteChild(); });
  h.Add("ClickExport", [this] { ClickExport(); });
  h.Add("ClickImport", [this] { ClickImport(); });
  h.Add("ClickBackButton", [this] { ClickBackButton(); });
  h.AddString("ClickNameKey", [this](const std::string& key) { ClickNameKey(key); });
  h.Add("ClickNameDelete", [this] { ClickNameDelete(); });
  h.Add("ClickNameOk", [this] { ClickNameOk(); });
  h.Add("ClickNameCancel", [this] { ClickNameCancel(); });
  h.AddInt("ClickAvatar", [this](int avatar) { ClickAvatar(avatar); });
  h.Add("ClickAvatarsCancel", [this] { ClickAvatarsCancel(); });
  h.Add("ClickConfirmYes", [this] { ClickConfirmYes(); });
  h.Add("ClickConfirmNo", [this] { ClickConfirmNo(); });
}

void ParentsManager::Awake() {
  // Kept as pointers because the panels are hidden and shown again throughout the screen's life;
  // Start hides them after this lookup.
  panelName_ = Find("panelName");
  panelAvatars_ = Find("panelAvatars");
  panelConfirm_ = Find("panelConfirm");
}

void ParentsManager::Start() {
  GlobalsManager::HideBannerAds();
  CloseAll();
  SetStatus("");
  Refresh();
}

void ParentsManager::Update() {
  // A keyboard types the name as the on-screen keys do.
  if (panelName_ && panelName_->ActiveSelf()) {
    for (char c : engine::Input::TypedText()) {
      // The cast matters: isalpha is undefined for negative char values, which bytes above 127 can
      // be. Digits and punctuation are dropped here, before they reach ClickNameKey.
      if (std::isalpha(static_cast<unsigned char>(c)) || c == ' ') ClickNameKey(std::string(1, c));
    }
    if (engine::Input::GetKeyDown(engine::Key::Backspace)) ClickNameDelete();
    if (engine::Input::GetKeyDown(engine::Key::Enter)) {
      ClickNameOk();
      // Leaves the frame here, so an Escape pressed together with Enter cannot also close the
      // panel that ClickNameOk may just have opened.
      return;
    }
  }
  if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
  // The back key closes an open panel first, then leaves.
  bool panelOpen = (panelName_ && panelName_->ActiveSelf()) || (panelAvatars_ && panelAvatars_->ActiveSelf()) ||
                   (panelConfirm_ && panelConfirm_->ActiveSelf());
  if (panelOpen) {
    CloseAll();
  } else {
    ClickBackButton();
  }
}

// Returns to the state with no panel open and no pending question. Dropping onYes_ matters as much
// as hiding: a deletion or import left unanswered can then not be run by a later confirmation.
// typedName is left alone, as both ways into name entry set it afresh.
void ParentsManager::CloseAll() {
  for (engine::Widget* p : {panelName_, panelAvatars_, panelConfirm_}) {
    if (p) p->Hide();
  }
  onYes_ = nullptr;
}

void ParentsManager::Refresh() {
  const engine::Profile& child = engine::Profiles::Active();
  engine::Widget& root = GetScene().Root();
  SetText(root.FindChild("txtChildName"), engine::Profiles::DisplayName(child));
  if (engine::Widget* avatar = root.FindChild("imgChildAvatar"); avatar && avatar->image) {
    avatar->image->SetPicture(ProfilesManager::AvatarPicture(child.avatar));
  }
  // The words in memory are the playing child's: home loaded them.
  SetText(root.FindChild("txtChildInfo"), std::to_string(GlobalsManager::GetTotalPoints()) + " pts, " +
                                              std::to_string(GlobalsManager::GetTotalMasteredWordsCount()) + " of " +
                                              std::to_string(GlobalsManager::GetTotalWordsCount()) + " mastered");
}

void ParentsManager::SetStatus(const std::string& line) {
  SetText(GetScene().Root().FindChild("txtStatus"), line);
  // An empty line hides the whole panel, which is how Start clears the status.
  if (engine::Widget* panel = GetScene().Root().FindChild("panelStatus")) panel->SetActive(!line.empty());
}

void ParentsManager::ShowNameEntry() {
  // The underscore stands as a cursor and is never part of typedName: "Ann" is shown as "Ann_".
  // The text is set before the panel shows, and again after every key.
  SetText(GetScene().Root().FindChild("txtNameEntry"), Plain(typedName) + "_");
  if (panelName_) panelName_->Show();
}

// Callers run CloseAll first; doing so after this call would discard the action just stored. A new
// question replaces the action of the previous one.
void ParentsManager::Ask(const std::string& question, std::function<void()> onYes) {
  SetText(GetScene().Root().FindChild("txtConfirm"), question);
  onYes_ = std::move(onYes);
  if (panelConfirm_) panelConfirm_->Show();
}

void ParentsManager::ClickRename() {
  CloseAll();
  nameFor_ = NameFor::Rename;
  // Starts from the stored name rather than DisplayName, so editing works on what the profile
  // really holds.
  typedName = engine::Profiles::Active().name;
  ShowNameEntry();
}

void ParentsManager::ClickAvatarButton() {
  CloseAll();
  avatarFor_ = AvatarFor::Playing;
  if (panelAvatars_) panelAvatars_->Show();
}

void ParentsManager::ClickAddChild() {
  CloseAll();
  // Checked before the name is asked for, so nobody types a name that has no place to go.
  if (engine::Profiles::List().size() >= engine::Profiles::kMaxProfiles) {
    SetStatus("This app keeps up to " + std::to_string(engine::Profiles::kMaxProfiles) + " children.");
    return;
  }
  nameFor_ = NameFor::NewChild;
  typedName.clear();
  ShowNameEntry();
}

void ParentsManager::ClickDeleteChild() {
  CloseAll();
  if (engine::Profiles::List().size() <= 1) {
    SetStatus("The only child cannot be deleted. Settings > Reset score empties their progress.");
    return;
  }
  // A copy, not a reference: the action runs later, and its messages still need this child after
  // the profile has been removed and another is active.
  const engine::Profile child = engine::Profiles::Active();
  const std::string name = engine::Profiles::DisplayName(child);
  Ask("Delete " + name + "?\nAll progress of " + name + " will be deleted", [this, child, name] {
    if (!engine::Profiles::Remove(child.id)) {
      SetStatus("Could not delete " + name + ".");
      return;
    }
    // Another child plays now: their words replace the deleted child's.
    GlobalsManager::InitVocabulary();
    // Has to follow the vocabulary reload, or the new child's name would appear beside the deleted
    // child's points.
    Refresh();
    SetStatus(name + " was deleted. Now playing: " + engine::Profiles::DisplayName(engine::Profiles::Active()) + ".");
  });
}

bool ParentsManager::Export(const std::string& path, std::string& line) {
  CloseAll();
  const engine::Profile& child = engine::Profiles::Active();
  const std::string target = path.empty() ? core::ProgressFile::DefaultPath(child.id) : path;
  std::string where, error;
  // On success the line reports the place that SaveDocument returned in where, not the target
  // asked for; on failure it reports error.
  bool ok = engine::Platform::SaveDocument(target, core::ProgressFile::Write(engine::Profiles::DisplayName(child)),
                                           where, error);
  line = ok ? "Saved to " + Plain(where) : Plain(error);
  SetStatus(line);
  return ok;
}

void ParentsManager::ClickExport() {
  std::string line;
  Export("", line);
}

// Returns true in two cases: the question is now on screen, or no answer has come yet. In the
// second case the outcome reaches the user later through AskToReplace and the status panel, not
// through line. In neither case has any progress been replaced.
bool ParentsManager::PrepareImport(const std::string& path, std::string& line) {
  CloseAll();
  const std::string source = path.empty() ? core::ProgressFile::DefaultPath(engine::Profiles::Active().id) : path;
  // The desktop answers at once; a browser's file picker on a later frame,
  // when this screen may be gone.
  struct Answer {
    bool given = false, usable = false;
    std::string line;
  };
  // Shared with the callback, which may run after this function has returned, when references to
  // locals would dangle. The callback captures no this for the same reason and finds the screen
  // through Open.
  auto answer = std::make_shared<Answer>();
  // Set before the call, since an immediate answer writes its own status, which this line would
  // otherwise overwrite.
  SetStatus("Choose the progress file.");
  engine::Platform::OpenDocument(source, core::ProgressFile::kMaxBytes,
                                 [answer, source](std::optional<std::string> text, const std::string& error) {
                                   ParentsManager* screen = Open();
                                   if (!screen) return;
                                   answer->usable = screen->AskToReplace(text, error, source, answer->line);
                                   answer->given = true;
                                 });
  if (!answer->given) {
    line = "Choose the progress file.";
    return true;
  }
  line = answer->line;
  return answer->usable;
}

// Searches the active scene each time instead of keeping a pointer, so a late callback gets null
// once another scene is active. Behaviours marked destroyed are passed over.
ParentsManager* ParentsManager::Open() {
  engine::Scene* scene = engine::SceneManager::ActiveScene();
  if (!scene || scene->Name() != "parents") return nullptr;
  for (const auto& b : scene->Behaviours()) {
    if (auto* parents = dynamic_cast<ParentsManager*>(b.get()); parents && !parents->destroyed) return parents;
  }
  return nullptr;
}

bool ParentsManager::AskToReplace(const std::optional<std::string>& text, const std::string& readError,
                                  const std::string& source, std::string& line) {
  CloseAll();
  std::string error = readError;
  std::optional<core::ProgressFile::Content> content;
  // Without text, error keeps the read failure passed in; with text, Read gets the chance to set
  // its own message.
  if (text) content = core::ProgressFile::Read(*text, error);
  if (!content) {
    line = Plain(error);
    SetStatus(line);
    return false;
  }
  const std::string name = engine::Profiles::DisplayName(engine::Profiles::Active());
  // A file that names no child gives a question without the "of" part.
  const std::string from = content->child.empty() ? "" : " of " + Plain(content->child);
  Ask("Replace the progress of " + name + " with the file" + from + "?\n" + core::ProgressFile::Summary(*content) +
          "\nNow: " + std::to_string(GlobalsManager::GetTotalPoints()) + " points",
      [this, c = *content, name] {
        core::ProgressFile::Apply(c);
        GlobalsManager::InitVocabulary();
        Refresh();
        SetStatus("The progress of " + name + " was replaced from the file.");
      });
  line = "Read " + Plain(source);
  SetStatus(line);
  // True means that the question was asked, not that anything was replaced.
  return true;
}

void ParentsManager::ClickImport() {
  std::string line;
  PrepareImport("", line);
}

void ParentsManager::ClickBackButton() { GlobalsManager::LoadHomeScene(); }

// Input from both the on-screen keys and the keyboard ends here, so the length limit and capitals
// hold for either. Typing "aNN lEE" gives "Ann Lee": the first letter and the one after the space
// are raised, the others lowered.
void ParentsManager::ClickNameKey(const std::string& key) {
  // The keys are single letters and a space: a full name takes no more.
  if (key.size() != 1 || typedName.size() >= engine::Profiles::kMaxNameLength) return;
  // Names are written as names: a capital at the start of each word.
  const bool wordStart = typedName.empty() || typedName.back() == ' ';
  const auto c = static_cast<unsigned char>(key[0]);
  typedName += static_cast<char>(wordStart ? std::toupper(c) : std::tolower(c));
  ShowNameEntry();
}

void ParentsManager::ClickNameDelete() {
  // The guard is needed because pop_back on an empty string is undefined.
  if (!typedName.empty()) typedName.pop_back();
  ShowNameEntry();
}

// Finishes a rename at once, but for a new child only moves on to the picture panel. No profile
// exists until a picture is picked, so cancelling there leaves nothing behind. A name that is
// empty after cleaning keeps the panel open for another try.
void ParentsManager::ClickNameOk() {
  const std::string name = engine::Profiles::CleanName(typedName);
  if (name.empty()) {
    SetStatus("A name has 1 to " + std::to_string(engine::Profiles::kMaxNameLength) + " letters.");
    return;
  }
  if (panelName_) panelName_->Hide();
  if (nameFor_ == NameFor::Rename) {
    engine::Profiles::Rename(engine::Profiles::Active().id, name);
    Refresh();
    SetStatus("Renamed to " + name + ".");
    return;
  }
  // Stores the cleaned form, because ClickAvatar creates the profile from typedName.
  typedName = name;
  avatarFor_ = AvatarFor::NewChild;
  if (panelAvatars_) panelAvatars_->Show();
}

void ParentsManager::ClickNameCancel() { CloseAll(); }

void ParentsManager::ClickAvatar(int avatar) {
  if (panelAvatars_) panelAvatars_->Hide();
  if (avatarFor_ == AvatarFor::Playing) {
    engine::Profiles::SetAvatar(engine::Profiles::Active().id, avatar);
    Refresh();
    return;
  }
  // Without an id the function stops before Switch, so the current child goes on playing.
  auto id = engine::Profiles::Add(typedName, avatar);
  if (!id) {
    SetStatus("Could not add " + typedName + ".");
    return;
  }
  // The new child plays from now on, starting from nothing.
  engine::Profiles::Switch(*id);
  GlobalsManager::InitVocabulary();
  Refresh();
  SetStatus("Now playing: " + typedName + ".");
}

void ParentsManager::ClickAvatarsCancel() { CloseAll(); }

void ParentsManager::ClickConfirmYes() {
  // Taken out before CloseAll, which clears onYes_. Running it after the panels close lets its
  // status line be the last word, and a second Yes finds no action and does nothing.
  auto action = std::move(onYes_);
  CloseAll();
  if (action) action();
}

void ParentsManager::ClickConfirmNo() { CloseAll(); }
