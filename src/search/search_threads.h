#pragma once
// More than one search thread: the thread that runs Think is joined by helpers that search
// the same root, each on its own copy of the position with its own tables, and share only
// the hash table. What one finds reaches the others through it. The thread that runs Think
// alone decides the move and reports; the helpers stop when it stops.
#include <cstdint>

constexpr int MaxSearchThreads = 64;

// Threads for the next think, the thread that runs it included (clamped to 1..64). A think
// already running keeps its helpers.
void SetSearchThreadCount(int count);
int SearchThreadCount();

// Whether the calling thread is a helper.
bool IsHelperThread();

// Called by Think on its own thread once the root list is built: the helpers take a copy
// of the position and the root list and start searching up to maxDepth.
void StartHelpers(int maxDepth);
// Called by Think once StopThinking is set: waits until every helper has returned.
void WaitForHelpers();

// Nodes the helpers of the running (or last) think have searched, as they last reported.
uint64_t HelperNodeCount();
// On a helper: reports its node count.
void ReportHelperNodes();

// The helper's search (in the think): iterations on the root list until StopThinking.
void HelperThink(int index, int maxDepth);
