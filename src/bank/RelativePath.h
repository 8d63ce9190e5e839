#pragma once

#include <QString>

// Picture paths: a question stores the path of its picture relative to the current directory
// at the time the picture was chosen.

// The path that leads from the directory mBasePath to the file mAbsPath, with "/" between
// its parts: "./" + the folders down to the file when the file lies in the directory or
// below it, otherwise one "../" for every level up to the deepest folder the two share,
// then the folders down to the file. Folder names are compared exactly; links are not
// followed. A relative argument is taken relative to the current directory.
QString fcAbsToRel(const QString &mAbsPath, const QString &mBasePath);

// A stored picture path in a form that opens here: banks written on Windows separate folders
// with "\", which becomes "/". The stored path itself is left as it is.
QString fcCestaKOtevreni(const QString &mUlozenaCesta);
