#pragma once

// The explorer builds its file list on a worker: a test that reads the list after asking for it waits here.
#include "explorer/frmprieskumnik.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>

// Waits until the file list shows what the explorer listed last.
inline void waitForFileList(const di3::explorer::frmPrieskumnik& window) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.fileListPending(); }, 20000)) << "the file list was not shown";
}

// The explorer reads a folder of its tree on a worker when it is first expanded: expands the node and, in
// the explorer's tree, waits until its subfolders are in (other trees fill a node at once).
inline void expandFolder(QTreeWidgetItem* node) {
    ASSERT_NE(node, nullptr);
    node->setExpanded(true);
    const di3::explorer::frmPrieskumnik* explorer = nullptr;
    for (const QWidget* w = node->treeWidget(); w && !explorer; w = w->parentWidget())
        explorer = qobject_cast<const di3::explorer::frmPrieskumnik*>(w);
    if (explorer) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !explorer->folderReadPending(); }, 20000))
            << "the folder was not read";
    }
}
