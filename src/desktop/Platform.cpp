#include "Platform.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QStandardPaths>
#include <QWidget>
#include <QtGlobal>

#include <dlfcn.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Qt 6.4 tells a widget of a new screen only by this event, which it names
// internal; Qt 6.6 has QEvent::DevicePixelRatioChange for it. With Qt 6.6
// as the oldest, that can take its place.
bool Platform::IsScreenChange(const QEvent *event) { return event->type() == QEvent::ScreenChangeInternal; }

// Qt's own search for NAME@Nx files, which QIcon and QPixmap's loader use:
// exported and declared in qicon.h, though not documented. Should it go, a
// loop over the @2x and @3x files the program carries does the same.
QString Platform::PictureFileFor(const QString &file, double ratio, double *chosen)
{
    qreal found = 1;
    const QString path = qt_findAtNxFile(file, ratio, &found);
    *chosen = found;
    return path;
}

// QSettings keeps its file where its documentation says, in the user's
// configuration folder, under the organisation's and the application's
// names. Making a QSettings pages in much of its implementation, which a
// first start, with nothing remembered, has no use for (docs/performance.md); so
// the file is looked for first. Should Qt move the file, the zoom is not
// remembered, and tst_desktop says so.
bool Platform::SettingsFileExists()
{
    return QFileInfo::exists(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
                             + QCoreApplication::organizationName() + QLatin1Char('/')
                             + QCoreApplication::applicationName() + QLatin1String(".conf"));
}

// Qt 6.4.2's Wayland plugin can wait for ever in its own teardown: its event
// thread waits in libwayland for a read that was prepared and never made (on
// weston, about one close in six, the window gone and the process left
// behind). Nothing is left to do or save once the window has closed, so
// there the process ends without that teardown. It can go when
// tst_wayland's closing test passes a hundred times without it.
int Platform::Leave(int status)
{
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

namespace {

// A function or object of the Wayland client library, by its name.
template <typename T> T *lookUp(void *library, const char *name)
{
    return reinterpret_cast<T *>(dlsym(library, name));
}

} // namespace

// Qt's Wayland plugin asks the compositor to draw the title bar where it
// offers to (the xdg-decoration protocol, as KDE's does). Where it does not
// (GNOME's, weston), Qt draws one of its own, which in Qt 6.4 (and in the
// later sources read so far) always shows minimise and maximise beside
// close: maximise turns into restore without changing the fixed-size window,
// and minimise hides it on compositors that have no task bar to bring it
// back. It also gives the compositor a minimum and maximum size without its
// own borders, smaller than the window. A frameless window with this strip
// has none of that. When Qt's decorations follow the window's buttons and
// size, this can go.
//
// Whether the compositor offers decorations is a fact of its registry,
// which Qt does not tell in its public API; one round trip on a connection
// of our own asks it. The Wayland client library is not linked: Qt's
// Wayland plugin has loaded it already, and linking it would map it, and
// libffi with it, into every start on X11 too (100 KiB, docs/performance.md).
bool Platform::OwnTitleBarNeeded()
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return false;
    void *library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        return false; // keep Qt's decorations, which work if imperfectly
    const auto connect = lookUp<decltype(wl_display_connect)>(library, "wl_display_connect");
    const auto roundtrip = lookUp<decltype(wl_display_roundtrip)>(library, "wl_display_roundtrip");
    const auto disconnect = lookUp<decltype(wl_display_disconnect)>(library, "wl_display_disconnect");
    const auto marshal = lookUp<decltype(wl_proxy_marshal_flags)>(library, "wl_proxy_marshal_flags");
    const auto version = lookUp<decltype(wl_proxy_get_version)>(library, "wl_proxy_get_version");
    const auto addListener = lookUp<decltype(wl_proxy_add_listener)>(library, "wl_proxy_add_listener");
    const auto destroy = lookUp<decltype(wl_proxy_destroy)>(library, "wl_proxy_destroy");
    const auto registryInterface = lookUp<const wl_interface>(library, "wl_registry_interface");
    wl_display *display = connect && roundtrip && disconnect && marshal && version && addListener && destroy
            && registryInterface
        ? connect(nullptr)
        : nullptr;
    if (!display) {
        dlclose(library);
        return false;
    }

    bool offered = false;
    static constexpr wl_registry_listener listener{
        [](void *data, wl_registry *, uint32_t, const char *interface, uint32_t) {
            if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
                *static_cast<bool *>(data) = true;
        },
        [](void *, wl_registry *, uint32_t) {},
    };
    // wl_display_get_registry and wl_registry_add_listener, as the
    // protocol's header writes them.
    auto *proxy = reinterpret_cast<wl_proxy *>(display);
    wl_proxy *registry = marshal(proxy, WL_DISPLAY_GET_REGISTRY, registryInterface, version(proxy), 0, nullptr);
    addListener(registry, reinterpret_cast<void (**)()>(const_cast<wl_registry_listener *>(&listener)), &offered);
    const bool answered = roundtrip(display) >= 0;
    destroy(registry);
    disconnect(display);
    dlclose(library);
    return answered && !offered;
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

#include <QAccessibleAnnouncementEvent>

void Platform::Announce(QWidget *element, const QString &text)
{
    QAccessibleAnnouncementEvent announcement(element, text);
    QAccessible::updateAccessibility(&announcement);
}

#else

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

// Qt has an announcement from 6.8 on; once that is the oldest Qt the
// program is built with, the branch below can go.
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

void Platform::Announce(QWidget *element, const QString &text)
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
