#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/Log.hpp"
#include "engine/Resources.hpp"
#include "engine/SceneManager.hpp"
#include "engine/sdl/MixerAudioDevice.hpp"
#include "engine/sdl/SdlWindow.hpp"
#include "support/OffscreenLayouts.hpp"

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
    std::string error;
    auto device = MixerAudioDevice::Open(error);
    if (!device) GTEST_SKIP() << error;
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

// A clip is decoded on a worker the first time it plays: the source counts
// as playing meanwhile and starts when it is ready, unless it was stopped,
// given another clip or destroyed in between.
TEST_F(SdlMixerAudio, AClipDecodedOnTheWorkerStartsUnlessStoppedMeanwhile) {
  AudioSource word("txtWord"), stopped("stopped");
  word.SetClip(Resources::LoadSound("words/1/sounds/2"));
  stopped.SetClip(Resources::LoadSound("words/1/sounds/3"));
  word.Play();
  stopped.Play();
  EXPECT_TRUE(word.IsPlaying());
  stopped.Stop();
  EXPECT_FALSE(stopped.IsPlaying());
  {
    AudioSource gone("gone");  // leaves while its clip decodes
    gone.SetClip(Resources::LoadSound("words/1/sounds/4"));
    gone.Play();
  }
  mixer->WaitForDecoding();
  EXPECT_TRUE(word.IsPlaying()) << "started once decoded";
  EXPECT_FALSE(stopped.IsPlaying()) << "a stopped word must not start late";

  word.Stop();
  word.Play();  // decoded already: plays at once
  EXPECT_TRUE(word.IsPlaying());
}

TEST_F(SdlMixerAudio, AFileThatIsNotSoundIsReportedOnceAndPlaysNothing) {
  const std::string file = ::testing::TempDir() + "kidwords-not-a-sound.ogg";
  {
    std::ofstream out(file);
    out << "not an Ogg Vorbis stream";
  }
  Log::TakeLines();
  AudioSource source("broken");
  source.SetClip(std::make_shared<AudioClip>(AudioClip{"sounds/broken", file}));
  source.Play();
  mixer->WaitForDecoding();
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], ::testing::StartsWith("cannot load sound " + file + ": "));
  std::remove(file.c_str());
}

// Decoded clips are kept within a budget, least recently played let go
// first; a clip still playing stays until it ends, since freeing it would cut
// it off.
TEST_F(SdlMixerAudio, ClipsOverTheBudgetAreLetGoOnlyOnceTheyEnd) {
  const std::string first = Resources::LoadSound("words/1/sounds/1")->file;
  const std::string second = Resources::LoadSound("words/1/sounds/2")->file;
  mixer->SetKeptBudget(0);
  AudioSource a("a"), b("b");
  a.SetClip(Resources::LoadSound("words/1/sounds/1"));
  b.SetClip(Resources::LoadSound("words/1/sounds/2"));
  a.Play();
  mixer->WaitForDecoding();
  b.Play();
  mixer->WaitForDecoding();
  EXPECT_TRUE(a.IsPlaying()) << "a playing clip is never freed";
  EXPECT_TRUE(b.IsPlaying());
  EXPECT_TRUE(mixer->Keeps(first) && mixer->Keeps(second));

  a.Stop();
  b.Play();  // from its kept clip; the stopped one can go now
  EXPECT_TRUE(b.IsPlaying());
  EXPECT_FALSE(mixer->Keeps(first));
  EXPECT_TRUE(mixer->Keeps(second));

  a.Play();  // let go: decoded again, and it plays
  mixer->WaitForDecoding();
  EXPECT_TRUE(a.IsPlaying());
  EXPECT_TRUE(mixer->Keeps(first));
  b.Stop();
  a.Stop();
  mixer->SetKeptBudget(0);
  EXPECT_EQ(mixer->KeptBytes(), 0u);
}

TEST_F(SdlMixerAudio, AReplayKeepsAClipAheadOfOnesPlayedBefore) {
  AudioSource s("txtWord");
  auto playOnce = [&](const std::string& name) {
    s.SetClip(Resources::LoadSound(name));
    s.Play();
    mixer->WaitForDecoding();
    EXPECT_TRUE(s.IsPlaying()) << name;
    s.Stop();
    return s.Clip()->file;
  };
  const std::string first = playOnce("words/1/sounds/1");
  const size_t firstBytes = mixer->KeptBytes();
  const std::string second = playOnce("words/1/sounds/2");
  const size_t bothBytes = mixer->KeptBytes();
  ASSERT_GT(firstBytes, 0u);
  ASSERT_GT(bothBytes, firstBytes);

  ASSERT_TRUE(mixer->Keeps(first)) << "within the budget: a replay starts at once";
  playOnce("words/1/sounds/1");
  mixer->SetKeptBudget(bothBytes - 1);  // room for one of the two
  EXPECT_TRUE(mixer->Keeps(first)) << "replayed last";
  EXPECT_FALSE(mixer->Keeps(second));
  EXPECT_EQ(mixer->KeptBytes(), firstBytes);
}

