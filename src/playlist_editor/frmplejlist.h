#pragma once

#include <QHash>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QMimeData;
class QTreeWidget;
class QTreeWidgetItem;

namespace di3::core {
struct EditorSave;
struct PlaylistRead;
} // namespace di3::core

namespace di3::platform {
class FileSystem;
struct Settings;
} // namespace di3::platform

namespace di3::ui {
class HiddenField;
class ImageControl;
class ListScrollBar;
class Zahlavie;
} // namespace di3::ui

namespace di3::playlist_editor {

class EditorWork;

// The playlist editor: one playlist's entries as a list that the user fills by dropping files and
// playlists, cleans, orders and saves. Any number of editors may be open, each with its own state. It is
// loaded once through its command field txtodkaz: a playlist's path, or "nový playlist".
//
// The controls carry their design names (also as objectName) and are public, like a form's controls, so
// the parts of the window kept in other files and the tests reach them by name.
class frmplejlist : public QWidget {
    Q_OBJECT
public:
    frmplejlist(QWidget* vlastnik, const platform::Settings& nastavenia, platform::FileSystem& fs);
    ~frmplejlist() override;

    // The most items a list holds: item numbers and counts are 16-bit.
    static constexpr int mostItems = 32767;

    // Controls
    ui::Zahlavie* PicZahlavie;
    ui::ImageControl* IZavri;
    QLabel* lblplejlist;
    QLabel* lblpočet;
    QTreeWidget* Lview;
    ui::ListScrollBar* scrollBar; // PicPosuv, Ihore, Idole, Iposuv and Timer1
    QLabel* lblbar;
    QLabel* lblpokus;
    ui::HiddenField* txtodkaz;

    // The pop-up menu menu1 and its entries.
    QMenu* menu1;
    QAction* info_o_subore;
    QAction* ulozit_ako_plejlist;
    QAction* prehrat;
    QMenu* odstranit;
    QAction* odstranit_polozku;
    QAction* odstranit_neplatne_odkazy;
    QAction* odstranit_duplicitu;
    QAction* najst_presunute; // "nájsť presunuté súbory"
    QMenu* zoradit;
    QAction* zoradit_vzostupne;
    QAction* zoradit_zostupne;
    QAction* neradit;

    // Window state
    qint16 pocet_poloziek = 0;
    qint16 riadkov_na_stranu = 0;
    bool zmena = false;
    QStringList povodne_poradie; // item keys in insertion order; keys of removed items may remain
    int windowNumber = 0;          // N of the tag "vrbalinfrmplejlist" + N and of the title

    // True while long work runs: the load, an import, the removal of duplicates or invalid links, the return
    // to the insertion order, a save. The list then takes no drops, keys or pop-up menu, so it changes only
    // through that work; closing the window, or starting long work anew, stops the work in flight.
    bool busy() const;

    // The routines the editor's parts share.
    QString cesta_odkazu(const QString& kluc) const;
    void obnov_pocet();
    void Lview_ItemClick(QTreeWidgetItem* polozka);
    // After items left the list: the selected item, or the first visible one when the selected item went,
    // is selected and shown in the status line.
    void showSelectionAfterRemoval();

    // Drag and drop (frmplejlist_presun.cpp, frmplejlist_pridanie.cpp). A drag out of the list starts with
    // Lview_OLEStartDrag (the data, or nullptr when the selected item cannot be dragged) and ends with
    // Lview_OLECompleteDrag; the list's viewport takes drops as any other target.
    QMimeData* Lview_OLEStartDrag();
    void Lview_OLECompleteDrag();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    // A drop as it arrived: carried out once the drag has ended, so that its questions are asked outside
    // the drag.
    struct Pustenie {
        bool ma_text = false;
        QString text;
        bool zvnutra = false; // the drag started in this window
        QString kluc_ciela;   // key of the item highlighted as the drop target, "" for none
        bool outside = false; // a file of a file manager's drop that no drive holds, named `shown`
        QString shown;
    };
    static constexpr int busyRetryMs = 50;

