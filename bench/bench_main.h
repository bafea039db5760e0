// The benchmarks that need the toolkit share one program entry: it starts
// the toolkit, sends its log to standard error, and runs the benchmark's
// body with the event loop ready for it.
#pragma once

// The benchmark's body, defined by each benchmark; its result is the exit status.
int RunBenchmark();
