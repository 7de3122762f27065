/*
 * Steps through the words of one category, showing each with its picture, name and number and
 * playing its sound. Start fetches the list, publishes its size as the shared wordCount and resets
 * the shared currentWordNo to 1; the next and previous handlers then move that number and redraw
 * from it. An empty list is handled apart: Start shows a message instead, and the browsing and
 * listening handlers return at once.
 */
#include "screens/LearnManager.hpp"

#include <string>

#include "engine/Widget.hpp"

KIDWORDS_REGISTER_BEHAVIOUR(LearnManager)

namespace {

void SetText(engine::Widget* w, const std::string& text) {
  if (w && w->text) w->text->text = text;
}

void SetVisible(engine::Widget* w, bool visible) {
  if (w) w->SetActive(visible);
}

// Category 2 and word 5 give resourcePath + "/2/images/5"; no file extension is added here.
std::string PicturePath(int32_t categoryID, int32_t wordID) {
  return GlobalsManager::resourcePath + "/" + std::to_string(categoryID) + "/images/" + std::to_string(wordID);
}

}  // namespace

void LearnManager::RegisterHandlers(engine::Handlers& h) {
  h.Add("LoadNextLearnWord", [this] { LoadNextLearnWord(); });
  h.Add("LoadPrevLearnWord", [this] { LoadPrevLearnWord(); });
  h.Add("ClickBackButton", [this] { ClickBackButton(); });
  h.Add("ListenCurrentWord", [this] { ListenCurrentWord(); });
}

void LearnManager::Awake() {
  btnNext = Find("btnNext");
  btnPrev = Find("btnPrev");
  imgWord = Find("imgWord");
  txtWord = Find("txtWord");
  txtCurrentWordNo = Find("txtCurrentWordNo");
  txtCategory = Find("txtCategory");
  btnListen = Find("btnListen");
}

// Null when the widget has no audio component, so callers test the result before playing.
engine::AudioSource* LearnManager::Player() const { return GetWidget().audio.get(); }

void LearnManager::Start() {
  GlobalsManager::HideBannerAds();
  wordList = GlobalsManager::GetWordListByCategory(GlobalsManager::selectedCategory);
  GlobalsManager::wordCount = static_cast<int32_t>(wordList.size());
  if (btnNext && btnNext->button) btnNext->button->AddListener([this] { LoadNextLearnWord(); });
  if (btnPrev && btnPrev->button) btnPrev->button->AddListener([this] { LoadPrevLearnWord(); });
  SetText(txtCategory, "Category : " + GlobalsManager::GetCategoryName(GlobalsManager::selectedCategory));
  // Set before anything is drawn, since ShowCurrentWord and ShowPosition both read this shared
  // number, which may still hold another screen's value.
  GlobalsManager::currentWordNo = 1;
  if (wordList.empty()) {
    ShowEmpty();
    return;
  }
  ShowCurrentWord();
  SetVisible(btnPrev, false);
  ShowPosition();
  if (auto* player = Player()) GlobalsManager::PlayAudioById(1, *player);
}

void LearnManager::Update() { GlobalsManager::BackKeyHandler(); }

void LearnManager::ShowEmpty() {
  // Some apps of the family have categories without words yet: say so, and
  // leave nothing to browse.
  if (imgWord && imgWord->image) imgWord->image->SetPicture("");
  SetText(txtWord, kEmptyMessage);
  SetText(txtCurrentWordNo, "0 / 0");
  SetVisible(btnPrev, false);
  SetVisible(btnNext, false);
  SetVisible(btnListen, false);
}

void LearnManager::ShowCurrentWord() {
  const int32_t no = GlobalsManager::currentWordNo;
  if (imgWord && imgWord->image) imgWord->image->SetPicture(PicturePath(GlobalsManager::selectedCategory, no));
  // The picture is looked up by the number itself, the name by list position one lower: number 3
  // shows picture 3 and wordList[2]. A number outside the list leaves the old name standing.
  if (no >= 1 && static_cast<std::size_t>(no) <= wordList.size()) {
    SetText(txtWord, wordList[static_cast<std::size_t>(no - 1)]->wordName);
  }
}

void LearnManager::ShowPosition() {
  SetText(txtCurrentWordNo,
          std::to_string(GlobalsManager::currentWordNo) + " / " + std::to_string(GlobalsManager::wordCount));
}

void LearnManager::LoadNextLearnWord() {
  if (wordList.empty()) return;
  SetVisible(btnPrev, true);
  // Tested before the increment: with 10 words, leaving number 9 gives 9 + 1 == 10, so the button
  // disappears as the last word comes up.
  if (GlobalsManager::currentWordNo + 1 == GlobalsManager::wordCount) SetVisible(btnNext, false);
  if (GlobalsManager::currentWordNo < GlobalsManager::wordCount) {
    ++GlobalsManager::currentWordNo;
    ShowCurrentWord();
  }
  // Speaks also when the move stopped at the last word.
  if (auto* player = Player()) GlobalsManager::PlayWord(GlobalsManager::currentWordNo, *player);
  ShowPosition();
}

void LearnManager::LoadPrevLearnWord() {
  if (wordList.empty()) return;
  SetVisible(btnNext, true);
  // Also tested before the move: 2 is about to become 1, where nothing precedes.
  if (GlobalsManager::currentWordNo == 2) SetVisible(btnPrev, false);
  if (GlobalsManager::currentWordNo > 1) {
    --GlobalsManager::currentWordNo;
    ShowCurrentWord();
  }
  if (auto* player = Player()) GlobalsManager::PlayWord(GlobalsManager::currentWordNo, *player);
  ShowPosition();
}

void LearnManager::ListenCurrentWord() {
  if (wordList.empty()) return;
  if (auto* player = Player()) GlobalsManager::ListenCurrentWord(*player);
}

void LearnManager::ClickBackButton() {
  GlobalsManager::ShowInterAds();
  GlobalsManager::LoadCategoryScene();
}
