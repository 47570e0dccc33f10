#include "playback/openwithchooser.h"

#include "ui/chooser_frame.h"
#include "ui/controls.h"
#include "ui/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>

#include <tuple>

namespace di3::playback {

namespace {

constexpr int sirka = 260;
constexpr int vrch_tlacidiel = 200;

// The file's name: the text after its last backslash.
QString meno_suboru(const QString& cesta) {
    return cesta.mid(cesta.lastIndexOf(u'\\') + 1);
}

} // namespace

OpenWithChooser::OpenWithChooser(QWidget* vlastnik, const QString& subor, const QList<platform::Application>& aplikacie)
    : QDialog(vlastnik, Qt::Dialog | Qt::FramelessWindowHint)
    , aplikacie_(aplikacie) {
    std::tie(PicZahlavie, IZavri) =
        ui::makeChooserFrame(this, QStringLiteral("OpenWithChooser"), sirka, vrch_tlacidiel);

    lblsubor = ui::make_label(this, QStringLiteral("lblsubor"));
    lblsubor->setGeometry(4, 20, sirka - 8, 13);
    lblsubor->setText(meno_suboru(subor));

    lstprogramy = ui::make_control<QListWidget>(this, QStringLiteral("lstprogramy"),
                                                QRect(4, 36, sirka - 8, vrch_tlacidiel - 40));
    lstprogramy->setAccessibleName(QStringLiteral("Programy"));
    ui::skinChooserList(lstprogramy);
    for (const platform::Application& a : aplikacie_) {
        const QIcon ikona = a.icon.startsWith(u'/') ? QIcon(a.icon) : QIcon::fromTheme(a.icon);
        lstprogramy->addItem(new QListWidgetItem(ikona, a.terminal ? a.name + u" (v termináli)" : a.name));
    }
    if (lstprogramy->count() > 0)
        lstprogramy->setCurrentRow(0);
    connect(lstprogramy, &QListWidget::itemDoubleClicked, this, &OpenWithChooser::prehraj_Click);

    std::tie(Iprehraj, Iiny) = ui::addChooserButtons(
        this, vrch_tlacidiel, {QStringLiteral("Iprehraj"), QStringLiteral("Prehrať"), [this] { prehraj_Click(); }},
        {QStringLiteral("Iiny"), QStringLiteral("Iný program ..."), [this] { iny_program_Click(); }});

    ui::finishChooser(this, PicZahlavie, QStringLiteral(" Prehrať v programe"), IZavri, vlastnik);
}

void OpenWithChooser::prehraj_Click() {
    const int riadok = lstprogramy->currentRow();
    if (riadok < 0 || riadok >= aplikacie_.size())
        return;
    vybrana_ = aplikacie_.at(riadok);
    accept();
}

void OpenWithChooser::iny_program_Click() {
    QFileDialog dialog(this, QStringLiteral("Vyber program"), QStringLiteral("/usr/bin"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    ui::prepare_file_dialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QFileInfo fi(dialog.selectedFiles().constFirst());
    if (!fi.isFile() || !fi.isExecutable())
        return;
    vybrana_ = platform::Application{fi.fileName(), fi.absoluteFilePath(), {}, {}};
    accept();
}

} // namespace di3::playback
