#pragma once

// How long this process has run since its program was started (exec, before any library was
// loaded): the start-up's figures.
struct ProcessTimes {
  double wallMs = 0.0;  // to the clock tick (10 ms): the system keeps the start in ticks
  double cpuMs = 0.0;   // user + system, with the copies of the process it waited for
};

ProcessTimes TimesSinceExec();
