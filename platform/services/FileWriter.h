// Writes files away from the main thread: the bytes are made on a worker (a PNG encode, say) and
// written with Files::WriteAtomic, so a finger lifting from the canvas never waits for the disk.
// There is one worker, so no two writes of a file ever run at once, and writes of one path land in
// the order they were asked for; a write still waiting is replaced by a newer one of the same path
// (only the last state matters). Flush waits until every write asked for so far is on disk: before
// the game quits or goes to the background, and before a written file is read back.
// Failures are logged on the main thread, by Flush or ReportFailures.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/services/Files.h"

namespace tunas {

class FileWriter {
 public:
  // Runs on the worker; nullopt, with the reason in `error`, when the bytes cannot be made.
  using Maker = std::function<std::optional<Files::Bytes>(std::string& error)>;

  // `what` names the file in a failure's log line ("the drawing", "the thumbnail").
  static void Write(const std::string& path, std::string what, Maker make);
  static void Flush();
  static void ReportFailures();
  static bool idle();
};

}  // namespace tunas
