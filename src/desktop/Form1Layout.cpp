// The window's layout: every element at its place in the design, times the
// zoom a teacher chose, or as large as the screen allows in full screen.
#include "Form1.h"

#include "Picture1.h"
#include "StaticElements.h"
#include "TitleStrip.h"
#include "Zoom.h"
#include "canvas/Export.h"
#include "design/Design.h"

#include <QScreen>

#include <algorithm>
#include <utility>

namespace {

constexpr QSize ClientSize{Design::WindowWidth, Design::WindowHeight};
constexpr QRect rectOf(Design::Box box) { return QRect(box.x, box.y, box.width, box.height); }

} // namespace

// "ＭＳ Ｐゴシック" where it is installed; elsewhere a proportional Japanese
// Gothic face. 14.25 pt is 19 pixels at the 96 dpi the layout is drawn
// for, and the label is fixed in pixels, so the size is fixed in pixels too,
// and grows with the window's zoom.
QFont Form1::labelFont(double zoom)
{
    QStringList families;
    for (const char8_t *family : Design::LabelFonts)
        families << QString::fromUtf8(family);
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(qRound(Design::LabelPixelSize * zoom));
    font.setBold(true);
    // Unhinted: hinting a TrueType face lightly hands it to FreeType's
    // auto-hinter, which on first meeting Japanese text reads dozens of
    // reference ideographs from the font file to study them.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Every element at its place in the design, times the zoom, below
// the window's own title bar if it has one; in full screen, the whole panel
// as large as fits, centred, with no title bar.
void Form1::layOut()
{
    double zoom = zoom_ / 100.0;
    QPointF origin;
    if (isFullScreen()) {
        zoom = std::min({width() / double(ClientSize.width()), height() / double(ClientSize.height()),
                         LargestScale / devicePixelRatioF()});
        origin = QPointF(width() - ClientSize.width() * zoom, height() - ClientSize.height() * zoom) / 2;
    } else {
        const int strip = titleStrip_ ? qRound(TitleStrip::Height * zoom) : 0;
        setFixedSize(qRound(ClientSize.width() * zoom), strip + qRound(ClientSize.height() * zoom));
        origin.setY(strip);
    }
    if (titleStrip_) {
        titleStrip_->setVisible(!isFullScreen());
        titleStrip_->setZoom(zoom);
        titleStrip_->setGeometry(0, 0, qRound(ClientSize.width() * zoom), qRound(TitleStrip::Height * zoom));
    }
    image2_->setZoom(zoom);
    picture1_->setZoom(zoom);
    image1_->setZoom(zoom);
    label1_->setFont(labelFont(zoom));
    const std::pair<QWidget *, QRect> places[] = {
        {image2_, rectOf(Design::Image2Box)},
        {picture1_, rectOf(Design::Picture1Box)},
        {label1_, rectOf(Design::Label1Box)},
        {image1_, rectOf(Design::Image1Box)},
    };
    for (const auto &[element, place] : places)
        element->setGeometry(qRound(origin.x() + place.x() * zoom), qRound(origin.y() + place.y() * zoom),
                             qRound(place.width() * zoom), qRound(place.height() * zoom));
}

void Form1::setZoom(int percent)
{
    percent = std::clamp(percent, SmallestZoom, LargestZoom);
    if (percent == zoom_)
        return;
    zoom_ = percent;
    if (!isFullScreen()) {
        layOut();
        keepOnScreen();
    }
    emit zoomChanged(percent);
}

// A window grown by a zoom stays wholly on its screen where it fits, so
// that its canvas does not run off the edge of a projector's picture.
void Form1::keepOnScreen()
{
    if (!isVisible() || !screen())
        return;
    const QRect available = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    const int x = std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width()));
    const int y = std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height()));
    if (QPoint(x, y) != frame.topLeft())
        move(x, y);
}

void Form1::resizeEvent(QResizeEvent *event)
{
    // Only full screen sizes the window from outside; a zoom sizes it itself.
    if (isFullScreen())
        layOut();
    QWidget::resizeEvent(event);
}

void Form1::zoomIn() { setZoom(ZoomStepAbove(zoom_)); }
void Form1::zoomOut() { setZoom(ZoomStepBelow(zoom_)); }
void Form1::resetZoom() { setZoom(SmallestZoom); }

void Form1::toggleFullScreen()
{
    if (isFullScreen()) {
        showNormal();
        return;
    }
    // A fixed size would keep the window from growing; leaving full screen
    // fixes it again.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    showFullScreen();
}

