#pragma once
// Sound through SDL_mixer: every audio source gets a mixer channel of its own,
// so a word's pronunciation and the sound manager's effects play at the same
// time, and stopping a source halts only its channel. Decoded clips are kept
// by file, so a word heard again starts at once. SDL_mixer itself is loaded
// when the device opens (MixerLibrary).
//
// A clip is decoded the first time it plays (Ogg Vorbis to the output's
// format, 2 to 3 ms for a word), on a worker thread: the frame that shows a
// new question only reads the file's few kilobytes, and the clip starts as
// soon as it is decoded, a few ms later. Until then its source counts as
// playing. Without a thread (the browser build) a clip is decoded on the spot.

#include <SDL.h>

#include <condition_variable>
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

 private:
  explicit MixerAudioDevice(const MixerLibrary& mix) : mix_(mix) {}
  // With mutex_ held, all of them.
  void Request(const std::string& file);
  Mix_Chunk* Decode(const std::vector<uint8_t>& bytes) const;
  void Start(int channel, Mix_Chunk* chunk);
  int Acquire(const AudioSource& source);
  void ReportFailures();
  void Work();

  MixerLibrary mix_;
  mutable std::mutex mutex_;
  std::map<const AudioSource*, int> channels_;
  std::vector<int> freeChannels_;
  int allocated_ = 0;
  std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: unreadable or broken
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
