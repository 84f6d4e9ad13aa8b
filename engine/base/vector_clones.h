#pragma once
// Marks a function whose loops gain from wider vectors: on x86-64 Linux with
// GCC it is built twice, for AVX2 and for the plain x86-64 baseline, and the
// loader picks the copy the processor can run. Elsewhere (the browser, ARM,
// other compilers) there is one ordinary copy. Neither copy uses fused
// multiply-add, so both give the same results bit for bit.

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define ZEN_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ZEN_VECTOR_CLONES
#endif
