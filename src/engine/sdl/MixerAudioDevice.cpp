/*
 * Plays clips on mixer channels, decoding each file the first time it is needed. Play has Request
 * read the file and queue its bytes, Work decodes them on the worker thread, and Start puts the
 * clip on the channel that Acquire gave the source. Under mutex_ a queued file passes from
 * decoding_ to chunks_ in one step, so Play asks for a file only when neither holds it. Sources
 * whose clip is not ready stand in waiting_ until Work starts them. The worker only collects its
 * failures; Play and WaitForDecoding log them.
 */
#include "engine/sdl/MixerAudioDevice.hpp"

#include <SDL.h>

#include <cstdint>

#include "engine/Log.hpp"
#include "engine/sdl/Drivers.hpp"
#include "engine/sdl/FileBytes.hpp"

namespace engine::sdl {
namespace {
// Channels are added in steps as sources appear (a scene has only a few).
constexpr int kChannelStep = 8;
}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error, const char* library) {
  auto mix = MixerLibrary::Load(error, library);
  if (!mix) return nullptr;
  mix->Init(MIX_INIT_OGG);
  // No sound output (a build machine): the caller keeps the silent device.
  if (!StartAudio([&] { return mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0; })) {
    mix->Quit();
    error = "no sound output found";
    return nullptr;
  }
  std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice(*mix));
  device->allocated_ = device->mix_.AllocateChannels(kChannelStep);
  device->started_.assign(device->allocated_, nullptr);
  // Pushed from high to low, as Acquire takes from the back: with 8 channels, 7 down to 0 go in
  // and channel 0 is given out first.
  for (int c = device->allocated_ - 1; c >= 0; --c) device->freeChannels_.push_back(c);
  return device;
}

// The lock is let go before the wait, since the worker needs it to see stopping_; files still
// queued are dropped. Channels are halted and chunks freed only after the worker has ended, as it
// could otherwise still start or keep one, and before the mixer closes.
MixerAudioDevice::~MixerAudioDevice() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_) SDL_WaitThread(worker_, nullptr);
  mix_.HaltChannel(-1);
  for (auto& [file, kept] : chunks_) {
    if (kept.chunk) mix_.FreeChunk(kept.chunk);
  }
  mix_.CloseAudio();
  mix_.Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL reads from `bytes` without copying them, so they must live until this returns. The 1 makes
// SDL_mixer close `rw` itself. No member but mix_ is used, which lets Work call this with the lock
// released.
Mix_Chunk* MixerAudioDevice::Decode(const std::vector<uint8_t>& bytes) const {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return rw ? mix_.LoadWAV_RW(rw, 1) : nullptr;
}

void MixerAudioDevice::Request(const std::string& file) {
  // Read here, a few kilobytes: a missing file is known at once.
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(file, bytes)) {
    // Remembered, so a broken file is reported once.
    Keep(file, nullptr);
    Log::Write("cannot load sound " + file + ": " + SDL_GetError());
    return;
  }
#if !defined(__EMSCRIPTEN__)
  if (!worker_) {
    auto work = [](void* device) -> int {
      static_cast<MixerAudioDevice*>(device)->Work();
      return 0;
    };
    worker_ = SDL_CreateThread(work, "kidwords-sound", this);
  }
  if (worker_) {
    decoding_.insert(file);
    queue_.emplace_back(file, std::move(bytes));
    wake_.notify_one();
    return;
  }
#endif
  // Also the way taken when the thread could not be created.
  Mix_Chunk* chunk = Decode(bytes);
  if (!chunk) Log::Write("cannot load sound " + file + ": " + Mix_GetError());
  Keep(file, chunk);
}

// A null chunk adds nothing to keptBytes_ and is passed over by TrimKept, so a broken file's entry
// stays.
void MixerAudioDevice::Keep(const std::string& file, Mix_Chunk* chunk) {
  chunks_[file] = Kept{chunk, ++uses_};
  if (chunk) keptBytes_ += chunk->alen;
}

void MixerAudioDevice::Touch(const std::string& file) {
  auto it = chunks_.find(file);
  if (it != chunks_.end()) it->second.lastUse = ++uses_;
}

// started_ still names a chunk after it has ended, so the mixer is asked as well.
bool MixerAudioDevice::InUse(const Mix_Chunk* chunk) const {
  for (size_t c = 0; c < started_.size(); ++c) {
    if (started_[c] == chunk && mix_.Playing(static_cast<int>(c)) != 0) return true;
  }
  return false;
}

// With the budget at 524288 bytes, three idle clips of 200000 make 600000: the one with the lowest
// lastUse goes, and 400000 fits.
void MixerAudioDevice::TrimKept() {
  // Least recently played first. A handful of clips: a scan is enough.
  while (keptBytes_ > keptBudget_) {
    auto oldest = chunks_.end();
    for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
      if (!it->second.chunk || InUse(it->second.chunk)) continue;
      if (oldest == chunks_.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
    }
    if (oldest == chunks_.end()) return;  // all playing: let go once they end
    Mix_Chunk* chunk = oldest->second.chunk;
    // A later clip may be allocated at the freed address; a pointer left here would then make
    // InUse take it for the old one.
    for (auto& started : started_) {
      if (started == chunk) started = nullptr;
    }
    keptBytes_ -= chunk->alen;
    mix_.FreeChunk(chunk);
    chunks_.erase(oldest);
  }
}

