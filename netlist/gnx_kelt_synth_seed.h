#pragma once
// Synthesis seed and parallel synthesis.
//
// The seed (design option 594, read once per process through the compiler
// facade, optionally scrambled) permutes the order in which some algorithms
// visit arrays: gnx_kelt_get_seeded_index maps 0..n-1 onto a permutation of
// 0..n-1. Seed 1 is the natural order. While synthesis runs on several
// netlists at once (the parallel flag) the seed is 1 and no process-wide state
// is touched.

#include <cstdint>

uint32_t gnx_kelt_get_synth_seed();
uint32_t gnx_kelt_get_seeded_index(uint32_t index, uint32_t n);

bool gnx_kelt_synthesis_is_running_in_parallel();
void gnx_kelt_set_synthesis_running_in_parallel();
void gnx_kelt_clear_synthesis_running_in_parallel();

// The scrambler: keying (keying == true, key text) or one output byte.
uint8_t gnx_kelt_seed_generator(bool keying, const char* key);
uint32_t gnx_kelt_scrambled_seed_from_generator();
uint32_t gnx_kelt_get_seed_multiplier(uint32_t n);
