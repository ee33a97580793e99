#include "search/search_threads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "common/relaxed.h"
#include "rules/position.h"
#include "search/continuation.h"
#include "search/eval_cache.h"
#include "search/search.h"
#include "search/think_report.h"

namespace {

Relaxed<int32_t> WantedThreads = 1;
constinit thread_local bool OnHelper = false;
constinit thread_local Relaxed<uint64_t>* OwnNodes = nullptr;

struct Helper {
  int index = 0;
  std::unique_ptr<PositionState> position = std::make_unique<PositionState>();
  ContinuationTable continuation = MakeContinuationTable();
  EvalCacheTable evalCache = MakeEvalCache();
  RootMove rootList[MaxSideMoves];
  int32_t rootCount = 0;
  Relaxed<uint64_t> nodes = 0;
  uint64_t seen = 0;  // the last think it took part in
  std::thread thread;
};

// Helper threads live as long as the process and sleep between thinks. The pool is never
// destroyed: a thread still searching at exit must not find it gone.
class HelperPool {
 public:
  // On the thinking thread, between thinks: as many helpers as the count asks for.
  void Resize(int helpers) {
    if (helpers == int(helpers_.size())) return;
    Shutdown();
    std::unique_lock lock(mutex_);
    quit_ = false;
    for (int i = 0; i < helpers; ++i) {
      auto helper = std::make_unique<Helper>();
      helper->index = i + 1;
      helper->seen = generation_;  // a new helper waits for the next think
      helpers_.push_back(std::move(helper));
    }
    lock.unlock();
    for (auto& helper : helpers_) {
      Helper* h = helper.get();
      h->thread = std::thread([this, h] { Run(*h); });
    }
  }

  void Start(int maxDepth) {
    if (helpers_.empty()) return;
    for (auto& h : helpers_) {
      CopyPositionForSearch(*h->position, ThisPosition());
      std::copy(RootList, RootList + RootCount, h->rootList);
      h->rootCount = RootCount;
      h->nodes = 0;
    }
    std::lock_guard lock(mutex_);
    maxDepth_ = maxDepth;
    running_ = int(helpers_.size());
    ++generation_;
    wake_.notify_all();
  }

  void Wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return running_ == 0; });
  }

  uint64_t Nodes() const {
    uint64_t sum = 0;
    for (const auto& h : helpers_) sum += h->nodes;
    return sum;
  }

 private:
  void Shutdown() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
      wake_.notify_all();
    }
    for (auto& h : helpers_) h->thread.join();
    helpers_.clear();
  }

  void Run(Helper& h) {
    OnHelper = true;
    OwnNodes = &h.nodes;
    ThreadPosition = h.position.get();
    UseOwnContinuationTable(h.continuation.get());
    UseOwnEvalCache(h.evalCache.get());
    uint64_t seen = h.seen;
    while (true) {
      int maxDepth;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
        if (quit_) return;
        seen = generation_;
        maxDepth = maxDepth_;
      }
      std::copy(h.rootList, h.rootList + h.rootCount, RootList);
      RootCount = h.rootCount;
      HelperThink(h.index, maxDepth);
      ReportHelperNodes();
      std::lock_guard lock(mutex_);
      if (--running_ == 0) done_.notify_all();
    }
  }

  std::vector<std::unique_ptr<Helper>> helpers_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  uint64_t generation_ = 0;
  int running_ = 0;
  int maxDepth_ = 0;
  bool quit_ = false;
};

// Made by the first think with helpers: a think on one thread allocates nothing. Only the
// thread that thinks makes it; the pointer is atomic for the readers of the node count.
std::atomic<HelperPool*> PoolMade{nullptr};

HelperPool* Pool(bool make) {
  HelperPool* pool = PoolMade.load(std::memory_order_acquire);
  if (!pool && make) {
    pool = new HelperPool;
    PoolMade.store(pool, std::memory_order_release);
  }
  return pool;
}

}  // namespace

void SetSearchThreadCount(int count) { WantedThreads = std::clamp(count, 1, MaxSearchThreads); }
int SearchThreadCount() { return WantedThreads; }
bool IsHelperThread() { return OnHelper; }

void StartHelpers(int maxDepth) {
  HelperPool* pool = Pool(WantedThreads > 1);
  if (!pool) return;
  pool->Resize(WantedThreads - 1);
  pool->Start(maxDepth);
}

void WaitForHelpers() {
  if (HelperPool* pool = Pool(false)) pool->Wait();
}

uint64_t HelperNodeCount() {
  HelperPool* pool = Pool(false);
  return pool ? pool->Nodes() : 0;
}

void ReportHelperNodes() {
  if (OwnNodes) *OwnNodes = SearchNodeCount + QuiesceNodeCount;
}
