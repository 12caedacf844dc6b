#include "otherinstances.h"

#ifdef LOOPDEMO_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#endif

namespace {

// Places beyond this many share the offsets of the first ones again.
constexpr int places = 16;

} // namespace

int claimInstancePlace()
{
#ifdef LOOPDEMO_HAVE_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return 0;
    for (int place = 0; place < places; ++place) {
        const QString name = QStringLiteral("org.loopdemo.loopdemo.Instance%1").arg(place);
        const auto reply =
            bus.interface()->registerService(name, QDBusConnectionInterface::DontQueueService,
                                             QDBusConnectionInterface::DontAllowReplacement);
        if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
            return place;
    }
#endif
    return 0;
}
