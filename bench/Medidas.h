#pragma once
// What the benchmarks measure beside the wall clock: the peak resident memory and the
// processor time of this process.

namespace vexqz::bench {

// The peak resident memory since the start or the last zeraPicoMemoria, in MB.
long picoMemoriaMb();
// Starts the peak again from what is resident now, so a phase's peak is its own and not the
// building's before it (Linux; elsewhere the peak stays the process's).
void zeraPicoMemoria();
// Seconds of processor this process has used: on a loaded machine the wall clock counts the
// time other work held the cores, this does not (on PostgreSQL the server's own work is left out).
double segundosCpu();
// Seconds of processor the process pid has used (user and system), read from /proc: a local
// server's backend, whose work the program waits for. Negative when it cannot be read.
double segundosCpuDe(long pid);

}  // namespace vexqz::bench
