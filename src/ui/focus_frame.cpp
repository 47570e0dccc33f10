#include "ui/focus_frame.h"

#include "ui/bar_control.h"
#include "ui/image_control.h"

#include <QApplication>
#include <QFocusFrame>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace di3::ui {

namespace {

QColor frameColour(const QWidget* control) {
    const QWidget* surface = control->parentWidget() ? control->parentWidget() : control;
    return surface->palette().color(QPalette::WindowText);
}

// A toolkit QFocusFrame, so that it follows its control and stays out of the accessibility tree, painted as
// a ring two pixels wide: one over the control's own edge, one just outside it.
class SkinFocusFrame : public QFocusFrame {
public:
    explicit SkinFocusFrame(QWidget* window)
        : QFocusFrame(window) {
        setObjectName(QStringLiteral("focusFrame"));
        hide();
    }

    void follow(QWidget* control) {
        setWidget(control);
        setVisible(control != nullptr);
        reshape();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const bool handled = QFocusFrame::eventFilter(o, e);
        // The toolkit sizes and stacks the frame again whenever its control moves or changes.
        if (o == widget() && widget())
            reshape();
        return handled;
    }

    void paintEvent(QPaintEvent*) override {
        if (!widget())
            return;
        QPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(frameColour(widget()));
        for (const QRect& r : ring())
            p.drawRect(r);
    }

private:
    // Where a label lies over the ring (a status line right under a list), its text stays readable.
    QRegion ring() const {
        const QPoint origin = geometry().topLeft();
        const QRect inner = widget()->geometry().translated(-origin);
        QRegion r = QRegion(inner.adjusted(-1, -1, 1, 1)) - QRegion(inner.adjusted(1, 1, -1, -1));
        for (const QLabel* l : parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (l->isVisible() && !l->text().isEmpty())
                r -= l->geometry().translated(-origin);
        return r;
    }
    void reshape() {
        if (!widget())
            return;
        setMask(ring());
        raise();
        update();
    }
};

bool isTabStop(const QWidget* w, const QWidget* window) {
    return w->window() == window && (w->focusPolicy() & Qt::TabFocus) && !qobject_cast<const QFocusFrame*>(w);
}

// A widget's tab stop in its own right: a combo box's line edit or a spin box's text are not.
bool ownsItsFocus(const QWidget* w) {
    return !w->focusProxy();
}

// The Tab stops in reading order.
QList<QWidget*> orderTabStops(QWidget* window) {
    QList<QWidget*> stops;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (isTabStop(w, window) && ownsItsFocus(w))
            stops.append(w);
    const auto box = [window](const QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    std::stable_sort(stops.begin(), stops.end(),
                     [&](const QWidget* a, const QWidget* b) { return box(a).top() < box(b).top(); });
    // Rows: a control whose top lies above the bottom of the row's first control reads with that row.
    QList<QWidget*> ordered;
    for (qsizetype i = 0; i < stops.size();) {
        const int rowBottom = box(stops[i]).bottom();
        qsizetype end = i + 1;
        while (end < stops.size() && box(stops[end]).top() <= rowBottom)
            ++end;
        QList<QWidget*> row = stops.mid(i, end - i);
        std::stable_sort(row.begin(), row.end(),
                         [&](const QWidget* a, const QWidget* b) { return box(a).left() < box(b).left(); });
        ordered += row;
        i = end;
    }
    for (qsizetype i = 1; i < ordered.size(); ++i)
        QWidget::setTabOrder(ordered[i - 1], ordered[i]);
    return ordered;
}

// The skin's buttons and bars are Tab stops, never where a window starts: the focus goes where it went before
// they were, to the first toolkit control, or to the window itself, so that a key pressed as the window
// opens presses no button.
void giveFirstFocus(QWidget* window, const QList<QWidget*>& stops) {
    if (window->focusWidget())
        return;
    const auto first = std::find_if(stops.cbegin(), stops.cend(), [](const QWidget* w) {
        return !qobject_cast<const ImageControl*>(w) && !qobject_cast<const BarControl*>(w);
    });
    (first != stops.cend() ? *first : window)->setFocus();
}

} // namespace

void setUpKeyboardFocus(QWidget* window) {
    giveFirstFocus(window, orderTabStops(window));
    // The frame moves under the parent of the control it follows, so it is looked for in the whole window.
    if (window->findChild<SkinFocusFrame*>())
        return;
    auto* frame = new SkinFocusFrame(window);
    QObject::connect(qApp, &QApplication::focusChanged, frame, [frame, window](QWidget*, QWidget* now) {
        frame->follow(now && now->window() == window && now != window ? now : nullptr);
    });
}

} // namespace di3::ui
