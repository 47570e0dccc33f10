#include "ui/controls.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace di3::ui {

QLabel* make_label(QWidget* parent, const QString& name, QPoint pos, const QFont& font) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(font);
    l->setTextFormat(Qt::PlainText);
    l->move(pos);
    return l;
}

void scroll_caption(QLabel* label) {
    const QString t = label->text();
    if (!t.isEmpty())
        label->setText(t.mid(1) + t.front());
}

void center_on(QWidget* window, const QWidget* owner) {
    const QRect around =
        owner ? owner->window()->frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
    window->move(around.center() - QPoint(window->width() / 2, window->height() / 2));
}

} // namespace di3::ui
