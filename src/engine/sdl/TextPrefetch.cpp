#include "engine/sdl/TextPrefetch.hpp"

#include <algorithm>

namespace engine::sdl {
namespace {

// A screen has a dozen labels, most of them a few hundred microseconds
// each: a few threads render them side by side.
constexpr unsigned kMostWorkers = 4;

}  // namespace

void CollectTextJobs(const Widget& root, float pixelScale, std::vector<TextJob>& jobs) {
  // As the renderer walks the tree; labels it would cull are rendered too,
  // which costs the workers a little and the first frame nothing.
  auto visit = [&](auto& self, const Widget& w, float parentAlpha) -> void {
    if (!w.ActiveSelf() || w.destroyed) return;
    const float alpha = parentAlpha * (w.group ? std::clamp(w.group->alpha, 0.0f, 1.0f) : 1.0f);
    if (w.text && alpha > 0.002f) {
      const Rect r = w.CanvasRect();
      jobs.push_back({*w.text, pixelScale, r.w * pixelScale, r.h * pixelScale});
    }
    for (const auto& c : w.Children()) self(self, *c, alpha);
  };
  visit(visit, root, 1);
}

void TextPrefetch::Start(std::vector<TextJob> jobs, FontSet& fonts) {
  Wait();
  jobs_.clear();
  unclaimed_.clear();
  for (auto& job : jobs) {
    std::string key = TextKey(job.text, job.pixelScale, job.widthPx, job.heightPx);
    if (job.text.text.empty() || job.widthPx < 1 || !listed_.insert(key).second) continue;
    jobs_.emplace_back(key, std::move(job));
    unclaimed_[key] = &jobs_.back();
  }
  if (jobs_.empty()) return;
  fonts_ = &fonts;
  next_ = 0;
  // Without threads (the browser build) the jobs wait for RenderNext; a
  // label drawn before its turn is rendered then, by the drawing thread.
  if (!threads_) return;
  auto work = [](void* self) {
    static_cast<TextPrefetch*>(self)->Work();
    return 0;
  };
  workers_.Start(work, this, jobs_.size(), kMostWorkers, "text prefetch");
}

bool TextPrefetch::RenderNext(FontSet& fonts, std::string* finished) {
  if (finished) finished->clear();
  if (!workers_.None()) return false;
  if (!steps_) {
    for (size_t i = next_; i < jobs_.size() && !steps_; i = ++next_) {
      Job& job = jobs_[i];
      // Taken (drawn) already.
      if (job.claimed.exchange(true)) continue;
      unclaimed_.erase(job.key);
      stepping_ = job.key;
      steps_ = std::make_unique<TextSteps>(job.label.text, job.label.pixelScale, job.label.widthPx, job.label.heightPx);
    }
    if (!steps_) return false;
  }
  if (!steps_->Step(fonts)) {
    if (finished) *finished = stepping_;
    FinishStepping(fonts);
  }
  return true;
}

void TextPrefetch::FinishStepping(FontSet& fonts) {
  Done done;
  done.ok = steps_->Finish(fonts, done.text);
  rendered_[stepping_] = std::move(done);
  steps_.reset();
  stepping_.clear();
}

void TextPrefetch::Work() {
  for (size_t i = next_++; i < jobs_.size(); i = next_++) {
    Job& job = jobs_[i];
    if (job.claimed.exchange(true)) continue;  // the main thread took it on
    Done done;
    done.ok =
        RenderText(*fonts_, job.label.text, job.label.pixelScale, job.label.widthPx, job.label.heightPx, done.text);
    std::lock_guard lock(mutex_);
    rendered_[job.key] = std::move(done);
    done_.notify_all();
  }
}

bool TextPrefetch::Take(const std::string& key, RenderedText& out) {
  auto listed = listed_.find(key);
  if (listed == listed_.end()) return false;
  listed_.erase(listed);
  auto unclaimed = unclaimed_.find(key);
  if (unclaimed != unclaimed_.end()) {
    Job& job = *unclaimed->second;
    unclaimed_.erase(unclaimed);
    // Nobody has begun it: rendered here rather than waited for (the fonts
    // are shared, each used by one thread at a time).
    if (!job.claimed.exchange(true)) {
      return RenderText(*fonts_, job.label.text, job.label.pixelScale, job.label.widthPx, job.label.heightPx, out);
    }
  }
  // Part-way through RenderNext's steps: the rest is done here.
  if (steps_ && stepping_ == key) FinishStepping(*fonts_);
  std::unique_lock lock(mutex_);
  // Without workers nobody else will render it: the caller does.
  if (workers_.None() && !rendered_.count(key)) return false;
  done_.wait(lock, [&] { return rendered_.count(key) > 0; });
  auto it = rendered_.find(key);
  const bool ok = it->second.ok;
  out = std::move(it->second.text);
  rendered_.erase(it);
  return ok;
}

void TextPrefetch::Wait() { workers_.Join(); }

void TextPrefetch::Finish() {
  Wait();
  for (auto& [key, done] : rendered_) done.text.Free();
  rendered_.clear();
  steps_.reset();
  stepping_.clear();
  listed_.clear();
  unclaimed_.clear();
  jobs_.clear();
}

}  // namespace engine::sdl
