/*
 * Defines the global protocol holder, which starts as one empty line.
 */
#include "analysis/protocol_holder.h"

CProtokollHolder g_dlgProtokoll;
