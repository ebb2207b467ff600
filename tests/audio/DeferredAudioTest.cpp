#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/DeferredAudio.h"
#include "platform/audio/SilentAudio.h"

namespace tunas {
namespace {

AudioClip Named(const char* name) {
  AudioClip clip;
  clip.name = name;
  clip.path = std::string("/sounds/") + name + ".ogg";
  clip.length = 2;
  return clip;
}

// What a scene asks for while the mixer opens reaches the mixer as it was asked, in order.
TEST(DeferredAudioTest, HandsOverEveryCallInOrder) {
  DeferredAudio held;
  held.Play(1, Named("hai"), 0.5f, false, "Menu");
  held.SetVolume(1, 0.8f);
  held.Pause(1);
  held.Suspend(true);
  held.Resume(1);
  held.Play(2, Named("home"), 1.f, true, "Sound");
  SilentAudio mixer;
  held.HandTo(mixer);
  EXPECT_EQ(held.held(), 0u);
  ASSERT_EQ(mixer.record().size(), 2u);
  const AudioPlay& hello = mixer.record()[0];
  EXPECT_EQ(hello.voice, 1u);
  EXPECT_EQ(hello.clip, "hai");
  EXPECT_EQ(hello.object, "Menu");
  EXPECT_FLOAT_EQ(hello.volume, 0.5f);
  EXPECT_FALSE(hello.loop);
  ASSERT_EQ(hello.volumeChanges.size(), 1u);
  EXPECT_FLOAT_EQ(hello.volumeChanges[0].volume, 0.8f);
  EXPECT_EQ(hello.pauses.size(), 1u);
  EXPECT_EQ(hello.resumes.size(), 1u);
  EXPECT_FALSE(hello.stop);
  EXPECT_EQ(mixer.record()[1].clip, "home");
  EXPECT_TRUE(mixer.record()[1].loop);
  EXPECT_TRUE(mixer.suspended());
}

// A voice that ended before the mixer was ready is not started late; the others still are.
TEST(DeferredAudioTest, AVoiceStoppedBeforeTheHandOverIsNeverStarted) {
  DeferredAudio held;
  held.Play(1, Named("hai"), 1.f, false, "Menu");
  held.Suspend(true);
  held.SetVolume(1, 0.2f);
  held.Play(2, Named("intro_home"), 1.f, false, "Menu");
  held.Stop(1);
  held.Suspend(false);
  EXPECT_EQ(held.held(), 3u);  // the second voice and both suspends
  SilentAudio mixer;
  held.HandTo(mixer);
  ASSERT_EQ(mixer.record().size(), 1u);
  EXPECT_EQ(mixer.record()[0].clip, "intro_home");
  EXPECT_FALSE(mixer.suspended());
}

}  // namespace
}  // namespace tunas
