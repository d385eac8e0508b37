/*
 * Reads the support address from QSettings. An empty setting is seeded with the default, and any
 * value that is not a plain address is answered with the default.
 */
#include "app/support_address.h"

#include <QRegularExpression>
#include <QSettings>

namespace {

// The project's own support mailbox, the value the setting starts with.
const char kDefaultSupportAddress[] = "support@corvina.example";

} // namespace

bool IsPlainMailAddress(const QString& text)
{
    // The first character may not be '-', and neither part allows spaces, colons or a second '@',
    // so the address cannot read as an option or a URL.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._+][A-Za-z0-9._+-]*@[A-Za-z0-9.-]+$"));
    return plain.match(text).hasMatch();
}

QString SupportAddress()
{
    QSettings settings;
    const QString address = settings.value(QLatin1String(kSupportAddressKey)).toString().trimmed();
    // Only an empty setting is overwritten; a non-empty invalid value stays stored, though the
    // default is returned.
    if (address.isEmpty())
        settings.setValue(QLatin1String(kSupportAddressKey), QLatin1String(kDefaultSupportAddress));
    return IsPlainMailAddress(address) ? address : QLatin1String(kDefaultSupportAddress);
}
