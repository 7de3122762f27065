/*
 * Binds the stored list of children to a fixed set of numbered cards. Start fills the cards from
 * engine::Profiles, and ClickChild maps a tapped slot back through the same list, so the list
 * order must not change between the two. Picking a child and going back both end on the home
 * screen, while the grown-ups' scene loads only from the gate's callback.
 */
#include "screens/ProfilesManager.hpp"

#include <string>

#include "core/GlobalsManager.hpp"
#include "engine/GrownUpGate.hpp"
#include "engine/Input.hpp"
#include "engine/Profiles.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Widget.hpp"

KIDWORDS_REGISTER_BEHAVIOUR(ProfilesManager)

namespace {
constexpr const char* kPlayingTint = "#a5d6a7";
constexpr const char* kCardTint = "#ffffff";
}  // namespace

std::string ProfilesManager::AvatarPicture(int avatar) { return "ui/avatars/" + std::to_string(avatar); }

void ProfilesManager::RegisterHandlers(engine::Handlers& h) {
  h.AddInt("ClickChild", [this](int slot) { ClickChild(slot); });
  h.Add("ClickParents", [this] { ClickParents(); });
  h.Add("ClickBackButton", [this] { ClickBackButton(); });
}

void ProfilesManager::Start() {
  GlobalsManager::HideBannerAds();
  const auto& children = engine::Profiles::List();
  engine::Widget& root = GetScene().Root();
  // Slots count from 1 and the list from 0: with three children, slot 3 reads children[2], and the
  // cards from slot 4 on are hidden. A card missing from the layout is skipped.
  for (int slot = 1; slot <= engine::Profiles::kMaxProfiles; ++slot) {
    const std::string n = std::to_string(slot);
    engine::Widget* card = root.FindChild("btnChild" + n);
    if (!card) continue;
    if (slot > static_cast<int>(children.size())) {
      card->Hide();
      continue;
    }
    const engine::Profile& child = children[static_cast<size_t>(slot - 1)];
    const bool playing = child.id == engine::Profiles::Active().id;
    if (card->image) {
      // Every filled card gets a tint, not just the playing one; white is the fallback if the hex
      // text gives no colour.
      card->image->tint = engine::Color::FromHex(playing ? kPlayingTint : kCardTint).value_or(engine::Color::White());
    }
    if (engine::Widget* avatar = card->FindChild("imgChild" + n + "Avatar"); avatar && avatar->image) {
      avatar->image->SetPicture(AvatarPicture(child.avatar));
    }
    if (engine::Widget* name = card->FindChild("txtChild" + n + "Name"); name && name->text) {
      name->text->text = engine::Profiles::DisplayName(child);
    }
  }
}

void ProfilesManager::Update() {
  if (engine::Input::GetKeyDown(engine::Key::Escape)) ClickBackButton();
}

void ProfilesManager::ClickChild(int slot) {
  const auto& children = engine::Profiles::List();
  // Checked before the cast below, because slot 0 would become -1 and wrap to a huge index. A slot
  // beyond the list changes nothing.
  if (slot < 1 || slot > static_cast<int>(children.size())) return;
  engine::Profiles::Switch(children[static_cast<size_t>(slot - 1)].id);
  // Home reads the new child's words and totals from their store.
  GlobalsManager::LoadHomeScene();
}

void ProfilesManager::ClickParents() {
  engine::GrownUpGate::Ask([] { engine::SceneManager::LoadScene("parents"); });
}

void ProfilesManager::ClickBackButton() { GlobalsManager::LoadHomeScene(); }
