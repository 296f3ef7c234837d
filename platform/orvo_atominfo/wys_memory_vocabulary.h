#pragma once
// The memory atoms' vocabulary is one table (wys_ram_vocabulary.h); this name
// stays for the legality checks that include it.

#include "wys_ram_vocabulary.h"
