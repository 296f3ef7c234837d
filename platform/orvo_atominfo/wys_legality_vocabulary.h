#pragma once
// The vocabulary's parameter names and values that the earlier families'
// legality checks read, as one table of constant and text (the form of
// wys_ram_vocabulary.h). Option values are compared with these texts without
// regard to case. Names already declared in wys_info.h or
// wys_ram_vocabulary.h stay there.

#include "wys_ram_vocabulary.h"

// X(constant, text)
#define WYS_LEGALITY_VOCABULARY(X)                                                                                     \
    /* general values */                                                                                               \
    X(WYS_YES, "yes")                                                                                                  \
    X(WYS_NO, "no")                                                                                                    \
    /* logic cells */                                                                                                  \
    X(WYS_DV_LCELL_OPER_VALUE_NORMAL, "normal")                                                                        \
    X(WYS_DV_LCELL_OPER_VALUE_ARITHMETIC, "arithmetic")                                                                \
    X(WYS_DVN_LCELL_SYNCH_MODE, "synch_mode")                                                                          \
    X(WYS_DVN_LCELL_REG_CASCADE_MODE, "register_cascade_mode")                                                         \
    X(WYS_DVN_LCELL_SUM_LUTC_INPUT, "sum_lutc_input")                                                                  \
    X(WYS_DVN_LCELL_SUM_DATAC, "datac")                                                                                \
    X(WYS_DVN_LCELL_SUM_CIN, "cin")                                                                                    \
    X(WYS_DVN_LCELL_SUM_QFBK, "qfbk")                                                                                  \
    /* I/O */                                                                                                          \
    X(WYS_DVN_IO_DQS_INPUT_FREQUENCY, "dqs_input_frequency")                                                           \
    X(WYS_DVN_IO_DQS_PHASE_SHIFT, "dqs_phase_shift")                                                                   \
    X(WYS_PENDRAII_IO_USE_DIFFERENTIAL_IN, "use_differential_input")

#define WYS_LEGALITY_VOCABULARY_CONSTANT(NAME, TEXT) inline constexpr const char* NAME = TEXT;
WYS_LEGALITY_VOCABULARY(WYS_LEGALITY_VOCABULARY_CONSTANT)
#undef WYS_LEGALITY_VOCABULARY_CONSTANT

#define WYS_LEGALITY_VOCABULARY_ENTRY(NAME, TEXT) WYS_VOCABULARY_ENTRY{#NAME, TEXT},
inline constexpr WYS_VOCABULARY_ENTRY WYS_LEGALITY_VOCABULARY_TABLE[] = {
    WYS_LEGALITY_VOCABULARY(WYS_LEGALITY_VOCABULARY_ENTRY)};
#undef WYS_LEGALITY_VOCABULARY_ENTRY
