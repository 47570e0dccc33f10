#include "ui/program_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// Outside every namespace, as the resource's initialiser is declared there.
static void loadIconResource() {
    Q_INIT_RESOURCE(di3_icon);
}

namespace di3::ui {

QIcon programIcon() {
    loadIconResource();
    QSvgRenderer svg(QStringLiteral(":/icon/di3.svg"));
    QIcon icon;
    if (!svg.isValid())
        return icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        svg.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace di3::ui
