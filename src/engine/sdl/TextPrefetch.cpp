#include "engine/sdl/TextPrefetch.hpp"

#include <algorithm>

namespace engine::sdl {

void CollectTextJobs(const Widget& root, float pixelScale, std::vector<TextJob>& jobs) {
  // As the renderer walks the tree; labels it would cull are rendered too,
  // which costs the worker a little and the first frame nothing.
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

TextPrefetch::~TextPrefetch() {
  FontSet unused;
  Finish(unused);
}

void TextPrefetch::Start(std::vector<TextJob> jobs, FontSet& fonts) {
  Finish(fonts);
  jobs_.clear();
  for (auto& job : jobs) {
    std::string key = TextKey(job.text, job.pixelScale, job.widthPx, job.heightPx);
    if (job.text.text.empty() || !listed_.insert(key).second) continue;
    jobs_.emplace_back(std::move(key), std::move(job));
  }
  if (jobs_.empty()) return;
  workerFonts_.SetFiles(fonts.RegularFile(), fonts.BoldFile());
  // SDL's threads, not std::thread: SDL frees what it keeps per thread (its
  // error text, set by a font that fails to open) when one of its own ends.
  auto work = [](void* self) {
    static_cast<TextPrefetch*>(self)->Work();
    return 0;
  };
  next_ = 0;
  // Without threads (the browser build) the jobs wait for RenderNext; a
  // label drawn before its turn is rendered then, by the drawing thread.
  worker_ = threads_ ? SDL_CreateThread(work, "text prefetch", this) : nullptr;
}

bool TextPrefetch::RenderNext(FontSet& fonts) {
  if (worker_) return false;
  for (; next_ < jobs_.size(); ++next_) {
    const auto& [key, job] = jobs_[next_];
    // Taken (drawn) already.
    if (!listed_.count(key)) continue;
    Done done;
    done.ok = RenderText(fonts, job.text, job.pixelScale, job.widthPx, job.heightPx, done.text);
    rendered_[key] = std::move(done);
    ++next_;
    return true;
  }
  return false;
}

void TextPrefetch::Work() {
  for (const auto& [key, job] : jobs_) {
    Done done;
    done.ok = RenderText(workerFonts_, job.text, job.pixelScale, job.widthPx, job.heightPx, done.text);
    std::lock_guard lock(mutex_);
    rendered_[key] = std::move(done);
    done_.notify_all();
  }
}

bool TextPrefetch::Take(const std::string& key, RenderedText& out) {
  auto listed = listed_.find(key);
  if (listed == listed_.end()) return false;
  listed_.erase(listed);
  std::unique_lock lock(mutex_);
  // Without a worker nobody else will render it: the caller does.
  if (!worker_ && !rendered_.count(key)) return false;
  done_.wait(lock, [&] { return rendered_.count(key) > 0; });
  auto it = rendered_.find(key);
  const bool ok = it->second.ok;
  out = std::move(it->second.text);
  rendered_.erase(it);
  return ok;
}

void TextPrefetch::Finish(FontSet& fonts) {
  if (worker_) {
    SDL_WaitThread(worker_, nullptr);
    worker_ = nullptr;
    fonts.Adopt(workerFonts_);
  }
  for (auto& [key, done] : rendered_) done.text.Free();
  rendered_.clear();
  listed_.clear();
  jobs_.clear();
}

}  // namespace engine::sdl
