// The progress record under "words": its exact text, the round trip, and what
// a load does with a text that is not a record.
#include <limits>

#include <nlohmann/json.hpp>

#include "core/CoreTestSupport.hpp"
#include "engine/Log.hpp"
#include "engine/Prefs.hpp"

namespace {

using coretest::CoreTest;
using coretest::SetStore;
using coretest::Values;
using GM = GlobalsManager;
using engine::Prefs;

// Covers how GlobalsManager saves wordList under the key "words" and loads it again.
// SaveWordValuesJSON stores one compact JSON object and returns the same text; LoadWordValuesJSON
// returns the text it read and refills wordList. A text that fails any check is moved to a
// "words.unreadable" key, logged in one line and replaced by the default list. The helpers build
// expected and damaged records by hand, so the format is checked against literal text and not
// against the writer itself. The last test covers the XML form.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

std::string WordObject(int id, const std::string& name, int category) {
  // Spells out an unanswered word in the member order the writer uses. The name goes in without
  // escaping, so pass only names free of quotes, backslashes and control characters.
  return "{\"wordID\":" + std::to_string(id) + ",\"wordName\":\"" + name + "\",\"wordCategoryID\":" +
         std::to_string(category) +
         ",\"answeredCount\":0,\"correctCount\":0,\"wrongCount\":0,\"points\":0,\"masteredShown\":0}";
}

class ProgressRecordTest : public CoreTest {};

TEST_F(ProgressRecordTest, DefaultRecordOfTheBathroomApp) {
  GM::selectedAppID = 55;
  GM::InitVocabulary();
  const std::string text = GM::SaveWordValuesJSON();
  const std::string start = "{\"Items\":[" + WordObject(1, "bathtub", 1) + "," + WordObject(2, "comb", 1) + ",";
  EXPECT_EQ(text.substr(0, start.size()), start);
  const std::string end = "," + WordObject(12, "faucet", 3) + "]}";
  // Without this stop, a text shorter than the expected end would wrap the unsigned subtraction
  // below, and substr would throw instead of reporting a plain failure.
  ASSERT_GE(text.size(), end.size());
  EXPECT_EQ(text.substr(text.size() - end.size()), end);
  EXPECT_NE(text.find("," + WordObject(1, "bath mat", 2) + ","), std::string::npos);
  EXPECT_EQ(Prefs::GetString("words"), text) << "returns exactly what it stored";
}

// Only what JSON requires is escaped, here the quotes and the backslash; letters outside ASCII
// stay readable as UTF-8 bytes.
TEST_F(ProgressRecordTest, TextIsCompactWithUtf8AsIs) {
  GM::wordList.push_back(std::make_shared<Word>(3, "die Süßkartoffel \"x\"\\", 2, 7, 1, 6, -20, 1));
  GM::wordList.push_back(std::make_shared<Word>(1, "зеленый перец", 1, 0, 0, 0, kMin, 0));
  EXPECT_EQ(GM::SaveWordValuesJSON(),
            "{\"Items\":[{\"wordID\":3,\"wordName\":\"die Süßkartoffel \\\"x\\\"\\\\\",\"wordCategoryID\":2,"
            "\"answeredCount\":7,\"correctCount\":1,\"wrongCount\":6,\"points\":-20,\"masteredShown\":1},"
            "{\"wordID\":1,\"wordName\":\"зеленый перец\",\"wordCategoryID\":1,\"answeredCount\":0,"
            "\"correctCount\":0,\"wrongCount\":0,\"points\":-2147483648,\"masteredShown\":0}]}");
  GM::wordList.clear();
  // An empty store still saves an object with an empty array, which is a valid record and not the
  // same as nothing stored.
  EXPECT_EQ(GM::SaveWordValuesJSON(), "{\"Items\":[]}");
}

TEST_F(ProgressRecordTest, SaveThenLoadGivesTheSameStore) {
  // Store order differs from id and category order; it must survive.
  GM::wordList.push_back(std::make_shared<Word>(12, "çilek", 3, 4, 1, 3, -5, 0));
  GM::wordList.push_back(std::make_shared<Word>(1, "der Apfel", 1, 3, 3, 0, 30, 1));
  // The extremes of the 32-bit range, an empty name and control characters all have to survive,
  // not just everyday values.
  GM::wordList.push_back(std::make_shared<Word>(7, "l'orange clémentine", 2, kMax, kMax, 0, kMax, 0));
  GM::wordList.push_back(std::make_shared<Word>(2, "", 1, 0, 0, 0, kMin, 0));
  GM::wordList.push_back(std::make_shared<Word>(3, "tab\there\nline \x01 €", 1, 0, 0, 0, 0, 0));
  const std::vector<Word> saved = Values(GM::wordList);
  const std::string text = GM::SaveWordValuesJSON();

  // The list is emptied so that the words compared below can only come from the stored text.
  GM::wordList.clear();
  EXPECT_EQ(GM::LoadWordValuesJSON(), text);
  EXPECT_EQ(Values(GM::wordList), saved);
  EXPECT_TRUE(engine::Log::TakeLines().empty());
}

TEST_F(ProgressRecordTest, ReaderAcceptsAnyValidSpelling) {
  // Members in another order, white space, escapes, unknown members.
  Prefs::SetString("words",
                   " {\n \"Items\" : [ {\"points\": -15, \"masteredShown\": 0, \"wordName\": \"\\u00e9t\\u00e9 \\ud83d\\ude00\","
                   " \"wordID\": 4, \"wordCategoryID\": 2, \"answeredCount\": 3, \"correctCount\": 0, "
                   "\"wrongCount\": 3, \"note\": [1, {\"a\": null}]} ], \"version\": 2 }\n");
  GM::LoadWordValuesJSON();
  ASSERT_EQ(GM::wordList.size(), 1u);
  EXPECT_EQ(*GM::wordList[0], Word(4, "été 😀", 2, 3, 0, 3, -15, 0));
}

TEST_F(ProgressRecordTest, BrokenUtf8InANameIsReplacedNotFatal) {
  // The byte C3 opens a two-byte UTF-8 sequence, but the name ends there. The writer puts U+FFFD
  // (EF BF BD) in its place instead of throwing, so one bad name cannot block the saving of all
  // progress.
  GM::wordList.push_back(std::make_shared<Word>(1, std::string("ab\xC3", 3), 1, 0, 0, 0, 0, 0));
  const std::string text = GM::SaveWordValuesJSON();
  EXPECT_NE(text.find("ab\xEF\xBF\xBD"), std::string::npos);
  GM::LoadWordValuesJSON();
  // The replacement is what gets stored, so the original byte is gone after a reload.
  EXPECT_EQ(GM::wordList[0]->wordName, "ab\xEF\xBF\xBD");
}

TEST_F(ProgressRecordTest, JsonHelperWrapsAndUnwraps) {
  const std::vector<Category> categories{{55, 1, "Easy", 15}, {55, 2, "A - F", 49}};
  const std::string compact = GM::JsonHelper::ToJson(categories);
  EXPECT_EQ(compact,
            "{\"Items\":[{\"appID\":55,\"categoryID\":1,\"categoryName\":\"Easy\",\"wordCount\":15},"
            "{\"appID\":55,\"categoryID\":2,\"categoryName\":\"A - F\",\"wordCount\":49}]}");
  EXPECT_EQ(GM::JsonHelper::FromJson<Category>(compact), categories);
  const std::string pretty = GM::JsonHelper::ToJson(categories, true);
  EXPECT_NE(pretty.find("\n    \"Items\""), std::string::npos);
  EXPECT_EQ(GM::JsonHelper::FromJson<Category>(pretty), categories);
  EXPECT_EQ(GM::JsonHelper::ToJson(categories, false), compact);
  // The helper answers text it cannot use with an empty list. A caller cannot tell that from a
  // valid empty record, so the progress load needs its own way to report the reason.
  EXPECT_TRUE(GM::JsonHelper::FromJson<Word>("{\"Items\":[1]}").empty());
  EXPECT_TRUE(GM::JsonHelper::FromJson<Word>("").empty());
}

// ---- unreadable records ----

std::string Nested(int depth) {
  // Nested(2) gives {"Items":[[]]}. The brackets balance, so the text is well-formed JSON and only
  // its depth can be refused.
  return "{\"Items\":" + std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']') + "}";
}

