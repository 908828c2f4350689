/*
 * Replaces the global operator new and delete with versions built on malloc and aligned_alloc that
 * count, per thread, the allocations made while counting is on, and with tracing also on, print
 * each one's size and call stack. The flags and the count are thread_local, so each thread counts
 * only its own allocations. Every form of delete calls free.
 */
#include "tests/support/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

thread_local bool t_counting = false;
thread_local bool t_tracing = false;
thread_local bool t_inTrace = false;
thread_local std::uint64_t t_allocations = 0;

void TraceAllocation(std::size_t size) {
  // The flag keeps allocations made by backtrace from tracing themselves again and again.
  if (t_inTrace) return;  // backtrace itself may allocate the first time
  t_inTrace = true;
  void* frames[24];
  const int depth = backtrace(frames, 24);
  std::fprintf(stderr, "-- allocation of %zu bytes\n", size);
  // The two innermost frames are dropped from the printed stack.
  backtrace_symbols_fd(frames + 2, depth - 2, STDERR_FILENO);
  t_inTrace = false;
}

void* Allocate(std::size_t size, std::size_t alignment = 0) {
  if (t_counting) {
    ++t_allocations;
    if (t_tracing) TraceAllocation(size);
  }
  // A zero-byte request still gets a real block, since operator new must return a distinct
  // non-null pointer.
  if (size == 0) size = 1;
  if (alignment > alignof(std::max_align_t))
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  return std::malloc(size);
}

}  // namespace

namespace pm::test {

void CountAllocations(bool on) {
  t_counting = on;
}

std::uint64_t CountedAllocations() {
  return t_allocations;
}

void TraceAllocations(bool on) {
  t_tracing = on;
}

}  // namespace pm::test

void* operator new(std::size_t size) {
  // A null result from malloc becomes std::bad_alloc here, while the nothrow forms below return
  // the null as it is.
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t al) {
  if (void* p = Allocate(size, static_cast<std::size_t>(al))) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t al) {
  if (void* p = Allocate(size, static_cast<std::size_t>(al))) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
// Every block came from malloc or aligned_alloc, so free releases each form, sized or aligned
// alike.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
