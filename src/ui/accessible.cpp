/*
 * Supplies Qt with accessible wrappers for the skin's widgets through one factory, skinControls,
 * which installAccessibility registers. Qt hands the factory a class name and an object, and gets
 * back a wrapper or null when this code has none to offer. The wrappers keep no state of their
 * own: they read the widget when asked, and pass a press on as a click and a new value as a
 * request signal.
 */
#include "ui/accessible.h"

#include "ui/bar_control.h"
#include "ui/image_control.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace di3::ui {

namespace {

class AccessibleImageButton : public QAccessibleWidget {
public:
    explicit AccessibleImageButton(ImageControl* w)
        : QAccessibleWidget(w, QAccessible::Button) {}

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& name) override {
        // A press on a disabled control falls through to the base class, so click isn't called.
        if (name == pressAction() && widget()->isEnabled())
            static_cast<ImageControl*>(widget())->click();
        else
            QAccessibleWidget::doAction(name);
    }

    QString text(QAccessible::Text t) const override {
        // The tool tip says more when the name is short.
        if (t == QAccessible::Description && widget()->toolTip() == widget()->accessibleName())
            return {};
        return QAccessibleWidget::text(t);
    }
};

class AccessibleBar : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleBar(BarControl* w)
        : QAccessibleWidget(w, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return bar()->value(); }
    // The bar isn't changed here; its value moves only when setValue is called on it.
    void setCurrentValue(const QVariant& value) override { Q_EMIT bar()->valueRequested(value.toDouble()); }
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return bar()->step(); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return QString::number(bar()->value(), 'f', 0);
        return QAccessibleWidget::text(t);
    }

private:
    BarControl* bar() const { return static_cast<BarControl*>(widget()); }
};

QAccessibleInterface* skinControls(const QString& className, QObject* object) {
    // The borderless windows made of a plain widget are windows, not fillers: screen readers name a window
    // by its title when it comes up. (Dialogs are dialogs already.)
    if (className == QLatin1String("QWidget") && static_cast<QWidget*>(object)->isWindow())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    // The name is taken from the meta-object because it includes the namespace. Qt also tries the
    // names of base classes, so a subclass can match here too.
    if (className == QLatin1String(ImageControl::staticMetaObject.className())) {
        auto* image = static_cast<ImageControl*>(object);
        // A picture that isn't a button gets null, which leaves the choice of interface to Qt. Qt
        // takes ownership of a wrapper that is returned.
        return image->isPushButton() ? new AccessibleImageButton(image) : nullptr;
    }
    if (className == QLatin1String(BarControl::staticMetaObject.className()))
        return new AccessibleBar(static_cast<BarControl*>(object));
    return nullptr;
}

} // namespace

void installAccessibility() {
    // The static's initializer runs once, at the first call, and later calls find it done.
    static const bool installed = [] {
        QAccessible::installFactory(skinControls);
        return true;
    }();
    (void)installed;
}

} // namespace di3::ui
