#include "search/think_thread.h"

#include <system_error>
#include <utility>

#include "search/think_report.h"

bool ThinkThreadRunner::Start(std::function<void()> prologue, std::function<void()> epilogue) {
  begun_ = false;
  returned_ = false;
  StopThinking = 0;  // running from now on, as far as the host's tests of it go
  try {
    thread_ = std::thread([this, prologue = std::move(prologue), epilogue = std::move(epilogue)] {
      if (prologue) prologue();
      ThinkThreadProc();
      returned_.store(true, std::memory_order_release);
      if (epilogue) epilogue();
    });
  } catch (const std::system_error&) {
    StopThinking = 1;
    return false;
  }
  return true;
}

void ThinkThreadRunner::Stop() {
  if (!thread_.joinable()) return;
  while (!begun_.load(std::memory_order_acquire) && !returned_.load(std::memory_order_acquire))
    std::this_thread::yield();
  StopThinking = 1;
  thread_.join();
}

void ThinkThreadRunner::Join() {
  if (thread_.joinable()) thread_.join();
}