    // Parts of the window, each in a file of its own.
    void makeControls(); // controls at their design positions (frmplejlist.cpp)
    void makeMenu();     // menu1 (frmplejlist_ponuka.cpp)
    void connectList();  // mouse, keys and drags of the list (frmplejlist_ponuka.cpp)
    void connectKeys();  // names and keys for the keyboard and screen readers (frmplejlist_klavesy.cpp)
    void moveCurrent(int by);
    void Lview_KeyUp(int klaves);
    void Form_Load();

    // Loading (frmplejlist_nacitanie.cpp)
    void txtodkaz_Change();
    void nacitaj_playlist();
    void makeItems(const QString& cesta, core::PlaylistRead citanie);
    void loaded(const QString& cesta, const core::PlaylistRead& citanie, qsizetype pocet);
    void stopWork();
    QString priecinok() const; // the folder items resolve against
    QTreeWidgetItem* firstVisible() const;

    // Adding (frmplejlist_pridanie.cpp)
    void Lview_OLEDragDrop(const Pustenie& p);
    // The files of one drop, one by one; one that finds the list busy (a playlist of the same drop being
    // added) waits until it is not.
    void dropInTurn();
    void addFile(const QString& cesta);
    void addPlaylist(const QString& cesta);
    void importEntries(const QString& cesta, core::PlaylistRead citanie);
    void imported(const QList<QTreeWidgetItem*>& polozky, const QStringList& kluce, int neplatnych);
    int highestNumber() const;
    bool hasRoom(int najvyssie, int pridavanych);

    // Cleaning and ordering (frmplejlist_ponuka.cpp, frmplejlist_presun.cpp)
    void Lview_MouseDown(QPoint kde);
    void Lview_MouseUp(Qt::MouseButton tlacidlo, QPoint globalne);
    bool Lview_KeyDown(int klaves); // true when the key was handled
    void updateMenuStates();
    void prehrat_Click();
    void info_o_subore_Click();
    void odstranit_polozku_Click();
    void odstranit_duplicitu_Click();
    void duplicatesFound(const QStringList& duplicitne);
    void odstranit_neplatne_odkazy_Click();
    void invalidLinksFound(const QStringList& neplatne);
    QStringList itemKeys() const; // the items' keys in list order
    void removeKeys(const QStringList& kluce);
    void zoradit_Click(Qt::SortOrder smer);
    void neradit_Click();
    bool Lview_Event(QEvent* udalost); // drags into the list
    void dragOut();                   // a drag out of the list, from its start to its end
    void Lview_OLEDragOver(QPoint kde);
    void zvyrazni(QTreeWidgetItem* polozka);
    void presun_polozku(int ciel);
    void moveItem(int zdroj, int ciel); // moves the item at zdroj to ciel, as a drag within the list does
    void originalOrderFromList();

    // Finding moved files (frmplejlist_presunute.cpp): the walk runs on the window's worker, its progress
    // and its outcome come back as queued calls; closing the window stops it.
    struct Hladanie;
    bool hasRed() const;
    void najst_presunute_Click();
    void showProgress(qint64 suborov);
    void finishSearch(const std::shared_ptr<Hladanie>& h);
    void applyRelinks(const QHash<QString, QString>& nove); // old key -> new path, into the list at once

    // Saving and closing (frmplejlist_ulozenie.cpp)
    enum class Ulozenie { ulozene, zrusene, zlyhalo };
    struct SaveRequest {
        QString ciel;
        bool relativne = false;
        QStringList kluce;
    };
    void ulozit_ako_plejlist_Click(); // saves beside the event loop
    Ulozenie uloz();                  // saves at once, for the window that is closing
    std::optional<SaveRequest> askSave();
    Ulozenie saved(const QString& ciel, const core::EditorSave& ulozene);
    QString chosenFile(); // the chosen drive path, "" when none

    const platform::Settings& nastavenia_;
    platform::FileSystem& fs_;
    QTreeWidgetItem* ciel_ = nullptr; // the item highlighted as drop target of a move
    QList<Pustenie> pendingDrops_;    // files of a drop still to be added
    bool droppingInTurn_ = false;     // dropInTurn is adding them
    bool asking_ = false;            // the close question is open
    EditorWork* work_;                // the long work in flight, one at a time
};

} // namespace di3::playlist_editor
