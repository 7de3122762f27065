// The progress record reader on any stored text. Whatever the text, reading
// it never crashes, and one of two things holds afterwards: the text was a
// record and the word list is exactly its items (and survives a save and a
// load), or it was not, and it is kept word for word under
// "words.unreadable", "words" is gone and the word list is the default one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.hpp"
#include "core/GlobalsManager.hpp"
#include "engine/Log.hpp"
#include "engine/Prefs.hpp"

namespace {

using GM = GlobalsManager;

std::vector<Word> Values(const GM::WordList& list) {
  std::vector<Word> out;
  for (const auto& w : list) out.push_back(*w);
  return out;
}

template <typename T>
void CheckRoundTrip(const std::string& text) {
  const std::vector<T> items = GM::JsonHelper::FromJson<T>(text);
  if (items.empty()) return;
  FUZZ_CHECK(GM::JsonHelper::FromJson<T>(GM::JsonHelper::ToJson(items)) == items);
  FUZZ_CHECK(GM::JsonHelper::FromJson<T>(GM::JsonHelper::ToJson(items, true)) == items);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  static const std::vector<Word> defaults = [] {
    GM::ResetState();
    GM::selectedAppID = 55;
    GM::InitVocabulary();
    return Values(GM::DefaultWordList());
  }();

  CheckRoundTrip<Word>(text);
  CheckRoundTrip<Category>(text);

  engine::Prefs::Install(nullptr);
  engine::Log::Clear();
  engine::Prefs::SetString("words", text);
  GM::wordList.clear();
  const std::string read = GM::LoadWordValuesJSON();
  FUZZ_CHECK(read == text);
  if (engine::Prefs::HasKey("words.unreadable")) {
    FUZZ_CHECK(engine::Prefs::GetString("words.unreadable") == text);
    FUZZ_CHECK(!engine::Prefs::HasKey("words"));
    FUZZ_CHECK(Values(GM::wordList) == defaults);
    FUZZ_CHECK(engine::Log::AllLines().size() == 1);
  } else if (!text.empty()) {
    FUZZ_CHECK(Values(GM::wordList) == GM::JsonHelper::FromJson<Word>(text));
    FUZZ_CHECK(engine::Log::AllLines().empty());
  }

  // What was read is saved and read back unchanged.
  const std::vector<Word> loaded = Values(GM::wordList);
  GM::SaveWordValuesJSON();
  GM::wordList.clear();
  GM::LoadWordValuesJSON();
  FUZZ_CHECK(Values(GM::wordList) == loaded);
  FUZZ_CHECK(!engine::Prefs::HasKey("words.unreadable.2"));
  return 0;
}
