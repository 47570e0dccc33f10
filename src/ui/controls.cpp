#include "ui/controls.h"

#include "ui/image_control.h"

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

ImageControl* make_button(QWidget* parent, const QString& name, const QString& text, int x, int y) {
    QLabel* l = make_label(parent, u"lbl" + name);
    l->setText(text);
    l->adjustSize();
    auto* b = make_control<ImageControl>(parent, name, QRect(x, y, l->width() + 8, 21));
    b->setImage(QStringLiteral("buton1"));
    b->makePushButton(text);
    l->move(x + 4, y + (21 - l->height()) / 2);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->raise();
    QObject::connect(b, &ImageControl::pressed, b, [b](Qt::MouseButton t) {
        if (t == Qt::LeftButton)
            b->setImage(QStringLiteral("buton2"));
    });
    QObject::connect(b, &ImageControl::released, b, [b](Qt::MouseButton t) {
        if (t == Qt::LeftButton)
            b->setImage(QStringLiteral("buton1"));
    });
    return b;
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
