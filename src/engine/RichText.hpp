#pragma once
// Labels carry inline colour markup: <color=green>, <color=red>,
// <color=#72d0f4> ... </color>, and line breaks ("\n"). The parser never
// fails: an unknown or unbalanced tag is shown as the text it is.

#include <string>
#include <vector>

#include "engine/Math.hpp"

namespace engine {

struct TextRun {
  std::string text;            // UTF-8, without markup
  std::optional<Color> color;  // none: the label's own colour
  bool lineBreak = false;      // a break before this run's text; text is empty
};

std::vector<TextRun> ParseRichText(const std::string& markup);
/// The text without its markup, line breaks kept as "\n".
std::string PlainText(const std::string& markup);

}  // namespace engine
