#pragma once
// The vocabulary's parameter names and values that the earlier families'
// legality checks read, as one table of constant and text (the form of
// wys_ram_vocabulary.h). Option values are compared with these texts without
// regard to case. Names already declared in wys_info.h or
// wys_ram_vocabulary.h stay there.

#include "wys_info.h"
#include "wys_ram_vocabulary.h"

// X(constant, text)
#define WYS_LEGALITY_VOCABULARY(X)                                                                                     \
    /* general values */                                                                                               \
    X(WYS_YES, "yes")                                                                                                  \
    X(WYS_NO, "no")

#define WYS_LEGALITY_VOCABULARY_CONSTANT(NAME, TEXT) inline constexpr const char* NAME = TEXT;
WYS_LEGALITY_VOCABULARY(WYS_LEGALITY_VOCABULARY_CONSTANT)
#undef WYS_LEGALITY_VOCABULARY_CONSTANT

#define WYS_LEGALITY_VOCABULARY_ENTRY(NAME, TEXT) WYS_VOCABULARY_ENTRY{#NAME, TEXT},
inline constexpr WYS_VOCABULARY_ENTRY WYS_LEGALITY_VOCABULARY_TABLE[] = {
    WYS_LEGALITY_VOCABULARY(WYS_LEGALITY_VOCABULARY_ENTRY)};
#undef WYS_LEGALITY_VOCABULARY_ENTRY
