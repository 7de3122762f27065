#pragma once
// The language each app id's words are written in, as an espeak-ng voice
// name, so that pronunciations are made with the voice of the words.

#include <cstdint>
#include <string_view>

namespace vocabulary {

/// The espeak-ng voice name of the language of an app id's words ("en-gb",
/// "de", "fr-fr", "tr", "ru", ...); empty for ids without words.
std::string_view AppLanguage(int32_t appID);

}  // namespace vocabulary
