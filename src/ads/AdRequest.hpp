#pragma once
// An ad request with string extras, made by a builder.

#include <map>
#include <optional>
#include <string>

namespace ads {

class AdRequest {
 public:
  class Builder {
   public:
    /// Adds (or replaces) one key-value extra.
    Builder& AddExtra(const std::string& key, const std::string& value);
    AdRequest Build() const;

   private:
    std::map<std::string, std::string> extras_;
  };

  const std::map<std::string, std::string>& Extras() const { return extras_; }
  /// The extra under key, if any.
  std::optional<std::string> Extra(const std::string& key) const;

 private:
  std::map<std::string, std::string> extras_;
};

}  // namespace ads
