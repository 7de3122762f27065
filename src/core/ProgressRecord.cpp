// The progress record: the whole word list as one JSON text under "words",
// {"Items":[{"wordID":1,"wordName":"bathtub",...},...]}, compact, members in
// the field order of Word, UTF-8 as is. Written after every answer and read
// back at once, so what is stored is always what the learner last achieved.
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/GlobalsManager.hpp"
#include "engine/Log.hpp"
#include "engine/Prefs.hpp"

namespace {

using OrderedJson = nlohmann::ordered_json;

const std::string kWordsKey = "words";
const std::string kUnreadableKey = "words.unreadable";

// A real record is three levels deep (wrapper, Items, word); anything much
// deeper is not ours, and is refused before a tree is built for it.
constexpr std::size_t kMaxDepth = 16;

// ---- reading: one pass over the tokens for what the tree cannot tell ----

// Refuses nesting deeper than kMaxDepth and an object that names a member
// twice (the tree would keep only one of them, silently).
class RecordScan final : public nlohmann::json_sax<OrderedJson> {
 public:
  std::string reason;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    keys_.emplace_back();
    return Enter();
  }
  bool key(string_t& name) override {
    auto& seen = keys_.back();
    for (const auto& k : seen) {
      if (k == name) {
        reason = "member \"" + name + "\" appears twice in one object";
        return false;
      }
    }
    seen.push_back(name);
    return true;
  }
  bool end_object() override {
    keys_.pop_back();
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    reason = "not JSON: " + WithoutPrefix(error.what());
    return false;
  }

 private:
  bool Enter() {
    if (++depth_ > kMaxDepth) {
      reason = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
      return false;
    }
    return true;
  }
  // "[json.exception.parse_error.101] parse error at ...; last read: '...'"
  // -> "parse error at ...": the bytes last read are the child's data, not
  // a reason, and may not even be text.
  static std::string WithoutPrefix(const std::string& message) {
    std::string text = message;
    const auto lastRead = text.find("; last read:");
    if (lastRead != std::string::npos) text.resize(lastRead);
    if (!text.empty() && text.front() == '[') {
      const auto end = text.find("] ");
      if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
  }

  std::size_t depth_ = 0;
  std::vector<std::vector<std::string>> keys_;
};

std::optional<OrderedJson> ParseDocument(const std::string& text, std::string& reason) {
  // The parser takes a NUL byte for the end of the input and would ignore
  // whatever follows it.
  if (text.find('\0') != std::string::npos) {
    reason = "contains a NUL byte";
    return std::nullopt;
  }
  RecordScan scan;
  if (!OrderedJson::sax_parse(text, &scan)) {
    reason = scan.reason.empty() ? "not JSON" : scan.reason;
    return std::nullopt;
  }
  OrderedJson document = OrderedJson::parse(text, nullptr, false);
  if (document.is_discarded()) {
    reason = "not JSON";
    return std::nullopt;
  }
  return document;
}

bool ReadInt32(const OrderedJson& object, const char* name, int32_t& out, std::string& reason) {
  const auto it = object.find(name);
  if (it == object.end()) {
    reason = std::string("no \"") + name + "\"";
    return false;
  }
  if (it->is_number_unsigned()) {
    const auto value = it->get<uint64_t>();
    if (value <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      out = static_cast<int32_t>(value);
      return true;
    }
  } else if (it->is_number_integer()) {
    const auto value = it->get<int64_t>();
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
      out = static_cast<int32_t>(value);
      return true;
    }
  }
  reason = std::string("\"") + name + "\" is not a 32-bit integer";
  return false;
}

