#pragma once

#include "files/transfer.h"
#include "platform/fserror.h"

#include <QElapsedTimer>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QTimer>

#include <functional>

namespace di3::platform {
class FileSystem;
} // namespace di3::platform

namespace di3::explorer {
class frmPrieskumnik;
} // namespace di3::explorer

namespace di3::files {

// The explorer's file actions on single files: the copy-or-cut mark, copy and move into a chosen folder,
// copy or move to a given target (paste and drops) and delete. Failures are reported in the message box;
// the mark is left in the explorer's txtsubor and a change makes the explorer list its folder again.
//
// Copies and moves run on a worker thread; the mark and the refresh follow when they end. A file action
// asked for meanwhile waits for them, in the order asked. A copy that takes longer than half a second shows
// its progress in the explorer's status line. Closing the explorer stops a running copy, leaving no partial
// file.
class FSOakcie : public QObject {
    Q_OBJECT
public:
    FSOakcie(explorer::frmPrieskumnik& okno, platform::FileSystem& fs);

    // Modes (explorer::FileMode): 1 mark for copying, 5 mark for cutting, 2 copy and 3 move into a folder
    // the user picks, 4 copy or move (as the mark says) to `ciel`, a file path or a folder path ending in a
    // backslash, 8 delete after a question. A `cesta` of "" does nothing.
    void akcia_so_suborom(int rezim, const QString& cesta, const QString& ciel = {});
    // The folder browser: a drive path with a final backslash, "" when cancelled.
    QString vyber_adresar(const QString& nadpis);

    // Runs a file action now, or when the copy or move that is running and the actions asked for before it
    // have ended and the file list they asked for is shown.
    void runInTurn(std::function<void()> akcia);
    // A copy or move runs, or an action waits for one or for the file list.
    bool busy() const { return prenos_.running() || !cakajuce_.isEmpty(); }

    // The error handler of the file actions: every error but 10 in the "CHYBA" box, then "" to txtodkaz.
    void chyba(const platform::FsError& e);

    // The status line's text while a copy or move of `nazov` is `percent` done.
    static QString progressText(bool presun, const QString& nazov, int percent);

private:
    void akcia(int rezim, const QString& cesta, const QString& ciel);
    void startTransfer(bool presun, const QString& z, const QString& na, bool opytat_sa);
    void transferFinished(const platform::FsError& e);
    void progressTick();
    void explorerClosing();
    void runWaiting();

    explorer::frmPrieskumnik& okno_;
    platform::FileSystem& fs_;
    Transfer prenos_;
    QQueue<std::function<void()>> cakajuce_;
    QTimer priebeh_;
    QElapsedTimer trvanie_;
    bool presun_ = false;
    QString nazov_;        // the file name of the running copy
    QString textBefore_;    // the status line's text before the progress showed, put back afterwards
    bool ukazuje_ = false; // the status line shows the progress
    bool zatvorene_ = false;
};

} // namespace di3::files