void MixerAudioDevice::SetKeptBudget(size_t bytes) {
  std::lock_guard lock(mutex_);
  keptBudget_ = bytes;
  TrimKept();
}

bool MixerAudioDevice::Keeps(const std::string& file) const {
  std::lock_guard lock(mutex_);
  auto it = chunks_.find(file);
  return it != chunks_.end() && it->second.chunk;
}

size_t MixerAudioDevice::KeptBytes() const {
  std::lock_guard lock(mutex_);
  return keptBytes_;
}

// The lock is held except while waiting and decoding, so Play on the main thread is not held up by
// a decode.
void MixerAudioDevice::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    auto [file, bytes] = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    Mix_Chunk* chunk = Decode(bytes);
    const std::string why = chunk ? "" : Mix_GetError();  // this thread's own error
    lock.lock();
    Keep(file, chunk);
    decoding_.erase(file);
    if (!chunk) failures_.push_back("cannot load sound " + file + ": " + why);
    // Several sources may wait for the same file; each is started. After a failed decode they are
    // only removed, so IsPlaying turns false for them. The channel is there to find: Play acquires
    // it before adding to waiting_, and Forget removes both.
    for (auto w = waiting_.begin(); w != waiting_.end();) {
      if (w->second != file) {
        ++w;
        continue;
      }
      if (chunk) Start(channels_.at(w->first), chunk);
      w = waiting_.erase(w);
    }
    // Comes after the starts, so that a clip just begun counts as in use and is not freed.
    TrimKept();
    decoded_.notify_all();
  }
}

// Returns at once when nothing is being decoded, as when there is no worker.
void MixerAudioDevice::WaitForDecoding() {
  std::unique_lock lock(mutex_);
  decoded_.wait(lock, [&] { return decoding_.empty(); });
  ReportFailures();
}

void MixerAudioDevice::ReportFailures() {
  for (const auto& line : failures_) Log::Write(line);
  failures_.clear();
}

void MixerAudioDevice::Start(int channel, Mix_Chunk* chunk) {
  // 0 means no repeats, -1 no time limit.
  if (mix_.PlayChannelTimed(channel, chunk, 0, -1) < 0) {
    failures_.push_back(std::string("cannot play sound: ") + Mix_GetError());
    return;
  }
  started_.at(channel) = chunk;
}

// A source keeps its channel until Forget. When none is free, 8 channels grow to 16 and channel 8
// is next; -1 means the mixer gave no more.
int MixerAudioDevice::Acquire(const AudioSource& source) {
  auto it = channels_.find(&source);
  if (it != channels_.end()) return it->second;
  if (freeChannels_.empty()) {
    int before = allocated_;
    allocated_ = mix_.AllocateChannels(allocated_ + kChannelStep);
    for (int c = allocated_ - 1; c >= before; --c) freeChannels_.push_back(c);
    started_.resize(allocated_, nullptr);
    if (freeChannels_.empty()) return -1;
  }
  int channel = freeChannels_.back();
  freeChannels_.pop_back();
  channels_[&source] = channel;
  return channel;
}

void MixerAudioDevice::Play(AudioSource& source) {
  if (!source.Clip()) return;
  const std::string& file = source.Clip()->file;
  std::lock_guard lock(mutex_);
  ReportFailures();
  if (!chunks_.count(file) && !decoding_.count(file)) Request(file);
  auto chunk = chunks_.find(file);
  // A file known to be broken ends here, before a channel is taken or halted.
  if (chunk != chunks_.end() && !chunk->second.chunk) return;
  int channel = Acquire(source);
  if (channel < 0) return;
  // From the start: whatever the source was playing, or waiting to play, is
  // cut off first.
  mix_.HaltChannel(channel);
  // A clip the source was waiting for is still decoded and kept, but no longer started for it.
  waiting_.erase(&source);
  if (chunk != chunks_.end()) {
    Touch(file);
    Start(channel, chunk->second.chunk);
  } else {
    waiting_[&source] = file;
  }
  // Clips that ended since, or the one this replaces, may go now.
  TrimKept();
  ReportFailures();
}

void MixerAudioDevice::Stop(AudioSource& source) {
  std::lock_guard lock(mutex_);
  waiting_.erase(&source);
  auto it = channels_.find(&source);
  if (it != channels_.end()) mix_.HaltChannel(it->second);
}

bool MixerAudioDevice::IsPlaying(const AudioSource& source) const {
  std::lock_guard lock(mutex_);
  if (waiting_.count(&source)) return true;
  auto it = channels_.find(&source);
  return it != channels_.end() && mix_.Playing(it->second) != 0;
}

// The channel is halted before it goes back to freeChannels_, where the next new source takes it
// first.
void MixerAudioDevice::Forget(AudioSource& source) {
  std::lock_guard lock(mutex_);
  waiting_.erase(&source);
  auto it = channels_.find(&source);
  if (it == channels_.end()) return;
  mix_.HaltChannel(it->second);
  freeChannels_.push_back(it->second);
  channels_.erase(it);
}

int MixerAudioDevice::ChannelOf(const AudioSource& source) const {
  std::lock_guard lock(mutex_);
  auto it = channels_.find(&source);
  return it == channels_.end() ? -1 : it->second;
}

}  // namespace engine::sdl
