#include "TitleStrip.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>

#include <dlfcn.h>
#include <wayland-client.h>

#include <cstring>

namespace {

// The strip's colours are its own, whatever the desktop's theme, so its
// text is too: a dark theme's light text would not read on it.
constexpr QColor StripColour{160, 224, 160};
constexpr QColor RuleColour{112, 176, 112};
constexpr QColor TitleColour{0, 0, 0};

// A cross as plain as the title, drawn for the screen's device pixels:
// styles draw their title bar close icon small, or in a box.
QIcon crossIcon(QSize size, qreal ratio, const QColor &colour)
{
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, size.width() / 8.0, Qt::SolidLine, Qt::RoundCap));
    const QRectF cross = QRectF(QPointF(), size).adjusted(size.width() / 4.0, size.height() / 4.0,
                                                          -size.width() / 4.0, -size.height() / 4.0);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.bottomLeft(), cross.topRight());
    return QIcon(pixmap);
}

// A function or object of the Wayland client library, by its name.
template <typename T> T *lookUp(void *library, const char *name)
{
    return reinterpret_cast<T *>(dlsym(library, name));
}

} // namespace

TitleStrip::TitleStrip(QWidget *window) : QWidget(window), close_(new QToolButton(this))
{
    setObjectName(QStringLiteral("TitleStrip"));
    close_->setObjectName(QStringLiteral("CloseButton"));
    close_->setAutoRaise(true);
    close_->setFocusPolicy(Qt::NoFocus);
    close_->setToolTip(tr("Close"));
    close_->setAccessibleName(tr("Close"));
    connect(close_, &QToolButton::clicked, window, &QWidget::close);
    setZoom(1);
}

void TitleStrip::setZoom(double zoom)
{
    zoom_ = zoom;
    const int side = qRound((Height - 4) * zoom);
    close_->setFixedSize(side, side);
    close_->setIconSize(QSize(side, side) * 2 / 3);
    close_->setIcon(crossIcon(close_->iconSize(), devicePixelRatioF(), TitleColour));
    QFont title = font();
    title.setPixelSize(qRound(14 * zoom));
    setFont(title);
    update();
}

void TitleStrip::resizeEvent(QResizeEvent *event)
{
    const int margin = (height() - close_->height()) / 2;
    close_->move(width() - margin - close_->width(), margin);
    QWidget::resizeEvent(event);
}

bool TitleStrip::event(QEvent *event)
{
    // The cross is drawn for the screen's device pixels.
    if (event->type() == QEvent::ScreenChangeInternal)
        setZoom(zoom_);
    return QWidget::event(event);
}

void TitleStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int rule = std::max(1, qRound(zoom_));
    painter.fillRect(rect(), StripColour);
    painter.fillRect(0, height() - rule, width(), rule, RuleColour);
    painter.setPen(TitleColour);
    painter.drawText(rect().adjusted(0, 0, 0, -rule), Qt::AlignCenter, window()->windowTitle());
}

void TitleStrip::mousePressEvent(QMouseEvent *event)
{
    // The compositor moves the window, as it would by its own title bar.
    if (event->button() == Qt::LeftButton && window()->windowHandle())
        window()->windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}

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
// libffi with it, into every start on X11 too (100 KiB, see the README).
bool OwnTitleBarNeeded()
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
