#include "support/testhost.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>

// Real widgets need a QApplication; the offscreen platform lets them run without a display. They run on a
// host of their own, whatever the machine has.
int main(int argc, char** argv) {
    const TestHost host;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
