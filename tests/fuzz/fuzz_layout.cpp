// The layout loader on any text: a scene, or a LayoutError naming the file.
// Any other exception, a crash or a sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.hpp"
#include "engine/Layout.hpp"
#include "engine/Log.hpp"
#include "engine/Resources.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    engine::Resources::SetRoot(KIDWORDS_SOURCE_ASSETS_DIR);
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::Log::Clear();
  try {
    auto scene = engine::LoadLayoutText("fuzz", text, "fuzz.json");
    FUZZ_CHECK(scene != nullptr);
  } catch (const engine::LayoutError& e) {
    FUZZ_CHECK(e.File() == "fuzz.json");
    FUZZ_CHECK(std::string(e.what()).find("fuzz.json") != std::string::npos);
  }
  return 0;
}
