#include "otherinstances.h"

#ifdef LOOPDEMO_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#endif

#ifdef LOOPDEMO_HAVE_DBUS
namespace {

// Places beyond this many share the offsets of the first ones again.
constexpr int places = 16;

QString placeName(int place)
{
    return QStringLiteral("org.loopdemo.loopdemo.Instance%1").arg(place);
}

// Asks for the name of place, never queued behind its owner and never handed over to another.
QDBusPendingCall requestPlace(const QDBusConnection &bus, int place)
{
    QDBusMessage request = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("RequestName"));
    constexpr uint doNotQueue = 4; // DBUS_NAME_FLAG_DO_NOT_QUEUE
    request << placeName(place) << doNotQueue;
    return bus.asyncCall(request);
}

// Whether the bus gave this program the name it asked for.
bool granted(const QDBusPendingCall &call)
{
    const QDBusPendingReply<uint> reply = call;
    constexpr uint primaryOwner = 1; // DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER
    constexpr uint alreadyOwner = 4; // DBUS_REQUEST_NAME_REPLY_ALREADY_OWNER
    return reply.isValid() && (reply.value() == primaryOwner || reply.value() == alreadyOwner);
}

} // namespace

struct InstancePlaceClaim::Pending {
    QDBusConnection bus;
    QDBusPendingCall first;
};
#else
struct InstancePlaceClaim::Pending {
};
#endif

InstancePlaceClaim::InstancePlaceClaim()
{
#ifdef LOOPDEMO_HAVE_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected())
        m_pending.reset(new Pending{bus, requestPlace(bus, 0)});
#endif
}

InstancePlaceClaim::~InstancePlaceClaim() = default;

int InstancePlaceClaim::place()
{
    if (m_place >= 0)
        return m_place;
    m_place = 0;
#ifdef LOOPDEMO_HAVE_DBUS
    if (!m_pending)
        return m_place;
    m_pending->first.waitForFinished();
    if (granted(m_pending->first))
        return m_place;
    // Taken: another instance runs. The later places are asked for one by one, lowest first.
    for (int place = 1; place < places; ++place) {
        QDBusPendingCall call = requestPlace(m_pending->bus, place);
        call.waitForFinished();
        if (granted(call))
            return m_place = place;
    }
    m_place = 0;
#endif
    return m_place;
}

int claimInstancePlace()
{
    return InstancePlaceClaim().place();
}
