#include "Announcement.h"

#include <QAccessible>
#include <QWidget>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

#include <QAccessibleAnnouncementEvent>

void Announce(QWidget *element, const QString &text)
{
    QAccessibleAnnouncementEvent announcement(element, text);
    QAccessible::updateAccessibility(&announcement);
}

#else

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

// Qt has an announcement from 6.8 on; this can go with Qt 6.4.
//
// Before that, on Linux, a change of the focused element's description is
// what a screen reader speaks (Orca 43 does), so the text goes out as one:
// the AT-SPI event for a changed description, with the text as its data.
// Qt's own such event carries the element instead of the text, which Orca
// refuses, and it would change the description itself; so the event is sent
// here, on the connection Qt's AT-SPI bridge has to the accessibility bus
// and from the element's own path there, and the description stays as it is.

namespace {

// As Qt's bridge names its connection to the accessibility bus and the
// objects on it.
const QString BusName = QStringLiteral("a11y");
const QString ObjectPath = QStringLiteral("/org/a11y/atspi/accessible/%1");

} // namespace

void Announce(QWidget *element, const QString &text)
{
    if (!QAccessible::isActive())
        return; // no screen reader listens
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(element);
    QDBusConnection bus(BusName);
    if (!accessible || !bus.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(ObjectPath.arg(QAccessible::uniqueId(accessible)),
                                                     QStringLiteral("org.a11y.atspi.Event.Object"),
                                                     QStringLiteral("PropertyChange"));
    signal << QStringLiteral("accessible-description") << 0 << 0 << QVariant::fromValue(QDBusVariant(text))
           << QVariantMap();
    bus.send(signal);
}

#endif
