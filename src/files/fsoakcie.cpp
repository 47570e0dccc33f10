#include "files/fsoakcie.h"

#include "explorer/file_menu.h"
#include "explorer/frmprieskumnik.h"
#include "platform/filesystem.h"
#include "platform/winpath.h"
#include "ui/case_question.h"
#include "ui/command_channel.h"
#include "ui/folder_chooser.h"
#include "ui/frmbox.h"
#include "ui/hidden_field.h"

#include <QLabel>

namespace di3::files {

namespace {

constexpr int silentError = 10;
constexpr qint64 progressAfterMs = 500;

} // namespace

FSOakcie::FSOakcie(explorer::frmPrieskumnik& okno, platform::FileSystem& fs)
    : QObject(&okno)
    , okno_(okno)
    , fs_(fs)
    , prenos_(fs) {
    priebeh_.setInterval(100);
    connect(&priebeh_, &QTimer::timeout, this, &FSOakcie::progressTick);
    connect(&prenos_, &Transfer::finished, this, &FSOakcie::transferFinished);
    connect(&okno_, &explorer::frmPrieskumnik::closing, this, &FSOakcie::explorerClosing);
    // An action that waited for a copy may read the file list, which the copy's end lists again.
    connect(&okno_, &explorer::frmPrieskumnik::fileListShown, this, &FSOakcie::runWaiting);
}

void FSOakcie::akcia_so_suborom(int rezim, const QString& cesta, const QString& ciel) {
    if (cesta.isEmpty())
        return;
    runInTurn([this, rezim, cesta, ciel] { akcia(rezim, cesta, ciel); });
}

void FSOakcie::akcia(int rezim, const QString& cesta, const QString& ciel) {
    QString znacka;
    switch (rezim) {
    case explorer::FileMode::MarkCopy:
        znacka = ui::mark::copy + cesta;
        break;
    case explorer::FileMode::MarkCut:
        znacka = ui::mark::cut + cesta;
        break;
    case explorer::FileMode::CopyInto:
    case explorer::FileMode::MoveInto: {
        const bool presun = rezim == explorer::FileMode::MoveInto;
        QString adresar = vyber_adresar(presun ? QStringLiteral("Určite adresár, kam sa súbor presunie.")
                                               : QStringLiteral("Určite adresár, kam sa súbor prekopíruje."));
        if (adresar.isEmpty()) {
            okno_.txtodkaz->setText({});
            return;
        }
        // Exactly one backslash before the file name, also after a drive root.
        if (!adresar.endsWith(u'\\'))
            adresar += u'\\';
        else if (adresar.endsWith(u"\\\\"))
            adresar.chop(1);
        startTransfer(presun, cesta, adresar + winpath::fileName(cesta), true);
        return;
    }
    case explorer::FileMode::Paste:
        if (ciel.isEmpty()) {
            okno_.txtodkaz->setText({});
            return;
        }
        // A file path was chosen in the save dialog, which asked about a name in other letters itself.
        startTransfer(!okno_.txtsubor->text().startsWith(ui::mark::copy), cesta,
               ciel.endsWith(u'\\') ? ciel + winpath::fileName(cesta) : ciel, ciel.endsWith(u'\\'));
        return;
    case explorer::FileMode::Remove: {
        // Asked without an owner, as every message of the file actions.
        if (ui::frmBox::ukaz(nullptr, QStringLiteral("Vymazať súbor"),
                             u"Naozaj chceš nenávratne odstrániť súbor '" + cesta + u"' ?",
                             QStringLiteral("ÁNO;NIE")) != 1) {
            okno_.txtodkaz->setText({});
            return;
        }
        // A read-only file goes too; a delete that fails leaves it read-only.
        if (const platform::FsError e = fs_.deleteFile(cesta, platform::FileSystem::ReadOnly::Replace); !e.ok())
            return chyba(e);
        okno_.txtsubor->setText({});
        okno_.txtodkaz->setText(ui::command::obnovit);
        return;
    }
    default:
        return;
    }
    okno_.txtsubor->setText(znacka);
    okno_.txtodkaz->setText({});
}

// A destination that is the source itself would lose the file if it were replaced: refused, nothing
// changes. An existing destination is replaced atomically by the platform, also a read-only one, so a
// failed copy leaves it as it was, its attributes included. A file whose name differs from the
// destination's only in letter case is replaced only after a question, when `opytat_sa`.
void FSOakcie::startTransfer(bool presun, const QString& z, const QString& na, bool opytat_sa) {
    if (fs_.sameFile(z, na)) {
        const platform::FsError odmietnute = platform::FsError::make(platform::fserr::AccessDenied);
        return chyba(
            {odmietnute.number, odmietnute.description + (presun ? u" Súbor nie je možné presunúť sám na seba."
                                                                 : u" Súbor nie je možné skopírovať sám na seba.")});
    }
    if (opytat_sa &&
        !ui::mayReplaceOtherCase(nullptr, fs_, na,
                                    presun ? QStringLiteral("Presunúť súbor") : QStringLiteral("Kopírovať súbor"))) {
        okno_.txtodkaz->setText({});
        return;
    }
    presun_ = presun;
    nazov_ = winpath::fileName(z);
    trvanie_.start();
    priebeh_.start();
    prenos_.start(presun, z, na);
}

void FSOakcie::transferFinished(const platform::FsError& e) {
    priebeh_.stop();
    if (ukazuje_) {
        okno_.lblbar->setText(textBefore_);
        ukazuje_ = false;
    }
    if (e.ok()) {
        okno_.txtsubor->setText({});
        okno_.txtodkaz->setText(ui::command::obnovit);
    } else {
        chyba(e);
    }
    runWaiting();
}

void FSOakcie::progressTick() {
    if (trvanie_.elapsed() < progressAfterMs)
        return;
    if (!ukazuje_) {
        textBefore_ = okno_.lblbar->text();
        ukazuje_ = true;
    }
    okno_.lblbar->setText(progressText(presun_, nazov_, prenos_.percent()));
}

QString FSOakcie::progressText(bool presun, const QString& nazov, int percent) {
    return (presun ? u"Presúvam " : u"Kopírujem ") + nazov + u": " + QString::number(percent) + u" %";
}

void FSOakcie::runInTurn(std::function<void()> akcia) {
    if (zatvorene_)
        return;
    if (prenos_.running() || !cakajuce_.isEmpty()) {
        cakajuce_.enqueue(std::move(akcia));
        return;
    }
    akcia();
}

void FSOakcie::runWaiting() {
    while (!cakajuce_.isEmpty() && !prenos_.running() && !okno_.fileListPending() && !zatvorene_)
        cakajuce_.dequeue()();
}

// The window closes: the copy stops and leaves nothing behind; what waited is dropped.
void FSOakcie::explorerClosing() {
    zatvorene_ = true;
    cakajuce_.clear();
    prenos_.stop();
    priebeh_.stop();
    if (ukazuje_)
        okno_.lblbar->setText(textBefore_);
    ukazuje_ = false;
}

void FSOakcie::chyba(const platform::FsError& e) {
    if (e.number == silentError)
        return;
    ui::frmBox::ukaz(nullptr, QStringLiteral("CHYBA"),
                     u"Došlo k neočakávanej chybe (č. " + QString::number(e.number) + u")\rVýpis správy chyby:\r" +
                         e.description,
                     QStringLiteral("Rozumiem ..."));
    okno_.txtodkaz->setText({});
}

QString FSOakcie::vyber_adresar(const QString& nadpis) {
    ui::FolderChooser okno(&okno_, fs_, nadpis, okno_.txtPath->text());
    return okno.exec() == QDialog::Accepted ? okno.vybrany() : QString();
}

} // namespace di3::files