TEST_F(SdlMixerAudio, ABrokenFileStaysKnownWhileOtherClipsComeAndGo) {
  const std::string file = ::testing::TempDir() + "kidwords-broken-kept.ogg";
  {
    std::ofstream out(file);
    out << "not an Ogg Vorbis stream";
  }
  mixer->SetKeptBudget(0);
  Log::TakeLines();
  AudioSource broken("broken"), word("txtWord");
  broken.SetClip(std::make_shared<AudioClip>(AudioClip{"sounds/broken", file}));
  word.SetClip(Resources::LoadSound("words/1/sounds/3"));
  for (int round = 0; round < 3; ++round) {
    broken.Play();
    word.Play();
    mixer->WaitForDecoding();
    EXPECT_FALSE(broken.IsPlaying()) << round;
    EXPECT_TRUE(word.IsPlaying()) << round;
    word.Stop();
  }
  auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], ::testing::StartsWith("cannot load sound " + file + ": "));
  std::remove(file.c_str());
}

// SDL_mixer is loaded when sound opens: a system without it, or with a
// library of that name that is not SDL_mixer, plays silent and says why.
TEST(MixerLibrary, MissingLibraryOrFunctionsOpenNoDeviceAndSayWhy) {
  struct Case {
    const char* library;
    const char* reason;
  };
  for (const Case& c : {Case{"libkidwords-no-such-mixer.so.0", "cannot load libkidwords-no-such-mixer.so.0: "},
                        Case{"libSDL2-2.0.so.0", "libSDL2-2.0.so.0 lacks Mix_Init, Mix_Quit, Mix_OpenAudio"}}) {
    std::string error;
    EXPECT_EQ(MixerAudioDevice::Open(error, c.library), nullptr) << c.library;
    EXPECT_THAT(error, ::testing::HasSubstr(c.reason));
  }
}

// The window on SDL's offscreen and dummy drivers: sound is not opened with
// it, but later, by the caller (after the first frame) or by the first input.
class SdlWindowAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::UseOffscreenLayouts();
    std::string error;
    if (!window.Open(KIDWORDS_SOURCE_ASSETS_DIR, error)) GTEST_SKIP() << error;
    SceneManager::Boot("start");
    Log::TakeLines();
    Audio::TakePlayed();
  }
  void TearDown() override { testing_support::EndOffscreenLayouts(); }
  static bool OnMixer() { return dynamic_cast<MixerAudioDevice*>(&Audio::Device()) != nullptr; }
  static void Queue(SDL_EventType type) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) e.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&e);
  }

  SdlWindow window;
};

TEST_F(SdlWindowAudio, OpensAfterTheFirstFrameAndPlaysWhatComesAfter) {
  window.Draw();
  window.Present();
  EXPECT_FALSE(window.AudioOpen());
  EXPECT_FALSE(OnMixer()) << "the first frame does not wait for sound";

  window.OpenAudio();
  if (!window.AudioOpen()) GTEST_SKIP() << "no audio driver";
  ASSERT_TRUE(OnMixer());
  AudioSource word("txtWord");
  word.SetClip(Resources::LoadSound("words/1/sounds/1"));
  word.Play();
  EXPECT_TRUE(word.IsPlaying());
  ASSERT_EQ(Audio::TakePlayed().size(), 1u) << "the protocol's record is kept as before";

  window.OpenAudio();  // once only: the same device, still playing
  EXPECT_TRUE(word.IsPlaying());
}

TEST_F(SdlWindowAudio, OpensOnTheFirstReleaseSoThatTapsSoundsPlay) {
  window.OpenAudioOnFirstInput();
  // A touch's start is not an input a browser lets start sound.
  for (SDL_EventType type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_FINGERDOWN, SDL_WINDOWEVENT}) Queue(type);
  EXPECT_FALSE(window.AudioOpen());

  Queue(SDL_MOUSEBUTTONUP);
  // Opened as the release was queued, before any frame handles it.
  for (const auto& line : Log::TakeLines()) {
    if (line.find("no sound output") != std::string::npos) GTEST_SKIP() << line;
  }
  ASSERT_TRUE(window.AudioOpen());
  AudioSource tap("soundManager");
  tap.SetClip(Resources::LoadSound("sounds/correct"));
  window.PumpEvents();
  tap.Play();
  EXPECT_TRUE(tap.IsPlaying());
}

TEST_F(SdlWindowAudio, WithoutTheLibraryItPlaysSilentAndSaysSoOnce) {
  window.OpenAudio("libkidwords-no-such-mixer.so.0");
  EXPECT_FALSE(window.AudioOpen());
  EXPECT_FALSE(OnMixer());
  window.OpenAudio("libkidwords-no-such-mixer.so.0");
  auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], ::testing::StartsWith("audio: cannot load libkidwords-no-such-mixer.so.0: "));
  EXPECT_THAT(lines[0], ::testing::EndsWith(", playing silent"));

  AudioSource word("txtWord");  // the recording device: recorded, never heard
  word.SetClip(Resources::LoadSound("words/1/sounds/1"));
  word.Play();
  EXPECT_TRUE(word.IsPlaying());
  EXPECT_EQ(Audio::TakePlayed().size(), 1u);
}

}  // namespace
}  // namespace engine::sdl
