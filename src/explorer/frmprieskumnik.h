#pragma once

#include "playback/playmenu.h"

#include <QHash>
#include <QString>
#include <QWidget>

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace di3::core {
struct FileListing;
} // namespace di3::core

namespace di3::platform {
class FileSystem;
struct Settings;
} // namespace di3::platform

namespace di3::playback {
class BuiltInPlayer;
} // namespace di3::playback

namespace di3::ui {
class HiddenField;
class ImageControl;
class Zahlavie;
} // namespace di3::ui

namespace di3::explorer {

class FileListBuilder;
class FolderReader;
class SubfolderQuestions;
struct FolderRead;

// The explorer, the program's main window: the drive and folder tree, the file list, the built-in player
// strip and the hidden fields through which the other windows talk to it. The process lives as long as
// this window does; closing it closes every other window of the program.
//
// The controls carry their design names (also as objectName). Those that the window's parts in the layers
// above (files/) and the tests use are public, like a form's controls; the others are private, and the
// tests find them by name.
class frmPrieskumnik : public QWidget {
    Q_OBJECT
public:
    frmPrieskumnik(const platform::Settings& nastavenia, platform::FileSystem& fs, QWidget* parent = nullptr);
    ~frmPrieskumnik() override;

    // The start-up sequence; shows the window.
    void Form_Load();

    static constexpr int clientWidth = 453;

    // Panes
    QComboBox* Drive1;
    QTreeWidget* strom;
    QTreeWidget* Tview;
    QLabel* lblbar;

    // Hidden fields
    ui::HiddenField* txtodkaz;
    ui::HiddenField* txtPath;
    ui::HiddenField* txtsubor;
    ui::HiddenField* txtPrehladavaj;

    // Entries of the pop-up menus
    QMenu* operacie_so_suborom; // its entries: explorer/file_menu.h
    QAction* strom_vloz_subor;

    // Window fields
    int medzera_x = 0;
    bool zmena_disku = false;

    // The built-in player with its strip of controls and flags (prehrava, posuva), and the external
    // players (playback/).
    playback::BuiltInPlayer* player = nullptr;

    // The file list (frmprieskumnik_subory.cpp): lists folder F, and turns a node's key back into the
    // full path of its file ("" when no file exists there). txtPath is set and the list emptied at once;
    // the nodes are built on a worker and shown when they arrive (fileListShown). A folder that is "" or
    // missing leaves the list as it was, a listing on its way included.
    void zobraz_subory(const QString& priecinok);
    QString cesta_polozky(const QString& kluc) const;
    // True from a listing's start until it is shown; a newer listing or the window's close drops it.
    bool fileListPending() const;

    // True while some folder node shown in the tree waits for the answer that decides its expand mark.
    bool expandMarksPending() const;
    // True from the expansion of a folder not read yet until its nodes are in (they are read on a worker).
    bool folderReadPending() const;

    // A drive path handed in from outside the windows (the command line, a second start of the program;
    // frmprieskumnik_otvorenie.cpp): a folder is shown in the tree and the list; a file's folder is shown
    // with the file selected once listed, a playlist unfolded, a music file played in the built-in player.
    // False, and nothing changes, when neither a folder nor a file exists there.
    bool showPath(const QString& cesta);
    // Brings the window to the front, restored when it was minimized.
    void bringToFront();

Q_SIGNALS:
    // For the built-in player: play the selected file-list node with `program` ("tu": here), and play the
    // existing file at `cesta` (the command "hraj:").
    void prehrajVybrany(const QString& program);
    void prehrajSubor(const QString& cesta);
    // The window's close was accepted: the parts attached to it stop what they are doing.
    void closing();
    // A listing of zobraz_subory is in the list, its error message (if any) answered.
    void fileListShown();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // Title bar
    ui::Zahlavie* Zahlavie;
    ui::ImageControl* Ikoniec;
    ui::ImageControl* Iminim;

    // The splitter and the frame of the panes
    ui::ImageControl* Medzera;
    QWidget* Obdlznik;

    // Pop-up menus: the file list's, the tree's and the title bar's.
    QMenu* prehrat;
    QAction* info_o_subore;
    QAction* editovat_playlist;
    QMenu* ponuka_prehrať;
    playback::PlayMenu playMenu_; // its entries, which the built-in player carries out
    QMenu* menuprestrom;
    QAction* novy_plalist;
    QAction* prehladaj_adresar;
    QMenu* tri;
    QAction* miminalizovat;
    QAction* zavri;
    QAction* o_programe;

    bool cistenie_stromu = false;

