/*
 * Loads and saves the "Klone auswerten" settings under fixed QSettings keys, one key per setting.
 * Loading starts from a default-constructed CloneBatchSettings and replaces a field only with a
 * kept value that passes its check, so a missing, unreadable or out-of-range entry leaves that
 * field at its default. Saving writes every field back without checks, and the next load filters
 * them again.
 */
#include "app/clone_batch_settings.h"

#include <QSettings>

namespace {

const char kMinConversion[] = "KloneAuswerten/MinUmwandlung";
const char kMinIdentity[] = "KloneAuswerten/MinIdentitaet";
const char kMaxEvalue[] = "KloneAuswerten/MaxExpect";
const char kKeepDuplicates[] = "KloneAuswerten/DuplikateMitzaehlen";
const char kTrim[] = "KloneAuswerten/Trimmen";
const char kTrimLimit[] = "KloneAuswerten/Fehlergrenze";
const char kMinBaseQuality[] = "KloneAuswerten/MinBasenqualitaet";
const char kContext[] = "KloneAuswerten/Kontext";

// A kept number inside [dLow, dHigh], else the default.
double KeptNumber(const QSettings& settings, const char* pszKey, double dDefault, double dLow, double dHigh)
{
    // A missing key gives an invalid QVariant whose conversion clears bOk, so the default is
    // returned. The bounds are inclusive: a kept 100 passes for a percentage, but 100.5 gives the
    // default.
    bool bOk = false;
    const double d = settings.value(QLatin1String(pszKey)).toDouble(&bOk);
    return bOk && d >= dLow && d <= dHigh ? d : dDefault;
}

} // namespace

CloneBatchSettings LoadCloneBatchSettings()
{
    const QSettings kept;
    CloneBatchSettings settings;
    QualityThresholds& t = settings.thresholds;
    t.dMinConversion = KeptNumber(kept, kMinConversion, t.dMinConversion, 0.0, 100.0);
    t.dMinIdentity = KeptNumber(kept, kMinIdentity, t.dMinIdentity, 0.0, 100.0);
    t.dMaxEvalue = KeptNumber(kept, kMaxEvalue, t.dMaxEvalue, 0.0, 1e6);
    // The booleans are not range-checked. With nothing kept, duplicates are off and trimming is
    // on.
    settings.bKeepDuplicates = kept.value(QLatin1String(kKeepDuplicates), false).toBool();
    TrimmingSettings& trim = settings.trimming;
    trim.bTrim = kept.value(QLatin1String(kTrim), true).toBool();
    // An error limit saved outside this range is not refused by SaveCloneBatchSettings, but here
    // it falls back to the default.
    trim.dErrorLimit = KeptNumber(kept, kTrimLimit, trim.dErrorLimit, 1e-9, 0.999999);
    // KeptNumber works in double, so the cast truncates a kept fraction: 20.7 is read as 20.
    trim.nMinBaseQuality = static_cast<int>(KeptNumber(kept, kMinBaseQuality, trim.nMinBaseQuality, 0, 93));
    // An unknown name keeps the default.
    ParseContextMode(kept.value(QLatin1String(kContext)).toString().toStdString(), &settings.context);
    return settings;
}

void SaveCloneBatchSettings(const CloneBatchSettings& settings)
{
    QSettings kept;
    kept.setValue(QLatin1String(kMinConversion), settings.thresholds.dMinConversion);
    kept.setValue(QLatin1String(kMinIdentity), settings.thresholds.dMinIdentity);
    kept.setValue(QLatin1String(kMaxEvalue), settings.thresholds.dMaxEvalue);
    kept.setValue(QLatin1String(kKeepDuplicates), settings.bKeepDuplicates);
    kept.setValue(QLatin1String(kTrim), settings.trimming.bTrim);
    kept.setValue(QLatin1String(kTrimLimit), settings.trimming.dErrorLimit);
    kept.setValue(QLatin1String(kMinBaseQuality), settings.trimming.nMinBaseQuality);
    kept.setValue(QLatin1String(kContext), QLatin1String(ContextModeName(settings.context)));
}
