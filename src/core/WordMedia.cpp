// Word pronunciations, and where each app's word pictures and sounds live.
// Asset paths follow the word key: the root, the category id, "/sounds/" and
// the word id (words/2/sounds/7).

#include <string>

#include "core/GlobalsManager.hpp"
#include "engine/Audio.hpp"
#include "engine/Prefs.hpp"
#include "engine/Resources.hpp"
#include "vocabulary/Catalogue.hpp"

namespace {

std::string PronunciationPath(int32_t categoryID, int32_t wordID) {
  return GlobalsManager::resourcePath + "/" + std::to_string(categoryID) + "/sounds/" + std::to_string(wordID);
}

// Stops the player before it gets the new sound, so a new word always cuts
// off the one still playing. A missing sound leaves the player silent.
void LoadPronunciation(int32_t wordID, engine::AudioSource& player) {
  auto clip = engine::Resources::LoadSound(PronunciationPath(GlobalsManager::selectedCategory, wordID));
  player.Stop();
  player.SetClip(std::move(clip));
}

}  // namespace

// App 55's words were the first ones and keep their place under words/.
constexpr int32_t kAppWithMediaAtRoot = 55;

void GlobalsManager::MountWordMedia() {
  engine::Resources::ClearMounts();
  if (selectedAppID == kAppWithMediaAtRoot) return;
  // Every category is mounted, even where the app's folder is missing, so a
  // word without its own picture shows none rather than app 55's.
  const std::string appRoot = "apps/" + std::to_string(selectedAppID) + "/" + resourcePath + "/";
  for (const auto& category : vocabulary::FindAppVocabulary(selectedAppID).categories) {
    const std::string id = std::to_string(category.categoryID);
    engine::Resources::Mount(resourcePath + "/" + id, appRoot + id);
  }
}

void GlobalsManager::PlayAudioById(int idx, engine::AudioSource& player) {
  LoadPronunciation(idx, player);
  // Read the stored switch every time: a flip takes effect at the next word.
  if (engine::Prefs::GetInt("wordSoundStatus", 1) == 1) player.Play();
}

void GlobalsManager::PlayWord(int wordId, engine::AudioSource& player) { PlayAudioById(wordId, player); }

void GlobalsManager::ListenCurrentWord(engine::AudioSource& player) {
  // The listen button is an explicit request: it speaks whatever the switch says.
  LoadPronunciation(currentWordNo, player);
  player.Play();
}
