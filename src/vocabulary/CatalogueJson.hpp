#pragma once
// The catalogue of one app id as JSON, for the asset pipeline: which pictures
// and pronunciations to make, and in which language.

#include <cstdint>
#include <string>

namespace vocabulary {

/// The catalogue of an app id as compact UTF-8 JSON, in list order:
/// {"appID":55,"language":"en-gb","categories":[{"categoryID":1,
/// "categoryName":"Easy","wordCount":15},...],"words":[{"wordCategoryID":1,
/// "wordID":1,"wordName":"bathtub"},...]}. Ids without a catalogue give empty
/// lists and an empty language.
std::string CatalogueToJson(int32_t appID);

}  // namespace vocabulary
