/*
 * Keeps the list of children and points Prefs at the store of the one who plays. Open reads the
 * list, picks the active child and installs that child's store; the editing methods then change
 * the list in memory and write it back whole through SaveList. They share one process-wide state.
 * Before Open, and again after Close, there is no storage: Add, Remove and Switch refuse, while a
 * rename stays in memory.
 */
#include "engine/Profiles.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Log.hpp"
#include "engine/MemoryPrefsStore.hpp"

namespace engine {
namespace {

constexpr const char* kListKey = "children";
constexpr const char* kActiveKey = "activeChild";

struct ProfilesState {
  std::unique_ptr<ProfileStorage> storage;
  std::unique_ptr<PrefsStore> list;
  // Starts with one default child, so Active has an entry to return even before Open.
  std::vector<Profile> profiles{Profile{}};
  int active = 1;
};
ProfilesState& State() {
  static ProfilesState state;
  return state;
}

bool ValidId(int id) { return id >= 1 && id <= Profiles::kMaxProfiles; }
bool ValidAvatar(int avatar) { return avatar >= 1 && avatar <= Profiles::kAvatarCount; }

// Characters of UTF-8 text; nullopt when it is not well-formed.
std::optional<size_t> CharacterCount(const std::string& text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++count) {
    auto c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length: 0xc3 >> 5 is 6, so "é" (0xc3 0xa9) takes two
    // bytes and counts once. A length of 0 marks a byte that cannot start a character.
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return std::nullopt;
    }
    i += length;
  }
  return count;
}

// The list as stored: a compact JSON array, read back strictly. A list that
// cannot be read keeps the children that can be, and always child 1's store.
std::vector<Profile> ParseList(const std::string& text) {
  std::vector<Profile> out;
  // With exceptions turned off, broken JSON yields a discarded value, which is not an array, so
  // the result is an empty list and Open puts in the default child.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_array()) return out;
  for (const auto& item : json) {
    if (!item.is_object() || !item.contains("id") || !item["id"].is_number_integer()) continue;
    Profile p;
    p.id = item["id"].get<int>();
    // Of two entries with the same id the first wins, since an id names one store.
    if (!ValidId(p.id) || std::any_of(out.begin(), out.end(), [&](const Profile& q) { return q.id == p.id; })) {
      continue;
    }
    // A name that CleanName refuses becomes "": the child stays in the list and is shown as
    // "Player N".
    if (item.contains("name") && item["name"].is_string()) p.name = Profiles::CleanName(item["name"].get<std::string>());
    if (item.contains("avatar") && item["avatar"].is_number_integer() && ValidAvatar(item["avatar"].get<int>())) {
      p.avatar = item["avatar"].get<int>();
    }
    out.push_back(p);
    if (out.size() == Profiles::kMaxProfiles) break;
  }
  return out;
}

void SaveList() {
  auto& s = State();
  if (!s.list) return;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& p : s.profiles) list.push_back({{"id", p.id}, {"name", p.name}, {"avatar", p.avatar}});
  s.list->Set(kListKey, PrefValue{PrefValue::Kind::String, 0, list.dump()});
  s.list->Set(kActiveKey, PrefValue{PrefValue::Kind::Int, s.active, {}});
}

Profile* FindMutable(int id) {
  for (auto& p : State().profiles) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

}  // namespace

// Finds the store for an id or makes an empty one. The reference points into the vector, and a
// later Slot call may move its elements, so callers copy the pointer at once.
std::shared_ptr<PrefsStore>& MemoryProfileStorage::Slot(int id) {
  for (auto& [slotId, store] : stores_) {
    if (slotId == id) return store;
  }
  stores_.emplace_back(id, std::make_shared<MemoryPrefsStore>());
  return stores_.back().second;
}

std::unique_ptr<PrefsStore> MemoryProfileStorage::OpenChild(int id) {
  return std::make_unique<SharedPrefsStore>(Slot(id));
}

void MemoryProfileStorage::RemoveChild(int id) {
  // Drops only the storage's own reference: a SharedPrefsStore still in use keeps the old store
  // alive, while the next OpenChild starts an empty one.
  std::erase_if(stores_, [id](const auto& slot) { return slot.first == id; });
}

std::unique_ptr<PrefsStore> MemoryProfileStorage::OpenList() { return std::make_unique<SharedPrefsStore>(Slot(0)); }

