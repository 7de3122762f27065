#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Resources.hpp"
#include "engine/sdl/MixerAudioDevice.hpp"

namespace engine::sdl {
namespace {

// Plays through SDL_mixer on the dummy driver (no sound card needed): the
// channels run in real time, so a one-second clip is still playing while the
// test looks.
class SdlMixerAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Resources::SetRoot(KIDWORDS_SOURCE_ASSETS_DIR);
    auto device = MixerAudioDevice::Open();
    if (!device) GTEST_SKIP() << "no audio driver";
    mixer = device.get();
    Audio::InstallDevice(std::move(device));
  }
  void TearDown() override { Audio::InstallDevice(nullptr); }
  MixerAudioDevice* mixer = nullptr;
};

TEST_F(SdlMixerAudio, SourcesPlayOnTheirOwnChannelsAndStopAlone) {
  AudioSource word("txtWord"), effects("soundManager");
  word.SetClip(Resources::LoadSound("words/1/sounds/1"));
  effects.SetClip(Resources::LoadSound("sounds/finish"));
  ASSERT_TRUE(word.Clip() && effects.Clip());
  word.Play();
  effects.Play();
  EXPECT_NE(mixer->ChannelOf(word), mixer->ChannelOf(effects));
  EXPECT_TRUE(word.IsPlaying());
  EXPECT_TRUE(effects.IsPlaying());

  word.Stop();  // cut off: the other source plays on
  EXPECT_FALSE(word.IsPlaying());
  EXPECT_TRUE(effects.IsPlaying());

  word.Play();  // from the start again, on the same channel
  EXPECT_TRUE(word.IsPlaying());
  int channel = mixer->ChannelOf(word);
  word.SetClip(Resources::LoadSound("sounds/correct"));
  word.Play();  // a new clip replaces the old one on that channel
  EXPECT_EQ(mixer->ChannelOf(word), channel);
  EXPECT_TRUE(word.IsPlaying());
}

TEST_F(SdlMixerAudio, SourceWithoutClipOrWithBrokenFilePlaysNothing) {
  AudioSource silent("silent");
  silent.Play();
  EXPECT_FALSE(silent.IsPlaying());
  silent.SetClip(std::make_shared<AudioClip>(AudioClip{"sounds/none", "/nonexistent/none.ogg"}));
  silent.Play();
  EXPECT_FALSE(silent.IsPlaying());
}

TEST_F(SdlMixerAudio, GoneSourcesGiveTheirChannelsBack) {
  // More sources than the first batch of channels, made and dropped in turn.
  for (int i = 0; i < 40; ++i) {
    AudioSource s("s" + std::to_string(i));
    s.SetClip(Resources::LoadSound("sounds/correct"));
    s.Play();
    EXPECT_LT(mixer->ChannelOf(s), 8) << i;
  }
  // Many alive at once: each still gets a channel of its own.
  std::vector<std::unique_ptr<AudioSource>> alive;
  for (int i = 0; i < 20; ++i) {
    alive.push_back(std::make_unique<AudioSource>("a" + std::to_string(i)));
    alive.back()->SetClip(Resources::LoadSound("sounds/correct"));
    alive.back()->Play();
  }
  for (auto& s : alive) EXPECT_TRUE(s->IsPlaying()) << s->Name();
}

}  // namespace
}  // namespace engine::sdl
