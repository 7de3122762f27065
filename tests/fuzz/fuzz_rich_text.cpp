// The rich-text parser never fails: any markup gives runs whose text comes
// from the markup, and the plain text is the runs joined.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.hpp"
#include "engine/RichText.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string markup(reinterpret_cast<const char*>(data), size);
  const auto runs = engine::ParseRichText(markup);
  std::string joined;
  for (const auto& run : runs) {
    if (run.lineBreak) {
      FUZZ_CHECK(run.text.empty());
      joined += '\n';
    } else {
      FUZZ_CHECK(!run.text.empty());
      joined += run.text;
    }
  }
  // Markup is only ever removed, never added.
  FUZZ_CHECK(joined.size() <= markup.size());
  FUZZ_CHECK(engine::PlainText(markup) == joined);
  return 0;
}
