// The automation protocol driving the real app: the home screen booted from
// the app's own layouts, then any input, one command a line. The commands
// reach every screen's handlers (clicks by widget name, the back key, waits),
// so a crash, a sanitizer report or an answer that is not one JSON line is a
// fault of a screen or of the protocol. State is reset for every input.
#include "ProtocolFuzzRun.hpp"
#include "core/GlobalsManager.hpp"
#include "engine/Random.hpp"
#include "engine/Resources.hpp"

namespace {
constexpr int kMaxLines = 48;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    engine::Resources::SetRoot(KIDWORDS_SOURCE_ASSETS_DIR);
    engine::SceneManager::SetLayoutsDir("");
    return true;
  }();
  (void)ready;
  GlobalsManager::ResetState();
  engine::Random::Seed(1);
  RunProtocolInput(data, size, "start", kMaxLines, [](const nlohmann::json& json) {
    // Every app layout loads: a fatal answer is a broken layout in assets/.
    FUZZ_CHECK(!json.contains("fatal"));
  });
  return 0;
}