void Profiles::Open(std::unique_ptr<ProfileStorage> storage) {
  auto& s = State();
  Prefs::Install(nullptr);  // the old child's store closes before any other opens
  s.storage = storage ? std::move(storage) : std::make_unique<MemoryProfileStorage>();
  s.list = s.storage->OpenList();
  s.profiles.clear();
  if (auto stored = s.list->Get(kListKey); stored && stored->kind == PrefValue::Kind::String) {
    s.profiles = ParseList(stored->stringValue);
  }
  // No list yet: the first start with profiles, or still a single child.
  if (s.profiles.empty()) s.profiles.push_back(Profile{});
  auto active = s.list->Get(kActiveKey);
  // The stored id counts only if that child is in the list; otherwise the first child becomes
  // active. With children 2 and 3 and a stored id of 5, child 2 plays. The correction is not
  // written until the next SaveList.
  s.active = active && active->kind == PrefValue::Kind::Int && FindMutable(active->intValue) ? active->intValue
                                                                                           : s.profiles.front().id;
  Prefs::Install(s.storage->OpenChild(s.active));
}

void Profiles::Close() {
  auto& s = State();
  Prefs::Install(nullptr);
  s = ProfilesState{};
}

const std::vector<Profile>& Profiles::List() { return State().profiles; }

const Profile& Profiles::Active() {
  // The reference points into the list, so adding or removing a child can invalidate it.
  const Profile* p = Find(State().active);
  return p ? *p : State().profiles.front();
}

const Profile* Profiles::Find(int id) { return FindMutable(id); }

std::string Profiles::DisplayName(const Profile& profile) {
  return profile.name.empty() ? "Player " + std::to_string(profile.id) : profile.name;
}

std::string Profiles::CleanName(const std::string& name) {
  size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  // For "  Ann " the first letter is at 2 and the last at 4, so 4 - 2 + 1 = 3 characters are kept.
  // Spaces inside the name stay.
  std::string trimmed = name.substr(first, name.find_last_not_of(' ') - first + 1);
  // Bytes are read as unsigned: as negative chars, those of accented letters would fall below 0x20
  // and be refused.
  for (unsigned char c : trimmed) {
    // Labels read '<' as the start of colour markup.
    if (c < 0x20 || c == 0x7f || c == '<' || c == '>') return "";
  }
  auto count = CharacterCount(trimmed);
  if (!count || *count > kMaxNameLength) return "";
  return trimmed;
}

std::optional<int> Profiles::Add(const std::string& name, int avatar) {
  auto& s = State();
  std::string clean = CleanName(name);
  if (clean.empty() || !ValidAvatar(avatar) || s.profiles.size() >= kMaxProfiles || !s.storage) return std::nullopt;
  // Takes the lowest free id: with children 1 and 3 the new one gets 2. Fewer than kMaxProfiles
  // children with distinct ids leave a free id within the range.
  int id = 1;
  while (FindMutable(id)) ++id;
  // A store left behind under this id (a crash between deleting the child
  // and its store) must not come back as the new child's progress.
  s.storage->RemoveChild(id);
  s.profiles.push_back(Profile{id, clean, avatar});
  SaveList();
  return id;
}

bool Profiles::Rename(int id, const std::string& name) {
  Profile* p = FindMutable(id);
  std::string clean = CleanName(name);
  if (!p || clean.empty()) return false;
  p->name = clean;
  SaveList();
  return true;
}

bool Profiles::SetAvatar(int id, int avatar) {
  Profile* p = FindMutable(id);
  if (!p || !ValidAvatar(avatar)) return false;
  p->avatar = avatar;
  SaveList();
  return true;
}

bool Profiles::Remove(int id) {
  auto& s = State();
  if (!FindMutable(id) || s.profiles.size() <= 1 || !s.storage) return false;
  // An active child is switched away from first, because RemoveChild expects a store that is not
  // open. The size check above guarantees that a second entry exists: removing active child 1 from
  // 1, 2, 3 makes 2 active.
  if (s.active == id) {
    int next = s.profiles.front().id == id ? s.profiles[1].id : s.profiles.front().id;
    Switch(next);
  }
  std::erase_if(s.profiles, [id](const Profile& p) { return p.id == id; });
  // The list first: should the store outlive a crash, it belongs to nobody
  // and is removed before its id is given out again.
  SaveList();
  s.storage->RemoveChild(id);
  Log::Write("profiles: child " + std::to_string(id) + " removed");
  return true;
}

bool Profiles::Switch(int id) {
  auto& s = State();
  if (!FindMutable(id) || !s.storage) return false;
  if (id == s.active) return true;
  // The old child's store is closed before the id changes and the next store opens, so two
  // children's stores are not open together.
  Prefs::Install(nullptr);
  s.active = id;
  SaveList();
  Prefs::Install(s.storage->OpenChild(id));
  return true;
}

}  // namespace engine
