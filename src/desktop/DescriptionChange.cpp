#include "DescriptionChange.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QtGlobal>

// Qt's bridge to AT-SPI tells of a changed description with an
// object:property-change:accessible-description event whose data is the
// changed object instead of its new text. Orca speaks the data of that
// event for the focused object, refuses an object ("bad content sent to
// speak()") and so says nothing after a key. Here the event is sent as
// AT-SPI means it, with the text, on the bridge's own connection and from
// the object's own path, and Qt's is not sent. Qt's bridge sends the text
// itself by Qt 6.8 (read in its sources), where this can go.
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)

namespace {

// As Qt's bridge names its connection to the accessibility bus and the
// objects on it.
const QString BusName = QStringLiteral("a11y");
const QString ObjectPath = QStringLiteral("/org/a11y/atspi/accessible/%1");

bool sendWithText(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::DescriptionChanged || !QAccessible::isActive())
        return false;
    QAccessibleInterface *element = event->accessibleInterface();
    if (!element || !element->isValid())
        return false;
    QDBusConnection bus(BusName);
    if (!bus.isConnected())
        return true; // no screen reader listens
    QDBusMessage signal = QDBusMessage::createSignal(ObjectPath.arg(QAccessible::uniqueId(element)),
                                                     QStringLiteral("org.a11y.atspi.Event.Object"),
                                                     QStringLiteral("PropertyChange"));
    signal << QStringLiteral("accessible-description") << 0 << 0
           << QVariant::fromValue(QDBusVariant(element->text(QAccessible::Description))) << QVariantMap();
    bus.send(signal);
    return true;
}

void update(QAccessibleEvent *event)
{
    if (sendWithText(event))
        return;
    // Every other event as Qt sends it: with no handler, to its bridge.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(update);
}

} // namespace

void SpeakDescriptionChanges() { QAccessible::installUpdateHandler(update); }

#else

void SpeakDescriptionChanges() {}

#endif
