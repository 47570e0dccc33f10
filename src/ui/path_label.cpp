#include "ui/path_label.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace di3::ui {

namespace {

// A zero-width space: a place to break a line that is not drawn.
constexpr QChar lineBreakAllowed(0x200B);

QString brokenAtFolders(const QString& path) {
    QString out = path;
    out.replace(u'\\', QStringLiteral("\\") + lineBreakAllowed);
    return out;
}

// Lays `text` out in lines `width` wide and returns their height.
qreal fill(QTextLayout& layout, const QString& text, qreal width, QTextOption::WrapMode mode) {
    layout.clearLayout();
    layout.setText(text);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(mode);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

} // namespace

void PathLabel::layOut(QTextLayout& layout) const {
    layout.setFont(font());
    const QRect box = contentsRect();
    if (fill(layout, brokenAtFolders(text()), box.width(), QTextOption::WrapAtWordBoundaryOrAnywhere) <= box.height())
        return;
    // Breaking only after folders leaves part of the path out: fill the lines to their ends instead.
    fill(layout, text(), box.width(), QTextOption::WrapAnywhere);
}

int PathLabel::heightForWidth(int width) const {
    QTextLayout layout;
    layout.setFont(font());
    const QMargins m = contentsMargins();
    const qreal lines = fill(layout, brokenAtFolders(text()), width - m.left() - m.right(),
                             QTextOption::WrapAtWordBoundaryOrAnywhere);
    return int(std::ceil(lines)) + m.top() + m.bottom();
}

QStringList PathLabel::lines() const {
    QTextLayout layout;
    layOut(layout);
    QStringList out;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        out << layout.text().mid(line.textStart(), line.textLength()).remove(lineBreakAllowed);
    }
    return out;
}

void PathLabel::paintEvent(QPaintEvent*) {
    QTextLayout layout;
    layOut(layout);
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    layout.draw(&p, contentsRect().topLeft());
}

} // namespace di3::ui
