/*
 * Supplies an icon whose pictures are drawn on demand. drawnIcon sorts the sides and hands them
 * with the draw function to an engine owned by the QIcon. A request for a pixmap picks a side,
 * draws its picture if there is none yet, and greys it for the Disabled mode. Clones of the engine
 * point to the same Pictures, so a picture drawn through one copy serves the others.
 */
#include "ui/drawn_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <memory>
#include <utility>

namespace di3::ui {

namespace {

// sides and drawn run in parallel: drawn[i] holds the picture for sides[i], so both must have the
// same length.
struct Pictures {
    QList<int> sides; // ascending
    std::function<QPixmap(int)> draw;
    QList<QPixmap> drawn; // per side, null until asked for
};

class DrawnIconEngine final : public QIconEngine {
public:
    explicit DrawnIconEngine(std::shared_ptr<Pictures> pictures)
        : pictures_(std::move(pictures)) {}

    QIconEngine* clone() const override { return new DrawnIconEngine(pictures_); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : pictures_->sides)
            sizes.append(QSize(side, side));
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = pictures_->sides[fitting(size)];
        return {side, side};
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const qsizetype at = fitting(size);
        QPixmap& drawn = pictures_->drawn[at];
        // A null pixmap means not drawn yet, so if draw itself returns null it is called again at
        // the next request.
        if (drawn.isNull())
            drawn = pictures_->draw(pictures_->sides[at]);
        // The greyed form is made anew on each request and not stored; without a picture or an
        // application style the plain result is returned.
        if (mode != QIcon::Disabled || drawn.isNull() || !QApplication::style())
            return drawn;
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(QIcon::Disabled, drawn, &option);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // The picture is stretched to the rectangle when its side differs: a 32 picture in a 40 ×
        // 40 rectangle is scaled up.
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    // The largest side that fits, else the smallest.
    qsizetype fitting(const QSize& asked) const {
        // Index 0 is the fallback when nothing fits, which needs at least one side. As the sides
        // ascend, the last match is the largest: with 16, 32 and 48, a request for 40 × 36 gives
        // 32 and one for 10 × 10 gives 16.
        qsizetype at = 0;
        for (qsizetype i = 0; i < pictures_->sides.size(); ++i) {
            if (pictures_->sides[i] <= asked.width() && pictures_->sides[i] <= asked.height())
                at = i;
        }
        return at;
    }

    std::shared_ptr<Pictures> pictures_; // shared by the copies of the icon, so each side is drawn once
};

} // namespace

QIcon drawnIcon(QList<int> sides, std::function<QPixmap(int side)> draw) {
    std::sort(sides.begin(), sides.end());
    // No sides give a null icon, which keeps the engine from ever indexing an empty list.
    if (sides.isEmpty())
        return {};
    auto pictures = std::make_shared<Pictures>();
    // The size is read before the next line moves the list away.
    pictures->drawn.resize(sides.size());
    pictures->sides = std::move(sides);
    pictures->draw = std::move(draw);
    return QIcon(new DrawnIconEngine(std::move(pictures)));
}

} // namespace di3::ui
