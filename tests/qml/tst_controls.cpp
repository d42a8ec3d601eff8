// Runs the scene control test documents (tst_*.qml in this folder).
#include <QtQuickTest>

QUICK_TEST_MAIN(scene_controls)
