#pragma once

// The explorer with its file management attached, over temporary drives, and helpers to answer the
// folder browser, the message box and the toolkit's dialogs.
#include "explorer/parts.h"
#include "files/explorer_files.h"
#include "files/fsoakcie.h"
#include "support/explorer_fixture.h"
#include "ui/image_control.h"
#include "ui/input_box.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

class FilesTest : public ExplorerTest {
protected:
    void SetUp() override { di3::explorer::registerExplorerPart(&di3::files::ExplorerFiles::attach); }
    void TearDown() override {
        okno.reset();
        di3::explorer::clearExplorerParts();
    }

    di3::files::FSOakcie* akcie() const { return najdi<di3::files::FSOakcie>(QStringLiteral("FSOakcie")); }
    QAction* polozka(const char* meno) const { return najdi<QAction>(QString::fromUtf8(meno)); }
    QString znacka() const { return pole("txtsubor")->text(); }

    // Lists the folder and selects the file-list entry with this key, as a click does.
    void chosenFile(const QString& priecinok, const QString& kluc) const {
        otvor(priecinok);
        klikni(Tview(), uzol(Tview(), kluc));
    }
    // Runs a menu entry of the file list and waits until its copy or move has ended.
    void triggerEntry(const char* meno) const {
        polozka(meno)->trigger();
        dokonci_akcie();
    }
    // Waits until no copy or move runs, no action waits for one and the list they asked for is shown.
    void dokonci_akcie() const {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !akcie()->busy(); }, 60000));
        waitForFileList(*okno);
    }

    // Opens the tree's menu on its selected folder, as a right click does (which sets its entries' states),
    // and chooses the entry.
    void z_ponuky_stromu(const char* meno) const {
        klikni(strom(), strom()->currentItem(), Qt::RightButton);
        najdi<QMenu>(QStringLiteral("menuprestrom"))->close();
        triggerEntry(meno);
    }

    // Answers the folder browser with the folder `kluc` ("" cancels); `potom` runs right after the
    // answer, to prepare the answer to what comes next.
    static std::unique_ptr<ModalnaOdpoved> odpovedz_adresar(const QString& kluc, std::function<void()> potom = {}) {
        return std::make_unique<ModalnaOdpoved>([kluc, potom](QWidget* w) {
            auto* t = w->findChild<QTreeWidget*>(QStringLiteral("stromadresarov"));
            ASSERT_NE(t, nullptr) << "not the folder browser";
            if (kluc.isEmpty()) {
                ::klikni(w, QStringLiteral("Izrusit"));
            } else {
                QTreeWidgetItem* u = nullptr;
                for (int i = 0; i < t->topLevelItemCount() && !u; ++i)
                    u = najdi_rozbalenim(t->topLevelItem(i), kluc);
                ASSERT_NE(u, nullptr) << kluc.toStdString();
                t->setCurrentItem(u);
                ::klikni(w, QStringLiteral("Iok"));
            }
            if (potom)
                potom();
        });
    }
    static QTreeWidgetItem* najdi_rozbalenim(QTreeWidgetItem* u, const QString& kluc) {
        const QString k = di3::explorer::nodeKey(u);
        if (k == kluc)
            return u;
        if (!kluc.startsWith(k))
            return nullptr;
        expandFolder(u);
        for (int i = 0; i < u->childCount(); ++i)
            if (QTreeWidgetItem* v = najdi_rozbalenim(u->child(i), kluc))
                return v;
        return nullptr;
    }

    // Answers the next message box with button `tlacidlo` (0: its close image) and keeps what it said and
    // whether it had an owner.
    std::unique_ptr<ModalnaOdpoved> odpovedz(int tlacidlo) {
        return std::make_unique<ModalnaOdpoved>([this, tlacidlo](QWidget* w) {
            nadpis = di3::ui::box_nadpis;
            otazka = di3::ui::box_otazka;
            tlacidla = di3::ui::box_tlacidla;
            mal_vlastnika = w->parentWidget() != nullptr;
            ::klikni(w, tlacidlo == 0 ? QStringLiteral("IZavri") : u"Itlačítko" + QString::number(tlacidlo));
        });
    }

    // Answers the next message box with button `tlacidlo`; `potom` runs first, to prepare the answer to what
    // comes next.
    std::unique_ptr<ModalnaOdpoved> odpovedz_a_potom(int tlacidlo, std::function<void()> potom) {
        return std::make_unique<ModalnaOdpoved>([tlacidlo, potom](QWidget* w) {
            potom();
            ::klikni(w, u"Itlačítko" + QString::number(tlacidlo));
        });
    }

    // Answers the input box with `text` (a null text cancels), clicking its buttons.
    std::unique_ptr<ModalnaOdpoved> odpovedz_vstup(const QString& text) {
        return std::make_unique<ModalnaOdpoved>([this, text](QWidget* w) { answerInputBox(w, text); });
    }
    void answerInputBox(QWidget* w, const QString& text) {
        auto* d = qobject_cast<di3::ui::InputBox*>(w);
        ASSERT_NE(d, nullptr) << "not the input box";
        vstup_nadpis = d->windowTitle();
        vstup_otazka = d->prompt();
        vstup_text = d->text();
        if (text.isNull()) {
            QTest::mouseClick(d->Izrusit, Qt::LeftButton);
            return;
        }
        d->txtvstup->setText(text);
        QTest::mouseClick(d->Iok, Qt::LeftButton);
    }

    bool mal_vlastnika = false;
    QString vstup_nadpis, vstup_otazka, vstup_text;
};
