#include "ui/program_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <memory>

// Outside every namespace, as the resource's initialiser is declared there.
static void loadIconResource() {
    Q_INIT_RESOURCE(di3_icon);
}

namespace di3::ui {

namespace {

constexpr std::array iconSizes{16, 22, 24, 32, 48, 64, 128, 256};

// Draws the picture at a size only when a window system first asks for that size: a platform that shows
// no window icon draws none of them, and none is drawn before the window is.
class ProgramIconEngine final : public QIconEngine {
public:
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int size : iconSizes)
            sizes.append(QSize(size, size));
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return drawnSize(size); }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = drawnSize(size).width();
        const auto at = std::find(iconSizes.begin(), iconSizes.end(), side) - iconSizes.begin();
        QPixmap& drawn = pixmaps_[size_t(at)];
        if (drawn.isNull())
            drawn = draw(side);
        return drawn;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    // The largest drawn size that fits, else the smallest, as an icon of fixed pictures answers.
    static QSize drawnSize(const QSize& asked) {
        int side = iconSizes.front();
        for (const int size : iconSizes) {
            if (size <= asked.width() && size <= asked.height())
                side = size;
        }
        return {side, side};
    }

    static QPixmap draw(int side) {
        loadIconResource();
        QSvgRenderer svg(QStringLiteral(":/icon/di3.svg"));
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        svg.render(&painter);
        painter.end();
        return pixmap;
    }

    std::array<QPixmap, iconSizes.size()> pixmaps_;
};

} // namespace

QIcon programIcon() {
    return QIcon(new ProgramIconEngine);
}

} // namespace di3::ui
