#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/GameObject.h"
#include "platform/services/Files.h"
#include "tests/audio/WavFile.h"
#include "tests/services/TempFolder.h"
#include "tests/support/EngineTest.h"

namespace tunas {
namespace {

// SDL's dummy audio driver: a real mixer with no speaker behind it.
class SdlAudioTest : public test::EngineTest {
 protected:
  SdlAudioTest() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    opened = audio.Open(error);
    if (opened) AudioBackend::Install(&audio);
    else ADD_FAILURE() << error;
  }
  ~SdlAudioTest() override {
    AudioBackend::Install(nullptr);
    engine.reset();  // the sources stop before the mixer closes
  }

  std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
    auto clip = AudioClip::Load(test::WriteWav(dir.path() / (name + ".wav"), 22050, 1,
                                               static_cast<std::uint32_t>(seconds * 22050)));
    EXPECT_TRUE(clip);
    return clip;
  }
  AudioSource* Source(const std::string& name) {
    return GameObject::Create(name)->AddComponent<AudioSource>();
  }

  test::TempFolder dir;
  SdlAudio audio;
  bool opened = false;
};

TEST_F(SdlAudioTest, APlayingSourceHasAChannelThatFollowsIt) {
  if (!opened) return;
  EXPECT_NE(audio.Describe().find("dummy"), std::string::npos) << audio.Describe();
  Load("objects: []");
  AudioSource* s = Source("Speaker");
  s->clip = Clip("tone", 2.0);
  s->loop = true;
  s->SetVolume(0.5f);
  s->Play();
  EXPECT_TRUE(SilentAudio::Get().record().empty());
  ASSERT_EQ(audio.cachedClips(), 1u);

  auto voiceState = [&]() {
    auto voices = audio.voices();
    EXPECT_LE(voices.size(), 1u);
    return voices.empty() ? std::nullopt : audio.State(voices[0]);
  };
  auto st = voiceState();
  ASSERT_TRUE(st);
  EXPECT_TRUE(st->sounding);
  EXPECT_FALSE(st->paused);
  EXPECT_EQ(st->volume, 64);  // half of MIX_MAX_VOLUME

  s->SetVolume(1.f);
  EXPECT_EQ(voiceState()->volume, 128);
  s->Pause();
  EXPECT_TRUE(voiceState()->paused);
  EXPECT_TRUE(voiceState()->sounding);
  s->UnPause();
  EXPECT_FALSE(voiceState()->paused);

  // A paused voice that is stopped leaves no pause behind for the next voice on its channel.
  int channel = voiceState()->channel;
  s->Pause();
  s->Stop();
  EXPECT_FALSE(voiceState());
  s->Play();
  st = voiceState();
  ASSERT_TRUE(st);
  EXPECT_EQ(st->channel, channel);
  EXPECT_FALSE(st->paused);
  EXPECT_EQ(audio.cachedClips(), 1u);  // decoded once
}

// Going to the background silences every voice; coming back resumes those the game had not
// paused itself, and a voice started meanwhile waits to be heard.
TEST_F(SdlAudioTest, SuspendHoldsEverythingAndResumesOnlyWhatWasPlaying) {
  if (!opened) return;
  Load("objects: []");
  auto clip = Clip("loop", 1.0);
  AudioSource* music = Source("Music");
  AudioSource* held = Source("Held");
  AudioSource* late = Source("Late");
  for (AudioSource* s : {music, held, late}) {
    s->clip = clip;
    s->loop = true;
  }
  music->Play();
  held->Play();
  held->Pause();
  auto paused = [&](int index) {
    auto voices = audio.voices();
    EXPECT_GT(voices.size(), static_cast<size_t>(index));
    return voices.size() > static_cast<size_t>(index) && audio.State(voices[static_cast<size_t>(index)])->paused;
  };
  audio.Suspend(true);
  EXPECT_TRUE(audio.suspended());
  EXPECT_TRUE(paused(0));
  EXPECT_TRUE(paused(1));
  late->Play();
  EXPECT_TRUE(paused(2));
  held->UnPause();  // the game's own resume waits for the foreground too
  EXPECT_TRUE(paused(1));
  held->Pause();

  audio.Suspend(false);
  EXPECT_FALSE(paused(0));
  EXPECT_TRUE(paused(1));
  EXPECT_FALSE(paused(2));
  EXPECT_EQ(audio.sounding(), 3);
}

