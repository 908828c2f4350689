// A program whose main does not begin with Os::RunCopyWorkWhenAsked, for OsCopyTest: a copy of
// it would run it again, so its RunInCopy must refuse at once. Ends with 0 when it did.
#include <chrono>

#include "platform/OsServices.h"

int main() {
  using Clock = std::chrono::steady_clock;
  constexpr int kLimitMs = 30000;  // what a copy started again would take to be ended
  const Clock::time_point start = Clock::now();
  const Os::CopyEnd end = Os::RunInCopy("any work", "", kLimitMs);
  const bool atOnce = Clock::now() - start < std::chrono::milliseconds(kLimitMs / 10);
  return end == Os::CopyEnd::Failed && atOnce ? 0 : 1;
}
