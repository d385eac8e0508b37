#pragma once
// The threads of a batch: the same work on several threads at once, each taking its next piece
// from a shared counter until none is left.

#include <cstddef>
#include <functional>

// Runs work on nWorkers threads, the calling thread being one of them, and waits for all.
void RunOnWorkers(std::size_t nWorkers, const std::function<void()>& work);
