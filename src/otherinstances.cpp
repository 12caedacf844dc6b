#include "otherinstances.h"

#include <QRect>

#ifdef LOOPDEMO_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#endif

namespace {

// One step: a title bar's height, enough to read the caption of the window behind.
constexpr int step = 32;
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

QPoint offsetForPlace(int place, const QRect &frame, const QRect &available)
{
    // How many steps fit between the centred frame and the available area's lower right.
    const int room = qMin(available.right() - frame.right(), available.bottom() - frame.bottom());
    const int fitting = qMax(0, room / step) + 1;
    const int steps = qMax(0, place) % fitting;
    return {steps * step, steps * step};
}
