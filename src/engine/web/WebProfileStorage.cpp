// The children's stores in the browser: one browser-side store per child,
// named after the app's store (child 1 keeps the app's own, from before there
// were profiles). The page read every record at start-up, so a store is made
// once and kept for the session: a store made again would see the records as
// they were at start-up, not its own later writes.

#include <map>
#include <string>

#include "engine/Profiles.hpp"
#include "engine/web/WebPrefsStore.hpp"

namespace engine {
namespace {

class WebProfileStorage final : public ProfileStorage {
 public:
  explicit WebProfileStorage(std::string name) : name_(std::move(name)) {}

  std::unique_ptr<PrefsStore> OpenChild(int id) override { return std::make_unique<SharedPrefsStore>(Store(id)); }

  void RemoveChild(int id) override { Store(id)->DeleteAll(); }

  std::unique_ptr<PrefsStore> OpenList() override { return std::make_unique<SharedPrefsStore>(Store(0)); }

 private:
  std::shared_ptr<PrefsStore>& Store(int id) {
    auto& store = stores_[id];
    if (!store) {
      std::string name = id == 0 ? name_ + "/children" : id == 1 ? name_ : name_ + "/child-" + std::to_string(id);
      store = std::make_shared<web::WebPrefsStore>(name);
    }
    return store;
  }
  std::string name_;
  std::map<int, std::shared_ptr<PrefsStore>> stores_;
};

}  // namespace

std::unique_ptr<ProfileStorage> OpenProfileStorage(const std::string& dir) {
  return std::make_unique<WebProfileStorage>(web::StoreNameForDirectory(dir));
}

}  // namespace engine
