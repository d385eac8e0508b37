#pragma once
// What the user sets in "Klone auswerten", kept with QSettings: the quality thresholds (the
// single-clone workflow judges its clone by them too), duplicates, quality trimming and what
// the sites report (CpG or NOMe-seq).

#include "analysis/quality_check.h"
#include "analysis/site_context.h"
#include "reads/quality_trimming.h"

struct CloneBatchSettings {
    QualityThresholds thresholds;
    bool bKeepDuplicates = false;
    TrimmingSettings trimming;
    ContextMode context = ContextMode::CpG;
};

// The settings as last kept; the defaults of corvina-cli batch where none is kept or a value
// is out of its range.
CloneBatchSettings LoadCloneBatchSettings();
void SaveCloneBatchSettings(const CloneBatchSettings& settings);