std::string WithPoints(const std::string& points) {
  // The points are pasted in as raw text, so a case can use fractions or numbers that no int32_t
  // could carry.
  return "{\"Items\":[{\"wordID\":1,\"wordName\":\"bathtub\",\"wordCategoryID\":1,\"answeredCount\":0,"
         "\"correctCount\":0,\"wrongCount\":0,\"points\":" +
         points + ",\"masteredShown\":0}]}";
}

// One damaged record together with the word its log line has to contain, so a record refused for
// the wrong reason also fails.
struct BadRecord {
  const char* label;
  std::string text;
  const char* reasonPart;  // what the log line must name
};

const std::vector<BadRecord>& BadRecords() {
  // The NUL case passes its length, 12 + 1 + 7 = 20 bytes; without it the string would end at the
  // NUL and be a valid empty record. The numbers in the replace calls are the lengths of the
  // replaced members, such as 10 for "points":0. The two 32-bit cases are one step past each end
  // of the range, and the last case is an XML text such as the XML save produces.
  static const std::vector<BadRecord> cases = {
      {"not JSON", "bathtub,comb", "not JSON"},
      {"white space only", " \t\n ", "not JSON"},
      {"truncated", WithPoints("0").substr(0, 60), "not JSON"},
      {"trailing text", WithPoints("0") + "x", "not JSON"},
      {"NUL byte inside", std::string("{\"Items\":[]}\0{\"x\":1}", 20), "NUL"},
      {"NUL bytes only", std::string(3, '\0'), "NUL"},
      {"broken UTF-8", "{\"Items\":[{\"wordName\":\"\xC3(\"}]}", "not JSON"},
      {"null", "null", "not a JSON object"},
      {"an array", "[]", "not a JSON object"},
      {"no Items", "{}", "\"Items\""},
      {"Items not an array", "{\"Items\":{}}", "\"Items\""},
      {"item not an object", "{\"Items\":[1]}", "item 1"},
      {"missing member", "{\"Items\":[{\"wordID\":1}]}", "wordName"},
      {"id as text", WithPoints("0").replace(WithPoints("0").find("\"wordID\":1"), 10, "\"wordID\":\"1\""),
       "wordID"},
      {"fraction", WithPoints("2.5"), "points"},
      {"beyond 32 bits up", WithPoints("2147483648"), "points"},
      {"beyond 32 bits down", WithPoints("-2147483649"), "points"},
      {"far beyond 64 bits", WithPoints("123456789012345678901234567890"), "points"},
      {"boolean flag", WithPoints("0").replace(WithPoints("0").find("\"masteredShown\":0"), 17,
                                               "\"masteredShown\":true"),
       "masteredShown"},
      {"name not text", "{\"Items\":[{\"wordID\":1,\"wordName\":5}]}", "wordName"},
      {"member twice", WithPoints("0").replace(WithPoints("0").find("\"points\":0"), 10, "\"points\":0,\"points\":5"),
       "twice"},
      {"deep nesting", Nested(100000), "nested deeper"},
      {"old XML record", "<?xml version=\"1.0\"?><ArrayOfWord></ArrayOfWord>", "not JSON"},
  };
  return cases;
}

