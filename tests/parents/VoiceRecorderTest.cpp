/*
 * Drives VoiceRecorder through its phases with a simulated microphone whose mode decides what is
 * heard. Record opens the panel and counts down for three seconds, then listening runs for up to
 * four and ends in Reviewing, or in Problem with a message. A take waits as a file in the trial
 * folder until Keep turns it into a family voice or Cancel drops it. The tests move time on with
 * RunFor, so their durations must be added up from the last Record.
 */
#include "parents/VoiceRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "audio/FamilyVoices.h"
#include "platform/audio/SilentAudio.h"
#include "platform/audio/WaveformCapture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/services/TempFolder.h"
#include "tests/support/EngineTest.h"

namespace tunas {
namespace {

namespace fs = std::filesystem;

// The recorder sits on _SCRIPTS_, outside the panel it controls, so it can be found and started
// while the panel is still inactive.
constexpr const char* kScene = R"(
objects:
  - name: _SCRIPTS_
    components:
      - VoiceRecorder:
          panel: /Panel
          textCount: /Panel/Count
          textStatus: /Panel/Status
          meter: /Panel/Meter
          meterFill: /Panel/Meter/Fill
          buttonKeep: /Panel/Keep
          buttonAgain: /Panel/Again
          clipsCount: [voice:tiga, voice:dua, voice:satu]
  - name: Panel
    active: false
    rect: {}
    children:
      - { name: Count, rect: {}, components: [ { Text: {} } ] }
      - { name: Status, rect: {}, components: [ { Text: {} } ] }
      - { name: Meter, rect: {}, children: [ { name: Fill, rect: {} } ] }
      - { name: Keep, rect: {} }
      - { name: Again, rect: {} }
)";

class VoiceRecorderTest : public test::EngineTest {
 protected:
  VoiceRecorderTest() { EXPECT_TRUE(PreferenceStore::Open(dir.path().string())); }
  // AudioCapture was given a plain pointer to mic. It is cleared here because mic is destroyed
  // right after this body, before the base class.
  ~VoiceRecorderTest() override {
    AudioCapture::Install(nullptr);
    PreferenceStore::Close();
  }

  // The microphone is installed before the scene loads. A second call replaces both, so a recorder
  // pointer from an earlier call must not be used again.
  VoiceRecorder* Open(WaveformCapture::Mode mode) {
    mic = std::make_unique<WaveformCapture>(mode);
    AudioCapture::Install(mic.get());
    Load(kScene);
    Step();
    return Find("/_SCRIPTS_")->GetComponent<VoiceRecorder>();
  }
  std::string TextOf(const std::string& path) { return Find(path)->GetComponent<Text>()->text; }
  std::vector<std::string> Trials() {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a folder that does not exist yet gives an empty list instead of an
    // exception.
    for (auto& e : fs::directory_iterator(dir.path() / FamilyVoices::kTrialFolder, ec))
      out.push_back(e.path().filename().string());
    return out;
  }

