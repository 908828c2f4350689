#pragma once

// Counts the heap allocations (every global operator new) of the calling thread while
// counting is on, and can print each one's call stack. AllocationCounter.cpp replaces the
// global operator new and delete: link it into the one program that counts, never into a
// library.

#include <cstdint>

namespace pm::test {

void CountAllocations(bool on);
// The allocations counted on this thread so far.
std::uint64_t CountedAllocations();
// On, every counted allocation prints its size and call stack to standard error (mangled
// names; the program needs its symbols exported).
void TraceAllocations(bool on);

}  // namespace pm::test
