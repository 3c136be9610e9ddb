#include "Form1.h"

#include "Picture1.h"
#include "StaticElements.h"
#include "sweep/Sweep.h"

#include "morvane.xpm"

#include <QKeyEvent>
#include <QPixmap>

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
    // auto-hinter, which on first meeting Japanese text reads dozens of
    // reference ideographs from the font file to study them.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

StaticPicture *picture(QWidget *parent, const char *name, const QString &resource, QRect place)
{
    auto *picture = new StaticPicture(resource, parent);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setGeometry(place);
    return picture;
}

} // namespace

Form1::Form1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      canvas_(Picture1::LogicalSize.width(), Picture1::LogicalSize.height(), Picture1::Colours)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Morvane"));
    // XPM is read by Qt itself, with no image plugin to find and load.
    setWindowIcon(QIcon(QPixmap(morvane_xpm)));
    setFixedSize(ClientSize);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, WindowColour);
    setPalette(colours);
    setAutoFillBackground(true);

    image2_ = picture(this, "Image2", QStringLiteral(":/assets/banner.gif"), {8, 8, 401, 65});

    picture1_ = new Picture1(canvas_, this);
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

    picture1_->setFocus();

    Form_Load();
}

void Form1::Form_Load()
{
    StartSweep(state_, canvas_);
    picture1_->ShowChanges();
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
    if (!(event->modifiers() & shortcut)) {
        // Const, so that walking the shared text never copies it.
        const QString typed = event->text();
        for (const QChar unit : typed)
            HandleKey(state_, canvas_, unit.unicode());
        picture1_->ShowChanges();
    }
    QWidget::keyPressEvent(event);
}
