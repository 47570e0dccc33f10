#pragma once

// The explorer builds its file list on a worker: a test that reads the list after asking for it waits here.
#include "explorer/frmprieskumnik.h"

#include <gtest/gtest.h>

#include <QTest>

// Waits until the file list shows what the explorer listed last.
inline void waitForFileList(const di3::explorer::frmPrieskumnik& window) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.fileListPending(); }, 20000)) << "the file list was not shown";
}
