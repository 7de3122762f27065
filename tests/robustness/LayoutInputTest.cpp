// Layout texts the fuzzer found: each must end in a LayoutError naming the
// file, never in an exception the app does not expect (which would end it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Layout.hpp"

namespace {

TEST(LayoutInputTest, ANumberBeyondADoubleIsALayoutError) {
  const std::vector<std::string> texts = {
      R"({"root":{"name":"Canvas","children":[{"name":"t","kind":"text","fontSize":1e999}]}})",
      R"({"background":"#ffffff","comment":-1e400,"root":{"name":"Canvas"}})",
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(text);
    try {
      (void)engine::LoadLayoutText("fuzzed", text, "fuzzed.json");
      ADD_FAILURE() << "loaded";
    } catch (const engine::LayoutError& e) {
      EXPECT_EQ(e.File(), "fuzzed.json");
      EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
