// The progress file reader on any file a parent might pick. Whatever the
// text, reading it never crashes and changes no stored value; a file it
// refuses gets one line of reason; a file it takes, once applied and written
// out again, reads back to the same entries.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.hpp"
#include "core/GlobalsManager.hpp"
#include "core/ProgressFile.hpp"
#include "engine/Prefs.hpp"

namespace {

bool SameEntries(const core::ProgressFile::Content& a, const core::ProgressFile::Content& b) {
  if (a.entries.size() != b.entries.size()) return false;
  for (const auto& e : a.entries) {
    bool found = false;
    for (const auto& f : b.entries) {
      found |= e.key == f.key && e.value.kind == f.value.kind && e.value.intValue == f.value.intValue &&
               e.value.stringValue == f.value.stringValue;
    }
    if (!found) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  static const bool ready = [] {
    GlobalsManager::ResetState();
    GlobalsManager::selectedAppID = 55;
    return true;
  }();
  (void)ready;
  engine::Prefs::Install(nullptr);
  engine::Prefs::SetInt("runCounter", 4);

  std::string error;
  auto content = core::ProgressFile::Read(text, error);
  FUZZ_CHECK(engine::Prefs::GetInt("runCounter") == 4);
  if (!content) {
    FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos);
    return 0;
  }
  core::ProgressFile::Apply(*content);
  std::string again;
  auto reread = core::ProgressFile::Read(core::ProgressFile::Write(content->child), again);
  FUZZ_CHECK(reread.has_value());
  FUZZ_CHECK(SameEntries(*content, *reread));
  return 0;
}
