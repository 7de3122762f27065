#pragma once
// Audio sources over one audio device. A source holds at most one clip and
// plays it from the start; stopping a source cuts its clip off. Sources play
// independently of each other (pronunciation vs. system sounds).

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A sound found by resource path ("words/1/sounds/3"), with the file it
/// resolved to. A missing sound is no clip (nullptr), never an error.
struct AudioClip {
  std::string path;  // resource path, without extension
  std::string file;  // the file on disk
};

class AudioSource;

/// The backend's sound output. The headless device records what played.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void Play(AudioSource& source) = 0;
  virtual void Stop(AudioSource& source) = 0;
  virtual bool IsPlaying(const AudioSource& source) const = 0;
  /// The source is going away: release whatever the device holds for it.
  virtual void Forget(AudioSource& source) { Stop(source); }
};

class AudioSource {
 public:
  explicit AudioSource(std::string name) : name_(std::move(name)) {}
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  void Stop();
  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  /// Starts the current clip from its beginning; with no clip nothing plays.
  void Play();
  bool IsPlaying() const;

  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  std::shared_ptr<AudioClip> clip_;
};

/// One record of the headless device: which source started which clip.
struct PlayedSound {
  std::string source;
  std::string clip;
};

struct Audio {
  Audio() = delete;
  /// Installs the device (nullptr: the recording headless device).
  static void InstallDevice(std::unique_ptr<AudioDevice> device);
  static AudioDevice& Device();
  /// Clips started since the last call (recorded by every device).
  static std::vector<PlayedSound> TakePlayed();
  static void RecordPlayed(const AudioSource& source);
};

}  // namespace engine
