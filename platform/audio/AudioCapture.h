// Listening through a microphone, for the family's own recordings of the game's voices. The engine
// asks for mono samples (-1..1) at a rate of its choosing and takes, each frame, what was heard
// since it last asked. The SDL side installs the device's capture; WaveformCapture feeds a known
// waveform to tests and scripts. With nothing installed there is no microphone.
#pragma once
#include <string>
#include <vector>

namespace tunas {

class AudioCapture {
 public:
  enum class Problem { None, NoDevice, Refused, Failed };
  struct Error {
    Problem problem = Problem::None;
    std::string detail;  // for the log
  };

  virtual ~AudioCapture() = default;
  // Starts listening. False, with the error, when there is no microphone, the permission to use it
  // was refused, or it cannot be opened.
  virtual bool Start(int rate, Error& error) = 0;
  // Appends what was heard since Start or the last Take. False, with the error, once listening
  // broke off (a microphone unplugged); what came before stays in `out`.
  virtual bool Take(std::vector<float>& out, Error& error) = 0;
  virtual void Stop() = 0;

  static AudioCapture& Get();
  // nullptr: no microphone. The caller keeps ownership.
  static void Install(AudioCapture* capture);
};

}  // namespace tunas
