#include "Form1.h"

#include "CanvasStatus.h"
#include "Picture1.h"
#include "Platform.h"
#include "StaticElements.h"
#include "TitleStrip.h"
#include "Zoom.h"
#include "canvas/Export.h"
#include "design/Design.h"

#include "morvane.xpm"

#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr QSize ClientSize{Design::WindowWidth, Design::WindowHeight};
constexpr QColor colourOf(Design::Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }
constexpr QRect rectOf(Design::Box box) { return QRect(box.x, box.y, box.width, box.height); }
const QString fromUtf8(const char8_t *text) { return QString::fromUtf8(text); }

// "ＭＳ Ｐゴシック" where it is installed; elsewhere a proportional Japanese
// Gothic face. 14.25 pt is 19 pixels at the 96 dpi the layout is drawn
// for, and the label is fixed in pixels, so the size is fixed in pixels too,
// and grows with the window's zoom.
QFont labelFont(double zoom)
{
    QStringList families;
    for (const char8_t *family : Design::LabelFonts)
        families << fromUtf8(family);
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

// A colour component's share of light, 0 to 1, as sRGB defines it: for each
// 8-bit value, worked out when the program is compiled. Computing it with
// std::pow at start-up would page in the maths library's power function and
// its tables for this one check (see the README).
constexpr double fifthRoot(double x) // for x in (0, 1]: Newton's method
{
    double y = 1;
    for (int i = 0; i < 64; ++i)
        y = (4 * y + x / (y * y * y * y)) / 5;
    return y;
}
constexpr std::array<double, 256> LinearLight = [] {
    std::array<double, 256> light{};
    for (int i = 0; i < 256; ++i) {
        const double c = i / 255.0;
        const double x = (c + 0.055) / 1.055;
        light[i] = c <= 0.04045 ? c / 12.92 : x * x * fifthRoot(x * x); // x to the power 2.4
    }
    return light;
}();
static_assert(LinearLight[128] > 0.2158604 && LinearLight[128] < 0.2158606 && LinearLight[255] > 0.9999999);

// The contrast ratio of two colours, from 1 : 1 to 21 : 1, as WCAG defines it.
double contrast(const QColor &a, const QColor &b)
{
    auto luminance = [](const QColor &colour) {
        return 0.2126 * LinearLight[colour.red()] + 0.7152 * LinearLight[colour.green()]
            + 0.0722 * LinearLight[colour.blue()];
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

StaticPicture *picture(QWidget *parent, const char *name, const QString &resource)
{
    auto *picture = new StaticPicture(resource, parent);
    picture->setObjectName(QString::fromLatin1(name));
    return picture;
}

} // namespace

Form1::Form1(TitleBar titleBar)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      lesson_(Picture1::Colours)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Morvane"));
    // XPM is read by Qt itself, with no image plugin to find and load.
    setWindowIcon(QIcon(QPixmap(morvane_xpm)));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colourOf(Design::WindowColour));
    setPalette(colours);
    setAutoFillBackground(true);

    image2_ = picture(this, "Image2", QStringLiteral(":/assets/banner.gif"));
    picture1_ = new Picture1(lesson_.canvas(), this);
    label1_ = new StaticLabel(fromUtf8(Design::LabelText), labelFont(1), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    QPalette labelColours = label1_->palette();
    labelColours.setColor(QPalette::Window, colourOf(Design::LabelBackground));
    label1_->setPalette(labelColours);
    label1_->setAutoFillBackground(true);

    image1_ = picture(this, "Image1", QStringLiteral(":/assets/credit.gif"));
    if (titleBar == TitleBar::Own) {
        // Alone: Qt drops it when any title bar hint is set beside it.
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        titleStrip_ = new TitleStrip(this);
    }
    layOut();

    // What a screen reader tells a learner about the window: short, so that
    // the canvas's state, its description (worded by status_), is heard
    // within about three seconds of the window opening; in words, so that no
    // punctuation is read aloud; and no role word in a name, which the screen
    // reader says after it anyway.
    setAccessibleName(QStringLiteral("Morvane"));
    setAccessibleDescription(tr("Watch a figure sweep out solids."));
    image2_->setAccessibleName(QStringLiteral("Morvane"));
    image2_->setAccessibleDescription(tr("Title banner"));
    picture1_->setAccessibleName(tr("Drawing"));
    label1_->setAccessibleName(tr("Press 0 to 9"));
    label1_->setAccessibleDescription(tr("Keys 1 to 4 and 6 to 9 move the figure as on a numeric keypad, 5 clears "
                                         "the trail, 0 switches between circle and square."));
    image1_->setAccessibleName(QStringLiteral("by the Morvane developers"));
    image1_->setAccessibleDescription(tr("Credits"));
    status_ = new CanvasStatus(picture1_, lesson_);
    picture1_->setStatus(status_);
    connect(this, &Form1::lessonChanged, status_, &CanvasStatus::noteKey);
    matchLabelColours();

    picture1_->setFocus();
    picture1_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(picture1_, &QWidget::customContextMenuRequested, this, &Form1::showMenu);

    Form_Load();
}

const QWidget *Form1::titlePicture() const { return image2_; }

// Every element at its place in the 417 x 298 design, times the zoom, below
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

double Form1::pictureScale() const { return PictureScaleFor(canvas().ratio()); }

void Form1::Form_Load()
{
    lesson_.Start();
    picture1_->ShowChanges();
}

// The instruction's background never changes, so its text keeps the
// system's colour only where that stays readable on it, at a contrast of at
// least 4.5 : 1 (WCAG 1.4.3): under a dark theme the system's text is light.
void Form1::matchLabelColours()
{
    // The window sets only its background, so its text colour is the system's.
    const QColor system = palette().color(QPalette::WindowText);
    QPalette colours = label1_->palette();
    colours.setColor(QPalette::WindowText, contrast(system, colourOf(Design::LabelBackground)) >= 4.5 ? system : QColor(Qt::black));
    label1_->setPalette(colours);
}

bool Form1::event(QEvent *event)
{
    // On another screen every element is drawn again for its device pixels.
    if (Platform::IsScreenChange(event) && label1_)
        layOut();
    return QWidget::event(event);
}

void Form1::changeEvent(QEvent *event)
{
    // The theme changed: the window's palette now holds the system's new colours.
    if (event->type() == QEvent::PaletteChange && label1_)
        matchLabelColours();
    // Into full screen or out of it.
    if (event->type() == QEvent::WindowStateChange)
        layOut();
    QWidget::changeEvent(event);
}

// One typed character, to the lesson; its views hear if it did anything.
void Form1::act(char16_t code)
{
    const Happening happening = lesson_.Press(code);
    if (happening != Happening::Nothing)
        emit lessonChanged(happening);
}

// No element takes typed characters for itself, so every key press that
// reaches an element comes on to the window, whichever element has the focus.
void Form1::keyPressEvent(QKeyEvent *event)
{
    // A key typed with Ctrl, Alt or Super held is a shortcut for the desktop,
    // not a character, whatever text the platform attaches to it. Shift is
    // not: it only chooses what is typed (a French keyboard types its digits
    // with it).
    constexpr Qt::KeyboardModifiers shortcut = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (command(event))
        return;
    if (!(event->modifiers() & shortcut)) {
        // Const, so that walking the shared text never copies it.
        const QString typed = event->text();
        for (const QChar unit : typed)
            act(unit.unicode());
        picture1_->ShowChanges();
    }
    QWidget::keyPressEvent(event);
}
