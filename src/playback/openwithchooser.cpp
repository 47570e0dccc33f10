/*
 * Offers the applications it is given as rows of a list, and a file dialog for any other
 * executable. The constructor copies the list of applications and adds one row for each in the
 * same order, so a row number is also an index into that copy. Both ways of choosing store the
 * program first and then accept the dialog; a choice that fails its checks leaves the dialog open
 * with nothing stored.
 */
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
constexpr int buttonsTop = 200;

// The file's name: the text after its last backslash.
QString fileNameOf(const QString& cesta) {
    return cesta.mid(cesta.lastIndexOf(u'\\') + 1);
}

} // namespace

OpenWithChooser::OpenWithChooser(QWidget* vlastnik, const QString& subor, const QList<platform::Application>& aplikacie)
    : QDialog(vlastnik, Qt::Dialog | Qt::FramelessWindowHint)
    , aplikacie_(aplikacie) {
    std::tie(PicZahlavie, IZavri) =
        ui::makeChooserFrame(this, QStringLiteral("OpenWithChooser"), sirka, buttonsTop);

    lblsubor = ui::makeLabel(this, QStringLiteral("lblsubor"));
    lblsubor->setGeometry(4, 20, sirka - 8, 13);
    lblsubor->setText(fileNameOf(subor));

    lstprogramy = ui::makeControl<QListWidget>(this, QStringLiteral("lstprogramy"),
                                                QRect(4, 36, sirka - 8, buttonsTop - 40));
    lstprogramy->setAccessibleName(QStringLiteral("Programy"));
    ui::skinChooserList(lstprogramy);
    for (const platform::Application& a : aplikacie_) {
        // An icon that starts with a slash is loaded as a file; other text is looked up as a name
        // in the desktop's icon theme.
        const QIcon ikona = a.icon.startsWith(u'/') ? QIcon(a.icon) : QIcon::fromTheme(a.icon);
        lstprogramy->addItem(new QListWidgetItem(ikona, a.terminal ? a.name + u" (v termináli)" : a.name));
    }
    // With the first row current, the play button works at once. An empty list keeps row -1, which
    // Iprehraj_Click turns away.
    if (lstprogramy->count() > 0)
        lstprogramy->setCurrentRow(0);
    connect(lstprogramy, &QListWidget::itemDoubleClicked, this, &OpenWithChooser::Iprehraj_Click);

    std::tie(Iprehraj, Iiny) = ui::addChooserButtons(
        this, buttonsTop, {QStringLiteral("Iprehraj"), QStringLiteral("Prehrať"), [this] { Iprehraj_Click(); }},
        {QStringLiteral("Iiny"), QStringLiteral("Iný program ..."), [this] { Iiny_Click(); }});

    ui::finishChooser(this, PicZahlavie, QStringLiteral(" Prehrať v programe"), IZavri, vlastnik);
}

void OpenWithChooser::Iprehraj_Click() {
    const int riadok = lstprogramy->currentRow();
    if (riadok < 0 || riadok >= aplikacie_.size())
        return;
    vybrana_ = aplikacie_.at(riadok);
    accept();
}

void OpenWithChooser::Iiny_Click() {
    QFileDialog dialog(this, QStringLiteral("Vyber program"), QStringLiteral("/usr/bin"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    ui::prepareFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QFileInfo fi(dialog.selectedFiles().constFirst());
    // A typed name can still denote a file without execute permission; the chooser then stays
    // open.
    if (!fi.isFile() || !fi.isExecutable())
        return;
    vybrana_ = platform::Application{fi.fileName(), fi.absoluteFilePath(), {}, {}};
    accept();
}

} // namespace di3::playback
