// Registry data of the 56 apps of the family, and the columns built from it.
// Package ids name topic and language; ids without vocabulary carry a plain
// title. App 47 has no ad units of its own.
#include "core/AppRegistry.hpp"

#include <algorithm>

namespace core {
namespace {

// appID, package id, title, banner unit, interstitial unit, rewarded unit
constexpr std::array<AppRegistryRow, kAppCount> kRows{{
    {0, "org.kidwords.animals.en", "Animals in English", "1814752173", "3222647471", "3343109049"},
    {1, "org.kidwords.fruits.en", "Fruits in English", "8056222163", "3846163334", "4322366312"},
    {2, "org.kidwords.fruits.de", "Fruits in German", "8121676272", "5490732807", "4445416974"},
    {3, "org.kidwords.fruits.fr", "Fruits in French", "9449123417", "9017663573", "1452407923"},
    {4, "org.kidwords.fruits.tr", "Fruits in Turkish", "3708139818", "1016953513", "3162335537"},
    {5, "org.kidwords.fruits.ru", "Fruits in Russian", "3437663960", "4145922095", "7491188481"},
    {6, "org.kidwords.vegetables.en", "Vegetables in English", "6274343750", "8198873055", "1187732400"},
    {7, "org.kidwords.vegetables.de", "Vegetables in German", "1140519156", "1062619764", "9269508605"},
    {8, "org.kidwords.vegetables.fr", "Vegetables in French", "8411641617", "1385557243", "5394252068"},
    {9, "org.kidwords.vegetables.tr", "Vegetables in Turkish", "5301958259", "7276816757", "4354898630"},
    {10, "org.kidwords.app10", "KidWords App 10", "5576242228", "7858611351", "2666508516"},
    {11, "org.kidwords.app11", "KidWords App 11", "5355322978", "9976277925", "6094667757"},
    {12, "org.kidwords.app12", "KidWords App 12", "4305841921", "8996673443", "5883833762"},
    {13, "org.kidwords.colors.en", "Colors in English", "3774599049", "3167233061", "4488948874"},
    {14, "org.kidwords.colors.fr", "Colors in French", "2003389592", "2438513680", "8650564606"},
    {15, "org.kidwords.app15", "KidWords App 15", "7264448541", "7953791084", "4838770374"},
    {16, "org.kidwords.app16", "KidWords App 16", "7140439830", "8800724975", "6340055252"},
    {17, "org.kidwords.clothes.fr", "Clothes in French", "5838079354", "4355880255", "9950266357"},
    {18, "org.kidwords.clothes.tr", "Clothes in Turkish", "2359295351", "1251040982", "1655994628"},
    {19, "org.kidwords.food.en", "Food in English", "7638049568", "4540605849", "1804797887"},
    {20, "org.kidwords.jobs.en", "Jobs in English", "8499756884", "7726249415", "5931277870"},
    {21, "org.kidwords.jobs.de", "Jobs in German", "2149997728", "6163523192", "1682077595"},
    {22, "org.kidwords.jobs.fr", "Jobs in French", "8375189476", "8404001669", "4072070749"},
    {23, "org.kidwords.jobs.tr", "Jobs in Turkish", "1208750230", "6089618398", "3093499917"},
    {24, "org.kidwords.app24", "KidWords App 24", "4563175497", "9921810327", "7320799536"},
    {25, "org.kidwords.app25", "KidWords App 25", "4593349862", "5968082724", "7077532601"},
    {26, "org.kidwords.vehicles.en", "Vehicles in English", "8550843759", "7909807303", "8570072624"},
    {27, "org.kidwords.vehicles.de", "Vehicles in German", "9870008152", "5430559927", "6831520637"},
    {28, "org.kidwords.app28", "KidWords App 28", "9568838075", "8541722978", "9578656586"},
    {29, "org.kidwords.vehicles.fr", "Vehicles in French", "9410673141", "9570383301", "5567269900"},
    {30, "org.kidwords.vehicles.tr", "Vehicles in Turkish", "2334512059", "9477454326", "7272947452"},
    {31, "org.kidwords.sports.en", "Sports in English", "7150957501", "1704725162", "8799943756"},
    {32, "org.kidwords.app32", "KidWords App 32", "7053013761", "7357158491", "9084250282"},
    {33, "org.kidwords.app33", "KidWords App 33", "7114402270", "8821178115", "4104872276"},
    {34, "org.kidwords.app34", "KidWords App 34", "4717355225", "7780224108", "6761153254"},
    {35, "org.kidwords.app35", "KidWords App 35", "8528051374", "2861187922", "6730395271"},
    {36, "org.kidwords.app36", "KidWords App 36", "2589110511", "4400796550", "7086924061"},
    {37, "org.kidwords.app37", "KidWords App 37", "2550148679", "1932094792", "7585559553"},
    {38, "org.kidwords.app38", "KidWords App 38", "7806039357", "3265117934", "3043781985"},
    {39, "org.kidwords.app39", "KidWords App 39", "4436979733", "7898498853", "3486514206"},
    {40, "org.kidwords.flowers.en", "Flowers in English", "7599175784", "4269010366", "2595351357"},
    {41, "org.kidwords.app41", "KidWords App 41", "2355209381", "6374431607", "3286880275"},
    {42, "org.kidwords.app42", "KidWords App 42", "8868398503", "3002172793", "4020866620"},
    {43, "org.kidwords.vegetables.ru", "Vegetables in Russian", "3089162049", "5737885151", "5679804703"},
    {44, "org.kidwords.app44", "KidWords App 44", "4876553134", "4444809068", "5819269810"},
    {45, "org.kidwords.app45", "KidWords App 45", "8187074277", "9626864203", "8704551445"},
    {46, "org.kidwords.colors.tr", "Colors in Turkish", "1335157993", "3353179521", "6908873275"},
    {47, "org.kidwords.app47", "KidWords App 47", kNoAdUnit, kNoAdUnit, kNoAdUnit},
    {48, "org.kidwords.shapes.en", "Shapes in English", "3366482114", "4069530122", "7052215019"},
    {49, "org.kidwords.countries.en", "Countries in English", "1938674271", "3576174905", "6199389200"},
    {50, "org.kidwords.usstates.en", "US States in English", "8521311440", "7253207206", "6663816300"},
    {51, "org.kidwords.colors.de", "Colors in German", "3952689271", "1854142289", "7623116209"},
    {52, "org.kidwords.office.en", "Office in English", "2011702814", "1487116207", "4017251149"},
    {53, "org.kidwords.kitchen.en", "Kitchen in English", "8616596968", "7248041691", "4064133292"},
    {54, "org.kidwords.livingroom.en", "Living Room English", "2342998781", "3058185679", "3037743367"},
    {55, "org.kidwords.bathroom.en", "Bathroom in English", "6486013124", "9393929993", "6592825678"},
}};

// A row's place in the array is its app id; a slip in the table above would
// silently hand one app another's store page and ads.
constexpr bool RowsAreInIdOrder() {
  // Compares each row's id with its index at compile time. If rows 4 and 5 were swapped, the row
  // at index 4 would carry id 5 and the check would return false there.
  for (int32_t i = 0; i < kAppCount; ++i) {
    if (kRows[static_cast<std::size_t>(i)].appID != i) return false;
  }
  return true;
}
// This also catches a forgotten row. The array has a fixed size of 56, so with 55 rows written the
// last element would be zero-filled, and its id 0 does not match index 55. One row too many does
// not compile at all.
static_assert(RowsAreInIdOrder(), "registry rows must be in app id order");

// The marker for an app without ad units passes through unchanged. Sent through AdUnitId it would
// become a prefix, a publisher number, a slash and a space, which looks like an id but names no
// unit.
std::string ExpandAdUnit(std::string_view unit) {
  return unit == kNoAdUnit ? std::string(kNoAdUnit) : AdUnitId(unit);
}

// Builds one column by applying field to the rows in table order, so column[i] belongs to app i in
// every column and one app id indexes them all. The result owns its strings. The shared state
// calls this while its static members are initialised, possibly before other files' statics; that
// works because kRows is constexpr and so is ready before any such initialiser runs.
template <typename Field>
std::array<std::string, kAppCount> Column(Field field) {
  std::array<std::string, kAppCount> column;
  for (std::size_t i = 0; i < column.size(); ++i) column[i] = field(kRows[i]);
  return column;
}

}  // namespace

// The reference is to the constant table itself, which lives as long as the process, so callers
// may keep it or views into its text.
const std::array<AppRegistryRow, kAppCount>& AppRegistryRows() { return kRows; }

// Joins the parts without checking unitNumber: a wrong length or a non-digit goes straight into
// the id. IsAdUnitId is the matching check.
std::string AdUnitId(std::string_view unitNumber) {
  std::string id;
  // Reserves the exact final length, where the 1 is for the slash, so the appends need no further
  // allocation. With a 10-digit unit that is 14 + 16 + 1 + 10 = 41 characters.
  id.reserve(kAdUnitPrefix.size() + kAdPublisherNumber.size() + 1 + unitNumber.size());
  id.append(kAdUnitPrefix).append(kAdPublisherNumber).append("/").append(unitNumber);
  return id;
}

// Judges the form only: an id with the right prefix, publisher and ten digits passes even when no
// row of the table holds that unit. The marker for no ad unit fails on its length.
bool IsAdUnitId(std::string_view text) {
  const std::size_t head = kAdUnitPrefix.size() + kAdPublisherNumber.size();
  // The length must be checked first. It guarantees that the substr positions and text[head] below
  // lie inside the text; on a shorter text substr could throw and the index could read past the
  // end. Here head is 14 + 16 = 30, so the slash sits at index 30 and the digits at 31 to 40.
  if (text.size() != head + 1 + kAdUnitNumberDigits) return false;
  if (text.substr(0, kAdUnitPrefix.size()) != kAdUnitPrefix) return false;
  if (text.substr(kAdUnitPrefix.size(), kAdPublisherNumber.size()) != kAdPublisherNumber) return false;
  if (text[head] != '/') return false;
  const std::string_view unit = text.substr(head + 1);
  // The plain range comparison accepts ASCII digits only, whatever the locale, and is well defined
  // for negative char values, which std::isdigit is not.
  return std::all_of(unit.begin(), unit.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Has its own loop because Column yields strings only. Since the rows are checked to be in id
// order, each entry equals its own index.
std::array<int32_t, kAppCount> AppIdColumn() {
  std::array<int32_t, kAppCount> column{};
  for (std::size_t i = 0; i < column.size(); ++i) column[i] = kRows[i].appID;
  return column;
}

// The table holds views, so each package id is copied into a string that the shared state can own.
std::array<std::string, kAppCount> AndroidIdColumn() {
  return Column([](const AppRegistryRow& row) { return std::string(row.androidId); });
}

std::array<std::string, kAppCount> TitleColumn() {
  return Column([](const AppRegistryRow& row) { return std::string(row.title); });
}

// The entry of app 47 stays the one-space marker. A test for an empty string therefore does not
// detect a missing unit; compare with kNoAdUnit instead.
std::array<std::string, kAppCount> BannerIdColumn() {
  return Column([](const AppRegistryRow& row) { return ExpandAdUnit(row.bannerUnit); });
}

// Banner, interstitial and rewarded ids share one form, so reading the wrong row field here would
// compile and still pass IsAdUnitId. Keep each function paired with its own field.
std::array<std::string, kAppCount> InterstitialIdColumn() {
  return Column([](const AppRegistryRow& row) { return ExpandAdUnit(row.interstitialUnit); });
}

// The row's field order matters as well: the table is filled by position, and the rewarded unit is
// the last of three fields of the same type, so reordering the struct would silently swap the ad
// kinds.
std::array<std::string, kAppCount> RewardIdColumn() {
  return Column([](const AppRegistryRow& row) { return ExpandAdUnit(row.rewardUnit); });
}

}  // namespace core
