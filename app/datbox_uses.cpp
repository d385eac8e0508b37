/*
 * Applies one DatBoxUse to a file box; the start folder always comes from the settings, never from
 * the use.
 */
#include "app/datbox_uses.h"

#include "analysis/options_data.h"
#include "app/global.h"
#include "files/datbox.h"

void PrepareDatBox(CDatBox& box, const DatBoxUse& use)
{
    box.SetTitle(use.pszTitle);
    box.SetInitialDir(g_OptionenData.szLastDir);
    box.EnableSizing(true);
    box.SetFilter(use.pszFilter);
    box.SetFilterIndex(use.nFilterIndex);
    box.SetMultiSelect(false);
    // A null name or extension leaves the box's own default.
    if (use.pszFileName)
        box.SetFileName(use.pszFileName);
    if (use.pszDefExt)
        box.SetDefExt(use.pszDefExt);
}
