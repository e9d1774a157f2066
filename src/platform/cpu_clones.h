// A function built once for each of several instruction sets, the best one for the processor
// picked when the program is loaded. That choice is an ELF indirect function (ifunc), which
// Windows executables have not: there, and with other compilers, the plain build alone runs.
#pragma once

#if defined(__ELF__) && defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KALOTTA_CPU_CLONES(...) __attribute__((target_clones(__VA_ARGS__)))
#else
#define KALOTTA_CPU_CLONES(...)
#endif
