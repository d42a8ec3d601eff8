/*
 * Lists font families once on a pool thread, filling the font database early.
 */
#include "font_database_warm_up.h"

#include <QFontDatabase>
#include <QtConcurrent/QtConcurrentRun>

QFuture<void> warmUpFontDatabase()
{
    return QtConcurrent::run([] { (void)QFontDatabase::families(); });
}
