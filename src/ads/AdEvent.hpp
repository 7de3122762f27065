#pragma once
// An ad event: a list of named handlers that can be attached and detached
// while the ad lives, raised by the ad network on the main thread.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ads {

template <typename... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  /// Adds a handler at the end; the same name may be attached more than once.
  void Attach(std::string name, Handler handler) { handlers_.push_back({std::move(name), std::move(handler)}); }

  /// Removes the handler of that name attached last; false when there is none.
  bool Detach(const std::string& name) {
    auto it = std::find_if(handlers_.rbegin(), handlers_.rend(), [&](const auto& e) { return e.first == name; });
    if (it == handlers_.rend()) return false;
    handlers_.erase(std::next(it).base());
    return true;
  }

  void DetachAll() { handlers_.clear(); }

  /// How many handlers of that name are attached.
  std::size_t Count(const std::string& name) const {
    return static_cast<std::size_t>(
        std::count_if(handlers_.begin(), handlers_.end(), [&](const auto& e) { return e.first == name; }));
  }
  std::size_t Size() const { return handlers_.size(); }

  /// Names in the order the handlers run.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : handlers_) names.push_back(e.first);
    return names;
  }

  /// Runs every handler in attach order. A handler may attach, detach or even
  /// destroy the ad that raised the event: the list is copied first.
  void Raise(Args... args) const {
    auto copy = handlers_;
    for (auto& e : copy) e.second(args...);
  }

 private:
  std::vector<std::pair<std::string, Handler>> handlers_;
};

/// The five events every ad raises.
struct AdEvents {
  AdEvent<> OnAdLoaded;
  /// With the network's message text.
  AdEvent<const std::string&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;
};

}  // namespace ads
