/*
 * Drives one AudioSource frame by frame and checks it from two sides: the state the source reports
 * and the plays that SilentAudio has recorded. Play, Pause, UnPause and Stop act on the source,
 * Step and RunFor move the engine's clock, and the record then tells when a voice started, paused,
 * resumed or stopped. Times are compared with a tolerance of about one frame, because a clip's end
 * is noticed on a frame and not between two. Clips are real WAV files written for the test, so
 * their lengths come through the normal loading path.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Time.h"
#include "tests/support/EngineTest.h"
#include "tests/audio/WavFile.h"

namespace tunas {
namespace {

namespace fs = std::filesystem;

// Gives each test a scene with one object, Speaker, and an AudioSource without a clip. The source
// belongs to that object, so `source` must not be used once Speaker is destroyed.
class AudioSourceTest : public test::EngineTest {
 protected:
  AudioSourceTest() {
    // The process id keeps test programs running side by side out of each other's folder, which
    // the destructor removes with everything in it.
    dir = fs::temp_directory_path() / ("tunas_audio_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Load("objects: [ { name: Speaker } ]");
    source = Find("/Speaker")->AddComponent<AudioSource>();
  }
  ~AudioSourceTest() override { fs::remove_all(dir); }

  // A clip of `seconds` at 8 kHz.
  std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
    // The last argument is a sample count: 0.5 s becomes 4000 samples. The cast drops any
    // fraction.
    auto clip = AudioClip::Load(test::WriteWav(dir / (name + ".wav"), 8000, 1, static_cast<std::uint32_t>(seconds * 8000)));
    // An ASSERT would not compile in a function that returns a value, so a failed load is reported
    // here and the null clip is still handed back.
    EXPECT_TRUE(clip);
    return clip;
  }
  const std::vector<AudioPlay>& record() { return SilentAudio::Get().record(); }

  fs::path dir;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotStopsWhenItsLengthHasPassed) {
  source->clip = Clip("pop", 0.5);
  Step();
  float started = Time::time();
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // The odd half step keeps the target time away from a frame boundary, where float rounding could
  // decide whether one more frame runs.
  RunFor(0.5 - 1.5 * kStep);  // 29 frames: the clip has one frame left
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5 - kStep, kStep);
  Step(2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.f);

  ASSERT_EQ(record().size(), 1u);
  const AudioPlay& p = record()[0];
  EXPECT_EQ(p.clip, "pop");
  EXPECT_EQ(p.object, "Speaker");
  EXPECT_FLOAT_EQ(p.start, started);
  EXPECT_FLOAT_EQ(p.volume, 1.f);
  EXPECT_FALSE(p.loop);
  ASSERT_TRUE(p.stop);
  // The stop may be noticed up to one frame late; 1e-4 more covers float error in the two clock
  // values.
  EXPECT_NEAR(*p.stop - p.start, 0.5, kStep + 1e-4);
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndResumeFinishesTheRest) {
  source->clip = Clip("voice", 1.0);
  source->Play();
  RunFor(0.3);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  float pausedAt = source->time();
  EXPECT_NEAR(pausedAt, 0.3, kStep);
  RunFor(2.0);  // far past the clip's length: a paused source never ends
  EXPECT_TRUE(source->isPaused());
  EXPECT_FLOAT_EQ(source->time(), pausedAt);

  float resumedAt = Time::time();
  source->Play();  // Play on a paused source resumes it
  EXPECT_TRUE(source->isPlaying());
  // What is left after the pause is 1.0 - pausedAt. One step less than that must still be playing,
  // and the two steps below carry it past the end.
  RunFor(1.0 - pausedAt - kStep);
  EXPECT_TRUE(source->isPlaying());
  RunFor(2 * kStep);
  EXPECT_FALSE(source->isPlaying());

  ASSERT_EQ(record().size(), 1u);  // one voice, paused and resumed
  const AudioPlay& p = record()[0];
  ASSERT_EQ(p.pauses.size(), 1u);
  ASSERT_EQ(p.resumes.size(), 1u);
  EXPECT_FLOAT_EQ(p.resumes[0], resumedAt);
  ASSERT_TRUE(p.stop);
  // The time spent paused is taken out. Started at 0, paused at 0.3, resumed at 2.3 and stopped at
  // 3.0 gives 3.0 - 0 - 2.0 = 1.0, the clip's length.
  EXPECT_NEAR(*p.stop - p.start - (p.resumes[0] - p.pauses[0]), 1.0, kStep + 1e-4);
}

TEST_F(AudioSourceTest, UnPauseAndPauseOnlyActInTheirState) {
  source->clip = Clip("tone", 1.0);
  source->UnPause();  // not paused: nothing starts
  source->Pause();    // not playing: nothing to pause
  EXPECT_TRUE(record().empty());
  source->Play();
  source->Pause();
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(source->isPaused());
  // Stop also forgets a pause, so there is nothing left here for UnPause to resume.
  source->UnPause();
  EXPECT_FALSE(source->isPlaying());
  ASSERT_EQ(record().size(), 1u);
  EXPECT_EQ(record()[0].pauses.size(), 1u);
  EXPECT_TRUE(record()[0].stop);
}

TEST_F(AudioSourceTest, LoopingSourceWrapsAndNeverEnds) {
  source->clip = Clip("music", 0.25);
  source->loop = true;
  source->Play();
  RunFor(1.1);
  EXPECT_TRUE(source->isPlaying());
  // Four full rounds of 0.25 s take 1.0 s, which leaves 0.1 s of the fifth.
  EXPECT_NEAR(source->time(), 0.1, kStep);
  ASSERT_EQ(record().size(), 1u);
  EXPECT_TRUE(record()[0].loop);
  EXPECT_FALSE(record()[0].stop);

  source->loop = false;  // the current round ends, then it stops
  // At 0.1 s into the fifth round 0.15 s remain, so the voice ends after five rounds, 5 * 0.25 =
  // 1.25 s.
  RunFor(0.15 + kStep);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_NEAR(*record()[0].stop - record()[0].start, 1.25, kStep + 1e-4);
}

TEST_F(AudioSourceTest, LoopSwitchedOnWhilePlayingStartsTheClipAgainAtItsEnd) {
  source->clip = Clip("hum", 0.25);
  source->Play();
  source->loop = true;
  // The first voice ends at 0.25 s and the looping one takes over, so at 0.6 s it has already
  // wrapped once.
  RunFor(0.6);
  EXPECT_TRUE(source->isPlaying());
  // The first voice was started without looping, so the backend hears a fresh loop at the end.
  ASSERT_EQ(record().size(), 2u);
  EXPECT_FALSE(record()[0].loop);
  EXPECT_NEAR(*record()[0].stop - record()[0].start, 0.25, kStep + 1e-4);
  EXPECT_TRUE(record()[1].loop);
  EXPECT_FALSE(record()[1].stop);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndItsChangesRecorded) {
  source->clip = Clip("sfx", 1.0);
  source->SetVolume(0.25f);
  source->Play();
  Step(3);
  float changedAt = Time::time();
  source->SetVolume(1.5f);
  EXPECT_FLOAT_EQ(source->volume(), 1.f);
  // The 1.5 above was clamped to 1, so this equals the current volume.
  source->SetVolume(1.0f);  // no change, no record
  Step();
  source->SetVolume(-2.f);
  EXPECT_FLOAT_EQ(source->volume(), 0.f);

  ASSERT_EQ(record().size(), 1u);
  const AudioPlay& p = record()[0];
  EXPECT_FLOAT_EQ(p.volume, 0.25f);
  ASSERT_EQ(p.volumeChanges.size(), 2u);
  EXPECT_FLOAT_EQ(p.volumeChanges[0].time, changedAt);
  EXPECT_FLOAT_EQ(p.volumeChanges[0].volume, 1.f);
  EXPECT_FLOAT_EQ(p.volumeChanges[1].volume, 0.f);
}

TEST_F(AudioSourceTest, PlayWhilePlayingStartsOverAsANewPlay) {
  source->clip = Clip("word", 0.5);
  source->Play();
  RunFor(0.3);
  source->Play();
  RunFor(0.3);
  EXPECT_TRUE(source->isPlaying());  // 0.3 s into the second play
  // 0.6 s have passed since the first Play, more than the clip's 0.5 s, so a source that had
  // ignored the second Play would be silent by now.
  ASSERT_EQ(record().size(), 2u);
  EXPECT_FLOAT_EQ(*record()[0].stop, record()[1].start);
  EXPECT_FALSE(record()[1].stop);
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingTheObjectStopsIt) {
  source->clip = Clip("long", 5.0);
  source->Play();
  Step();
  Find("/Speaker")->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  ASSERT_TRUE(record()[0].stop);

  Find("/Speaker")->SetActive(true);
  source->Play();
  Step();
  Object::Destroy(Find("/Speaker"));
  Step();
  // Two records also show that reactivating started nothing by itself: a play begun there would
  // have been replaced by the explicit one and made a third.
  ASSERT_EQ(record().size(), 2u);
  EXPECT_TRUE(record()[1].stop);
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrOnAnInactiveObject) {
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  source->clip = Clip("pop", 0.5);
  Find("/Speaker")->SetActive(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(record().empty());
  EXPECT_TRUE(Log::Contains("AudioSource: cannot play pop on /Speaker"));
}

TEST_F(AudioSourceTest, SceneFieldsAreClampedAndPlayOnAwakeStartsOnEnable) {
  Load("objects: [ { name: Music, components: [ { AudioSource: { volume: 3, loop: true } } ] } ]");
  auto* music = Find("/Music")->GetComponent<AudioSource>();
  ASSERT_TRUE(music);
  EXPECT_FLOAT_EQ(music->volume(), 1.f);
  EXPECT_FALSE(music->playOnAwake);

  music->clip = Clip("theme", 1.0);
  music->playOnAwake = true;
  // The flag was set after the object had been enabled by loading, so it takes a switch off and on
  // to enable it again.
  Find("/Music")->SetActive(false);
  Find("/Music")->SetActive(true);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(record().back().loop);
}

}  // namespace
}  // namespace tunas
