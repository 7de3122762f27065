/*
 * Passes play and stop requests from sources to one installed device and logs each started clip
 * until TakePlayed empties the log. Device and log sit in one function-local state, built on first
 * use. The default device knows its playing sources by address alone, which is why a source's
 * destructor has the device forget it.
 */
#include "engine/Audio.hpp"

#include <set>

namespace engine {
namespace {

// Plays nothing; a source counts as playing from Play until Stop.
class RecordingAudioDevice final : public AudioDevice {
 public:
  void Play(AudioSource& source) override { playing_.insert(&source); }
  void Stop(AudioSource& source) override { playing_.erase(&source); }
  bool IsPlaying(const AudioSource& source) const override { return playing_.count(&source) != 0; }

 private:
  std::set<const AudioSource*> playing_;
};

struct AudioState {
  std::unique_ptr<AudioDevice> device = std::make_unique<RecordingAudioDevice>();
  std::vector<PlayedSound> played;
};
AudioState& State() {
  static AudioState state;
  return state;
}
}  // namespace

AudioSource::~AudioSource() { Audio::Device().Forget(*this); }

void AudioSource::Stop() { Audio::Device().Stop(*this); }

// Stopping comes first, so a call without a clip still silences what the source played before. The
// log entry is made here and not in the device, so it exists under whichever device is installed.
void AudioSource::Play() {
  Audio::Device().Stop(*this);
  if (!clip_) return;
  Audio::RecordPlayed(*this);
  Audio::Device().Play(*this);
}

bool AudioSource::IsPlaying() const { return clip_ && Audio::Device().IsPlaying(*this); }

// A null pointer is swapped for the recording device, so Device() can dereference without a check.
// Replacing the device leaves the log of played clips untouched.
void Audio::InstallDevice(std::unique_ptr<AudioDevice> device) {
  State().device = device ? std::move(device) : std::make_unique<RecordingAudioDevice>();
}

AudioDevice& Audio::Device() { return *State().device; }

std::vector<PlayedSound> Audio::TakePlayed() {
  std::vector<PlayedSound> out;
  out.swap(State().played);
  return out;
}

void Audio::RecordPlayed(const AudioSource& source) {
  State().played.push_back({source.Name(), source.Clip() ? source.Clip()->path : ""});
}

}  // namespace engine
