#pragma once
// A child's progress as a small file that a parent can keep or move to
// another device: a versioned JSON document of the stored entries of the
// active child (the word progress, the install marker, the rate reminder and
// the two sound switches). Reading checks the whole document before anything
// changes, and says in one line why a file cannot be used.
//
//   {"kidwords":"progress","version":1,"app":55,"package":"org.kidwords.bathroom.en",
//    "child":"Anna","entries":{"words":{"text":"{\"Items\":[...]}"},"runCounter":{"int":3}}}

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/Prefs.hpp"

namespace core {

struct ProgressFile {
  ProgressFile() = delete;

  static constexpr int kVersion = 1;
  /// No progress file comes near this; a bigger one is refused unread.
  static constexpr std::size_t kMaxBytes = 1024 * 1024;

  struct Entry {
    std::string key;
    engine::PrefValue value;
  };
  struct Content {
    std::string child;  // the name the file was written for
    std::vector<Entry> entries;
  };

  /// The document of what the active child's store holds.
  static std::string Write(const std::string& childName);
  /// The content of a document; nullopt with `error` set to one line.
  static std::optional<Content> Read(const std::string& text, std::string& error);
  /// Puts the content in the active child's store: every entry of the file
  /// is written, then the app's entries the file does not hold are removed.
  static void Apply(const Content& content);
  /// "12 words answered, 140 points": what a content holds, to show before
  /// it replaces anything.
  static std::string Summary(const Content& content);

  /// Reads a file of at most kMaxBytes; nullopt with a one-line error.
  static std::optional<std::string> ReadFile(const std::string& path, std::string& error);
  /// Writes the file whole or not at all (a temporary file renamed over
  /// it), readable by the user only.
  static bool WriteFile(const std::string& path, const std::string& text, std::string& error);
  /// The user's documents folder ($XDG_DOCUMENTS_DIR, else ~/Documents when
  /// it exists, else ~), with a file name made of the app and child number.
  static std::string DefaultPath(int childId);
};

}  // namespace core
