// The program attaches its file management to the explorer it makes.
#include "app/di3/explorer_parts.h"
#include "explorer/file_menu.h"
#include "explorer/frmprieskumnik.h"
#include "explorer/nodes.h"
#include "explorer/parts.h"
#include "support/file_list_wait.h"
#include "support/tempdrives.h"
#include "ui/hidden_field.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTreeWidget>

// The parts are registered before the window is made, and cleared at the end because the
// registration is shared with other tests in the process.
TEST(ExplorerParts, TheProgramsExplorerMarksAFileForCopying) {
    di3::app::registerExplorerParts();
    TempDrives disky({"a.mp3=A"}, "EC");
    di3::explorer::frmPrieskumnik okno(disky.settings(), disky.fs());
    okno.Form_Load();
    waitForFileList(okno);
    ASSERT_GT(okno.Tview->topLevelItemCount(), 0);
    // The copy action works on the list's current row and leaves its mark in txtsubor, as "copy:"
    // and the file's full drive path.
    okno.Tview->setCurrentItem(okno.Tview->topLevelItem(0));
    di3::explorer::fileMenuAction(okno.operacie_so_suborom, di3::explorer::file_entry::kopirovat_subor)->trigger();
    EXPECT_EQ(okno.txtsubor->text(), QStringLiteral("copy:E:\\a.mp3"));
    di3::explorer::clearExplorerParts();
}
