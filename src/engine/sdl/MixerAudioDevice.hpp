#pragma once
// Sound through SDL_mixer: every audio source gets a mixer channel of its own,
// so a word's pronunciation and the sound manager's effects play at the same
// time, and stopping a source halts only its channel. SDL_mixer itself is
// loaded when the device opens (MixerLibrary).
//
// Decoded clips are kept by file, the most recently played first, within a
// budget (a word decoded is 150-220 KB of PCM; a quiz hears dozens): a word
// heard again soon after starts at once, one heard long ago is decoded again.
// A clip playing on any channel is never let go (freeing it would cut it
// off), and a file that could not be read or decoded stays remembered as
// broken, so it is reported once.
//
// A clip is decoded the first time it plays (Ogg Vorbis to the output's
// format, 2 to 3 ms for a word), on a worker thread: the frame that shows a
// new question only reads the file's few kilobytes, and the clip starts as
// soon as it is decoded, a few ms later. Until then its source counts as
// playing. Without a thread (the browser build) a clip is decoded on the spot.

#include <SDL.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/Audio.hpp"
#include "engine/sdl/MixerLibrary.hpp"

namespace engine::sdl {

class MixerAudioDevice final : public AudioDevice {
 public:
  /// Loads SDL_mixer (`library`) and opens the audio output; nullptr, with
  /// one line in `error`, when the library or a sound output is missing.
  static std::unique_ptr<MixerAudioDevice> Open(std::string& error, const char* library = MixerLibrary::kName);
  ~MixerAudioDevice() override;
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

  void Play(AudioSource& source) override;
  void Stop(AudioSource& source) override;
  bool IsPlaying(const AudioSource& source) const override;
  void Forget(AudioSource& source) override;

  /// The channel a source plays on, or -1 before it first played.
  int ChannelOf(const AudioSource& source) const;
  /// Waits until every clip asked for so far is decoded (and started).
  void WaitForDecoding();
  /// The decoded clips kept for replays, in bytes of PCM at most (clips that
  /// are playing come on top until they end); 512 KiB holds a word with the
  /// right and wrong answers' sounds.
  void SetKeptBudget(size_t bytes);
  /// Whether the file's clip is decoded and kept (it would start at once).
  bool Keeps(const std::string& file) const;
  /// Bytes of decoded clips kept now.
  size_t KeptBytes() const;

 private:
  explicit MixerAudioDevice(const MixerLibrary& mix) : mix_(mix) {}
  // With mutex_ held, all of them.
  void Request(const std::string& file);
  Mix_Chunk* Decode(const std::vector<uint8_t>& bytes) const;
  void Start(int channel, Mix_Chunk* chunk);
  int Acquire(const AudioSource& source);
  void ReportFailures();
  void Work();
  void Keep(const std::string& file, Mix_Chunk* chunk);
  void Touch(const std::string& file);
  bool InUse(const Mix_Chunk* chunk) const;
  void TrimKept();

  MixerLibrary mix_;
  mutable std::mutex mutex_;
  std::map<const AudioSource*, int> channels_;
  std::vector<int> freeChannels_;
  int allocated_ = 0;
  struct Kept {
    Mix_Chunk* chunk = nullptr;  // nullptr: unreadable or broken, kept for good
    uint64_t lastUse = 0;
  };
  std::map<std::string, Kept> chunks_;
  std::vector<const Mix_Chunk*> started_;  // by channel: the chunk last started on it
  uint64_t uses_ = 0;
  size_t keptBytes_ = 0;
  size_t keptBudget_ = 512 * 1024;
  // Decoding: files read and waiting for the worker, files it has not
  // finished, the sources to start when their clip is ready, and what went
  // wrong (logged on the main thread).
  std::deque<std::pair<std::string, std::vector<uint8_t>>> queue_;
  std::set<std::string> decoding_;
  std::map<const AudioSource*, std::string> waiting_;
  std::vector<std::string> failures_;
  std::condition_variable wake_, decoded_;
  bool stopping_ = false;
  // An SDL thread: SDL frees what it keeps for a thread (its error text)
  // when one of its own ends.
  SDL_Thread* worker_ = nullptr;
};

}  // namespace engine::sdl