    // Parts of the window, each in a file of its own.
    void makeControls();         // controls at their design positions (frmprieskumnik_ovladace.cpp)
    void makeMenus();            // the three pop-up menus (frmprieskumnik_ponuky.cpp)
    void makePlayer();           // the built-in player, its strip and the play menu (frmprieskumnik_hrac.cpp)
    void connectTitleBar();     // the title bar and its menu (frmprieskumnik_ponuky.cpp)
    void connectSplitter();      // the splitter (frmprieskumnik_medzera.cpp)
    void connectTree();          // the drive list, the tree and its menu (frmprieskumnik_strom.cpp)
    void connectFileList();     // the file list and its menu (frmprieskumnik_subory.cpp)
    void connectCommandField(); // the command field (frmprieskumnik_odkaz.cpp)
    void connectKeys();          // names and keys (frmprieskumnik_klavesy.cpp)
    void connectOpening();       // paths handed in from outside (frmprieskumnik_otvorenie.cpp)
    bool Form_Unload();           // shutdown; false when a window refused to close (frmprieskumnik_koniec.cpp)

    // Start-up steps that the tree, the player and the external players fill in.
    void nastav_hlasitost();
    void chooseStartDrive();
    void findPlayers();

    // Handlers
    void Drive1_Change();
    void Zahlavie_MouseUp(QPoint globalne);
    void Medzera_MouseDown(Qt::MouseButton tlacidlo, QPointF poloha);
    void Medzera_MouseMove(Qt::MouseButtons tlacidla, QPointF poloha);
    void Medzera_MouseUp(Qt::MouseButton tlacidlo, QPointF poloha);
    void miminalizovat_Click();
    void zavri_Click();
    void o_programe_Click();

    // The drive list and the folder tree (frmprieskumnik_strom.cpp)
    void nacitaj_disk();
    void driveError(const QString& text_disku);
    bool setDrive(const QString& cesta);
    void napln_adresar(const QString& kluc);
    void pridaj_podzlozky(const QString& kluc);
    void addSubfolders(const FolderRead& precitany);
    void expansionDone(const FolderRead& precitany);
    void dropFolderRead();
    void putExpandMarks(const QStringList& kluce, const QList<bool>& haveSubfolders);
    void strom_Expand(QTreeWidgetItem* uzol);
    void strom_NodeClick(QTreeWidgetItem* uzol);
    void strom_Click();
    void strom_MouseDown(QPoint kde);
    void strom_MouseUp(Qt::MouseButton tlacidlo, QPoint kde, QPoint globalne);
    void strom_KeyUp(int klaves);
    void novy_plalist_Click();
    void prehladaj_adresar_Click();

    // The file list's handlers (frmprieskumnik_subory.cpp)
    void Tview_MouseDown(QPoint kde);
    void Tview_MouseUp(Qt::MouseButton tlacidlo, QPoint globalne);
    void Tview_DblClick();
    void Tview_KeyUp(int klaves);
    bool Tview_KeyDown(const QKeyEvent* e); // true for a key of the list's commands
    void info_o_subore_Click();
    void editovat_playlist_Click();
    void showFileList(const core::FileListing& zoznam);
    // zobraz_subory of a folder known to exist.
    void listFolder(const QString& priecinok);
    // The emptied list is not shown until its listing is or a moment has passed, so that a fast listing
    // replaces the old one without a blank frame between.
    void holdListPainting();
    void releaseListPainting();

    // The command channel (frmprieskumnik_odkaz.cpp)
    void txtodkaz_Change();

    // Paths handed in from outside (frmprieskumnik_otvorenie.cpp)
    QTreeWidgetItem* showFolderNode(const QString& priecinok);
    void expandOnTheWay(QTreeWidgetItem* uzol); // frmprieskumnik_strom.cpp
    void selectHandedFile();

    const platform::Settings& nastavenia_;
    platform::FileSystem& fs_;
    bool closing_ = false;                      // the shutdown is running (a window it closes may ask a question)
    bool startingUp_ = false;                      // Form_Load fills the window before its first paint
    QHash<QString, QTreeWidgetItem*> treeNodes_; // the folder tree's nodes by key
    SubfolderQuestions* otazky_ = nullptr;         // asks for the expand marks of big folders
    FolderReader* folderReads_ = nullptr;          // reads an expanded folder off the GUI thread
    FileListBuilder* fileLists_ = nullptr;         // builds the file list's nodes off the GUI thread
    QTimer* listPaintHold_ = nullptr;              // ends the hold of the list's painting
    QLabel* listSnapshot_ = nullptr;               // the list as it was, over it during the hold
    QString handedFolder_;                         // the folder of a file handed in, until it is listed
    QString handedFile_;                           // that file, selected once its folder is listed
};

} // namespace di3::explorer
