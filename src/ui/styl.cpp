/*
 * Dresses standard Qt controls in the skin by filling templates of style-sheet text with palette
 * colours and picture paths. The skin functions share withColours, which swaps the @ markers for
 * their values at the moment of the call. The finished sheet is therefore fixed text: after a
 * palette change the function has to be called again for the control to follow. setApplicationLook
 * works without a sheet and changes the program's font and a few palette roles.
 */
#include "ui/styl.h"

#include "ui/artwork.h"
#include "ui/colors.h"
#include "ui/fonts.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPalette>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace di3::ui {

using core::FarbaPalety;

namespace {

// Fills in the palette's colours (@zoznam, @text, ...) and the pictures (@hornydole1, ...).
QString withColours(QString s) {
    // A marker inside url(@hornydole1) becomes the picture's path. A marker missing from this
    // function would stay in the sheet as plain text, so a new one needs its own replacement here.
    for (const char* k : {"hornydole1", "hornydole2", "hornyhore1", "hornyhore2"})
        s.replace(u'@' + QLatin1String(k), Artwork::cesta(QLatin1String(k)));
    // name() writes a colour as "#rrggbb", the form a style sheet takes.
    s.replace(QStringLiteral("@polozky"), qcolor(FarbaPalety::farba_zoznamu_text).name());
    s.replace(QStringLiteral("@zoznam"), qcolor(FarbaPalety::farba_zoznamu).name());
    s.replace(QStringLiteral("@text"), qcolor(FarbaPalety::farba_textu).name());
    s.replace(QStringLiteral("@zahlavie"), qcolor(FarbaPalety::farba_zahlavia).name());
    s.replace(QStringLiteral("@okno"), qcolor(FarbaPalety::farba_okna).name());
    s.replace(QStringLiteral("@posuvnik"), qcolor(FarbaPalety::farba_posuvnika).name());
    return s;
}

// The raised enamel of the skin's buttons, as a style-sheet gradient.
constexpr auto smalt = "stop:0 #f2f8ff, stop:0.5 #a9d0fb, stop:1 #5f9fe4";

} // namespace

void skinMenu(QMenu* ponuka) {
    // Selected and disabled items have their own rules; the remaining items take the menu's @text
    // colour.
    ponuka->setStyleSheet(withColours(QStringLiteral(R"(
QMenu { background: @zoznam; color: @text; border: 1px solid #002a6e; padding: 2px; }
QMenu::item { padding: 3px 18px 3px 16px; }
QMenu::item:selected { background: @zahlavie; color: #ffffff; }
QMenu::item:disabled { color: #7f86b8; }
QMenu::separator { height: 1px; background: @okno; margin: 3px 6px; }
)")));
}

void skinDriveList(QComboBox* zoznam) {
    // The default delegate draws the pop-up's rows as plain menu items; this one takes the colours below.
    zoznam->setItemDelegate(new QStyledItemDelegate(zoznam));
    // The arrow is shrunk to nothing because the picture on the drop-down button already fills
    // that place; the :on rule swaps the picture while the list is open.
    zoznam->setStyleSheet(withColours(QStringLiteral(R"(
QComboBox { background: #ffffff; color: #000000; border: 1px solid #002a6e; border-radius: 2px; padding: 1px 4px; }
QComboBox::drop-down { width: 17px; border: none; margin: 1px; border-image: url(@hornydole1); }
QComboBox::drop-down:on { border-image: url(@hornydole2); }
QComboBox::down-arrow { image: none; width: 0; height: 0; }
QComboBox QAbstractItemView { background: @zoznam; color: @polozky; border: 1px solid #002a6e; outline: 0;
    selection-background-color: @zahlavie; selection-color: #ffffff; }
)")));
}

void skinScrollBars(QAbstractScrollArea* plocha) {
    // The 13-pixel margins at both ends of the groove leave room for the line buttons, which are
    // 13 pixels long and placed in the margin; changing one size means changing the other. @smalt
    // is filled in first, as withColours does not know it. The vertical handle's gradient runs
    // left to right and the horizontal one's top to bottom, so the shading goes across the bar in
    // both.
    const QString styl = withColours(QStringLiteral(R"(
QScrollBar:vertical { background: @posuvnik; width: 13px; margin: 13px 0 13px 0; border: none; }
QScrollBar:horizontal { background: @posuvnik; height: 13px; margin: 0 13px 0 13px; border: none; }
QScrollBar::handle { border: 1px solid #002a6e; border-radius: 2px; }
QScrollBar::handle:vertical { min-height: 13px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, @smalt); }
QScrollBar::handle:horizontal { min-width: 13px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, @smalt); }
QScrollBar::add-line:vertical { height: 13px; subcontrol-position: bottom; subcontrol-origin: margin;
    border-image: url(@hornydole1); }
QScrollBar::sub-line:vertical { height: 13px; subcontrol-position: top; subcontrol-origin: margin;
    border-image: url(@hornyhore1); }
QScrollBar::add-line:vertical:pressed { border-image: url(@hornydole2); }
QScrollBar::sub-line:vertical:pressed { border-image: url(@hornyhore2); }
QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 13px; subcontrol-origin: margin;
    border: 1px solid #002a6e; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, @smalt); }
QScrollBar::add-line:horizontal { subcontrol-position: right; }
QScrollBar::sub-line:horizontal { subcontrol-position: left; }
QScrollBar::up-arrow, QScrollBar::down-arrow, QScrollBar::left-arrow, QScrollBar::right-arrow { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)")
                                       .replace(QStringLiteral("@smalt"), QLatin1String(smalt)));
    // The sheet is set on the two bars and not on the area, so the list's own palette keeps
    // working.
    plocha->verticalScrollBar()->setStyleSheet(styl);
    plocha->horizontalScrollBar()->setStyleSheet(styl);
}

void setApplicationLook() {
    QApplication::setFont(arial(px8p25));
    // Starts from the current palette, so roles not set below keep their colours.
    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Highlight, qcolor(FarbaPalety::farba_zahlavia));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    pal.setColor(QPalette::ToolTipText, Qt::black);
    QApplication::setPalette(pal);
}

} // namespace di3::ui