// Keeps a copy of app 55's default words and then empties the store, so a test that finds these
// words again knows that the load put them there.
class UnreadableRecordTest : public CoreTest {
 protected:
  void SetUp() override {
    // The base set-up resets the shared state, so it has to run before the app id is chosen.
    CoreTest::SetUp();
    GM::selectedAppID = 55;
    GM::InitVocabulary();
    defaults_ = Values(GM::wordList);
    ASSERT_EQ(defaults_.size(), 41u);
    GM::wordList.clear();
  }
  // Copies of the words, not shared pointers, so later changes to the store cannot alter what is
  // expected.
  std::vector<Word> defaults_;
};

TEST_F(UnreadableRecordTest, FallsBackAndKeepsTheText) {
  for (const auto& c : BadRecords()) {
    SCOPED_TRACE(c.label);
    // Each round starts with no keys and no log lines. Otherwise the kept text would move on to a
    // numbered key, and the count of one line would not hold.
    Prefs::DeleteAll();
    engine::Log::Clear();
    Prefs::SetString("words", c.text);

    EXPECT_EQ(GM::LoadWordValuesJSON(), c.text) << "the text it read";

    EXPECT_EQ(Values(GM::wordList), defaults_);
    EXPECT_EQ(Prefs::GetString("words.unreadable"), c.text);
    EXPECT_FALSE(Prefs::HasKey("words")) << "moved aside, not left to be misread again";
    const auto lines = engine::Log::TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    // rfind at position 0 tests that the line starts with this text.
    EXPECT_EQ(lines[0].rfind("words: stored progress is unreadable (", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(c.reasonPart), std::string::npos) << lines[0];
    // One clean line: none of the stored bytes leak into it.
    EXPECT_NO_THROW((void)nlohmann::json(lines[0]).dump()) << "not valid UTF-8";
    // The length 3 is needed because the set begins with a NUL; as a plain C string it would be
    // empty and match nothing.
    EXPECT_EQ(lines[0].find_first_of(std::string("\0\n\r", 3)), std::string::npos);
    EXPECT_NE(lines[0].find("); kept under words.unreadable, starting from the default word list"),
              std::string::npos)
        << lines[0];
  }
}

// Falling back must not block later progress. The next save writes a readable record under
// "words", the load takes it with its 10 points, and the broken text stays under its own key.
TEST_F(UnreadableRecordTest, ThroughInitVocabularyTheNextAnswerSavesAsUsual) {
  Prefs::SetString("words", "{\"Items\":");
  GM::InitVocabulary();
  ASSERT_EQ(GM::wordList.size(), 41u);
  GM::AddPoints(1, 1, true);
  GM::SaveWordValuesJSON();
  GM::LoadWordValuesJSON();
  EXPECT_EQ(GM::GetWordByIDinCategory(1, 1)->points, 10);
  EXPECT_EQ(Prefs::GetString("words.unreadable"), "{\"Items\":");
  EXPECT_EQ(GM::wordList.size(), 41u);
}

// Follows the choice of key: "first" takes the plain name, "second" takes .2, and "first" again is
// already kept, so it takes none. The integer occupies .3, so "third" goes to .4.
TEST_F(UnreadableRecordTest, OlderKeptTextsAreNeverOverwritten) {
  Prefs::SetString("words", "first");
  GM::LoadWordValuesJSON();
  Prefs::SetString("words", "second");
  GM::LoadWordValuesJSON();
  Prefs::SetString("words", "first");  // the same text again: nothing new to keep
  GM::LoadWordValuesJSON();
  Prefs::SetInt("words.unreadable.3", 7);  // not ours to touch
  Prefs::SetString("words", "third");
  // Takes out the lines of the earlier loads, so that the count below covers the last load alone.
  const auto before = engine::Log::TakeLines();
  GM::LoadWordValuesJSON();

  EXPECT_EQ(Prefs::GetString("words.unreadable"), "first");
  EXPECT_EQ(Prefs::GetString("words.unreadable.2"), "second");
  EXPECT_EQ(Prefs::GetInt("words.unreadable.3"), 7);
  EXPECT_EQ(Prefs::GetString("words.unreadable.4"), "third");
  EXPECT_FALSE(Prefs::HasKey("words.unreadable.5"));
  const auto lines = engine::Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("kept under words.unreadable.4,"), std::string::npos) << lines[0];
}

