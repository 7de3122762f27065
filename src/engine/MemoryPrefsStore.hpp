#pragma once
// The default store: values live for the process only. Tests use it, and the
// app falls back to it when the database cannot be opened.

#include <map>

#include "engine/Prefs.hpp"

namespace engine {

class MemoryPrefsStore final : public PrefsStore {
 public:
  std::optional<PrefValue> Get(const std::string& key) override;
  void Set(const std::string& key, const PrefValue& value) override;
  void Delete(const std::string& key) override;
  void DeleteAll() override;
  const std::map<std::string, PrefValue>& Values() const { return values_; }

 private:
  std::map<std::string, PrefValue> values_;
};

}  // namespace engine