bool ReadString(const OrderedJson& object, const char* name, std::string& out, std::string& reason) {
  const auto it = object.find(name);
  if (it == object.end()) {
    reason = std::string("no \"") + name + "\"";
    return false;
  }
  if (!it->is_string()) {
    reason = std::string("\"") + name + "\" is not a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// How one record type is written and read. Every member must be present with
// its type; members we do not know are ignored.
template <typename T>
struct RecordCodec;

template <>
struct RecordCodec<Word> {
  static OrderedJson Write(const Word& word) {
    OrderedJson object = OrderedJson::object();
    object["wordID"] = word.wordID;
    object["wordName"] = word.wordName;
    object["wordCategoryID"] = word.wordCategoryID;
    object["answeredCount"] = word.answeredCount;
    object["correctCount"] = word.correctCount;
    object["wrongCount"] = word.wrongCount;
    object["points"] = word.points;
    object["masteredShown"] = word.masteredShown;
    return object;
  }
  static bool Read(const OrderedJson& object, Word& word, std::string& reason) {
    return ReadInt32(object, "wordID", word.wordID, reason) &&
           ReadString(object, "wordName", word.wordName, reason) &&
           ReadInt32(object, "wordCategoryID", word.wordCategoryID, reason) &&
           ReadInt32(object, "answeredCount", word.answeredCount, reason) &&
           ReadInt32(object, "correctCount", word.correctCount, reason) &&
           ReadInt32(object, "wrongCount", word.wrongCount, reason) &&
           ReadInt32(object, "points", word.points, reason) &&
           ReadInt32(object, "masteredShown", word.masteredShown, reason);
  }
};

template <>
struct RecordCodec<Category> {
  static OrderedJson Write(const Category& category) {
    OrderedJson object = OrderedJson::object();
    object["appID"] = category.appID;
    object["categoryID"] = category.categoryID;
    object["categoryName"] = category.categoryName;
    object["wordCount"] = category.wordCount;
    return object;
  }
  static bool Read(const OrderedJson& object, Category& category, std::string& reason) {
    return ReadInt32(object, "appID", category.appID, reason) &&
           ReadInt32(object, "categoryID", category.categoryID, reason) &&
           ReadString(object, "categoryName", category.categoryName, reason) &&
           ReadInt32(object, "wordCount", category.wordCount, reason);
  }
};

// Reads the Items of a wrapper text into items; false with a reason when the
// text is not one.
template <typename T>
bool ReadItems(const std::string& text, std::vector<T>& items, std::string& reason) {
  std::optional<OrderedJson> document = ParseDocument(text, reason);
  if (!document) return false;
  if (!document->is_object()) {
    reason = "not a JSON object";
    return false;
  }
  const auto found = document->find("Items");
  if (found == document->end() || !found->is_array()) {
    reason = "no \"Items\" array";
    return false;
  }
  std::vector<T> read;
  read.reserve(found->size());
  for (std::size_t i = 0; i < found->size(); ++i) {
    const OrderedJson& element = (*found)[i];
    if (!element.is_object()) {
      reason = "item " + std::to_string(i + 1) + " is not an object";
      return false;
    }
    T record;
    std::string why;
    if (!RecordCodec<T>::Read(element, record, why)) {
      reason = "item " + std::to_string(i + 1) + ": " + why;
      return false;
    }
    read.push_back(std::move(record));
  }
  items = std::move(read);
  return true;
}

// Names stored or typed by hand may carry broken UTF-8; the writers replace it
// (U+FFFD) rather than fail in the middle of saving a child's progress.
std::string Dump(const OrderedJson& value, int indent) {
  return value.dump(indent, ' ', false, OrderedJson::error_handler_t::replace);
}

// Keeps an unreadable record so it can be recovered by hand: under
// "words.unreadable", or the first free "words.unreadable.N" when that holds
// another text. Returns the key that now holds it.
std::string KeepUnreadable(const std::string& text) {
  std::string key = kUnreadableKey;
  for (int n = 2; engine::Prefs::HasKey(key); ++n) {
    // An integer under the key reads as the default, never equal to text.
    if (engine::Prefs::GetString(key, "") == text) return key;
    key = kUnreadableKey + "." + std::to_string(n);
  }
  engine::Prefs::SetString(key, text);
  return key;
}

// Valid UTF-8 of text, broken sequences replaced by U+FFFD.
std::string ValidUtf8(const std::string& text) {
  return OrderedJson::parse(Dump(OrderedJson(text), -1)).get<std::string>();
}

// A reason may quote a member name of the stored text; keep the log line one
// line of valid UTF-8 whatever that name holds.
std::string Printable(const std::string& text) {
  std::string out = ValidUtf8(text);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return out;
}

// ---- XML ----

std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : ValidUtf8(text)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '\r': out += "&#xD;"; break;  // a raw CR would be folded into LF
      case '\t':
      case '\n': out += c; break;
      default:
        // Other control characters cannot appear in an XML 1.0 document at all.
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\xEF\xBF\xBD";
        } else {
          out += c;
        }
    }
  }
  return out;
}

