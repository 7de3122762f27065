#pragma once
// The persistent key-value store of integers and texts that holds a learner's
// settings and progress. One store backs the static facade at a time; the
// default is an in-memory store, so tests need no set-up.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

/// What a key holds: an integer or a text. Reading a key as the other kind
/// gives the caller's default, as on a platform key-value store.
struct PrefValue {
  enum class Kind { Int, String };
  Kind kind = Kind::Int;
  int32_t intValue = 0;
  std::string stringValue;
};

/// A backing store. Implementations: MemoryPrefsStore (default, tests) and
/// SqlitePrefsStore (the real one; every write durable before it returns).
class PrefsStore {
 public:
  virtual ~PrefsStore() = default;
  virtual std::optional<PrefValue> Get(const std::string& key) = 0;
  virtual void Set(const std::string& key, const PrefValue& value) = 0;
  virtual void Delete(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  /// Between these two, writes may reach the disk together at the end (one
  /// sync for all) instead of each before it returns. Only for writes that
  /// may be lost together should the process die before the end: the boot's.
  virtual void BeginBatch() {}
  virtual void EndBatch() {}
};

struct Prefs {
  Prefs() = delete;

  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  /// Writes from here to EndBatch reach the disk together (PrefsStore).
  static void BeginBatch();
  static void EndBatch();

  /// Replaces the backing store; nullptr installs a fresh in-memory store.
  static void Install(std::unique_ptr<PrefsStore> store);
  static PrefsStore& Store();
};

}  // namespace engine
