#include "Form1.h"

#include "StaticElements.h"
#include "WindowIcon.h"
#include "canvas/Picture1.h"
#include "sweep/Sweep.h"

#include <QKeyEvent>
#include <QPixmap>
#include <QResource>

namespace {

constexpr QSize ClientSize{417, 298};
constexpr QColor WindowColour{192, 255, 192};
constexpr QColor LabelColour{255, 255, 128};

// "ＭＳ Ｐゴシック" where it is installed; elsewhere a proportional Japanese
// Gothic face. 14.25 pt is 19 pixels at the 96 dpi the layout is drawn
// for, and the label is fixed in pixels, so the size is fixed in pixels too.
QFont labelFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"),
                      QStringLiteral("VL PGothic"), QStringLiteral("Noto Sans CJK JP"),
                      QStringLiteral("IPAGothic")});
    font.setPixelSize(19);
    font.setBold(true);
    // Unhinted: hinting a TrueType face lightly hands it to FreeType's
    // auto-hinter, which on first meeting Japanese text studies dozens of
    // reference ideographs (1.5 MB of the font file read).
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

StaticPicture *picture(QWidget *parent, const char *name, const QString &resource, QRect place)
{
    auto *picture = new StaticPicture(QPixmap(resource), parent);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setGeometry(place);
    return picture;
}

} // namespace

Form1::Form1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Morvane"));
    // Read by our own decoder: WindowIcon.h says why.
    const QImage icon = DecodeIcon(QResource(QStringLiteral(":/assets/morvane.ico")).uncompressedData());
    if (!icon.isNull())
        setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    setFixedSize(ClientSize);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, WindowColour);
    setPalette(colours);
    setAutoFillBackground(true);

    image2_ = picture(this, "Image2", QStringLiteral(":/assets/banner.gif"), {8, 8, 401, 65});

    picture1_ = new Picture1(this);
    picture1_->move(8, 80);

    label1_ = new StaticLabel(QStringLiteral("0～9を押そう"), labelFont(), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(8, 264, 121, 25);
    QPalette labelColours = label1_->palette();
    labelColours.setColor(QPalette::Window, LabelColour);
    label1_->setPalette(labelColours);
    label1_->setAutoFillBackground(true);

    image1_ = picture(this, "Image1", QStringLiteral(":/assets/credit.gif"), {136, 264, 277, 26});

    // What a screen reader tells a learner about the window.
    InstallStaticElementsAccessibility();
    setAccessibleName(QStringLiteral("Morvane"));
    setAccessibleDescription(QStringLiteral(
        "Geometry drawing aid: a moving figure leaves copies of itself that show the solid it sweeps out."));
    image2_->setAccessibleName(QStringLiteral("Morvane"));
    image2_->setAccessibleDescription(QStringLiteral("Title banner"));
    picture1_->setAccessibleName(QStringLiteral("Drawing canvas"));
    picture1_->setAccessibleDescription(QStringLiteral(
        "Shows a red figure and the trail of copies it leaves as it moves. "
        "Keys 1 to 4 and 6 to 9 move it as on a numeric keypad, 5 clears the trail, "
        "0 switches between circle and square."));
    label1_->setAccessibleName(label1_->text());
    label1_->setAccessibleDescription(QStringLiteral("Press the keys 0 to 9"));
    image1_->setAccessibleName(QStringLiteral("by the Morvane developers"));
    image1_->setAccessibleDescription(QStringLiteral("Credits"));

    // Key preview: every element passes its key events through the window
    // first, whichever of them has the focus.
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    picture1_->setFocus();

    Form_Load();
}

void Form1::Form_Load()
{
    StartSweep(state_, *picture1_);
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    // A key event that the focused element ignores travels on to its parent;
    // take it only where it first arrives, so each character acts once.
    if (event->type() == QEvent::KeyPress) {
        QWidget *first = focusWidget() ? focusWidget() : this;
        if (watched == first) {
            // Const, so that walking the shared text never copies it.
            const QString typed = static_cast<QKeyEvent *>(event)->text();
            for (const QChar unit : typed)
                HandleKey(state_, *picture1_, unit.unicode());
        }
    }
    return QWidget::eventFilter(watched, event);
}
