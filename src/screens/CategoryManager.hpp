#pragma once
// The category screen: titled after the mode chosen at home, it stores the
// picked category and opens learn or play mode.

#include "engine/Behaviour.hpp"

namespace engine {
class Widget;
}

class CategoryManager : public engine::Behaviour {
 public:
  void RegisterHandlers(engine::Handlers& handlers) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  /// Stores categoryID (unchecked) and opens play or learn by gameType.
  void ClickCategoryButton(int categoryID);
  void ClickBackButton();

  engine::Widget* txtTitle = nullptr;
};
