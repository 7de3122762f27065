// Decided from the words of each app id: articles ("der", "la", "l'") and
// letters (ß, é, ı, ş, Cyrillic) tell the languages apart. English lists use
// the British voice ("lorry", "fridge", "dustman"), except the US states,
// whose names are said the American way.
#include "vocabulary/AppLanguages.hpp"

#include <array>
#include <utility>

namespace vocabulary {
namespace {

constexpr std::string_view kEnglish = "en-gb";
constexpr std::string_view kAmerican = "en-us";
constexpr std::string_view kGerman = "de";
constexpr std::string_view kFrench = "fr-fr";
constexpr std::string_view kTurkish = "tr";
constexpr std::string_view kRussian = "ru";

constexpr std::array<std::pair<int32_t, std::string_view>, 35> kLanguages = {{
    {0, kEnglish},    // animals
    {1, kEnglish},    // fruits
    {2, kGerman},     // fruits
    {3, kFrench},     // fruits
    {4, kTurkish},    // fruits
    {5, kRussian},    // fruits
    {6, kEnglish},    // vegetables
    {7, kGerman},     // vegetables
    {8, kFrench},     // vegetables
    {9, kTurkish},    // vegetables
    {13, kEnglish},   // colours
    {14, kFrench},    // colours
    {17, kFrench},    // clothes
    {18, kTurkish},   // clothes
    {19, kEnglish},   // food
    {20, kEnglish},   // jobs
    {21, kGerman},    // jobs
    {22, kFrench},    // jobs
    {23, kTurkish},   // jobs
    {26, kEnglish},   // vehicles
    {27, kGerman},    // vehicles
    {29, kFrench},    // vehicles
    {30, kTurkish},   // vehicles
    {31, kEnglish},   // sports
    {40, kEnglish},   // flowers
    {43, kRussian},   // vegetables
    {46, kTurkish},   // colours
    {48, kEnglish},   // shapes
    {49, kEnglish},   // countries of Europe
    {50, kAmerican},  // states of the USA
    {51, kGerman},    // colours
    {52, kEnglish},   // office
    {53, kEnglish},   // kitchen
    {54, kEnglish},   // living room
    {55, kEnglish},   // bathroom
}};

}  // namespace

std::string_view AppLanguage(int32_t appID) {
  for (const auto& [id, language] : kLanguages) {
    if (id == appID) return language;
  }
  return {};
}

}  // namespace vocabulary
