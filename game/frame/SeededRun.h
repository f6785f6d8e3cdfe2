#pragma once
// A run started from a chosen seed (the app's --seed, a stage run, a test) must replay frame for
// frame, so nothing it shows may wait on work whose end another thread's timing decides: the
// game writes its saves inline in such a run. The mark goes with the runtime that was given it.
namespace SeededRun {

/// Marks the current runtime's run as seeded (or not); set it right after boot.
void Set(bool seeded);
/// Whether the current runtime's run is seeded.
bool Active();

}  // namespace SeededRun