void XmlElement(std::string& out, const char* name, const std::string& value) {
  out.append("<").append(name).append(">").append(value).append("</").append(name).append(">");
}

}  // namespace

// ---- JsonHelper ----

template <typename T>
std::string GlobalsManager::JsonHelper::ToJson(const std::vector<T>& array) {
  return ToJson(array, false);
}

template <typename T>
std::string GlobalsManager::JsonHelper::ToJson(const std::vector<T>& array, bool prettyPrint) {
  Wrapper<T> wrapper;
  wrapper.Items = array;
  OrderedJson items = OrderedJson::array();
  for (const T& item : wrapper.Items) items.push_back(RecordCodec<T>::Write(item));
  OrderedJson root = OrderedJson::object();
  root["Items"] = std::move(items);
  return Dump(root, prettyPrint ? 4 : -1);
}

template <typename T>
std::vector<T> GlobalsManager::JsonHelper::FromJson(const std::string& json) {
  Wrapper<T> wrapper;
  std::string reason;
  if (!ReadItems(json, wrapper.Items, reason)) return {};
  return wrapper.Items;
}

template std::string GlobalsManager::JsonHelper::ToJson<Word>(const std::vector<Word>&);
template std::string GlobalsManager::JsonHelper::ToJson<Word>(const std::vector<Word>&, bool);
template std::vector<Word> GlobalsManager::JsonHelper::FromJson<Word>(const std::string&);
template std::string GlobalsManager::JsonHelper::ToJson<Category>(const std::vector<Category>&);
template std::string GlobalsManager::JsonHelper::ToJson<Category>(const std::vector<Category>&, bool);
template std::vector<Category> GlobalsManager::JsonHelper::FromJson<Category>(const std::string&);

// ---- the progress record ----

std::string GlobalsManager::SaveWordValuesJSON() {
  std::vector<Word> words;
  words.reserve(wordList.size());
  for (const auto& word : wordList) words.push_back(*word);
  const std::string text = JsonHelper::ToJson(words);
  engine::Prefs::SetString(kWordsKey, text);
  return text;
}

std::string GlobalsManager::LoadWordValuesJSON() {
  const std::string text = engine::Prefs::GetString(kWordsKey, "");
  if (text.empty()) {
    // Nothing stored yet: the learner starts from the app's own words.
    wordList = DefaultWordList();
    return text;
  }
  std::vector<Word> records;
  std::string reason;
  if (!ReadItems(text, records, reason)) {
    // Never crash on it and never let the next save overwrite the only copy:
    // keep the text aside first, then start over from the default words.
    const std::string keptKey = KeepUnreadable(text);
    engine::Prefs::DeleteKey(kWordsKey);
    engine::Log::Write("words: stored progress is unreadable (" + Printable(reason) + "); kept under " + keptKey +
                       ", starting from the default word list");
    wordList = DefaultWordList();
    return text;
  }
  // New records: whatever a screen still holds from before is detached.
  WordList loaded;
  loaded.reserve(records.size());
  for (auto& record : records) loaded.push_back(std::make_shared<Word>(std::move(record)));
  wordList = std::move(loaded);
  return engine::Prefs::GetString(kWordsKey, "");
}

std::string GlobalsManager::SaveWordValuesXML() {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ArrayOfWord>";
  for (const auto& word : wordList) {
    text += "<Word>";
    XmlElement(text, "wordID", std::to_string(word->wordID));
    XmlElement(text, "wordName", XmlEscaped(word->wordName));
    XmlElement(text, "wordCategoryID", std::to_string(word->wordCategoryID));
    XmlElement(text, "answeredCount", std::to_string(word->answeredCount));
    XmlElement(text, "correctCount", std::to_string(word->correctCount));
    XmlElement(text, "wrongCount", std::to_string(word->wrongCount));
    XmlElement(text, "points", std::to_string(word->points));
    XmlElement(text, "masteredShown", std::to_string(word->masteredShown));
    text += "</Word>";
  }
  text += "</ArrayOfWord>";
  engine::Prefs::SetString(kWordsKey, text);
  return text;
}

std::string GlobalsManager::LoadWordValuesXML() { return engine::Prefs::GetString(kWordsKey, ""); }