  test::TempFolder dir;
  std::unique_ptr<WaveformCapture> mic;
};

TEST_F(VoiceRecorderTest, CountsListensPlaysTheTakeBackOnceAndKeepsItOnlyOnKeep) {
  VoiceRecorder* r = Open(WaveformCapture::Mode::Speak);
  r->Record("huruf_a", "A a");
  Step();
  EXPECT_TRUE(Find("/Panel")->activeInHierarchy());
  EXPECT_EQ(r->phase(), VoiceRecorder::Phase::Counting);
  EXPECT_EQ(TextOf("/Panel/Count"), "3");
  RunFor(1.0);
  EXPECT_EQ(TextOf("/Panel/Count"), "2");
  RunFor(1.0);
  EXPECT_EQ(TextOf("/Panel/Count"), "1");
  for (const char* n : {"tiga", "dua", "satu"}) EXPECT_EQ(SilentAudio::Get().PlaysOf(n).size(), 1u) << n;
  // The microphone stays off during the count, so the spoken numbers do not get into the take.
  EXPECT_FALSE(mic->listening());
  RunFor(1.0);
  EXPECT_EQ(r->phase(), VoiceRecorder::Phase::Listening);
  EXPECT_TRUE(mic->listening());
  EXPECT_TRUE(Find("/Panel/Meter")->activeInHierarchy());
  // The meter follows the microphone: the quiet room, then the voice.
  RunFor(0.3);
  EXPECT_LT(r->level(), 0.2f);
  RunFor(0.6);
  EXPECT_GT(r->level(), 0.55f);
  // The level is used directly as the right anchor of the fill, so a level of 0.6 fills 60 percent
  // of the meter's width.
  EXPECT_EQ(Find("/Panel/Meter/Fill")->GetComponent<RectTransform>()->anchorMax().x, r->level());
  // Listening ends by itself after four seconds.
  RunFor(3.2);
  // 0.3 + 0.6 + 3.2 = 4.1 seconds of listening, just past the limit.
  EXPECT_EQ(r->phase(), VoiceRecorder::Phase::Reviewing);
  EXPECT_FALSE(mic->listening());
  EXPECT_TRUE(Find("/Panel/Keep")->activeInHierarchy());
  EXPECT_FALSE(r->take().empty());
  ASSERT_EQ(Trials().size(), 1u);
  // The take is played under the trial file's name without its extension. Three more seconds pass
  // to show that it plays by itself and does not repeat.
  const std::string trial = fs::path(Trials()[0]).stem().string();
  RunFor(3.0);
  EXPECT_EQ(SilentAudio::Get().PlaysOf(trial).size(), 1u) << trial;
  EXPECT_FALSE(FamilyVoices::Has("huruf_a"));

  r->Keep();
  Step();
  EXPECT_TRUE(FamilyVoices::Has("huruf_a"));
  EXPECT_EQ(r->phase(), VoiceRecorder::Phase::Idle);
  EXPECT_FALSE(Find("/Panel")->activeInHierarchy());
  // Keeping also clears the trial file away, so no copy of the take stays behind.
  EXPECT_TRUE(Trials().empty());
}

TEST_F(VoiceRecorderTest, AMicrophoneThatCannotBeUsedSaysSoAndKeepsNothing) {
  const struct {
    WaveformCapture::Mode mode;
    const char* message;
  } cases[] = {
      {WaveformCapture::Mode::NoDevice, VoiceRecorder::kNoMicrophone},
      {WaveformCapture::Mode::Refused, VoiceRecorder::kRefused},
      {WaveformCapture::Mode::Broken, VoiceRecorder::kFailed},
      {WaveformCapture::Mode::Quiet, VoiceRecorder::kNothingHeard},
      {WaveformCapture::Mode::Silent, VoiceRecorder::kNoSound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    VoiceRecorder* r = Open(c.mode);
    r->Record("bagus", "Bagus!");
    // Long enough for the whole course: three seconds of count and four of listening, with one to
    // spare.
    RunFor(8.0);
    EXPECT_EQ(r->phase(), VoiceRecorder::Phase::Problem);
    EXPECT_EQ(TextOf("/Panel/Status"), c.message);
    EXPECT_TRUE(Find("/Panel/Again")->activeInHierarchy());
    EXPECT_FALSE(Find("/Panel/Keep")->activeInHierarchy());
    EXPECT_FALSE(mic->listening());
    r->Keep();  // nothing to keep
    EXPECT_FALSE(FamilyVoices::Has("bagus"));
    EXPECT_TRUE(Trials().empty());
    // Trying again starts over from the count.
    r->Again();
    // Read without a step in between, so Again has to change the phase at once.
    EXPECT_EQ(r->phase(), VoiceRecorder::Phase::Counting);
    r->Cancel();
    EXPECT_FALSE(Find("/Panel")->activeInHierarchy());
  }
}

TEST_F(VoiceRecorderTest, CancellingOrLeavingStopsTheMicrophoneAndDropsTheTake) {
  VoiceRecorder* r = Open(WaveformCapture::Mode::Speak);
  r->Record("hai", "Hai!");
  // Three seconds of count leave about one second of listening, well before it would end by
  // itself.
  RunFor(4.0);
  ASSERT_TRUE(mic->listening());
  r->Cancel();
  EXPECT_FALSE(mic->listening());

  r->Record("hai", "Hai!");
  RunFor(5.5);
  // About 2.5 seconds into listening. Stopping early still gives a take to review, and its trial
  // file is there at once.
  r->StopListening();  // before the four seconds are up
  EXPECT_EQ(r->phase(), VoiceRecorder::Phase::Reviewing);
  EXPECT_EQ(Trials().size(), 1u);
  r->Cancel();
  EXPECT_TRUE(Trials().empty());
  EXPECT_FALSE(FamilyVoices::Has("hai"));

  // The page closed while listening: the microphone is let go.
  r->Record("hai", "Hai!");
  RunFor(4.0);
  ASSERT_TRUE(mic->listening());
  // Loading an empty scene removes the recorder, so r must not be used from here on; the checks go
  // through mic, which the fixture owns.
  Load("objects: []");
  Step();
  EXPECT_FALSE(mic->listening());
  EXPECT_FALSE(FamilyVoices::Has("hai"));
}

}  // namespace
}  // namespace tunas
