#pragma once
// Sound through SDL_mixer: every audio source gets a mixer channel of its own,
// so a word's pronunciation and the sound manager's effects play at the same
// time, and stopping a source halts only its channel. Decoded clips are kept
// by file, so a word heard again starts at once. SDL_mixer itself is loaded
// when the device opens (MixerLibrary).

#include <map>
#include <memory>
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

 private:
  explicit MixerAudioDevice(const MixerLibrary& mix) : mix_(mix) {}
  Mix_Chunk* Chunk(const std::string& file);
  int Acquire(const AudioSource& source);

  MixerLibrary mix_;
  std::map<const AudioSource*, int> channels_;
  std::vector<int> freeChannels_;
  int allocated_ = 0;
  std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace engine::sdl
