// The automation protocol on any input, one command a line, against a booted
// test layout: every line gets "" or one JSON object line with "ok" and
// "scene"; nothing crashes. The scene is booted afresh for every input.
#include "ProtocolFuzzRun.hpp"
#include "engine/Resources.hpp"

namespace {
// Each command may run up to 108,000 frames; a few of those per input are
// plenty, and keep an input well under a second.
constexpr int kMaxLines = 64;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    engine::Resources::SetRoot(KIDWORDS_SOURCE_ASSETS_DIR);
    engine::SceneManager::SetLayoutsDir(KIDWORDS_TEST_DATA_DIR "/layouts/protocol");
    return true;
  }();
  (void)ready;
  RunProtocolInput(data, size, "plain", kMaxLines,
                   [](const nlohmann::json& json) { FUZZ_CHECK(json.contains("scene")); });
  return 0;
}
