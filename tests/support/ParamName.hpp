#pragma once
// A readable name for one case of a parameterised test, made from the case's
// own text: its letters and digits, anything else as one '_', at most 40
// characters ("Empty" for none), so that test lists and ctest lines say which
// case ran instead of "/3".

#include <cctype>
#include <string>
#include <string_view>

inline std::string ParamName(std::string_view text) {
  std::string name;
  for (unsigned char c : text) {
    if (name.size() >= 40) break;
    if (std::isalnum(c)) {
      name += static_cast<char>(c);
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "Empty" : name;
}