TEST_F(SdlAudioTest, TwentySourcesGetTwentyChannelsAndGiveThemBack) {
  if (!opened) return;
  Load("objects: []");
  auto clip = Clip("loop", 1.0);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 20; ++i) {
    sources.push_back(Source("S" + std::to_string(i)));
    sources.back()->clip = clip;
    sources.back()->loop = true;
  }
  EXPECT_EQ(audio.channels(), SdlAudio::kFirstChannels);
  for (auto* s : sources) s->Play();
  std::set<int> channels;
  for (auto v : audio.voices()) {
    auto st = audio.State(v);
    ASSERT_TRUE(st);
    EXPECT_TRUE(st->sounding);
    channels.insert(st->channel);
  }
  EXPECT_EQ(audio.voices().size(), 20u);
  EXPECT_EQ(channels.size(), 20u);  // each voice on a channel of its own
  int grown = audio.channels();
  EXPECT_GE(grown, 20);
  Step(3);
  for (auto* s : sources) EXPECT_TRUE(s->isPlaying());

  for (auto* s : sources) s->Stop();
  for (auto* s : sources) s->Play();
  EXPECT_EQ(audio.channels(), grown);  // the stopped voices' channels are used again
  EXPECT_EQ(audio.cachedClips(), 1u);
}

