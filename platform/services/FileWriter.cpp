/*
 * Saves files on one background thread, started by the first job, or at once on the caller's
 * thread where kThreads is false. Add queues a job, Loop takes jobs in order and calls Run with
 * the mutex released, and failures are gathered until Report logs them on its caller's thread. The
 * mutex guards the queue, busy_, stopping_ and the failure list.
 */
#include "platform/services/FileWriter.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Log.h"

namespace tunas {
namespace {

struct Job {
  std::string path;
  std::string what;
  FileWriter::Maker make;
};

// A browser build without threads writes at once, on the calling thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

// Returns an empty string on success. The maker runs here, on the worker thread when there is one,
// so what it captures must still be valid then.
std::string Run(Job& job) {
  std::string error;
  std::optional<Files::Bytes> bytes = job.make(error);
  if (bytes && Files::WriteAtomic(job.path, *bytes, &error)) return "";
  return "Could not save " + job.what + " " + job.path + ": " + error;
}

class Worker {
 public:
  // Loop leaves only when the queue is empty, so jobs still waiting are written before the join
  // returns.
  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Add(Job job) {
    if (!kThreads) {
      std::string failure = Run(job);
      if (!failure.empty()) Log::Error(failure);
      return;
    }
    {
      std::lock_guard lock(mutex_);
      if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
      bool replaced = false;
      // A waiting job for the same path is replaced where it stands, so only the newest content is
      // written. One already running has left the queue, so the new job is added and written after
      // it.
      for (Job& waiting : queue_)
        if (waiting.path == job.path) {
          waiting = std::move(job);
          replaced = true;
          break;
        }
      if (!replaced) queue_.push_back(std::move(job));
    }
    wake_.notify_all();
  }

  void Flush() {
    {
      std::unique_lock lock(mutex_);
      // An empty queue is not enough: the last job may still be writing, which busy_ tells.
      done_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }
    Report();
  }

  void Report() {
    // The atomic flag spares the lock when nothing has failed.
    if (!failed_.load()) return;
    std::vector<std::string> lines;
    {
      std::lock_guard lock(mutex_);
      lines.swap(failures_);
      failed_ = false;
    }
    for (const std::string& line : lines) Log::Error(line);
  }

  bool idle() {
    std::lock_guard lock(mutex_);
    return queue_.empty() && !busy_;
  }

 private:
  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, with nothing left to write
      Job job = std::move(queue_.front());
      queue_.pop_front();
      // Set under the same lock as the pop, so that Flush and idle() never see the job in neither
      // place.
      busy_ = true;
      lock.unlock();
      std::string failure = Run(job);
      lock.lock();
      busy_ = false;
      if (!failure.empty()) {
        failures_.push_back(std::move(failure));
        failed_ = true;
      }
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<Job> queue_;
  std::vector<std::string> failures_;
  std::atomic<bool> failed_{false};
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

Worker& TheWorker() {
  static Worker worker;
  return worker;
}

}  // namespace

void FileWriter::Write(const std::string& path, std::string what, Maker make) {
  TheWorker().Add(Job{path, std::move(what), std::move(make)});
}

void FileWriter::Flush() { TheWorker().Flush(); }
void FileWriter::ReportFailures() { TheWorker().Report(); }
bool FileWriter::idle() { return TheWorker().idle(); }

}  // namespace tunas
