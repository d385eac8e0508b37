#include "app/support_address.h"

#include <QSettings>

namespace {

// The project's own support mailbox, the value the setting starts with.
const char kDefaultSupportAddress[] = "support@corvina.example";

} // namespace

QString SupportAddress()
{
    QSettings settings;
    QString address = settings.value(QLatin1String(kSupportAddressKey)).toString().trimmed();
    if (address.isEmpty()) {
        address = QLatin1String(kDefaultSupportAddress);
        settings.setValue(QLatin1String(kSupportAddressKey), address);
    }
    return address;
}
