/*
 * Draws the icon from an SVG resource, once for each listed side length, through a callback given
 * to drawnIcon().
 */
#include "ui/program_icon.h"

#include "ui/drawn_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// Outside every namespace, as the resource's initialiser is declared there.
static void loadIconResource() {
    Q_INIT_RESOURCE(di3_icon);
}

namespace di3::ui {

QIcon programIcon() {
    return drawnIcon({16, 22, 24, 32, 48, 64, 128, 256}, [](int side) {
        loadIconResource();
        QSvgRenderer svg(QStringLiteral(":/icon/di3.svg"));
        // An unreadable drawing gives a null pixmap.
        if (!svg.isValid())
            return QPixmap();
        QPixmap pixmap(side, side);
        // A new pixmap's contents are undefined, so it is cleared before the drawing goes on.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        svg.render(&painter);
        painter.end();
        return pixmap;
    });
}

} // namespace di3::ui
