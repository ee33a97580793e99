#pragma once
// A think on a thread of its own, for the hosts that run one beside their own loop (the
// window, self-play). A stop asked for before Think has cleared StopThinking would be lost,
// so Stop waits until the think has begun (its ThinkClear) or returned.
#include <atomic>
#include <functional>
#include <thread>

class ThinkThreadRunner {
 public:
  // Runs prologue, ThinkThreadProc and epilogue on a new thread; false (StopThinking left 1)
  // when no thread can be made. Call only while none runs.
  bool Start(std::function<void()> prologue = {}, std::function<void()> epilogue = {});
  // The host's notifier calls it on ThinkClear.
  void MarkBegun() { begun_.store(true, std::memory_order_release); }
  // Stops the think once it has begun and waits for its thread.
  void Stop();
  // Waits for the thread without stopping its think.
  void Join();
  bool Exists() const { return thread_.joinable(); }

 private:
  std::thread thread_;
  std::atomic<bool> begun_{false};
  std::atomic<bool> returned_{false};
};
