#include "bank/RelativePath.h"

#include <QDir>
#include <QStringList>

namespace {

// The parts of a path made absolute and clean ("." and ".." resolved, no empty parts).
QStringList fcCastiCesty(const QString &cesta)
{
    const QString cista = QDir::cleanPath(QDir::current().absoluteFilePath(cesta));
    return cista.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

} // namespace

QString fcAbsToRel(const QString &mAbsPath, const QString &mBasePath)
{
    if (mAbsPath.isEmpty())
        return QString();
    const QStringList soubor = fcCastiCesty(mAbsPath);
    const QStringList adresar = fcCastiCesty(mBasePath);
    if (soubor.isEmpty())
        return QString();

    // The folders both share; the file's own name is not a folder.
    qsizetype spolecne = 0;
    while (spolecne < adresar.size() && spolecne < soubor.size() - 1 && adresar[spolecne] == soubor[spolecne])
        ++spolecne;

    QString vysledek;
    if (spolecne == adresar.size())
        vysledek = QStringLiteral("./");
    else
        vysledek = QStringLiteral("../").repeated(adresar.size() - spolecne);
    return vysledek + soubor.mid(spolecne).join(QLatin1Char('/'));
}

QString fcCestaKOtevreni(const QString &mUlozenaCesta)
{
    QString cesta = mUlozenaCesta;
    return cesta.replace(QLatin1Char('\\'), QLatin1Char('/'));
}
