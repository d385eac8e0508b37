#pragma once
// Damaged settings files at the desktop program's start: set aside beside themselves as
// NAME.beschaedigt and told once, so that the defaults take their place and are saved again.

#include "analysis/options_data.h"

// Looks at the settings block file of defaults.szOptFile and at the value-list file it names
// (or, without a whole block, that of the defaults). Each damaged one is renamed to
// NAME.beschaedigt (replacing an older copy) and told in a box; the program then reads
// what is left as described. Returns the number of files set aside.
int SetAsideDamagedSettings(const OptionenData& defaults);
