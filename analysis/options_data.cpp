/*
 * Defines the one settings block, value-initialised to all zeros.
 */
#include "analysis/options_data.h"

OptionenData g_OptionenData{};
