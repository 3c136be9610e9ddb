#include "Form1.h"

#include "LessonSound.h"
#include "Languages.h"
#include "sweep/Statements.h"

#include "CanvasStatus.h"
#include "Colours.h"
#include "Picture1.h"
#include "Platform.h"
#include "StaticElements.h"
#include "TitleStrip.h"
#include "Zoom.h"
#include "canvas/Export.h"
#include "design/Design.h"

#include "morvane.xpm"

#include <QAction>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>

namespace {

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
      board_(new LessonBoard(Picture1::Colours, this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Morvane"));
    sound_ = new LessonSound(board_);
    makeCommands();
    // XPM is read by Qt itself, with no image plugin to find and load.
    setWindowIcon(QIcon(QPixmap(morvane_xpm)));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ColourOf(Design::WindowColour));
    setPalette(colours);
    setAutoFillBackground(true);

    image2_ = picture(this, "Image2", QStringLiteral(":/assets/banner.gif"));
    picture1_ = new Picture1(board_->canvas(), this);
    connect(board_, &LessonBoard::changed, picture1_, &Picture1::ShowChanges);
    connect(board_, &LessonBoard::replaced, picture1_, &Picture1::ShowChanges);
    label1_ = new StaticLabel(QString(), labelFont(1), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    QPalette labelColours = label1_->palette();
    labelColours.setColor(QPalette::Window, ColourOf(Design::LabelBackground));
    label1_->setPalette(labelColours);
    label1_->setAutoFillBackground(true);

    image1_ = picture(this, "Image1", QStringLiteral(":/assets/credit.gif"));
    if (titleBar == TitleBar::Own) {
        // Alone: Qt drops it when any title bar hint is set beside it.
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        titleStrip_ = new TitleStrip(this);
    }
    layOut();

    retranslate();
    status_ = new CanvasStatus(picture1_, *board_);
    picture1_->setStatus(status_);
    matchLabelColours();

    picture1_->setFocus();
    picture1_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(picture1_, &QWidget::customContextMenuRequested, this, &Form1::showMenu);

    Form_Load();
}

// What a screen reader tells a learner about the window, in the program's
// language: short, so that the canvas's state, its description (worded by
// status_), is heard within about three seconds of the window opening; in
// words, so that no punctuation is read aloud; and no role word in a name,
// which the screen reader says after it anyway.
void Form1::retranslate()
{
    // The instruction in the learner's language, in its box; in Japanese the
    // design's own words.
    label1_->setText(QString::fromUtf8(InstructionText(CurrentLanguage())));
    setAccessibleName(QStringLiteral("Morvane"));
    setAccessibleDescription(tr("Watch a figure sweep out solids."));
    image2_->setAccessibleName(QStringLiteral("Morvane"));
    image2_->setAccessibleDescription(tr("Title banner"));
    picture1_->setAccessibleName(tr("Drawing"));
    label1_->setAccessibleName(tr("Press 0 to 9"));
    label1_->setAccessibleDescription(tr("Keys 1 to 4 and 6 to 9 move the figure as on a numeric keypad, 5 clears "
                                         "the trail, 0 switches between circle and square."));
    image1_->setAccessibleName(tr("by the Morvane developers"));
    image1_->setAccessibleDescription(tr("Credits"));
    for (QAction *action : std::as_const(menuEntries_))
        if (action)
            action->setText(tr(action->objectName().toUtf8().constData()));
}

const QWidget *Form1::titlePicture() const { return image2_; }

double Form1::pictureScale() const { return PictureScaleFor(canvas().ratio()); }

void Form1::Form_Load() { board_->play({}); }

// The instruction's background never changes, so its text keeps the
// system's colour only where that stays readable on it.
void Form1::matchLabelColours()
{
    // The window sets only its background, so its text colour is the system's.
    const QColor system = palette().color(QPalette::WindowText);
    QPalette colours = label1_->palette();
    colours.setColor(QPalette::WindowText, ReadableText(system, ColourOf(Design::LabelBackground)));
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
    // Another language chosen: every word again, and the canvas's state
    // said in it.
    if (event->type() == QEvent::LanguageChange && status_) {
        retranslate();
        status_->announce(status_->description());
    }
    // The theme changed: the window's palette now holds the system's new colours.
    if (event->type() == QEvent::PaletteChange && label1_)
        matchLabelColours();
    // Into full screen or out of it.
    if (event->type() == QEvent::WindowStateChange) {
        if (leaveFullScreen_)
            leaveFullScreen_->setEnabled(isFullScreen() || replaying());
        layOut();
    }
    QWidget::changeEvent(event);
}

void Form1::playLesson(std::u16string_view keys) { board_->play(keys); }

// No element takes typed characters for itself, so every key press that
// reaches an element comes on to the window, whichever element has the focus.
void Form1::keyPressEvent(QKeyEvent *event)
{
    // The window's commands took their keys as shortcuts before this. A key
    // typed with Ctrl, Alt or Super held is a shortcut for the desktop, not
    // a character, whatever text the platform attaches to it. Shift is not:
    // it only chooses what is typed (a French keyboard types its digits
    // with it).
    constexpr Qt::KeyboardModifiers shortcut = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (!(event->modifiers() & shortcut)) {
        // Up and Down set a replay's pace, if one is on.
        const int key = event->key();
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && board_->changeReplayPace(key == Qt::Key_Up))
            return;
        // Const, so that walking the shared text never copies it.
        const QString typed = event->text();
        for (const QChar unit : typed)
            board_->press(unit.unicode());
    }
    QWidget::keyPressEvent(event);
}