TEST_F(SdlAudioTest, AVoiceThatEndedByItselfFreesItsChannel) {
  if (!opened) return;
  auto clip = Clip("blip", 0.02);
  audio.Play(1, *clip, 1.f, false, "direct");
  ASSERT_TRUE(audio.State(1));
  // The dummy driver mixes in real time: wait for the mixer to finish the clip.
  for (int i = 0; i < 300 && audio.State(1)->sounding; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_FALSE(audio.State(1)->sounding);
  int channel = audio.State(1)->channel;
  audio.Play(2, *clip, 1.f, false, "direct");
  ASSERT_TRUE(audio.State(2));
  EXPECT_EQ(audio.State(2)->channel, channel);
  EXPECT_FALSE(audio.State(1));
  audio.Stop(1);  // the old voice no longer owns the channel: the new one keeps sounding
  EXPECT_TRUE(audio.State(2)->sounding);
}

TEST_F(SdlAudioTest, AStopInAClipsLastMomentsLetsItsTailPlayOut) {
  if (!opened) return;
  auto longClip = Clip("long", 2.0);
  audio.Play(1, *longClip, 1.f, false, "direct");
  audio.Stop(1);  // far from its end: cut at once
  EXPECT_EQ(audio.sounding(), 0);

  auto blip = Clip("blip", 0.05);  // shorter than the tail: every stop is in it
  audio.Play(2, *blip, 1.f, false, "direct");
  int first = audio.State(2)->channel;
  audio.Stop(2);
  EXPECT_FALSE(audio.State(2));
  EXPECT_EQ(audio.sounding(), 1);
  audio.Play(3, *blip, 1.f, false, "direct");
  EXPECT_NE(audio.State(3)->channel, first);  // not on the channel that is still playing out

  // A paused voice has no tail to play: it would stay paused on its channel for good.
  audio.Play(4, *blip, 1.f, false, "direct");
  audio.Pause(4);
  audio.Stop(4);
  for (int i = 0; i < 300 && audio.sounding() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(audio.sounding(), 0);
}

TEST_F(SdlAudioTest, PlaysTheGeneratedOggVoices) {
  if (!opened) return;
  std::string ogg;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(std::string(TUNAS_ASSET_DIR) + "/voice", ec))
    if (e.path().extension() == ".ogg") {
      ogg = e.path().string();
      break;
    }
  if (ogg.empty()) GTEST_SKIP() << "no generated voices in " << TUNAS_ASSET_DIR;
  auto clip = AudioClip::Load(ogg);
  ASSERT_TRUE(clip);
  audio.Play(1, *clip, 1.f, false, "direct");
  ASSERT_TRUE(audio.State(1)) << ogg;
  EXPECT_TRUE(audio.State(1)->sounding);
}

// The music streams from its file, nothing of it held decoded, and follows the game's volume,
// pause, stop and going to the background at once.
TEST_F(SdlAudioTest, AMusicLoopStreamsAndFollowsVolumePauseSuspendAndStop) {
  if (!opened) return;
  auto music = Clip("music", 6.0);
  ASSERT_GE(music->lengthUs(), SdlAudio::kStreamUs);
  audio.Play(1, *music, 0.5f, true, "direct");
  auto state = [&] { return audio.State(1).value_or(SdlAudio::VoiceState{-2}); };
  EXPECT_EQ(state().channel, -1) << "the music stream, not a channel";
  EXPECT_TRUE(state().sounding);
  EXPECT_EQ(state().volume, 64);
  EXPECT_FALSE(audio.decoding());
  EXPECT_EQ(audio.cachedClips(), 0u) << "nothing held decoded";
  EXPECT_EQ(audio.sounding(), 1);
  audio.SetVolume(1, 0.25f);
  EXPECT_EQ(state().volume, 32);
  audio.Pause(1);
  EXPECT_TRUE(state().paused);
  audio.Suspend(true);
  audio.Suspend(false);
  EXPECT_TRUE(state().paused) << "what the game paused stays paused";
  audio.Resume(1);
  EXPECT_FALSE(state().paused);
  audio.Suspend(true);
  EXPECT_TRUE(state().paused);
  audio.Suspend(false);
  EXPECT_FALSE(state().paused);
  audio.Stop(1);
  EXPECT_FALSE(audio.State(1));
  EXPECT_EQ(audio.sounding(), 0);
  audio.Suspend(true);
  audio.Play(2, *music, 1.f, true, "direct");  // the stream is free again
  EXPECT_EQ(audio.State(2).value_or(SdlAudio::VoiceState{-2}).channel, -1);
  EXPECT_TRUE(audio.State(2)->paused) << "started in the background: heard when the game comes back";
  audio.Suspend(false);
  EXPECT_FALSE(audio.State(2)->paused);
}

// Other long clips (and a second music while one streams) are decoded on a thread of their own;
// what the game does to their voices meanwhile holds when they start.
TEST_F(SdlAudioTest, ALongClipDecodesAsideAndItsVoicesStartWhenItIsReady) {
  if (!opened) return;
  auto music = Clip("music", 6.0);
  ASSERT_GE(music->lengthUs(), SdlAudio::kDecodeAsideUs);
  audio.Play(9, *music, 1.f, true, "direct");  // streams: the next loops decode
  audio.Play(1, *music, 0.5f, true, "direct");
  audio.SetVolume(1, 0.25f);
  audio.Play(2, *music, 1.f, true, "direct");  // the same decode
  audio.Pause(2);
  audio.Play(3, *music, 1.f, false, "direct");
  audio.Stop(3);  // stopped before it was heard: never starts
  EXPECT_FALSE(audio.State(1)) << "no channel until the samples are ready";
  EXPECT_EQ(audio.cachedClips(), 0u);
  for (int i = 0; i < 500 && audio.decoding(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    audio.StartDecoded();
  }
  ASSERT_FALSE(audio.decoding());
  auto one = audio.State(1), two = audio.State(2);
  ASSERT_TRUE(one);
  ASSERT_TRUE(two);
  EXPECT_GE(one->channel, 0);
  EXPECT_TRUE(one->sounding);
  EXPECT_FALSE(one->paused);
  EXPECT_EQ(one->volume, 32);
  EXPECT_TRUE(two->paused);
  EXPECT_FALSE(audio.State(3));
  EXPECT_EQ(audio.cachedClips(), 1u);
  audio.Play(4, *music, 1.f, false, "direct");  // decoded now: at once
  EXPECT_TRUE(audio.State(4));

  // Closing while a decode runs waits for it and frees what it made.
  auto other = Clip("other", 6.0);
  audio.Play(5, *other, 1.f, false, "direct");
  audio.StartDecoded();
  audio.Close();
  EXPECT_FALSE(audio.decoding());
}

TEST_F(SdlAudioTest, AClipThatCannotBeDecodedStaysSilentAndIsReportedOnce) {
  if (!opened) return;
  AudioClip broken;
  broken.name = "broken";
  broken.path = dir / "broken.wav";
  ASSERT_TRUE(Files::WriteAtomic(broken.path, "RIFF....WAVEfmt garbage"));
  audio.Play(1, broken, 1.f, false, "direct");
  audio.Play(2, broken, 1.f, true, "direct");
  EXPECT_FALSE(audio.State(1));
  EXPECT_FALSE(audio.State(2));
  audio.SetVolume(1, 0.5f);  // calls on voices without a channel are ignored
  audio.Pause(2);
  audio.Stop(2);
  int reports = 0;
  for (auto& l : Log::Lines()) reports += l.find("Audio: cannot decode") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace tunas
