/*
 * Turns a category button's id into the next scene: the id goes into GlobalsManager, and gameType,
 * which also chose the title, decides between play and learn.
 */
#include "screens/CategoryManager.hpp"

#include "core/GlobalsManager.hpp"
#include "engine/Widget.hpp"

KIDWORDS_REGISTER_BEHAVIOUR(CategoryManager)

void CategoryManager::RegisterHandlers(engine::Handlers& h) {
  h.AddInt("ClickCategoryButton", [this](int id) { ClickCategoryButton(id); });
  h.Add("ClickBackButton", [this] { ClickBackButton(); });
}

void CategoryManager::Awake() { txtTitle = Find("txtTitle"); }

void CategoryManager::Start() {
  GlobalsManager::ShowBannerAds();
  // A layout without this widget, or one whose widget has no text, keeps working untitled.
  if (txtTitle && txtTitle->text) {
    txtTitle->text->text = GlobalsManager::gameType == GlobalsManager::enumGameType::Play ? "Play" : "Learn";
  }
}

void CategoryManager::Update() { GlobalsManager::BackKeyHandler(); }

void CategoryManager::ClickCategoryButton(int categoryID) {
  // Stored before either load call, so the scene being opened can already read it.
  GlobalsManager::selectedCategory = categoryID;
  if (GlobalsManager::gameType == GlobalsManager::enumGameType::Play) {
    GlobalsManager::LoadPlayScene();
  } else {
    GlobalsManager::LoadLearnScene();
  }
}

void CategoryManager::ClickBackButton() { GlobalsManager::LoadStartScene(); }
