/*
 * Splits colour markup into runs of text and line breaks. Parse walks a range of the string,
 * collects plain characters and calls itself for the inside of each complete tag; Emit turns the
 * collected text into runs. PlainText goes through the same parser, so it drops exactly the tags
 * that are applied as colours.
 */
#include "engine/RichText.hpp"

namespace engine {
namespace {

// Where the closing tag of an opening tag at `open` is, counting nesting, or
// npos when the tag is never closed (then the opening tag is shown as text).
size_t FindClosing(const std::string& s, size_t from) {
  // Starts at 1 for the tag already open. In "x<color=red>y</color>z</color>" the depth goes to 2,
  // back to 1, then to 0 at the last tag, whose position 22 is returned.
  int depth = 1;
  size_t i = from;
  while (i < s.size()) {
    if (s.compare(i, 7, "<color=") == 0) {
      size_t end = s.find('>', i);
      if (end == std::string::npos) return std::string::npos;
      ++depth;
      i = end + 1;
    } else if (s.compare(i, 8, "</color>") == 0) {
      if (--depth == 0) return i;
      i += 8;
    } else {
      ++i;
    }
  }
  return std::string::npos;
}

std::optional<Color> ParseColorValue(const std::string& v) {
  std::string value = v;
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  if (!value.empty() && value[0] == '#') return Color::FromHex(value);
  return Color::FromName(value);
}

void Emit(std::vector<TextRun>& runs, const std::string& text, const std::optional<Color>& color) {
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string part = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!part.empty()) {
      // Neighbours of equal colour merge, so two adjacent red tags around "a" and "b" give one run
      // "ab"; a line break keeps them apart.
      if (!runs.empty() && !runs.back().lineBreak && runs.back().color == color && !runs.back().text.empty()) {
        runs.back().text += part;
      } else {
        runs.push_back({part, color, false});
      }
    }
    if (nl == std::string::npos) break;
    runs.push_back({"", std::nullopt, true});
    start = nl + 1;
  }
}

void Parse(const std::string& s, size_t begin, size_t end, const std::optional<Color>& color,
           std::vector<TextRun>& runs) {
  std::string pending;
  size_t i = begin;
  while (i < end) {
    if (s.compare(i, 7, "<color=") == 0) {
      size_t close = s.find('>', i);
      if (close != std::string::npos && close < end) {
        auto c = ParseColorValue(s.substr(i + 7, close - i - 7));
        size_t closing = FindClosing(s, close + 1);
        // FindClosing searches to the end of the string, so a closing tag beyond this range must
        // be refused here.
        if (c && closing != std::string::npos && closing < end) {
          // Text before the tag goes out first to keep the runs in order, and in the outer colour.
          Emit(runs, pending, color);
          pending.clear();
          Parse(s, close + 1, closing, c, runs);
          // Skips the 8 characters of "</color>".
          i = closing + 8;
          continue;
        }
      }
    }
    // A tag with an unknown colour or no end lands here and is shown as text, one character at a
    // time.
    pending += s[i];
    ++i;
  }
  Emit(runs, pending, color);
}

}  // namespace

std::vector<TextRun> ParseRichText(const std::string& markup) {
  std::vector<TextRun> runs;
  Parse(markup, 0, markup.size(), std::nullopt, runs);
  return runs;
}

std::string PlainText(const std::string& markup) {
  std::string out;
  for (const auto& run : ParseRichText(markup)) out += run.lineBreak ? "\n" : run.text;
  return out;
}

}  // namespace engine
