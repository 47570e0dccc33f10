#include "ui/styl.h"

#include "ui/artwork.h"
#include "ui/farby.h"
#include "ui/pismo.h"

#include <QApplication>

namespace di3::ui {

using core::FarbaPalety;

namespace {

QString hex(FarbaPalety f) {
    return qcolor(f).name();
}

} // namespace

QString styl_skinu() {
    QString s = QStringLiteral(R"(
QMenu { background: @zoznam; color: @text; border: 1px solid #002a6e; padding: 2px; }
QMenu::item { padding: 3px 18px 3px 16px; }
QMenu::item:selected { background: @zahlavie; color: #ffffff; }
QMenu::item:disabled { color: #7f86b8; }
QMenu::separator { height: 1px; background: @okno; margin: 3px 6px; }
QMenu::right-arrow { width: 8px; height: 8px; }
QComboBox { background: #ffffff; color: #000000; border: 1px solid #002a6e; border-radius: 2px;
            padding: 1px 4px; }
QComboBox::drop-down { width: 17px; border: none; margin: 1px; border-image: url(@hornydole1); }
QComboBox::drop-down:on { border-image: url(@hornydole2); }
QComboBox::down-arrow { image: none; width: 0; height: 0; }
QComboBox QAbstractItemView { background: #ffffff; color: #000000; border: 1px solid #002a6e;
            selection-background-color: @zahlavie; selection-color: #ffffff; }
QTreeView, QListView { border: 1px solid #002a6e; selection-background-color: @zahlavie; selection-color: #ffffff; }
QScrollBar:vertical { background: @posuvnik; width: 13px; margin: 13px 0 13px 0; border: none; }
QScrollBar:horizontal { background: @posuvnik; height: 13px; margin: 0 13px 0 13px; border: none; }
QScrollBar::handle:vertical { min-height: 13px; border: 1px solid #002a6e; border-radius: 2px;
            background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #f2f8ff, stop:0.5 #a9d0fb, stop:1 #5f9fe4); }
QScrollBar::handle:horizontal { min-width: 13px; border: 1px solid #002a6e; border-radius: 2px;
            background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f2f8ff, stop:0.5 #a9d0fb, stop:1 #5f9fe4); }
QScrollBar::add-line:vertical { height: 13px; subcontrol-position: bottom; subcontrol-origin: margin;
            border-image: url(@hornydole1); }
QScrollBar::sub-line:vertical { height: 13px; subcontrol-position: top; subcontrol-origin: margin;
            border-image: url(@hornyhore1); }
QScrollBar::add-line:vertical:pressed { border-image: url(@hornydole2); }
QScrollBar::sub-line:vertical:pressed { border-image: url(@hornyhore2); }
QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 13px; subcontrol-origin: margin;
            border: 1px solid #002a6e; background: #a9d0fb; }
QScrollBar::add-line:horizontal { subcontrol-position: right; }
QScrollBar::sub-line:horizontal { subcontrol-position: left; }
QScrollBar::up-arrow, QScrollBar::down-arrow, QScrollBar::left-arrow, QScrollBar::right-arrow { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QToolTip { background: #ffffe1; color: #000000; border: 1px solid #002a6e; }
)");
    for (const char* k : {"hornydole1", "hornydole2", "hornyhore1", "hornyhore2"})
        s.replace(u'@' + QLatin1String(k), Artwork::cesta(QLatin1String(k)));
    s.replace(QStringLiteral("@zoznam"), hex(FarbaPalety::farba_zoznamu));
    s.replace(QStringLiteral("@text"), hex(FarbaPalety::farba_textu));
    s.replace(QStringLiteral("@zahlavie"), hex(FarbaPalety::farba_zahlavia));
    s.replace(QStringLiteral("@okno"), hex(FarbaPalety::farba_okna));
    s.replace(QStringLiteral("@posuvnik"), hex(FarbaPalety::farba_posuvnika));
    return s;
}

void nastav_styl_aplikacie() {
    QApplication::setFont(arial(px_8_25));
    qApp->setStyleSheet(styl_skinu());
}

} // namespace di3::ui
