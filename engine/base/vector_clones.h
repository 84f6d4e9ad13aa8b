#pragma once
// Marks a function whose loops gain from wider vectors: on x86-64 Linux with
// GCC it is built twice, for AVX2 and for the plain x86-64 baseline, and the
// loader picks the copy the processor can run. Elsewhere (the browser, ARM,
// other compilers) there is one ordinary copy. Neither copy uses fused
// multiply-add, so both give the same results bit for bit.
//
// ZEN_INTEGER_VECTOR_CLONES adds a third copy for AVX-512 (x86-64-v4), whose
// 64-bit multiply is one instruction where AVX2 needs five. That level has
// fused multiply-add; the build forbids contracting float a·b + c into it
// (-ffp-contract=off), and still the copy is only for loops whose
// floating-point work has no such sum (the generator's integer arithmetic
// and its one scaling), so that it cannot differ even where that flag is
// missing.
//
// The build switch ZINTREL_VECTOR_CLONES=OFF (ZEN_NO_VECTOR_CLONES) leaves
// one baseline copy everywhere.

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__) && \
    !defined(ZEN_NO_VECTOR_CLONES)
#define ZEN_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#define ZEN_INTEGER_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define ZEN_VECTOR_CLONES
#define ZEN_INTEGER_VECTOR_CLONES
#endif
