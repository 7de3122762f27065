/*
 * Collects string extras in a builder and copies them into each request, so a builder can be
 * changed or used again without altering requests already built.
 */
#include "ads/AdRequest.hpp"

namespace ads {

AdRequest::Builder& AdRequest::Builder::AddExtra(const std::string& key, const std::string& value) {
  extras_[key] = value;
  return *this;
}

AdRequest AdRequest::Builder::Build() const {
  AdRequest request;
  request.extras_ = extras_;
  return request;
}

std::optional<std::string> AdRequest::Extra(const std::string& key) const {
  auto it = extras_.find(key);
  if (it == extras_.end()) return std::nullopt;
  return it->second;
}

}  // namespace ads
