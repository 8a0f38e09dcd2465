// The application's title, taken from the executable's file name: without
// its directory and everything from its first '.', every character after the
// first in lower case.
#pragma once

#include <QString>

QString applicationTitle(const QString& executablePath);
