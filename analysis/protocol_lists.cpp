/*
 * Defines the two global lists that the header declares.
 */
#include "analysis/protocol_lists.h"

CListe g_Protokoll;
CListe g_RefCpG;
