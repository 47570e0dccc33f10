#pragma once

#include <QLabel>
#include <QStringList>

class QTextLayout;

namespace di3::ui {

// A label that shows a path in the lines of its height: broken after a backslash where the folders allow,
// else anywhere, so that a long name is not cut at the label's right edge (a plain label breaks only
// between words, and a path has few spaces). What does not fit in the lines is cut.
class PathLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The text of each line as it is drawn.
    QStringList lines() const;
    // The height the whole path needs in lines `width` wide, broken after its folders where they allow.
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void layOut(QTextLayout& layout) const;
};

} // namespace di3::ui
