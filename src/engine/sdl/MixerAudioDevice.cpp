#include "engine/sdl/MixerAudioDevice.hpp"

#include <SDL.h>

#include "engine/Log.hpp"
#include "engine/sdl/Drivers.hpp"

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
  for (int c = device->allocated_ - 1; c >= 0; --c) device->freeChannels_.push_back(c);
  return device;
}

MixerAudioDevice::~MixerAudioDevice() {
  mix_.HaltChannel(-1);
  for (auto& [file, chunk] : chunks_) {
    if (chunk) mix_.FreeChunk(chunk);
  }
  mix_.CloseAudio();
  mix_.Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::Chunk(const std::string& file) {
  auto it = chunks_.find(file);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = mix_.LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
  // Remembered either way, so a broken file is reported once.
  if (!chunk) Log::Write("cannot load sound " + file + ": " + Mix_GetError());
  chunks_[file] = chunk;
  return chunk;
}

int MixerAudioDevice::Acquire(const AudioSource& source) {
  auto it = channels_.find(&source);
  if (it != channels_.end()) return it->second;
  if (freeChannels_.empty()) {
    int before = allocated_;
    allocated_ = mix_.AllocateChannels(allocated_ + kChannelStep);
    for (int c = allocated_ - 1; c >= before; --c) freeChannels_.push_back(c);
    if (freeChannels_.empty()) return -1;
  }
  int channel = freeChannels_.back();
  freeChannels_.pop_back();
  channels_[&source] = channel;
  return channel;
}

void MixerAudioDevice::Play(AudioSource& source) {
  if (!source.Clip()) return;
  Mix_Chunk* chunk = Chunk(source.Clip()->file);
  if (!chunk) return;
  int channel = Acquire(source);
  if (channel < 0) return;
  // From the start: whatever the source was playing is cut off first.
  mix_.HaltChannel(channel);
  if (mix_.PlayChannelTimed(channel, chunk, 0, -1) < 0) Log::Write(std::string("cannot play sound: ") + Mix_GetError());
}

void MixerAudioDevice::Stop(AudioSource& source) {
  auto it = channels_.find(&source);
  if (it != channels_.end()) mix_.HaltChannel(it->second);
}

bool MixerAudioDevice::IsPlaying(const AudioSource& source) const {
  auto it = channels_.find(&source);
  return it != channels_.end() && mix_.Playing(it->second) != 0;
}

void MixerAudioDevice::Forget(AudioSource& source) {
  auto it = channels_.find(&source);
  if (it == channels_.end()) return;
  mix_.HaltChannel(it->second);
  freeChannels_.push_back(it->second);
  channels_.erase(it);
}

int MixerAudioDevice::ChannelOf(const AudioSource& source) const {
  auto it = channels_.find(&source);
  return it == channels_.end() ? -1 : it->second;
}

}  // namespace engine::sdl
