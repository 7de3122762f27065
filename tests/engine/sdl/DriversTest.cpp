#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdl/Drivers.hpp"

namespace engine::sdl {
namespace {

using Names = std::vector<std::string>;

// What Debian's SDL 2.26 offers, in its own order.
const Names kVideo = {"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"};
const Names kAudio = {"pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy"};

struct Case {
  const char* name;
  DriverSurroundings s;
  Names video;
  Names audio;
};

class DriverChoice : public ::testing::TestWithParam<Case> {};

TEST_P(DriverChoice, TriesOnlyDriversThatCanReachTheUser) {
  const Case& c = GetParam();
  EXPECT_EQ(VideoDriversToTry(kVideo, c.s), c.video);
  EXPECT_EQ(AudioDriversToTry(kAudio, c.s), c.audio);
}

INSTANTIATE_TEST_SUITE_P(
    Surroundings, DriverChoice,
    ::testing::Values(
        // Over SSH with no display and no sound card: nothing that only
        // pretends (offscreen, dummy), no Wayland without a socket, nothing
        // that goes through ALSA.
        Case{"NothingThere", {}, {"x11", "KMSDRM"}, {"pulseaudio", "pipewire", "dsp"}},
        Case{"DesktopSession", {.waylandReachable = true, .soundCard = true},
             {"x11", "wayland", "KMSDRM"}, {"pulseaudio", "alsa", "sndio", "pipewire", "dsp"}},
        // A driver the user named is SDL's to follow, offscreen included.
        Case{"BothNamed", {.videoRequested = true, .audioRequested = true}, {}, {}},
        Case{"VideoNamed", {.videoRequested = true, .soundCard = true}, {},
             {"pulseaudio", "alsa", "sndio", "pipewire", "dsp"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(SoundCards, ReadFromTheKernelsList) {
  EXPECT_TRUE(ListsSoundCard(" 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n"
                             "                      HDA Intel PCH at 0xf7f10000 irq 32\n"));
  EXPECT_TRUE(ListsSoundCard("--- header ---\n 12 [USB]: USB-Audio - Headset\n"));
  EXPECT_FALSE(ListsSoundCard("--- no soundcards ---\n"));
  EXPECT_FALSE(ListsSoundCard(""));  // no ALSA in the kernel: the file is missing
  EXPECT_FALSE(ListsSoundCard("  HDA Intel PCH at 0xf7f10000 irq 32\n"));
}

}  // namespace
}  // namespace engine::sdl