// A missing record is the normal first start, not an error: the default words load, nothing is
// logged and no key is created.
TEST_F(UnreadableRecordTest, NothingStoredGivesTheDefaultListSilently) {
  EXPECT_EQ(GM::LoadWordValuesJSON(), "");
  EXPECT_EQ(Values(GM::wordList), defaults_);
  EXPECT_TRUE(engine::Log::TakeLines().empty());
  EXPECT_FALSE(Prefs::HasKey("words.unreadable"));
}

// ---- XML ----

TEST_F(ProgressRecordTest, XmlDocumentEscapesNames) {
  // The name holds the five characters XML reserves, plus a carriage return. That one is written
  // as &#xD; because an XML parser turns a raw one into a line feed.
  GM::wordList.push_back(std::make_shared<Word>(2, "a<b>&\"c'\r", 1, 1, 1, 0, -10, 0));
  const std::string text = GM::SaveWordValuesXML();
  EXPECT_EQ(text,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ArrayOfWord><Word><wordID>2</wordID>"
            "<wordName>a&lt;b&gt;&amp;&quot;c&apos;&#xD;</wordName><wordCategoryID>1</wordCategoryID>"
            "<answeredCount>1</answeredCount><correctCount>1</correctCount><wrongCount>0</wrongCount>"
            "<points>-10</points><masteredShown>0</masteredShown></Word></ArrayOfWord>");
  // Both formats share the key "words", so a JSON load after this save would treat the XML text as
  // unreadable.
  EXPECT_EQ(Prefs::GetString("words"), text);
  EXPECT_EQ(GM::LoadWordValuesXML(), text);
  // The load only returns the stored text. The one word here is the word added above, not one read
  // back.
  EXPECT_EQ(GM::wordList.size(), 1u) << "the XML load does not parse";
}

}  // namespace
