/*
 * Installs a factory that gives Qt accessibility interfaces for four widget classes, matched by
 * class name. The main window's child list leaves out hidden widgets, separate windows and its
 * title picture. The canvas takes its description from its status. The static picture and the
 * label get the graphic and static text roles. Any other class gets nullptr, which leaves it to
 * Qt's other factories and defaults.
 */
#include "Accessibility.h"

#include "CanvasStatus.h"
#include "Form1.h"
#include "Picture1.h"
#include "StaticElements.h"

#include <QAccessibleWidget>

namespace {

// The window, without its title picture among its children.
class AccessibleWindow : public QAccessibleWidget {
public:
    explicit AccessibleWindow(Form1 *form) : QAccessibleWidget(form, QAccessible::Window) {}

    int childCount() const override { return int(shown().size()); }
    QAccessibleInterface *child(int index) const override
    {
        // child, childCount and indexOfChild all rebuild the same filtered list, so their indexes
        // agree; an index out of range gives nullptr.
        const QList<QWidget *> children = shown();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index])
                                                     : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // A null child, or one not among the shown widgets, gives -1.
        return child ? int(shown().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
    }

private:
    QList<QWidget *> shown() const
    {
        const auto *form = static_cast<const Form1 *>(widget());
        QList<QWidget *> children;
        for (QObject *object : form->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            if (child && !child->isWindow() && !child->isHidden() && child != form->titlePicture())
                children << child;
        }
        return children;
    }
};

// The canvas, whose description is everything it shows, worded when a
// screen reader asks: no event tells of each change, since what changed is
// announced after each key instead, short.
class AccessibleCanvas : public QAccessibleWidget {
public:
    explicit AccessibleCanvas(Picture1 *canvas) : QAccessibleWidget(canvas, QAccessible::Canvas) {}

    QString text(QAccessible::Text which) const override
    {
        const CanvasStatus *status = static_cast<const Picture1 *>(widget())->status();
        // Without a status, or for any other text, the widget's default text is given.
        if (which == QAccessible::Description && status)
            return status->description();
        return QAccessibleWidget::text(which);
    }
};

QAccessibleInterface *accessibleElement(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    // Each static_cast relies on the class name having matched that class exactly.
    if (className == QLatin1String(Form1::staticMetaObject.className()))
        return new AccessibleWindow(static_cast<Form1 *>(widget));
    if (className == QLatin1String(Picture1::staticMetaObject.className()))
        return new AccessibleCanvas(static_cast<Picture1 *>(widget));
    if (className == QLatin1String(StaticPicture::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String(StaticLabel::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    QAccessible::installFactory(accessibleElement);
}
